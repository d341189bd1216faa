#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/picture.h"

namespace ui {

// An image control: shows a picture, stretched to its size or not.
class Image : public Control {
 public:
  Image(Form& form, std::string name);
  void CopyFrom(const Control& other) override;

  UI_PROPERTY(ui::Picture, Picture, picture_);
  UI_PROPERTY(bool, Stretch, stretch_) = false;
  UI_PROPERTY(int16_t, BorderStyle, borderStyle_) = 0;
};

// One drawing made on a picture box, kept so that a backend can paint it and
// a test can see it. Places and sizes are in twips.
struct PaintOperation {
  ui::Picture picture;
  double x = 0, y = 0, width = 0, height = 0;
};

// A picture box: a picture, drawings on it, and a container for controls.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name);

  // Inner size (the border, when there is one, takes 2 pixels a side).
  int32_t ScaleWidth() const;
  int32_t ScaleHeight() const;
  // Clears the drawings.
  void Cls();
  // Draws a picture at x, y, with its own size when width/height are < 0.
  void PaintPicture(const ui::Picture& picture, double x, double y, double width = -1,
                    double height = -1);
  const std::vector<PaintOperation>& Drawings() const { return drawings_; }
  double ScaleX(double value, int fromMode = 8, int toMode = 1) const;
  double ScaleY(double value, int fromMode = 8, int toMode = 1) const;

  bool Focusable() const override { return true; }
  void CopyFrom(const Control& other) override;

  Event<> OnPaint;

  UI_PROPERTY(ui::Picture, Picture, picture_);
  UI_PROPERTY(bool, AutoRedraw, autoRedraw_) = false;
  UI_PROPERTY(bool, AutoSize, autoSize_) = false;
  UI_PROPERTY(int16_t, BorderStyle, borderStyle_) = 1;
  UI_PROPERTY(int16_t, ScaleMode, scaleMode_) = 1;

 private:
  std::vector<PaintOperation> drawings_;
};

// A line, from (X1, Y1) to (X2, Y2) in twips.
class Line : public Control {
 public:
  Line(Form& form, std::string name);

  UI_PROPERTY(int32_t, X1, x1_) = 0;
  UI_PROPERTY(int32_t, Y1, y1_) = 0;
  UI_PROPERTY(int32_t, X2, x2_) = 0;
  UI_PROPERTY(int32_t, Y2, y2_) = 0;
  UI_PROPERTY(int32_t, BorderColor, borderColor_) = vbWindowText;
  UI_PROPERTY(int16_t, BorderWidth, borderWidth_) = 1;
  UI_PROPERTY(int16_t, BorderStyle, borderStyle_) = 1;
};

// A rectangle, square, oval, circle or rounded shape.
class Shape : public Control {
 public:
  Shape(Form& form, std::string name);

  UI_PROPERTY(int16_t, Kind, shape_) = 0;  // the Shape property
  UI_PROPERTY(int32_t, BorderColor, borderColor_) = vbWindowText;
  UI_PROPERTY(int16_t, BorderWidth, borderWidth_) = 1;
  UI_PROPERTY(int16_t, BorderStyle, borderStyle_) = 1;
  UI_PROPERTY(int32_t, FillColor, fillColor_) = vbBlack;
  UI_PROPERTY(int16_t, FillStyle, fillStyle_) = 1;  // transparent
  UI_PROPERTY(int16_t, BackStyle, backStyle_) = 0;
};

}  // namespace ui
