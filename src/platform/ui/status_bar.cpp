/*
 * Builds status bar panels and enforces the progress bar's range rule. Min must stay strictly
 * below Max, and Value must stay between them. Moving a bound pulls Value inside it.
 */
#include "platform/ui/status_bar.h"

#include "platform/vb/error.h"

namespace ui {

Panel& Panels::Add(int32_t index, const std::string& key, const std::string& text, int16_t style,
                   const ui::Picture& picture) {
  auto p = std::make_shared<Panel>();
  p->Text = text;
  p->Style = style;
  p->Picture = picture;
  return insert(index, key, std::move(p));
}

StatusBar::StatusBar(Form& form, std::string name)
    : Control(form, std::move(name), "StatusBar") {
  SetTabStop(false);
  SetHeight(285);
}

ProgressBar::ProgressBar(Form& form, std::string name)
    : Control(form, std::move(name), "ProgressBar") {
  SetTabStop(false);
}

void ProgressBar::SetMin(double v) {
  // For example, with Max 100, Min 100 fails. Value is raised to the new Min without its own Value
  // notification.
  if (v >= max_) vb::Raise(vb::err::InvalidPropertyValue);
  min_ = v;
  if (value_ < v) value_ = v;
  Changed("Min");
}

void ProgressBar::SetMax(double v) {
  if (v <= min_) vb::Raise(vb::err::InvalidPropertyValue);
  max_ = v;
  if (value_ > v) value_ = v;
  Changed("Max");
}

void ProgressBar::SetValue(double v) {
  if (v < min_ || v > max_) vb::Raise(vb::err::InvalidPropertyValue);
  // Only a changed value notifies observers.
  if (value_ == v) return;
  value_ = v;
  Changed("Value");
}

}  // namespace ui
