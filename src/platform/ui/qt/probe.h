#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui {
class Control;
class Form;
class ListView;
class MSFlexGrid;
class TreeView;
class Node;
class WebBrowser;
}  // namespace ui

// What tests of the Qt backend see and do through Qt, without Qt in their
// own code: real mouse and key events sent to the widgets, the state of the
// widgets, the open dialog, screenshots.
namespace ui::qt::probe {

// Prepares the environment for Qt without a display (offscreen platform and
// a private runtime folder) unless a platform is already chosen.
void UseOffscreenPlatform();

// Turns of the event loop for about ms milliseconds (at least one).
void ProcessEvents(int ms = 0);
// Runs fn from the event loop after ms milliseconds, also while a modal
// form or a message box runs its own loop.
void Later(int ms, std::function<void()> fn);
// Runs fn from the event loop as soon as a modal window (a message box, a
// dialog, a modal form) or a popup menu is open and shown.
void WhenDialogOpens(std::function<void()> fn);
// Runs fn from the event loop once the form's window is on screen (a main
// form's load may turn the event loop before it shows).
void WhenShown(ui::Form& form, std::function<void()> fn);
// Ends the test program with a message when a modal window or a popup menu
// stays open longer than seconds: a test waiting for an answer that never comes must not hang.
void AbortWhenStuck(int seconds);

struct WidgetState {
  bool exists = false;
  bool visible = false;
  bool enabled = false;
  bool focused = false;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, within its parent
  std::string text;                          // what the widget shows as text
  std::string kind;                          // the widget's Qt class
};
WidgetState StateOf(ui::Control& control);
struct WindowState {
  bool exists = false;
  bool visible = false;
  bool modal = false;
  bool maximized = false;
  std::string title;
  int clientWidth = 0, clientHeight = 0;
  std::vector<std::string> menus;  // captions of the menu bar
};
WindowState StateOf(ui::Form& form);
// The control whose widget has Qt's keyboard focus, nullptr for none.
ui::Control* FocusedControl(ui::Form& form);
// The text the browser's view shows, and the part of it selected.
std::string BrowserText(ui::WebBrowser& browser);
std::string BrowserSelection(ui::WebBrowser& browser);
// Grid cell text as the table shows it (fixed row and column included).
std::string GridText(ui::MSFlexGrid& grid, int row, int col);
// Rows a list or tree widget shows, with their columns joined by tabs.
std::vector<std::string> ListRows(ui::ListView& list);
std::vector<std::string> TreeRows(ui::TreeView& tree);

// Mouse: press and release of the left button at the widget's centre.
void Click(ui::Control& control);
void DoubleClick(ui::Control& control);
void RightClick(ui::Control& control);
// A link of the page, found by its address as written; false when absent.
bool ClickLink(ui::WebBrowser& browser, const std::string& href);
// The page's links in order: address as written, and the text shown.
std::vector<std::pair<std::string, std::string>> Links(ui::WebBrowser& browser);
// The text the page shows for that link, "" when absent.
std::string LinkText(ui::WebBrowser& browser, const std::string& href);
bool ClickCell(ui::MSFlexGrid& grid, int row, int col);
bool ClickListRow(ui::ListView& list, int index);  // index from 1
bool ClickTreeNode(ui::TreeView& tree, const std::string& text);
// A toolbar button by its caption; false when absent or disabled.
bool ClickToolbarButton(ui::Control& toolbar, const std::string& caption);
// Keys in Qt's key-sequence text ("F9", "Esc", "Shift+Tab", "Ctrl+V"),
// pressed in the form's focused widget.
void PressKeys(ui::Form& form, const std::string& keys);
// Characters typed in the form's focused widget.
void TypeText(ui::Form& form, const std::string& text);
// The window's close box.
void CloseWindow(ui::Form& form);
// The user maximises, restores or resizes the window (client size, pixels).
void MaximizeWindow(ui::Form& form);
void ResizeWindow(ui::Form& form, int clientWidth, int clientHeight);

// Popup menus: the item with this caption of the popup on screen is clicked
// (false when no popup or no such item); nothing closes the popup unanswered.
bool ChoosePopupItem(const std::string& caption);
bool DismissPopup();
// The window's menu bar: the item with this caption under the menu with that
// one is chosen; false when absent or disabled.
bool ChooseMenuItem(ui::Form& form, const std::string& menu, const std::string& item);

// The modal dialog on top (a message box, an input box, a file dialog or a
// modal form), as the user sees it.
struct Dialog {
  bool open = false;
  std::string kind;  // "MessageBox", "InputBox", "Form" or the Qt class
  std::string title;
  std::string text;
  std::string icon;  // "Critical", "Question", "Warning", "Information", ""
  std::vector<std::string> buttons;
  std::string defaultButton;
};
Dialog ActiveDialog();
// Clicks the dialog's button with this text (access-key "&" ignored).
bool PressDialogButton(const std::string& text);
// Types into the input box's field, or the file name of a file dialog
// (replacing its text).
bool SetDialogText(const std::string& text);

// Closes the dialog on top as its close box does.
bool CloseDialog();
// Sends what the browser prints to a PDF file instead of a printer.
void PrintToFile(const std::string& path);

// Screenshots (PNG) of a form's window and of the dialog on top.
bool SaveScreenshot(ui::Form& form, const std::string& path);
bool SaveDialogScreenshot(const std::string& path);

}  // namespace ui::qt::probe
