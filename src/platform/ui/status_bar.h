#pragma once

#include <string>

#include "platform/ui/control.h"
#include "platform/ui/keyed_list.h"
#include "platform/ui/picture.h"

namespace ui {

class Panel : public KeyedItem {
 public:
  std::string Text;
  int32_t Width = 1440;
  int32_t MinWidth = 1440;
  std::string ToolTipText;
  int16_t Style = 0;      // sbrText
  int16_t Alignment = 0;  // sbrLeft
  int16_t AutoSize = 0;   // sbrNoAutoSize
  int16_t Bevel = 1;      // sbrInset
  bool Visible = true;
  bool Enabled = true;
  ui::Picture Picture;
};

class Panels : public KeyedList<Panel> {
 public:
  Panel& Add(int32_t index = 0, const std::string& key = {}, const std::string& text = {},
             int16_t style = 0, const ui::Picture& picture = {});
  void Remove(int32_t index) { erase(index); }
  void Remove(const std::string& key) { erase((*this)(key).Index()); }
  void Clear() { clearItems(); }
};

// A status bar, docked at the bottom. It starts without panels: a form adds
// its design panels.
class StatusBar : public Control {
 public:
  StatusBar(Form& form, std::string name);

  ui::Panels& Panels() { return panels_; }
  const ui::Panels& Panels() const { return panels_; }

  Event<Panel&> OnPanelClick;

  UI_PROPERTY(int16_t, Style, style_) = 0;  // 1 simple text
  UI_PROPERTY(std::string, SimpleText, simpleText_);
  UI_PROPERTY(bool, ShowTips, showTips_) = false;
  UI_PROPERTY(int16_t, Align, align_) = 2;  // bottom

 private:
  ui::Panels panels_;
};

// A progress bar; Value must lie between Min and Max (else 380).
class ProgressBar : public Control {
 public:
  ProgressBar(Form& form, std::string name);

  double Min() const { return min_; }
  double Max() const { return max_; }
  double Value() const { return value_; }
  void SetMin(double v);
  void SetMax(double v);
  void SetValue(double v);

  UI_PROPERTY(int16_t, Scrolling, scrolling_) = 0;
  UI_PROPERTY(int16_t, Orientation, orientation_) = 0;

 private:
  double min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace ui
