/*
 * Defines the Image, PictureBox, Line and Shape controls. PictureBox stores each PaintPicture call
 * as a PaintOperation and announces the change through Changed, so the drawings live in the model
 * for a backend to paint.
 */
#include "platform/ui/picture_box.h"

#include <algorithm>

namespace ui {

Image::Image(Form& form, std::string name) : Control(form, std::move(name), "Image") {
  SetTabStop(false);
}

void Image::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  const auto& o = dynamic_cast<const Image&>(other);
  picture_ = o.picture_;
  stretch_ = o.stretch_;
  borderStyle_ = o.borderStyle_;
}

PictureBox::PictureBox(Form& form, std::string name)
    : Control(form, std::move(name), "PictureBox") {}

int32_t PictureBox::ScaleWidth() const {
  // The border takes 60 twips, which is 4 pixels at 15 twips a pixel; a box smaller than its
  // border reports 0.
  return std::max(0, Width() - (borderStyle_ ? 60 : 0));
}

int32_t PictureBox::ScaleHeight() const {
  return std::max(0, Height() - (borderStyle_ ? 60 : 0));
}

void PictureBox::Cls() {
  drawings_.clear();
  Changed("Drawings");
}

void PictureBox::PaintPicture(const ui::Picture& picture, double x, double y, double width,
                              double height) {
  // A negative size means the picture's own size: a picture 100 pixels wide is about 2645.8
  // HIMETRIC and is drawn 1500 twips wide.
  if (width < 0) width = ScaleLength(picture.Width(), vbHimetric, vbTwips);
  if (height < 0) height = ScaleLength(picture.Height(), vbHimetric, vbTwips, false);
  drawings_.push_back({picture, x, y, width, height});
  Changed("Drawings");
}

double PictureBox::ScaleX(double value, int fromMode, int toMode) const {
  return ScaleLength(value, fromMode, toMode, true);
}

double PictureBox::ScaleY(double value, int fromMode, int toMode) const {
  return ScaleLength(value, fromMode, toMode, false);
}

void PictureBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // This reference cast throws std::bad_cast when other is not a PictureBox. Drawings are not
  // copied.
  const auto& o = dynamic_cast<const PictureBox&>(other);
  picture_ = o.picture_;
  autoRedraw_ = o.autoRedraw_;
  autoSize_ = o.autoSize_;
  borderStyle_ = o.borderStyle_;
  scaleMode_ = o.scaleMode_;
}

Line::Line(Form& form, std::string name) : Control(form, std::move(name), "Line") {
  SetTabStop(false);
}

Shape::Shape(Form& form, std::string name) : Control(form, std::move(name), "Shape") {
  SetTabStop(false);
}

}  // namespace ui
