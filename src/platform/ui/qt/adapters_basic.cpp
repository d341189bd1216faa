/*
 * Turns text, list, button, picture and drawing controls into Qt widgets through ControlAdapter
 * subclasses, and maps text and caret positions between model and widget. MakeBasicAdapter picks
 * the subclass by type name and never returns null: unknown kinds get a plain container.
 * MakeAdapter asks the browser, list and bar factories first, in that order. Each adapter builds
 * its widget in build() and copies model properties onto it in apply(). Widget signals become
 * model calls passed to dispatch(). The syncing_ flag, set through Syncing, keeps widget updates
 * made by the adapter itself from being reported back to the model as user actions.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>
#include <filesystem>

#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/qt/adapter.h"
#include "platform/ui/qt/form_window.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/skin_framework.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text_box.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"

namespace ui::qt {

// The model keeps CR LF line ends while the Qt editors use a lone LF, so each pair becomes one LF.
QString ModelTextToWidget(const std::string& text) {
  QString s = qs(text);
  s.replace("\r\n", "\n");
  return s;
}

// Model positions count decoded code points, with CR LF as two. Widget positions count UTF-16
// units, with CR LF as one, and characters above U+FFFF as two. For "a\r\nb", model position 3
// (before b) maps to widget position 2, because the CR is skipped.
int ModelPosToWidget(const std::string& text, int32_t pos) {
  const std::u32string cps = vb::Utf8Decode(text);
  int out = 0;
  for (size_t i = 0; i < cps.size() && static_cast<int32_t>(i) < pos; ++i) {
    if (cps[i] == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n') continue;
    out += cps[i] > 0xFFFF ? 2 : 1;
  }
  return out;
}

// The inverse walk: it stops once enough UTF-16 units are counted and returns the code-point index
// reached, skipping the CR of a pair. For "a\r\nb", widget position 2 returns 3 and widget
// position 1 returns 1.
int32_t WidgetPosToModel(const std::string& text, int pos) {
  const std::u32string cps = vb::Utf8Decode(text);
  int units = 0;
  int32_t i = 0;
  for (; i < static_cast<int32_t>(cps.size()) && units < pos; ++i) {
    if (cps[static_cast<size_t>(i)] == U'\r' && i + 1 < static_cast<int32_t>(cps.size()) &&
        cps[static_cast<size_t>(i) + 1] == U'\n')
      continue;
    units += cps[static_cast<size_t>(i)] > 0xFFFF ? 2 : 1;
  }
  return i;
}

namespace {

// Any value other than right or centre, left justify included, aligns left.
Qt::Alignment textAlignment(int16_t a) {
  switch (a) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// A caption's access key shown underlined, as the runtime draws it.
QString mnemonicRichText(const std::string& caption) {
  // "&&" becomes a literal ampersand, and "&" before another character underlines that character.
  // "Save &As" gives "Save <u>A</u>s". A trailing lone "&" is kept as text, CR is dropped, LF
  // becomes a line break, and the rest is HTML-escaped.
  QString in = qs(caption);
  QString out;
  for (int i = 0; i < in.size(); ++i) {
    QChar c = in[i];
    if (c == '&' && i + 1 < in.size()) {
      ++i;
      if (in[i] == '&') {
        out += "&amp;";
      } else {
        out += "<u>" + QString(in[i]).toHtmlEscaped() + "</u>";
      }
      continue;
    }
    if (c == '\r') continue;
    out += c == '\n' ? QString("<br>") : QString(c).toHtmlEscaped();
  }
  return out;
}

// --- Controls without a face of their own.

class NoFaceAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  // No widget is made; these controls exist only in the model.
  QWidget* build(QWidget*) override { return nullptr; }
};

class MenuAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget*) override { return nullptr; }
  // Any property change on a menu item only asks the window to rebuild its menus; the adapter
  // itself has no widget.
  bool apply(std::string_view) override {
    window().markMenusDirty();
    return false;
  }
};

// The skinning control: a skin applied to its window that is a Qt style sheet
// (text, not the original's binary skins) styles that window.
class SkinAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget*) override { return nullptr; }
  bool apply(std::string_view) override {
    auto& skin = static_cast<ui::SkinFramework&>(control());
    // Skins only the window whose handle equals this control's parent form; a skin applied
    // elsewhere is ignored here.
    if (skin.AppliedWindow() != control().Parent().hWnd()) return false;
    window().applySkin(styleSheetOf(skin.SkinPath()));
    return false;
  }

 private:
  static QString styleSheetOf(const std::string& path) {
    // An empty path, a missing or non-regular file, or a file over 256 KiB yields an empty sheet.
    // If file_size fails, its error result is the largest uintmax_t, which fails the size test.
    constexpr std::uintmax_t kLargest = 256 * 1024;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) ||
        std::filesystem::file_size(path, ec) > kLargest)
      return {};
    std::string bytes;
    try {
      bytes = vb::ReadAllBytes(path);
    } catch (const std::exception&) {
      return {};
    }
    // A NUL byte marks the file as binary and gives an empty sheet; otherwise the bytes are read
    // as Windows-1252.
    if (bytes.find('\0') != std::string::npos) return {};
    return qs(vb::Cp1252ToUtf8(bytes));
  }
};

// A control kind this backend does not know (a user control): a plain
// surface that holds its parts.
class ContainerAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget* parent) override { return new QWidget(parent); }
  // Colours are left as the container's own; the control's colour properties are not copied onto
  // the surface.
  void applyColors() override {}
};

// --- Label and frame.

class LabelAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget* parent) override {
    label_ = new QLabel(parent);
    return label_;
  }
  bool apply(std::string_view) override {
    auto& l = static_cast<ui::Label&>(control());
    // Rich text is used only when an ampersand can mark an access key; other captions stay plain
    // text so characters such as "<" show as typed.
    if (l.UseMnemonic() && l.Caption().find('&') != std::string::npos) {
      label_->setTextFormat(Qt::RichText);
      label_->setText(mnemonicRichText(l.Caption()));
    } else {
      label_->setTextFormat(Qt::PlainText);
      label_->setText(ModelTextToWidget(l.Caption()));
    }
    label_->setAlignment(textAlignment(l.Alignment()) | Qt::AlignTop);
    label_->setWordWrap(l.WordWrap());
    label_->setFrameStyle(l.BorderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    label_->setLineWidth(1);
    // The background is painted only for an opaque BackStyle with a colour of the design's own; a
    // system colour leaves the label showing its parent.
    label_->setAutoFillBackground(l.BackStyle() != 0 && !IsSystemColor(l.BackColor()));
    // A bordered, centred label is also centred vertically, overriding the top alignment set
    // above.
    if (l.BorderStyle() && l.Alignment() == vbCenter) label_->setAlignment(Qt::AlignCenter);
    return false;
  }
  void applyColors() override {
    ControlAdapter::applyColors();
    // Re-applying after the base colours keeps the fill flag in step with a new BackColor.
    apply("BackColor");
  }

 private:
  QLabel* label_ = nullptr;
};

class FrameAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget* parent) override {
    box_ = new QGroupBox(parent);
    return box_;
  }
  bool apply(std::string_view) override {
    auto& f = static_cast<ui::Frame&>(control());
    box_->setTitle(Caption(f.Caption()));
    // BorderStyle 0 gives a flat group box; any other value draws the frame.
    box_->setFlat(f.BorderStyle() == 0);
    return false;
  }
  void applyColors() override {
    ControlAdapter::applyColors();
    box_->setAutoFillBackground(!IsSystemColor(control().BackColor()));
  }

 private:
  QGroupBox* box_ = nullptr;
};

// --- Buttons.

class CommandButtonAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget* parent) override {
    auto& b = static_cast<ui::CommandButton&>(control());
    // Style 1 takes a tool button, which can show a picture with the caption under it; other
    // styles use a push button. The choice is made once in build().
    if (b.Style() == 1) {
      auto* tool = new QToolButton(parent);
      tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button_ = tool;
    } else {
      push_ = new QPushButton(parent);
      // Turning off auto-default keeps a push button from becoming the default merely by taking
      // focus, so only the model's Default decides.
      push_->setAutoDefault(false);
      button_ = push_;
    }
    // Qt's clicked signal is the only path to UserClick; mouse() leaves left-button events to the
    // widget for this reason.
    QObject::connect(button_, &QAbstractButton::clicked, guard(), [this] {
      if (syncing_ || !alive()) return;
      ui::Control* c = &control();
      dispatch([c] { c->UserClick(); });
    });
    return button_;
  }
  bool apply(std::string_view) override {
    auto& b = static_cast<ui::CommandButton&>(control());
    button_->setText(wrapped(Caption(b.Caption())));
    if (push_) push_->setDefault(b.Default());
    QIcon icon;
    QPixmap picture = ToPixmap(b.Picture());
    // Without a main picture the icon stays empty and clears any earlier one; a disabled picture
    // is used only alongside a main picture.
    if (!picture.isNull()) {
      icon.addPixmap(picture, QIcon::Normal);
      QPixmap disabled = ToPixmap(b.DisabledPicture());
      if (!disabled.isNull()) icon.addPixmap(disabled, QIcon::Disabled);
      button_->setIconSize(picture.size());
    }
    button_->setIcon(icon);
    return false;
  }
  // A caption wider than the button goes on as many lines as it needs,
  // broken between words, as the system's buttons show it.
  QString wrapped(const QString& caption) const {
    const QFontMetrics metrics(button_->font());
    // The room is the control's width through px, less 8 for the button's margins, never below 1.
    // Ampersands are left out when measuring, since they do not show.
    const int room = std::max(1, px(control().Width()) - 8);
    auto width = [&](const QString& text) { return metrics.horizontalAdvance(QString(text).remove('&')); };
    if (width(caption) <= room) return caption;
    QStringList lines;
    // Greedy wrapping: a word joins the last line while it still fits. A word wider than the room
    // gets a line of its own unbroken, and runs of spaces collapse to one.
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
      if (!lines.isEmpty() && width(lines.back() + ' ' + word) <= room)
        lines.back() += ' ' + word;
      else
        lines << word;
    }
    return lines.join('\n');
  }
  void applyGeometry() override {
    ControlAdapter::applyGeometry();
    // A width change re-applies the caption so it is wrapped again for the new room.
    apply("Width");
  }
  void applyFont() override {
    ControlAdapter::applyFont();
    // A font change alters text widths, so the caption is wrapped again.
    apply("Font");
  }
  // A plain button keeps the system's colours, as the runtime draws it.
  void applyColors() override {
    if (static_cast<ui::CommandButton&>(control()).Style() == 1) ControlAdapter::applyColors();
  }
  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    // Left-button events and moves return false so the widget handles them; other buttons go to
    // the shared mouse handling.
    if (e.button() == Qt::LeftButton || e.type() == QEvent::MouseMove) return false;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QAbstractButton* button_ = nullptr;
  QPushButton* push_ = nullptr;
};

class CheckAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget* parent) override {
    const bool option = control().TypeName() == "OptionButton";
    if (option) {
      auto* radio = new QRadioButton(parent);
      // Auto-exclusion is off, so Qt never unchecks the other option buttons; only the model
      // decides which option is on.
      radio->setAutoExclusive(false);  // the model keeps the group
      button_ = radio;
    } else {
      check_ = new QCheckBox(parent);
      // Tristate lets the box show vbGrayed as partly checked.
      check_->setTristate(true);
      button_ = check_;
    }
    QObject::connect(button_, &QAbstractButton::clicked, guard(), [this] {
      if (syncing_ || !alive()) return;
      ui::Control* c = &control();
      dispatch([c] { c->UserClick(); });
      // After the click the model's Value is written back under syncing_, replacing whatever state
      // Qt toggled to, without raising another click.
      if (alive()) {
        Syncing s(syncing_);
        apply("Value");
      }
    });
    return button_;
  }
  bool apply(std::string_view) override {
    if (check_) {
      auto& c = static_cast<ui::CheckBox&>(control());
      check_->setText(Caption(c.Caption()));
      check_->setCheckState(c.Value() == vbChecked   ? Qt::Checked
                            : c.Value() == vbGrayed ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
      // Right justify puts the box or circle on the right of the caption by reversing the layout
      // direction.
      check_->setLayoutDirection(c.Alignment() == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
    } else {
      auto& o = static_cast<ui::OptionButton&>(control());
      button_->setText(Caption(o.Caption()));
      button_->setChecked(o.Value());
      button_->setLayoutDirection(o.Alignment() == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
    }
    return false;
  }
  // The system's face colour is the container's: only a colour of the
  // design's own fills the background.
  void applyColors() override {
    ControlAdapter::applyColors();
    button_->setAutoFillBackground(!IsSystemColor(control().BackColor()));
  }
  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    if (e.button() == Qt::LeftButton || e.type() == QEvent::MouseMove) return false;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QAbstractButton* button_ = nullptr;
  QCheckBox* check_ = nullptr;
};

// --- Text boxes. The model edits the text: every key goes through the
// form's key handling; the widget shows the text and the selection, and
// reports selections made with the mouse.

class TextBoxAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  ui::TextBox& box() const { return static_cast<ui::TextBox&>(control()); }

  QWidget* build(QWidget* parent) override {
    // Multi-line text boxes and every RichTextBox use a plain-text editor; only single-line boxes
    // get a QLineEdit.
    if (box().MultiLine() || control().TypeName() == "RichTextBox") {
      multi_ = new QPlainTextEdit(parent);
      multi_->setAcceptDrops(false);
      // Undo, dragging and drops are off because the model edits the text; the widget only shows
      // it.
      multi_->setUndoRedoEnabled(false);
      multi_->setTabChangesFocus(true);
      QObject::connect(multi_, &QPlainTextEdit::selectionChanged, guard(), [this] { selectionFromWidget(); });
      QObject::connect(multi_, &QPlainTextEdit::cursorPositionChanged, guard(), [this] { selectionFromWidget(); });
      return multi_;
    }
    line_ = new QLineEdit(parent);
    line_->setDragEnabled(false);
    line_->setAcceptDrops(false);
    QObject::connect(line_, &QLineEdit::selectionChanged, guard(), [this] { selectionFromWidget(); });
    QObject::connect(line_, &QLineEdit::cursorPositionChanged, guard(), [this] { selectionFromWidget(); });
    return line_;
  }
  QWidget* focusTarget() override { return multi_ ? static_cast<QWidget*>(multi_) : line_; }

  bool apply(std::string_view p) override {
    const ui::TextBox& b = box();
    // Only the named property is copied, while "All" copies every one. Text is replaced only when
    // it differs, so an unchanged text keeps the widget's scroll position.
    if (p == "All" || p == "Text") {
      const QString text = ModelTextToWidget(b.Text());
      if (line_ && line_->text() != text) line_->setText(text);
      if (multi_ && multi_->toPlainText() != text) multi_->setPlainText(text);
    }
    // The selection is set after the text, so the positions are converted against the new text.
    if (p == "All" || p == "Text" || p == "SelStart" || p == "SelLength") selectionToWidget();
    if (p == "All" || p == "Locked") {
      if (line_) line_->setReadOnly(b.Locked());
      if (multi_) multi_->setReadOnly(b.Locked());
    }
    if (line_ && (p == "All" || p == "PasswordChar"))
      line_->setEchoMode(b.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
    if (line_ && (p == "All" || p == "Alignment")) line_->setAlignment(textAlignment(b.Alignment()));
    if (p == "All" || p == "BorderStyle") {
      if (line_) line_->setFrame(b.BorderStyle() != 0);
      if (multi_) multi_->setFrameStyle(b.BorderStyle() ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    }
    if (multi_ && (p == "All" || p == "ScrollBars")) {
      // Bit 1 of ScrollBars shows a horizontal bar and turns off wrapping. Bit 2 keeps the
      // vertical bar always on; without it the vertical bar shows as needed.
      const int16_t bars = b.ScrollBars();
      multi_->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      multi_->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
      multi_->setLineWrapMode((bars & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
    return false;
  }

  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    // Other buttons go to the shared handling, and moves are left to the editor.
    if (e.button() != Qt::LeftButton) return e.type() == QEvent::MouseMove ? false : ControlAdapter::mouse(e, receiver);
    ui::Control* c = &control();
    const float x = twipsX(e), y = twipsY(e);
    if (e.type() == QEvent::MouseButtonPress) {
      dispatch([c, x, y] {
        // A press first moves focus to the box; if the form refuses the move, no MouseDown is
        // raised.
        if (!c->HasFocus() && !c->Parent().MoveFocus(c)) return;
        c->OnMouseDown(vbLeftButton, 0, x, y);
      });
    } else if (e.type() == QEvent::MouseButtonRelease) {
      dispatch([c, x, y] {
        c->OnMouseUp(vbLeftButton, 0, x, y);
        c->OnClick();
      });
    } else if (e.type() == QEvent::MouseButtonDblClick) {
      dispatch([c] { c->OnDblClick(); });
    }
    // The editor places the caret and selects with the mouse itself.
    return !alive();
  }

 private:
  void selectionToWidget() {
    const ui::TextBox& b = box();
    // Both ends are converted from the model's text, so the selection lands on the same characters
    // in the widget.
    const int start = ModelPosToWidget(b.Text(), b.SelStart());
    const int end = ModelPosToWidget(b.Text(), b.SelStart() + b.SelLength());
    if (line_) {
      if (end > start)
        line_->setSelection(start, end - start);
      else
        line_->setCursorPosition(start);
    }
    if (multi_) {
      QTextCursor cursor = multi_->textCursor();
      cursor.setPosition(start);
      // Setting the anchor at start and then moving to end with KeepAnchor selects forward; with
      // no length, only the caret moves.
      if (end > start) cursor.setPosition(end, QTextCursor::KeepAnchor);
      multi_->setTextCursor(cursor);
    }
  }

  void selectionFromWidget() {
    // Ignores changes the adapter made itself. Otherwise it converts the widget's selection to
    // model positions and writes it only when it differs, so a model selection echoed back by the
    // widget changes nothing.
    if (syncing_ || !alive()) return;
    int start = 0, end = 0;
    if (line_) {
      if (line_->hasSelectedText()) {
        start = line_->selectionStart();
        end = line_->selectionEnd();
      } else {
        start = end = line_->cursorPosition();
      }
    } else if (multi_) {
      QTextCursor cursor = multi_->textCursor();
      start = cursor.selectionStart();
      end = cursor.selectionEnd();
    }
    ui::TextBox& b = box();
    const int32_t s = WidgetPosToModel(b.Text(), start);
    const int32_t e = WidgetPosToModel(b.Text(), end);
    if (s == b.SelStart() && e - s == b.SelLength()) return;
    // The guard keeps widget signals raised by the model setters from coming back in here.
    Syncing guard(syncing_);
    try {
      b.SetSelStart(s);
      b.SetSelLength(e - s);
    } catch (const std::exception&) {
    }
  }

  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
};

// --- Lists of texts.

class ComboAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;
  ~ComboAdapter() override {
    // The widget can outlive the adapter, so its callback, which captures this adapter, is cleared
    // here.
    if (box_) box_->beforePopup = nullptr;
  }

 protected:
  ui::ComboBox& combo() const { return static_cast<ui::ComboBox&>(control()); }

  QWidget* build(QWidget* parent) override {
    box_ = new DropDownCombo(parent);
    // A dropdown-list style has no edit field; other styles get one, which never takes focus so
    // keys go through the form's key handling.
    box_->setEditable(combo().Style() != vbComboDropdownList);
    box_->setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* edit = box_->lineEdit()) {
      edit->setFocusPolicy(Qt::NoFocus);
      edit->setDragEnabled(false);
    }
    // The drop-down notice moves focus to the combo first; if the form refuses, OnDropDown is not
    // raised.
    box_->beforePopup = [this] {
      if (syncing_ || !alive()) return;
      ui::ComboBox* c = &combo();
      dispatch([c] {
        if (!c->HasFocus() && !c->Parent().MoveFocus(c)) return;
        c->OnDropDown();
      });
    };
    QObject::connect(box_, QOverload<int>::of(&QComboBox::activated), guard(), [this](int index) {
      if (syncing_ || !alive()) return;
      ui::ComboBox* c = &combo();
      dispatch([c, index] {
        if (!c->HasFocus() && !c->Parent().MoveFocus(c)) return;
        // The index is checked against the list count when the call runs; the model's ListIndex is
        // then shown again under syncing_.
        if (index < c->ListCount()) c->SetListIndex(index);
      });
      if (alive()) {
        Syncing s(syncing_);
        apply("ListIndex");
      }
    });
    return box_;
  }

  bool apply(std::string_view p) override {
    if (p == "All" || p == "List") {
      const ui::ComboBox& c = combo();
      // The items are rebuilt only when the list itself changed. The current index and edit text
      // are set on every apply, with the text written only when it differs.
      box_->clear();
      for (int32_t i = 0; i < c.ListCount(); ++i) box_->addItem(qs(c.List(i)));
    }
    box_->setCurrentIndex(combo().ListIndex());
    if (QLineEdit* edit = box_->lineEdit()) {
      const QString text = qs(combo().Text());
      if (edit->text() != text) edit->setText(text);
    }
    return false;
  }
  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    if (e.button() == Qt::LeftButton || e.type() == QEvent::MouseMove) return false;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QPointer<DropDownCombo> box_;
};

class ListBoxAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  ui::ListBox& list() const { return static_cast<ui::ListBox&>(control()); }

  QWidget* build(QWidget* parent) override {
    view_ = new QListWidget(parent);
    // The selection mode is set once in build(), from MultiSelect at that time.
    view_->setSelectionMode(list().MultiSelect() ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
    QObject::connect(view_, &QListWidget::currentRowChanged, guard(), [this](int row) {
      // A row of -1, sent when the view empties, is ignored.
      if (syncing_ || !alive() || row < 0) return;
      ui::ListBox* l = &list();
      dispatch([l, row] {
        if (!l->HasFocus() && !l->Parent().MoveFocus(l)) return;
        if (row < l->ListCount()) l->SetListIndex(row);
      });
      markDirty();
    });
    // Check marks exist only for Style 1 lists; each toggle becomes a SetSelected for that row.
    QObject::connect(view_, &QListWidget::itemChanged, guard(), [this](QListWidgetItem* item) {
      if (syncing_ || !alive()) return;
      ui::ListBox* l = &list();
      const int row = view_->row(item);
      const bool on = item->checkState() == Qt::Checked;
      dispatch([l, row, on] {
        if (row < l->ListCount()) l->SetSelected(row, on);
      });
      markDirty();
    });
    QObject::connect(view_, &QListWidget::itemSelectionChanged, guard(), [this] {
      // Only multi-select lists report selections; the whole selection is copied at once and
      // applied up to the model's current count.
      if (syncing_ || !alive() || list().MultiSelect() == 0) return;
      ui::ListBox* l = &list();
      std::vector<bool> selected;
      for (int i = 0; i < view_->count(); ++i) selected.push_back(view_->item(i)->isSelected());
      dispatch([l, selected] {
        for (size_t i = 0; i < selected.size() && static_cast<int32_t>(i) < l->ListCount(); ++i)
          l->SetSelected(static_cast<int32_t>(i), selected[i]);
      });
      markDirty();
    });
    return view_;
  }

  // Returns true only for the list, index and selection properties, and copies nothing itself;
  // refresh() brings the view up to date.
  bool apply(std::string_view p) override { return p == "All" || p == "List" || p == "ListIndex" || p == "Selected"; }

  void refresh() override {
    const ui::ListBox& l = list();
    // Items are recreated only when the count changes; otherwise texts are updated in place, which
    // keeps the view's scroll position.
    if (view_->count() != l.ListCount()) {
      view_->clear();
      for (int32_t i = 0; i < l.ListCount(); ++i) view_->addItem(QString());
    }
    for (int32_t i = 0; i < l.ListCount(); ++i) {
      QListWidgetItem* item = view_->item(i);
      const QString text = qs(l.List(i));
      if (item->text() != text) item->setText(text);
      if (l.Style() == 1) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(l.Selected(i) ? Qt::Checked : Qt::Unchecked);
      } else if (l.MultiSelect() != 0) {
        item->setSelected(l.Selected(i));
      }
    }
    view_->setCurrentRow(l.ListIndex());
  }

  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    // A left double-click raises OnDblClick and still leaves the event to the view.
    if (e.type() == QEvent::MouseButtonDblClick && e.button() == Qt::LeftButton) {
      ui::Control* c = &control();
      dispatch([c] { c->OnDblClick(); });
      return false;
    }
    if (e.button() == Qt::LeftButton || e.type() == QEvent::MouseMove) return false;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QListWidget* view_ = nullptr;
};

// --- Pictures and drawings.

class ImageAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget* parent) override {
    label_ = new QLabel(parent);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label_;
  }
  bool apply(std::string_view) override {
    auto& image = static_cast<ui::Image&>(control());
    label_->setPixmap(ToPixmap(image.Picture()));
    // With Stretch the picture is scaled to fill the label; otherwise it is drawn at its own size
    // from the top left.
    label_->setScaledContents(image.Stretch());
    label_->setFrameStyle(image.BorderStyle() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    return false;
  }
  // An image shows no colours of its own, so the shared colour handling is skipped.
  void applyColors() override {}

 private:
  QLabel* label_ = nullptr;
};

class PictureBoxAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;
  ~PictureBoxAdapter() override {
    // The painter captures this adapter; clearing it stops a widget that outlives the adapter from
    // calling into it.
    if (box_) box_->painter = nullptr;
  }

 protected:
  QWidget* build(QWidget* parent) override {
    box_ = new PaintBox(parent);
    box_->setAutoFillBackground(true);
    box_->painter = [this](QPainter& p) {
      if (!alive()) return;
      auto& pic = static_cast<ui::PictureBox&>(control());
      const QPixmap main = ToPixmap(pic.Picture());
      if (!main.isNull()) p.drawPixmap(box_->contentsRect().topLeft(), main);
      for (const auto& d : pic.Drawings()) {
        const QPixmap pm = ToPixmap(d.picture);
        if (pm.isNull()) continue;
        // Drawings are scaled into rectangles whose model coordinates are divided by 15 to give
        // pixels; drawings without a picture are skipped.
        p.drawPixmap(QRectF(d.x / 15.0, d.y / 15.0, d.width / 15.0, d.height / 15.0), pm, QRectF(pm.rect()));
      }
    };
    return box_;
  }
  bool apply(std::string_view) override {
    auto& pic = static_cast<ui::PictureBox&>(control());
    box_->setFrameStyle(pic.BorderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    box_->update();
    return false;
  }

 private:
  QPointer<PaintBox> box_;
};

class LineAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;
  ~LineAdapter() override {
    if (box_) box_->painter = nullptr;
  }

 protected:
  ui::Line& line() const { return static_cast<ui::Line&>(control()); }
  QWidget* build(QWidget* parent) override {
    box_ = new PaintBox(parent);
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
    box_->painter = [this](QPainter& p) {
      if (!alive()) return;
      const ui::Line& l = line();
      // The widget covers only the line's bounding box, so endpoints are shifted by the widget's
      // position into local coordinates.
      const QPoint origin = box_->pos();
      QPen pen(ToQColor(l.BorderColor()));
      pen.setWidth(std::max<int>(1, l.BorderWidth()));
      // BorderStyle 0 draws nothing. Style 2 is dashed, style 3 is dotted, and any other style is
      // solid.
      if (l.BorderStyle() == 0) return;
      if (l.BorderStyle() == 2) pen.setStyle(Qt::DashLine);
      if (l.BorderStyle() == 3) pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.drawLine(QPoint(px(l.X1()), px(l.Y1())) - origin, QPoint(px(l.X2()), px(l.Y2())) - origin);
    };
    return box_;
  }
  bool apply(std::string_view p) override {
    // Moving an endpoint changes the bounding box, so the widget is placed again before
    // repainting.
    if (p == "X1" || p == "Y1" || p == "X2" || p == "Y2") applyGeometry();
    box_->update();
    return false;
  }
  void applyGeometry() override {
    const ui::Line& l = line();
    const int w = std::max<int>(1, l.BorderWidth());
    // The box spans both endpoints in either order, widened by the pen width on every side so a
    // thick line is not clipped. For (10,40) to (50,20) with width 2, the widget spans (8,18) to
    // (52,42), and the line is drawn from (2,22) to (42,2) inside it.
    QRect r = QRect(QPoint(px(l.X1()), px(l.Y1())), QPoint(px(l.X2()), px(l.Y2()))).normalized();
    box_->setGeometry(r.adjusted(-w, -w, w, w));
  }
  void applyColors() override {}

 private:
  QPointer<PaintBox> box_;
};

class ShapeAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;
  ~ShapeAdapter() override {
    if (box_) box_->painter = nullptr;
  }

 protected:
  QWidget* build(QWidget* parent) override {
    box_ = new PaintBox(parent);
    box_->painter = [this](QPainter& p) {
      if (!alive()) return;
      auto& s = static_cast<ui::Shape&>(control());
      p.setRenderHint(QPainter::Antialiasing);
      // The half-pixel inset keeps an antialiased one-pixel outline inside the widget.
      QRectF r = QRectF(box_->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
      // Kinds 1, 3 and 5 are squared to the shorter side and centred. Kinds 2 and 3 draw ellipses,
      // 4 and 5 draw rectangles rounded by an eighth of each side, and any other kind draws a
      // plain rectangle.
      if (s.Kind() == 1 || s.Kind() == 3 || s.Kind() == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
      }
      QPen pen(ToQColor(s.BorderColor()));
      pen.setWidth(std::max<int>(1, s.BorderWidth()));
      if (s.BorderStyle() == 0) pen = Qt::NoPen;
      p.setPen(pen);
      auto draw = [&](const QBrush& brush) {
        p.setBrush(brush);
        switch (s.Kind()) {
          case 2:
          case 3: p.drawEllipse(r); break;
          case 4:
          case 5: p.drawRoundedRect(r, r.width() / 8, r.height() / 8); break;
          default: p.drawRect(r); break;
        }
      };
      // An opaque back is filled first; a FillStyle of 0 then fills with FillColor on top. Any
      // other fill style draws the outline again with no brush.
      if (s.BackStyle() == 1) draw(ToQColor(s.BackColor()));
      draw(s.FillStyle() == 0 ? QBrush(ToQColor(s.FillColor())) : QBrush(Qt::NoBrush));
    };
    return box_;
  }
  bool apply(std::string_view) override {
    box_->update();
    return false;
  }
  void applyColors() override { box_->update(); }

 private:
  QPointer<PaintBox> box_;
};

class ProgressBarAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  QWidget* build(QWidget* parent) override {
    bar_ = new QProgressBar(parent);
    // The bar works in a fixed 0 to 10000 range, so fractional model values still move it
    // smoothly.
    bar_->setRange(0, kSteps);
    bar_->setTextVisible(false);
    return bar_;
  }
  bool apply(std::string_view) override {
    auto& b = static_cast<ui::ProgressBar&>(control());
    const double span = b.Max() - b.Min();
    // The value is mapped into that range: Min 0, Max 50 and Value 20 give 4000. A Max not above
    // Min shows 0.
    bar_->setValue(span > 0 ? static_cast<int>((b.Value() - b.Min()) / span * kSteps) : 0);
    bar_->setOrientation(b.Orientation() == 1 ? Qt::Vertical : Qt::Horizontal);
    return false;
  }

 private:
  static constexpr int kSteps = 10000;
  QProgressBar* bar_ = nullptr;
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeBasicAdapter(ui::Control& c, FormWindow& w) {
  const std::string& kind = c.TypeName();
  if (kind == "Label") return std::make_unique<LabelAdapter>(c, w);
  if (kind == "Frame") return std::make_unique<FrameAdapter>(c, w);
  if (kind == "CommandButton") return std::make_unique<CommandButtonAdapter>(c, w);
  if (kind == "CheckBox" || kind == "OptionButton") return std::make_unique<CheckAdapter>(c, w);
  if (kind == "TextBox" || kind == "RichTextBox") return std::make_unique<TextBoxAdapter>(c, w);
  if (kind == "ComboBox") return std::make_unique<ComboAdapter>(c, w);
  if (kind == "ListBox") return std::make_unique<ListBoxAdapter>(c, w);
  if (kind == "Image") return std::make_unique<ImageAdapter>(c, w);
  if (kind == "PictureBox") return std::make_unique<PictureBoxAdapter>(c, w);
  if (kind == "Line") return std::make_unique<LineAdapter>(c, w);
  if (kind == "Shape") return std::make_unique<ShapeAdapter>(c, w);
  if (kind == "ProgressBar") return std::make_unique<ProgressBarAdapter>(c, w);
  if (kind == "Menu") return std::make_unique<MenuAdapter>(c, w);
  if (kind == "SkinFramework") return std::make_unique<SkinAdapter>(c, w);
  if (kind == "Timer" || kind == "ImageList" || kind == "CommonDialog" || kind == "MSComm")
    return std::make_unique<NoFaceAdapter>(c, w);
  // Any kind not listed becomes a plain container, so this factory never returns null.
  return std::make_unique<ContainerAdapter>(c, w);
}

std::unique_ptr<ControlAdapter> MakeAdapter(ui::Control& c, FormWindow& w) {
  // The specialised factories are asked first and the first adapter returned wins; the basic
  // factory always supplies one.
  if (auto a = MakeBrowserAdapter(c, w)) return a;
  if (auto a = MakeListAdapter(c, w)) return a;
  if (auto a = MakeBarAdapter(c, w)) return a;
  return MakeBasicAdapter(c, w);
}

}  // namespace ui::qt
