/*
 * Shows the runtime's message boxes, input boxes, common dialogs, popup menus and browser print
 * and find commands as Qt dialogs with Spanish labels. The results are written back into the
 * model's structures. Every dialog is parented to BackendState's dialog parent and run through
 * execNested, so its modal loop is bracketed by the backend's throwIfEnded checks. MenuShortcut
 * turns the runtime's shortcut notation into Qt key-sequence text.
 */
#include "platform/ui/qt/prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <map>

#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qt/backend_state.h"
#include "platform/ui/qt/html_view.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/web_browser.h"
#include "platform/vb/text.h"

namespace ui::qt {
namespace {

// Runs a dialog's own loop as one of the model's nested loops.
template <class Dialog>
int execNested(Dialog& dialog) {
  BackendState& state = BackendState::instance();
  // throwIfEnded is checked on both sides of exec, so a dialog is neither opened nor returned from
  // without that check.
  state.throwIfEnded();
  const int result = dialog.exec();
  state.throwIfEnded();
  return result;
}

QString plain(const std::string& text) {
  QString s = qs(text);
  // "\r\n" has to be replaced before lone "\r". The other order would turn each CRLF into two line
  // breaks.
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

// "Text (*.txt)|*.txt|All (*.*)|*.*" as Qt writes filters.
QStringList filtersOf(const std::string& filter) {
  // Parts come in description and pattern pairs. A trailing unpaired part is ignored, and an empty
  // filter gives no filters.
  QStringList out;
  const QStringList parts = qs(filter).split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // A description that already shows its pattern loses it: Qt adds its own.
    const int open = description.lastIndexOf('(');
    if (open > 0 && description.endsWith(')')) description = description.left(open).trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(';', ' ');
    out << description + " (" + patterns + ")";
  }
  return out;
}

bool fileDialog(ui::CommonDialog& d, bool save) {
  QFileDialog dialog(BackendState::instance().dialogParent());
  // Qt's own widget dialog rather than the system's native one, so it can carry these labels.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile
                          : (d.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (save && !(d.Flags & cdlOFNOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setWindowTitle(d.DialogTitle.empty() ? QString(save ? "Guardar como" : "Abrir") : qs(d.DialogTitle));
  dialog.setLabelText(QFileDialog::Accept, save ? "Guardar" : "Abrir");
  dialog.setLabelText(QFileDialog::Reject, "Cancelar");
  dialog.setLabelText(QFileDialog::LookIn, "Buscar en:");
  dialog.setLabelText(QFileDialog::FileName, "Nombre:");
  dialog.setLabelText(QFileDialog::FileType, "Tipo:");
  const QStringList filters = filtersOf(d.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and is clamped to the list. A value of 0 picks the first filter,
    // and 3 with two filters picks the second.
    const int index = std::clamp<int>(d.FilterIndex > 0 ? d.FilterIndex - 1 : 0, 0, filters.size() - 1);
    dialog.selectNameFilter(filters[index]);
  }
  // The default suffix is set without a leading dot: ".txt" becomes "txt".
  if (!d.DefaultExt.empty()) dialog.setDefaultSuffix(qs(d.DefaultExt).remove(0, qs(d.DefaultExt).startsWith('.') ? 1 : 0));
  const std::string initial = vb::Replace(d.InitDir, "\\", "/");
  if (!initial.empty()) dialog.setDirectory(qs(initial));
  if (!d.FileName.empty()) dialog.selectFile(qs(vb::Replace(d.FileName, "\\", "/")));
  if (execNested(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  d.FileName = us(dialog.selectedFiles().first());
  // Written back counting from 1. A selected filter not found in the list gives 0.
  if (!filters.isEmpty()) d.FilterIndex = static_cast<int16_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
  return true;
}

bool colorDialog(ui::CommonDialog& d) {
  QColorDialog dialog(BackendState::instance().dialogParent());
  dialog.setWindowTitle(d.DialogTitle.empty() ? QString("Color") : qs(d.DialogTitle));
  // The starting colour is applied only when the RGB-init flag is set. Otherwise Qt's default is
  // shown.
  if (d.Flags & cdlCCRGBInit) dialog.setCurrentColor(ToQColor(d.Color));
  if (execNested(dialog) != QDialog::Accepted) return false;
  d.Color = FromQColor(dialog.selectedColor());
  return true;
}

bool fontDialog(ui::CommonDialog& d) {
  ui::Font start;
  if (!d.FontName.empty()) start.Name = d.FontName;
  if (d.FontSize > 0) start.Size = d.FontSize;
  start.Bold = d.FontBold;
  start.Italic = d.FontItalic;
  start.Underline = d.FontUnderline;
  start.Strikethrough = d.FontStrikethru;
  QFont initial = ToQFont(start);
  // The requested family is set again after ToQFont, so the dialog starts on the name the program
  // gave rather than a substituted family.
  if (!d.FontName.empty()) initial.setFamily(qs(d.FontName));
  QFontDialog dialog(initial, BackendState::instance().dialogParent());
  dialog.setWindowTitle(d.DialogTitle.empty() ? QString("Fuente") : qs(d.DialogTitle));
  if (execNested(dialog) != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  d.FontName = us(chosen.family());
  d.FontSize = chosen.pointSizeF();
  d.FontBold = chosen.bold();
  d.FontItalic = chosen.italic();
  d.FontUnderline = chosen.underline();
  d.FontStrikethru = chosen.strikeOut();
  return true;
}

bool printerDialog(ui::CommonDialog& d) {
  QPrinter& printer = BackendState::instance().printer();
  // At least one copy. Orientation 2 means landscape, and any other value means portrait. A page
  // range is set only when either end is given.
  printer.setCopyCount(std::max<int>(1, d.Copies));
  printer.setPageOrientation(d.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (d.FromPage > 0 || d.ToPage > 0) printer.setFromTo(d.FromPage, d.ToPage);
  QPrintDialog dialog(&printer, BackendState::instance().dialogParent());
  if (d.Min > 0 || d.Max > 0) dialog.setMinMax(d.Min, d.Max);
  if (execNested(dialog) != QDialog::Accepted) return false;
  d.Copies = static_cast<int16_t>(printer.copyCount());
  d.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  d.FromPage = static_cast<int16_t>(printer.fromPage());
  d.ToPage = static_cast<int16_t>(printer.toPage());
  return true;
}

// Invisible items are left out. Items with children become submenus, which are not recorded in the
// map. Only leaf actions map back to their ui::Menu. An item is checkable only while it is
// checked.
void addItems(QMenu& menu, ui::Menu& parent, std::map<QAction*, ui::Menu*>& actions) {
  for (ui::Menu* item : parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    if (!item->Items().empty()) {
      QMenu* sub = menu.addMenu(Caption(item->Caption()));
      sub->setEnabled(item->Enabled());
      addItems(*sub, *item, actions);
      continue;
    }
    QAction* action = menu.addAction(Caption(item->Caption()));
    action->setEnabled(item->Enabled());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    actions[action] = item;
  }
}

}  // namespace

int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) {
  QMessageBox box(BackendState::instance().dialogParent());
  box.setWindowTitle(qs(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(plain(prompt));
  // Bits 0x70 choose the icon and bits 0x7 choose the button set. Unknown values give no icon and
  // a lone OK.
  switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Choice {
    const char* text;
    int answer;
  };
  static const Choice ok{"Aceptar", vbOK};
  static const Choice cancel{"Cancelar", vbCancel};
  static const Choice abort{"Anular", vbAbort};
  static const Choice retry{"Reintentar", vbRetry};
  static const Choice ignore{"Omitir", vbIgnore};
  static const Choice yes{"Sí", vbYes};
  static const Choice no{"No", vbNo};
  std::vector<Choice> set;
  switch (buttons & 0x7) {
    case vbOKCancel: set = {ok, cancel}; break;
    case vbAbortRetryIgnore: set = {abort, retry, ignore}; break;
    case vbYesNoCancel: set = {yes, no, cancel}; break;
    case vbYesNo: set = {yes, no}; break;
    case vbRetryCancel: set = {retry, cancel}; break;
    default: set = {ok}; break;
  }
  std::map<QAbstractButton*, int> answers;
  std::vector<QPushButton*> order;
  // One role for all keeps the buttons in the system's order.
  for (const Choice& c : set) {
    QPushButton* b = box.addButton(QString::fromUtf8(c.text), QMessageBox::ActionRole);
    answers[b] = c.answer;
    order.push_back(b);
  }
  // Bits 0xF00 give the default button's position. 0x100 picks the second button. A value beyond
  // the last button is clamped to it, so 0x200 with two buttons picks the second.
  const size_t wantedDefault = static_cast<size_t>((buttons & 0xF00) >> 8);
  box.setDefaultButton(order[std::min(wantedDefault, order.size() - 1)]);
  // Esc answers as the box's cancel button; a box without one has no way out
  // but its buttons, as the system's boxes do.
  QAbstractButton* escape = nullptr;
  for (auto& [b, answer] : answers)
    if (answer == vbCancel || (set.size() == 1 && answer == vbOK)) escape = b;
  if (escape) box.setEscapeButton(escape);
  // If the box closes without one of its buttons and there is no escape button, it is shown again
  // until a button is pressed.
  for (;;) {
    execNested(box);
    auto it = answers.find(box.clickedButton());
    if (it != answers.end()) return it->second;
    if (escape) return answers[escape];
  }
}

std::optional<std::string> ShowInputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) {
  QInputDialog dialog(BackendState::instance().dialogParent());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(qs(title));
  dialog.setLabelText(plain(prompt));
  dialog.setTextValue(qs(defaultText));
  dialog.setOkButtonText("Aceptar");
  dialog.setCancelButtonText("Cancelar");
  // Cancel gives nullopt, which callers can tell apart from an accepted empty string.
  if (execNested(dialog) != QDialog::Accepted) return std::nullopt;
  return us(dialog.textValue());
}

bool ShowCommonDialog(ui::CommonDialog& dialog, ui::DialogKind kind) {
  switch (kind) {
    case ui::DialogKind::Open: return fileDialog(dialog, false);
    case ui::DialogKind::Save: return fileDialog(dialog, true);
    case ui::DialogKind::Color: return colorDialog(dialog);
    case ui::DialogKind::Font: return fontDialog(dialog);
    case ui::DialogKind::Printer: return printerDialog(dialog);
    // Help succeeds without showing anything.
    case ui::DialogKind::Help: return true;  // no help files on this platform
  }
  return false;
}

void ShowPopupMenu(ui::Form& form, ui::Menu& menu) {
  (void)form;
  QMenu popup(BackendState::instance().dialogParent());
  std::map<QAction*, ui::Menu*> actions;
  addItems(popup, menu, actions);
  // A menu with no visible leaf item is not shown at all.
  if (actions.empty()) return;
  BackendState& state = BackendState::instance();
  state.throwIfEnded();
  // The menu opens at the mouse cursor. A dismissed menu returns null, which finds no entry, so no
  // Click runs.
  QAction* chosen = popup.exec(QCursor::pos());
  state.throwIfEnded();
  auto it = actions.find(chosen);
  // The chosen item's Click runs before PopupMenu returns.
  if (it != actions.end()) it->second->UserClick();
}

void RunBrowserCommand(ui::WebBrowser& browser, int command, int option) {
  BackendState& state = BackendState::instance();
  // A browser without a view gets a temporary one. The unique_ptr keeps it alive for the whole
  // command and deletes it on return.
  std::unique_ptr<HtmlView> detached;
  HtmlView* view = ViewOf(browser);
  if (!view) {
    detached = MakeDetachedView(browser);
    view = detached.get();
  }
  QWidget* parent = state.dialogParent();
  QPrinter& printer = state.printer();
  switch (command) {
    case OLECMDID_PRINT: {
      // Printing asks for the printer unless told not to. Cancelling that dialog prints nothing.
      if (option != OLECMDEXECOPT_DONTPROMPTUSER) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle("Imprimir");
        if (execNested(dialog) != QDialog::Accepted) return;
      }
      view->document()->print(&printer);
      return;
    }
    case OLECMDID_PRINTPREVIEW: {
      QPrintPreviewDialog preview(&printer, parent);
      preview.setWindowTitle("Vista preliminar");
      // The preview asks for pages each time it repaints, and each request prints the whole
      // document to the preview's printer.
      QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                       [view](QPrinter* p) { view->document()->print(p); });
      execNested(preview);
      return;
    }
    case OLECMDID_PAGESETUP: {
      QPageSetupDialog dialog(&printer, parent);
      dialog.setWindowTitle("Configurar página");
      execNested(dialog);
      return;
    }
    case OLECMDID_FIND: {
      QInputDialog dialog(parent);
      dialog.setWindowTitle("Buscar");
      dialog.setLabelText("Buscar:");
      dialog.setOkButtonText("Buscar siguiente");
      dialog.setCancelButtonText("Cancelar");
      // An empty search text or Cancel does nothing.
      if (execNested(dialog) != QDialog::Accepted || dialog.textValue().isEmpty()) return;
      const QString text = dialog.textValue();
      // From the caret on, then once more from the top.
      if (!view->find(text)) {
        view->moveCursor(QTextCursor::Start);
        if (!view->find(text)) QApplication::beep();
      }
      return;
    }
    default:
      return;
  }
}

std::string MenuShortcut(const std::string& shortcut) {
  std::string s = vb::Trim(shortcut);
  if (s.empty()) return {};
  std::string out;
  size_t i = 0;
  // Leading ^, + and % become Ctrl+, Shift+ and Alt+ in the order written. "^+{DEL}" becomes
  // "Ctrl+Shift+Del", and "^s" becomes "Ctrl+S".
  for (; i < s.size() && (s[i] == '^' || s[i] == '+' || s[i] == '%'); ++i)
    out += s[i] == '^' ? "Ctrl+" : s[i] == '+' ? "Shift+" : "Alt+";
  std::string key = s.substr(i);
  // Braces are removed only around a key name of at least one character, so "{}" is kept as it is.
  if (key.size() > 2 && key.front() == '{' && key.back() == '}') key = key.substr(1, key.size() - 2);
  const std::string upper = vb::UCase(key);
  if (upper == "DEL" || upper == "DELETE") key = "Del";
  else if (upper == "INS" || upper == "INSERT") key = "Ins";
  else if (upper == "BKSP" || upper == "BS" || upper == "BACKSPACE") key = "Backspace";
  else key = upper;
  // A string of modifiers only, such as "+", gives no shortcut rather than a bare "Shift+".
  if (key.empty()) return {};
  return out + key;
}

}  // namespace ui::qt
