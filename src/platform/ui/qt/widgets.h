#pragma once

#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QString>
#include <functional>
#include <string>

namespace ui::qt {

// A widget the model draws: lines, shapes, picture boxes.
class PaintBox : public QFrame {
 public:
  explicit PaintBox(QWidget* parent) : QFrame(parent) {}
  std::function<void(QPainter&)> painter;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (!painter) return;
    QPainter p(this);
    painter(p);
  }
};

// A combo box that tells before its list drops down.
class DropDownCombo : public QComboBox {
 public:
  explicit DropDownCombo(QWidget* parent) : QComboBox(parent) {}
  std::function<void()> beforePopup;
  void showPopup() override {
    if (beforePopup) beforePopup();
    QComboBox::showPopup();
  }
};

// Text positions: the model counts characters with CR LF line ends, a Qt
// editor counts UTF-16 units with LF line ends.
QString ModelTextToWidget(const std::string& text);
int ModelPosToWidget(const std::string& text, int32_t pos);
int32_t WidgetPosToModel(const std::string& text, int pos);

}  // namespace ui::qt
