/*
 * Test-side driver for the Qt backend. It finds the live widget behind a form or control through
 * BackendState's window and adapter lookup, sends synthetic mouse and key events to it with
 * QApplication::sendEvent, and reads widget, window, grid, list, browser and dialog state back as
 * plain strings. Timers owned by qApp run test callbacks from inside whatever event loop is
 * running, including nested modal loops. UseOffscreenPlatform has to run before the QApplication
 * is built, because Qt picks its platform when the application is constructed.
 */
#include "platform/ui/qt/probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/ui/control.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/qt/adapter.h"
#include "platform/ui/qt/backend_state.h"
#include "platform/ui/qt/form_window.h"
#include "platform/ui/qt/html_view.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/web_browser.h"

namespace ui::qt::probe {
namespace {

FormWindow* windowOf(ui::Form& form) { return BackendState::instance().windowOf(form); }

// Gives nullptr when the form has no window, the control has no adapter, or the adapter is no
// longer alive. This lets every caller treat a destroyed control as absent.
QWidget* widgetOf(ui::Control& control) {
  FormWindow* w = windowOf(control.Parent());
  if (!w) return nullptr;
  ControlAdapter* a = w->adapterOf(&control);
  return a && a->alive() ? a->widget() : nullptr;
}

void sendMouse(QWidget* target, QPoint at, QEvent::Type type, Qt::MouseButton button) {
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  // Buttons still held after the event: on a release none are held, and on a press or double click
  // the pressed button is.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void clickAt(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  // A press handler may delete the widget, for example by closing its form. The release is sent
  // only if the widget is still alive.
  QPointer<QWidget> guard(target);
  sendMouse(target, at, QEvent::MouseButtonPress, button);
  if (guard) sendMouse(target, at, QEvent::MouseButtonRelease, button);
}

// Keys go to the window's focus widget, or to the window itself when nothing inside it has focus.
QWidget* keyTarget(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w) return nullptr;
  if (QWidget* f = w->focusWidget()) return f;
  return w;
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  // As with clicks, the release is skipped when the press destroyed its target.
  QPointer<QWidget> guard(target);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(guard, &release);
}

// Text that a real keyboard would attach to the key. Ctrl and Alt combinations carry none. Letters
// come out lower case unless Shift is held: Key_A gives "a", and Shift+Key_A gives "A". Other
// printable ASCII keys give their own character, except on the keypad.
QString textOfKey(int key, Qt::KeyboardModifiers m) {
  if (m & (Qt::ControlModifier | Qt::AltModifier)) return {};
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    QChar c(static_cast<char16_t>('a' + (key - Qt::Key_A)));
    return (m & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\r";
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Tab: return "\t";
    case Qt::Key_Space: return " ";
    case Qt::Key_Delete: return QString(QChar(127));
    default: break;
  }
  if (key >= 0x20 && key < 0x7F && !(m & Qt::KeypadModifier)) return QString(QChar(key));
  return {};
}

// Drops access-key markers and keeps doubled ones as a single ampersand. "Save && &Exit" becomes
// "Save & Exit", and a trailing lone "&" disappears.
QString strip(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += caption[i];
  }
  return out;
}

// The first matching widget type wins, so the order of these casts decides which text is reported.
std::string widgetText(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return us(l->text());
  if (auto* e = qobject_cast<QLineEdit*>(w)) return us(e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return us(e->toPlainText());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return us(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return us(g->title());
  if (auto* c = qobject_cast<QComboBox*>(w)) return us(c->currentText());
  if (auto* t = qobject_cast<QTextBrowser*>(w)) return us(t->toPlainText());
  // A bar of panels: the texts of its visible labels.
  QStringList parts;
  for (QLabel* l : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->isVisibleTo(w)) parts << l->text();
  return us(parts.join('\t'));
}

// "The dialog on top" here is Qt's active modal widget. Popup menus are not included, so the
// dialog functions below ignore them.
QWidget* dialogWidget() { return QApplication::activeModalWidget(); }

}  // namespace

// The runtime folder is created once per process and lives in a static string, so it can be
// removed at exit.
void UseOffscreenPlatform() {
  // Qt wants a runtime folder of its own, readable by its owner only.
  static std::string folder;
  // Repeated calls reuse the first folder and register no second exit handler.
  if (folder.empty()) {
    folder = (std::filesystem::temp_directory_path() / ("zz-qt-runtime-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
  }
  // The runtime folder is set even when a platform is already chosen. Only the offscreen screen
  // setup is skipped.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  // One screen of 1280 × 1024 pixels at 96 dots per inch, the stations' usual.
  const std::string config = folder + "/screens.json";
  if (FILE* f = std::fopen(config.c_str(), "w")) {
    std::fputs("{\"screens\": [{\"name\": \"station\", \"x\": 0, \"y\": 0, \"width\": 1280, "
               "\"height\": 1024, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
               f);
    std::fclose(f);
  }
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString("offscreen:configfile=" + config));
}

// With ms of 0 the loop makes exactly one pass, handling what is pending for up to 5 ms without
// waiting. With ms above 0 each pass also waits for new events, until ms milliseconds have passed.
// BackendState is flushed before and after.
void ProcessEvents(int ms) {
  BackendState::instance().flushNow();
  QElapsedTimer clock;
  clock.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (ms > 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  } while (clock.elapsed() < ms);
  BackendState::instance().flushNow();
}

// Because qApp is the context object, fn runs from any event loop, nested ones included, and never
// runs after qApp is gone.
void Later(int ms, std::function<void()> fn) {
  QTimer::singleShot(ms, qApp, std::move(fn));
}

// Polls every 5 ms and fires fn once, on the first tick at which a visible popup or modal widget
// exists. A popup is checked before a modal widget. The timer stops and is deleted before fn runs,
// so fn may open further dialogs without firing it again.
void WhenDialogOpens(std::function<void()> fn) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, fn = std::move(fn)] {
    QWidget* modal = QApplication::activePopupWidget();
    if (!modal) modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    fn();
  });
  timer->start();
}

// Only the form's address is kept, so the form must stay alive until fn has run. Both the Qt
// window and the form's own Visible flag must report shown.
void WhenShown(ui::Form& form, std::function<void()> fn) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  ui::Form* target = &form;
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, target, fn = std::move(fn)] {
    FormWindow* w = BackendState::instance().windowOf(*target);
    if (!w || !w->isVisible() || !target->Visible()) return;
    timer->stop();
    timer->deleteLater();
    fn();
  });
  timer->start();
}

// Only the first call has any effect. Later calls return at once and keep the first seconds value.
// Every 250 ms the top popup or modal widget is compared with the one seen last. A change restarts
// the clock. The program aborts only when the same non-null window has been on top longer than the
// limit.
void AbortWhenStuck(int seconds) {
  static QTimer* timer = nullptr;
  static QElapsedTimer since;
  static QPointer<QWidget> seen;
  if (timer) return;
  timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [seconds] {
    QWidget* modal = QApplication::activePopupWidget();
    if (!modal) modal = QApplication::activeModalWidget();
    if (modal != seen) {
      seen = modal;
      since.restart();
      return;
    }
    if (modal && since.elapsed() > seconds * 1000) {
      std::fprintf(stderr, "ui_qt: the window \"%s\" stayed open for %d s without an answer\n",
                   modal->windowTitle().toUtf8().constData(), seconds);
      std::abort();
    }
  });
  since.start();
  timer->start(250);
}

// A control without a live widget gives the default state, with exists false and empty text.
WidgetState StateOf(ui::Control& control) {
  WidgetState s;
  QWidget* w = widgetOf(control);
  if (!w) return s;
  s.exists = true;
  s.visible = w->isVisible();
  s.enabled = w->isEnabled();
  // Focus counts as the control's when its widget has it, when its own focus child has it, or when
  // the window's focus widget lies inside it. The last case covers composite widgets whose focus
  // sits in an inner editor.
  s.focused = w->hasFocus() || (w->focusWidget() && w->focusWidget()->hasFocus()) ||
              (windowOf(control.Parent()) && windowOf(control.Parent())->focusWidget() &&
               w->isAncestorOf(windowOf(control.Parent())->focusWidget()));
  s.x = w->x();
  s.y = w->y();
  s.width = w->width();
  s.height = w->height();
  s.text = widgetText(w);
  s.kind = w->metaObject()->className();
  return s;
}

WindowState StateOf(ui::Form& form) {
  WindowState s;
  FormWindow* w = windowOf(form);
  if (!w) return s;
  s.exists = true;
  s.visible = w->isVisible();
  s.modal = w->isModal();
  s.maximized = w->isMaximized();
  s.title = us(w->windowTitle());
  s.clientWidth = w->client()->width();
  s.clientHeight = w->client()->height();
  // Menu captions are listed only while the bar is visible, with access-key markers removed.
  if (auto* bar = w->findChild<QMenuBar*>(); bar && bar->isVisible())
    for (QAction* a : bar->actions()) s.menus.push_back(us(strip(a->text())));
  return s;
}

ui::Control* FocusedControl(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w || !w->focusWidget()) return nullptr;
  // The widget with focus is mapped back to its control through the window's adapters. A widget
  // that belongs to no live adapter gives nullptr.
  ControlAdapter* a = w->adapterOfWidget(w->focusWidget());
  return a && a->alive() ? &a->control() : nullptr;
}

std::string BrowserText(ui::WebBrowser& browser) {
  HtmlView* view = ViewOf(browser);
  return view ? us(view->toPlainText()) : std::string();
}

std::string BrowserSelection(ui::WebBrowser& browser) {
  HtmlView* view = ViewOf(browser);
  return view ? us(view->textCursor().selectedText()) : std::string();
}

std::string GridText(ui::MSFlexGrid& grid, int row, int col) {
  auto* table = qobject_cast<QTableWidget*>(widgetOf(grid));
  if (!table) return {};
  // The table shows a fixed row and column as its header sections, so grid coordinates are shifted
  // by one when any are fixed. With one fixed row and column, GridText(grid, 0, 2) reads
  // horizontal header section 1, and (3, 2) reads table item (2, 1). The corner (0, 0) looks up
  // item (-1, -1) and gives "".
  const int rowOffset = grid.FixedRows() > 0 ? 1 : 0;
  const int colOffset = grid.FixedCols() > 0 ? 1 : 0;
  if (row < rowOffset && col >= colOffset) {
    auto* h = table->horizontalHeaderItem(col - colOffset);
    return h ? us(h->text()) : std::string();
  }
  if (col < colOffset && row >= rowOffset) {
    auto* h = table->verticalHeaderItem(row - rowOffset);
    return h ? us(h->text()) : std::string();
  }
  auto* item = table->item(row - rowOffset, col - colOffset);
  return item ? us(item->text()) : std::string();
}

namespace {
// Each row is indented by two spaces per depth, with its cells joined by tabs. Children are listed
// only under expanded items, so collapsed subtrees do not appear.
void collectRows(QTreeWidgetItem* item, int depth, std::vector<std::string>& out) {
  QStringList cells;
  for (int c = 0; c < item->columnCount(); ++c) cells << item->text(c);
  out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + us(cells.join('\t')));
  if (item->isExpanded() || depth < 0)
    for (int i = 0; i < item->childCount(); ++i) collectRows(item->child(i), depth + 1, out);
}
}  // namespace

std::vector<std::string> ListRows(ui::ListView& list) {
  std::vector<std::string> out;
  auto* tree = qobject_cast<QTreeWidget*>(widgetOf(list));
  if (!tree) return out;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) collectRows(tree->topLevelItem(i), 0, out);
  return out;
}

std::vector<std::string> TreeRows(ui::TreeView& tree) {
  std::vector<std::string> out;
  auto* view = qobject_cast<QTreeWidget*>(widgetOf(tree));
  if (!view) return out;
  for (int i = 0; i < view->topLevelItemCount(); ++i) collectRows(view->topLevelItem(i), 0, out);
  return out;
}

void Click(ui::Control& control) {
  if (QWidget* w = widgetOf(control)) clickAt(w, w->rect().center());
}

// Qt's order for a real double click: press, release, double-click event, release. Each later step
// is skipped if an earlier one destroyed the widget.
void DoubleClick(ui::Control& control) {
  QWidget* w = widgetOf(control);
  if (!w) return;
  QPointer<QWidget> guard(w);
  clickAt(w, w->rect().center());
  if (guard) sendMouse(w, w->rect().center(), QEvent::MouseButtonDblClick, Qt::LeftButton);
  if (guard) sendMouse(w, w->rect().center(), QEvent::MouseButtonRelease, Qt::LeftButton);
}

void RightClick(ui::Control& control) {
  if (QWidget* w = widgetOf(control)) clickAt(w, w->rect().center(), Qt::RightButton);
}

std::vector<std::pair<std::string, std::string>> Links(ui::WebBrowser& browser) {
  std::vector<std::pair<std::string, std::string>> out;
  HtmlView* view = ViewOf(browser);
  if (!view) return out;
  // Adjacent fragments with the same address are merged into one entry, so a link split by
  // formatting is reported once with all its text. The same address appearing again later becomes
  // a new entry.
  for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      const std::string href = us(format.anchorHref());
      if (!out.empty() && out.back().first == href)
        out.back().second += us(it.fragment().text());
      else
        out.emplace_back(href, us(it.fragment().text()));
    }
  return out;
}

std::string LinkText(ui::WebBrowser& browser, const std::string& href) {
  HtmlView* view = ViewOf(browser);
  if (!view) return {};
  const QString wanted = qs(href);
  QString text;
  for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid() && it.fragment().charFormat().anchorHref() == wanted) text += it.fragment().text();
  return us(text.trimmed());
}

bool ClickLink(ui::WebBrowser& browser, const std::string& href) {
  HtmlView* view = ViewOf(browser);
  if (!view) return false;
  const QString wanted = qs(href);
  for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.charFormat().anchorHref() != wanted) continue;
      QTextCursor cursor(view->document());
      // The caret is placed in the middle of the link's first fragment and scrolled into view. The
      // click point is then taken from the caret rectangle.
      cursor.setPosition(fragment.position() + std::max(0, fragment.length() / 2));
      view->setTextCursor(cursor);
      view->ensureCursorVisible();
      QRect r = view->cursorRect(cursor);
      QPoint at(r.center().x() + 1, r.center().y());
      // First a point just right of the caret is tried, then one just left of it. If neither lies
      // on the wanted link, nothing is clicked and false is returned.
      if (view->anchorAt(at) != wanted) at = QPoint(r.left() - 2, r.center().y());
      if (view->anchorAt(at) != wanted) return false;
      clickAt(view->viewport(), at);
      return true;
    }
  }
  return false;
}

bool ClickCell(ui::MSFlexGrid& grid, int row, int col) {
  auto* table = qobject_cast<QTableWidget*>(widgetOf(grid));
  if (!table) return false;
  const int rowOffset = grid.FixedRows() > 0 ? 1 : 0;
  const int colOffset = grid.FixedCols() > 0 ? 1 : 0;
  // Uses the same offsets as GridText. Header cells have no item, so clicking a fixed row or
  // column gives false.
  QTableWidgetItem* item = table->item(row - rowOffset, col - colOffset);
  if (!item) return false;
  table->scrollToItem(item);
  clickAt(table->viewport(), table->visualItemRect(item).center());
  return true;
}

bool ClickListRow(ui::ListView& list, int index) {
  auto* tree = qobject_cast<QTreeWidget*>(widgetOf(list));
  // Index counts from 1 and covers top-level rows only. Zero, negative or too-large values give
  // false.
  if (!tree || index < 1 || index > tree->topLevelItemCount()) return false;
  QTreeWidgetItem* row = tree->topLevelItem(index - 1);
  tree->scrollToItem(row);
  QRect r = tree->visualItemRect(row);
  clickAt(tree->viewport(), QPoint(r.left() + r.width() / 2, r.center().y()));
  return true;
}

bool ClickTreeNode(ui::TreeView& tree, const std::string& text) {
  auto* view = qobject_cast<QTreeWidget*>(widgetOf(tree));
  if (!view) return false;
  // Qt's findItems matches the exact text of column 0 and, with MatchRecursive, searches every
  // depth. The first match is the one clicked.
  const auto found = view->findItems(qs(text), Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) return false;
  view->scrollToItem(found.first());
  clickAt(view->viewport(), view->visualItemRect(found.first()).center());
  return true;
}

bool ClickToolbarButton(ui::Control& toolbar, const std::string& caption) {
  auto* bar = qobject_cast<QToolBar*>(widgetOf(toolbar));
  if (!bar) return false;
  for (QAction* action : bar->actions()) {
    // The first action whose caption matches decides the outcome. If it is disabled or has no
    // button widget, the result is false, even when a later action has the same caption.
    if (strip(action->text()) != qs(caption)) continue;
    QWidget* button = bar->widgetForAction(action);
    if (!button || !action->isEnabled()) return false;
    clickAt(button, button->rect().center());
    return true;
  }
  return false;
}

void PressKeys(ui::Form& form, const std::string& keys) {
  // Qt's key-sequence text may list several comma-separated combinations, and Qt keeps at most
  // four.
  const QKeySequence sequence(qs(keys));
  for (int i = 0; i < sequence.count(); ++i) {
    // The target is looked up again for each key, because a key may move focus or close the form.
    QWidget* target = keyTarget(form);
    if (!target) return;
    const QKeyCombination combination = sequence[i];
    const int key = combination.key();
    const Qt::KeyboardModifiers m = combination.keyboardModifiers();
    sendKey(target, key, m, textOfKey(key, m));
  }
}

void TypeText(ui::Form& form, const std::string& text) {
  for (const QChar c : qs(text)) {
    QWidget* target = keyTarget(form);
    if (!target) return;
    // The key code is the character's upper-case code, with Shift for upper-case letters. "a"
    // sends key 'A' with text "a", and "A" sends key 'A' with Shift and text "A". CR and LF both
    // send Return.
    int key = c.toUpper().unicode();
    Qt::KeyboardModifiers m = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    if (c == '\r' || c == '\n') key = Qt::Key_Return;
    if (c == '\t') key = Qt::Key_Tab;
    sendKey(target, key, m, QString(c));
  }
}

void CloseWindow(ui::Form& form) {
  if (FormWindow* w = windowOf(form)) w->close();
}

void MaximizeWindow(ui::Form& form) {
  if (FormWindow* w = windowOf(form)) w->showMaximized();
  ProcessEvents();
}

void ResizeWindow(ui::Form& form, int clientWidth, int clientHeight) {
  FormWindow* w = windowOf(form);
  if (!w) return;
  // The part of the window above the client area, such as the menu bar, is kept. A window 500
  // pixels high with a 478-pixel client area asked for 640×480 is resized to 640×502.
  const int menu = w->height() - w->client()->height();
  w->resize(clientWidth, clientHeight + menu);
  ProcessEvents();
}

bool ChoosePopupItem(const std::string& caption) {
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!popup) return false;
  for (QAction* action : popup->actions()) {
    // Disabled items and items with other captions are skipped. The first enabled match is clicked
    // at the centre of its geometry in the menu.
    if (strip(action->text()) != qs(caption) || !action->isEnabled()) continue;
    clickAt(popup, popup->actionGeometry(action).center());
    return true;
  }
  return false;
}

bool DismissPopup() {
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!popup) return false;
  // Closing the popup chooses nothing, so its exec returns no action.
  popup->close();
  return true;
}

bool ChooseMenuItem(ui::Form& form, const std::string& menu, const std::string& item) {
  FormWindow* w = windowOf(form);
  auto* bar = w ? w->findChild<QMenuBar*>() : nullptr;
  if (!bar) return false;
  for (QAction* top : bar->actions()) {
    if (strip(top->text()) != qs(menu) || !top->menu()) continue;
    // Opening the menu raises its Click, as a click on the bar does.
    emit top->menu()->aboutToShow();
    for (QAction* action : top->menu()->actions())
      if (strip(action->text()) == qs(item)) {
        if (!action->isEnabled()) return false;
        action->trigger();
        return true;
      }
  }
  return false;
}

Dialog ActiveDialog() {
  Dialog d;
  QWidget* w = dialogWidget();
  if (!w) return d;
  d.open = true;
  d.title = us(w->windowTitle());
  d.kind = w->metaObject()->className();
  if (auto* box = qobject_cast<QMessageBox*>(w)) {
    d.kind = "MessageBox";
    d.text = us(box->text());
    switch (box->icon()) {
      case QMessageBox::Critical: d.icon = "Critical"; break;
      case QMessageBox::Question: d.icon = "Question"; break;
      case QMessageBox::Warning: d.icon = "Warning"; break;
      case QMessageBox::Information: d.icon = "Information"; break;
      default: break;
    }
    // In the order the user sees them, left to right.
    QList<QAbstractButton*> buttons = box->buttons();
    // Qt lays out buttons by role and platform, so they are sorted by their left edge within the
    // box.
    std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
      return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    for (QAbstractButton* b : buttons) d.buttons.push_back(us(strip(b->text())));
    if (box->defaultButton()) d.defaultButton = us(strip(box->defaultButton()->text()));
    return d;
  }
  if (auto* input = qobject_cast<QInputDialog*>(w)) {
    d.kind = "InputBox";
    d.text = us(input->labelText());
  } else if (dynamic_cast<FormWindow*>(w)) {
    d.kind = "Form";
  }
  // For other dialogs, every visible button with text is listed in child order, and no default
  // button is reported.
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->isVisible() && !b->text().isEmpty()) d.buttons.push_back(us(strip(b->text())));
  return d;
}

bool PressDialogButton(const std::string& text) {
  QWidget* w = dialogWidget();
  if (!w) return false;
  const QString wanted = qs(text);
  // The first visible button with a matching caption is clicked. Hidden buttons never match.
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->isVisible() && strip(b->text()) == wanted) {
      b->click();
      return true;
    }
  return false;
}

bool SetDialogText(const std::string& text) {
  QWidget* w = dialogWidget();
  if (auto* input = qobject_cast<QInputDialog*>(w)) {
    input->setTextValue(qs(text));
    return true;
  }
  // For a file dialog, the text becomes the selected file name rather than the contents of an
  // input field.
  if (auto* files = qobject_cast<QFileDialog*>(w)) {
    files->selectFile(qs(text));
    return true;
  }
  return false;
}

bool CloseDialog() {
  QWidget* w = dialogWidget();
  if (!w) return false;
  w->close();
  return true;
}

// Only the shared printer is reconfigured. Every later print through it goes to this PDF until it
// is changed again.
void PrintToFile(const std::string& path) {
  QPrinter& printer = BackendState::instance().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(qs(path));
}

bool SaveScreenshot(ui::Form& form, const std::string& path) {
  FormWindow* w = windowOf(form);
  if (!w) return false;
  // The backend is flushed before grabbing, as ProcessEvents does at both ends. The dialog
  // screenshot below does not do this.
  BackendState::instance().flushNow();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return w->grab().save(qs(path), "PNG");
}

bool SaveDialogScreenshot(const std::string& path) {
  QWidget* w = dialogWidget();
  if (!w) return false;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return w->grab().save(qs(path), "PNG");
}

}  // namespace ui::qt::probe
