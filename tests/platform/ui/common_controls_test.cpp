/*
 * Drives the headless UI layer's common controls through scripted user actions and checks what
 * they record and raise. The controls covered are tree and list views, toolbar, tabbed dialog,
 * combo box, common dialog, popup and array menus, serial port, text metrics, rich text, option
 * buttons and pictures. FrmControles and FrmOpciones wire each control's events either to push a
 * line onto a trace vector or to set a field. Tests then compare those recordings with the
 * expected sequence. Each test that builds a form creates the Driver first, and queued answers
 * such as dialog results or popup choices are set before the call that consumes them. Runtime
 * failures are checked by their VB error numbers through errorOf.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/headless/driver.h"
#include "platform/ui/ui.h"
#include "platform/vb/error.h"

namespace {

using ui::headless::Driver;

// Returns the number of the vb::Error that fn throws, or 0 when fn returns normally. Exceptions of
// any other type pass through to the test.
int32_t errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

// Each event handler appends a readable line to trace, or stores the chosen menu item in
// PRespuesta, so tests can assert the exact order of events.
class FrmControles : public ui::Form {
 public:
  ui::TreeView TreeView1{*this, "TreeView1"};
  ui::ListView ListView1{*this, "ListView1"};
  ui::Toolbar Toolbar1{*this, "Toolbar1"};
  ui::SSTab SSTab1{*this, "SSTab1"};
  ui::TextBox txtUno{*this, "txtUno"};
  ui::TextBox txtDos{*this, "txtDos"};
  ui::ComboBox cboLista{*this, "cboLista"};
  ui::CommonDialog dlgArchivo{*this, "dlgArchivo"};
  ui::Menu mnuEmergente{*this, "mnuEmergente"};
  ui::Menu mnuConsultar{*this, "mnuConsultar", &mnuEmergente};
  ui::Menu mnuSep{*this, "mnuSep", &mnuEmergente};
  ui::Menu mnuReimprimir{*this, "mnuReimprimir", &mnuEmergente};
  ui::MSComm MSComm1{*this, "MSComm1"};
  std::vector<std::string> trace;
  std::string PRespuesta;

  // SetTabs(2) has to come before the containers are set, because txtDos is placed on tab 1, which
  // only exists once there are two tabs.
  FrmControles() : Form("FrmControles") {
    SSTab1.SetTabs(2);
    txtUno.SetContainer(&SSTab1, 0);
    txtDos.SetContainer(&SSTab1, 1);
    mnuConsultar.SetCaption("&Consultar - Visualizar");
    mnuSep.SetCaption("-");
    mnuReimprimir.SetCaption("&Reimprimir");
    mnuConsultar.OnClick = [this] { PRespuesta = "Consultar"; };
    mnuReimprimir.OnClick = [this] { PRespuesta = "Reimprimir"; };
    TreeView1.OnNodeClick = [this](ui::Node& n) { trace.push_back("NodeClick " + n.Key()); };
    TreeView1.OnExpand = [this](ui::Node& n) { trace.push_back("Expand " + n.Key()); };
    // The first click yields a descending sort, so the list must start out ascending. Index()
    // counts headers from 1, while the sort key counts from 0 with 0 meaning the item's own text.
    // For example, clicking header 3 (IMPORTE) sets sort key 2, the second subitem.
    ListView1.OnColumnClick = [this](ui::ColumnHeader& c) {
      // Flip the order, sort by the clicked column.
      ListView1.SetSortOrder(ListView1.SortOrder() == ui::lvwAscending ? ui::lvwDescending
                                                                       : ui::lvwAscending);
      ListView1.SetSortKey(static_cast<int16_t>(c.Index() - 1));
      ListView1.SetSorted(true);
    };
    Toolbar1.OnButtonClick = [this](ui::Button& b) { trace.push_back("ButtonClick " + b.Key()); };
    SSTab1.OnTabClick = [this](int16_t previous) { trace.push_back("Tab from " + std::to_string(previous)); };
    cboLista.OnClick = [this] { trace.push_back("Click " + cboLista.Text()); };
  }
};

// The Driver is declared before the form, so it is constructed first and exists when the form is
// built and shown in SetUp.
struct ControlsTest : ::testing::Test {
  Driver ui;
  FrmControles f;
  void SetUp() override { f.Show(); }
};

TEST_F(ControlsTest, TreeNodesKeepTheirPlaceAndADuplicateKeyRaises35602) {
  auto& nodes = f.TreeView1.Nodes();
  // An empty relative together with tvwLast adds a root. The next call then uses tvwPrevious to
  // put R2 before R3 among the roots.
  nodes.Add({}, ui::tvwLast, "R1", "Rubro 1");
  nodes.Add({}, ui::tvwLast, "R3", "Rubro 3");
  nodes.Add("R3", ui::tvwPrevious, "R2", "Rubro 2");
  nodes.Add("R1", ui::tvwChild, "R1T1", "Tipo 1");
  ui::Node& t2 = nodes.Add("R1", ui::tvwChild, "R1T2", "Tipo 2");

  struct Case {
    const char* name;
    std::function<void()> call;
    int32_t error;
  };
  const std::vector<Case> cases = {
      {"duplicate key", [&] { nodes.Add("R1", ui::tvwChild, "R1T2", "Otra"); }, 35602},
      {"missing relative", [&] { nodes.Add("R9", ui::tvwChild, "X", "X"); }, 35601},
      {"numeric key", [&] { nodes.Add({}, ui::tvwLast, "123", "X"); }, 35603},
      {"missing index", [&] { nodes(99); }, 35600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(c.call), c.error);
  }
  // None of the failing Adds left a node behind: the five nodes added above are all that remain.
  EXPECT_EQ(nodes.Count(), 5);

  std::vector<std::string> roots;
  for (ui::Node* n : f.TreeView1.RootNodes()) roots.push_back(n->Key());
  // Roots are listed by position, not by insertion order: R2 was added last but sits between R1
  // and R3.
  EXPECT_EQ(roots, (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(t2.Parent()->Key(), "R1");
  EXPECT_EQ(nodes("R1").Children(), 2);
  EXPECT_EQ(t2.FullPath(), "Rubro 1\\Tipo 2");

  // The expected trace shows R1 being expanded, raising Expand, before the click raises NodeClick
  // on its child.
  t2.EnsureVisible();
  ui.ClickNode(f.TreeView1, t2);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"Expand R1", "NodeClick R1T2"}));
  EXPECT_EQ(f.TreeView1.SelectedItem(), &t2);

  // Removing R1 also removes its two children, which takes the count from 5 to 2. The selected
  // node t2 goes with them, so the selection becomes null.
  nodes.Remove("R1");
  EXPECT_EQ(nodes.Count(), 2);
  // Indexes follow the order the nodes were added in.
  EXPECT_EQ(nodes(1).Key(), "R3");
  EXPECT_EQ(f.TreeView1.SelectedItem(), nullptr);
}

// Collects item keys in the list's current display order, which is the order that sorting changes.
std::vector<std::string> keys(const ui::ListView& lv) {
  std::vector<std::string> out;
  for (const auto& item : lv.ListItems()) out.push_back(item->Key());
  return out;
}

TEST_F(ControlsTest, ListViewSortsByTheTextOfTheSortKeyColumn) {
  auto& lv = f.ListView1;
  lv.SetView(ui::lvwReport);
  lv.ColumnHeaders().Add(0, {}, "FECHA");
  lv.ColumnHeaders().Add(0, {}, "COMPROBANTE");
  lv.ColumnHeaders().Add(0, {}, "IMPORTE");
  const std::vector<std::vector<std::string>> rows = {
      {"a", "01/06/23", "b0002", "900"},
      {"b", "15/12/23", "A0001", "1000"},
      {"c", "02/01/24", "c0003", "95"},
  };
  for (const auto& r : rows) {
    auto& item = lv.ListItems().Add(0, r[0], r[1]);
    item.SetSubItems(1, r[2]);
    item.SetSubItems(2, r[3]);
  }
  // With three headers an item has subitems 1 and 2, so subitem 3 raises error 380.
  EXPECT_EQ(errorOf([&] { lv.ListItems()(1).SetSubItems(3, "x"); }), 380);

  struct Case {
    int32_t column;  // clicked header, from 1
    std::vector<std::string> expected;
  };
  // Each click flips the order; texts compare as texts, without regard to case.
  const std::vector<Case> clicks = {
      {1, {"b", "c", "a"}},  // descending by date text: 15/12/23, 02/01/24, 01/06/23
      {3, {"b", "a", "c"}},  // ascending by amount text: 1000, 900, 95
      {2, {"c", "a", "b"}},  // descending: c0003, b0002, A0001
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.column);
    ui.ClickColumn(lv, c.column);
    EXPECT_EQ(keys(lv), c.expected);
  }
  // Unlike tree nodes, list item indexes follow the sorted order: the first displayed item has
  // Index 1.
  EXPECT_EQ(f.ListView1.ListItems()(1).Index(), 1);

  // A sorted list keeps its order for rows added later, once the event ends.
  f.ListView1.OnItemClick = [&](ui::ListItem&) { lv.ListItems().Add(0, "d", "x").SetSubItems(1, "d0004"); };
  ui.ClickItem(lv, lv.ListItems()("b"));
  EXPECT_EQ(keys(lv), (std::vector<std::string>{"d", "c", "a", "b"}));
  EXPECT_EQ(lv.SelectedItem()->Key(), "b");
}

// IMPRIMIR is disabled, so clicking it raises nothing. NEGRITA is a check button, so one click
// leaves it pressed. Clicking the fourth button, DER, presses it and releases IZQ, because the two
// share a button group.
TEST_F(ControlsTest, ToolbarButtonsToggleAndRaiseButtonClick) {
  auto& b = f.Toolbar1.Buttons();
  b.Add(0, "IMPRIMIR", "", ui::tbrDefault);
  b.Add(0, "NEGRITA", "", ui::tbrCheck);
  b.Add(0, "IZQ", "", ui::tbrButtonGroup).Value = ui::tbrPressed;
  b.Add(0, "DER", "", ui::tbrButtonGroup);
  b("IMPRIMIR").Enabled = false;
  ui.ClickButton(f.Toolbar1, "IMPRIMIR");
  ui.ClickButton(f.Toolbar1, "NEGRITA");
  ui.ClickButton(f.Toolbar1, 4);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"ButtonClick NEGRITA", "ButtonClick DER"}));
  EXPECT_EQ(b("NEGRITA").Value, ui::tbrPressed);
  EXPECT_EQ(b("IZQ").Value, ui::tbrUnpressed);
  EXPECT_EQ(b("DER").Value, ui::tbrPressed);
  // The duplicate key fails even though the button is added with no caption or style.
  EXPECT_EQ(errorOf([&] { b.Add(0, "DER"); }), 35602);
}

// txtDos sits on tab 1 while tab 0 is showing, so the driver refuses to type into it. Switching
// tabs hides the focused txtUno and leaves no active control. A disabled tab ignores clicks, and
// tab 2 does not exist in a two-tab control, which raises 380.
TEST_F(ControlsTest, TabbedDialogShowsOnlyTheCurrentTabsControls) {
  EXPECT_TRUE(f.txtUno.EffectivelyVisible());
  EXPECT_FALSE(f.txtDos.EffectivelyVisible());
  EXPECT_THROW(ui.Type(f.txtDos, "x"), ui::headless::ImpossibleAction);
  ui.Focus(f.txtUno);
  ui.ClickTab(f.SSTab1, 1);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"Tab from 0"}));
  EXPECT_EQ(f.ActiveControl(), nullptr);
  ui.Type(f.txtDos, "x");
  EXPECT_EQ(f.txtDos.Text(), "x");
  f.SSTab1.SetTabEnabled(0, false);
  ui.ClickTab(f.SSTab1, 0);
  EXPECT_EQ(f.SSTab1.Tab(), 1);
  EXPECT_EQ(errorOf([&] { f.SSTab1.SetTab(2); }), 380);
}

// In dropdown-list style, SetText only accepts a text already in the list. "CONTADO" matches
// "Contado" without regard to case and selects it, so Click reports the list's own spelling.
// Removing the selected item resets ListIndex to -1. Out-of-range reads differ: List(5) returns an
// empty string, while ItemData(2) raises 381.
TEST_F(ControlsTest, ComboBoxListIndexRaisesClickAndDropDownListsRefuseOtherTexts) {
  auto& c = f.cboLista;
  c.SetStyle(ui::vbComboDropdownList);
  c.AddItem("Contado");
  c.AddItem("Cuenta corriente");
  c.SetItemData(1, 30);
  c.SetListIndex(1);
  c.SetText("CONTADO");
  EXPECT_EQ(f.trace, (std::vector<std::string>{"Click Cuenta corriente", "Click Contado"}));
  EXPECT_EQ(c.ItemData(1), 30);
  EXPECT_EQ(errorOf([&] { c.SetText("Otra"); }), 383);
  EXPECT_EQ(errorOf([&] { c.SetListIndex(2); }), 380);
  EXPECT_EQ(errorOf([&] { c.ItemData(2); }), 381);
  c.RemoveItem(0);
  EXPECT_EQ(c.ListIndex(), -1);
  EXPECT_EQ(c.List(5), "");
}

TEST_F(ControlsTest, ACancelledCommonDialogRaises32755OnlyWithCancelError) {
  // The three queued answers are consumed in order, one for each dialog shown below: cancel,
  // cancel, then accept this path.
  ui.CancelCommonDialog().CancelCommonDialog().AcceptFileDialog("/tmp/datos/lista.xls");
  f.dlgArchivo.FileName = "previo.xls";
  // The cancel comes while CancelError is still false, so ShowSave returns quietly and FileName
  // keeps its previous value.
  f.dlgArchivo.ShowSave();
  EXPECT_EQ(f.dlgArchivo.FileName, "previo.xls");
  f.dlgArchivo.CancelError = true;
  EXPECT_EQ(errorOf([&] { f.dlgArchivo.ShowSave(); }), 32755);
  f.dlgArchivo.ShowOpen();
  // FileTitle is the file-name part of the accepted path, without its folders.
  EXPECT_EQ(f.dlgArchivo.FileTitle, "lista.xls");
  EXPECT_EQ(ui.Prompts().back().Text, "Open");
}

TEST_F(ControlsTest, APopupMenuRunsTheChosenItemBeforeItReturns) {
  // The chosen item is found by its caption without the "&" marker. Dismissing the second popup
  // runs no item, so PRespuesta stays empty. A caption that the menu lacks makes PopupMenu throw
  // UnscriptedPrompt.
  ui.ChoosePopupItem("Reimprimir").DismissPopup();
  f.PopupMenu(f.mnuEmergente);
  EXPECT_EQ(f.PRespuesta, "Reimprimir");
  f.PRespuesta.clear();
  f.PopupMenu(f.mnuEmergente);
  EXPECT_EQ(f.PRespuesta, "");
  ui.ChoosePopupItem("Borrar");
  EXPECT_THROW(f.PopupMenu(f.mnuEmergente), ui::headless::UnscriptedPrompt);
}

// Writing to a closed port raises 8012, and changing the port number while it is open raises 8005.
// The UTF-8 "ñ" reaches port 3 as the single Windows-1252 byte F1. A parity letter of "x" in the
// settings string raises 380.
TEST_F(ControlsTest, SerialPortSendsWindows1252BytesWhileOpen) {
  EXPECT_EQ(errorOf([&] { f.MSComm1.SetOutput("x"); }), 8012);
  f.MSComm1.SetCommPort(3);
  f.MSComm1.SetPortOpen(true);
  EXPECT_EQ(errorOf([&] { f.MSComm1.SetCommPort(4); }), 8005);
  f.MSComm1.SetOutput("Año\r\n");
  f.MSComm1.SetPortOpen(false);
  EXPECT_EQ(ui.SerialOutput(3), "A\xF1o\r\n");
  EXPECT_EQ(errorOf([&] { f.MSComm1.SetSettings("9600,x,8,1"); }), 380);
}

// Widths are pixels per character class times 15 twips per pixel: 7 for X, 2 for i and l, 3 for a
// space and 6 for a digit. A multi-line text is as wide as its widest line ("ABC", 3 × 7) and 13
// pixels high per line. Bold widens X to 8 pixels.
TEST(TextMetrics, MeasureMsSansSerifByCharacterClass) {
  ui::Font font;
  EXPECT_EQ(ui::TextWidthTwips("XXXXX", font), 5 * 7 * 15);
  EXPECT_EQ(ui::TextWidthTwips("il 10", font), (2 + 2 + 3 + 6 + 6) * 15);
  EXPECT_EQ(ui::TextWidthTwips("ab\r\nABC", font), 3 * 7 * 15);
  EXPECT_EQ(ui::TextHeightTwips("ab\r\nABC", font), 2 * 13 * 15);
  font.Bold = true;
  EXPECT_EQ(ui::TextWidthTwips("X", font), 8 * 15);
}

// The text survives a round trip through RTF, braces and line break included. Find ignores case
// and counts characters from 0. "Señor {1}" plus CR LF is 11 characters, so "Saludos" starts at
// 11, and the match becomes the selection.
TEST(RichText, KeepsTheTextThroughRtf) {
  Driver ui;
  ui::Form form("FrmMail");
  ui::RichTextBox rtb{form, "rtbMensaje"};
  rtb.SetText("Señor {1}\r\nSaludos");
  std::string rtf = rtb.TextRTF();
  rtb.SetText("");
  rtb.SetTextRTF(rtf);
  EXPECT_EQ(rtb.Text(), "Señor {1}\r\nSaludos");
  EXPECT_EQ(rtb.Find("saludos"), 11);
  EXPECT_EQ(rtb.SelText(), "Saludos");
}

}  // namespace

namespace {

// The three options inside Frame1 form one group, while OptFuera sits directly on the form and
// forms a group of its own. That is why both SetValue(true) calls below stay in effect.
class FrmOpciones : public ui::Form {
 public:
  ui::Frame Frame1{*this, "Frame1"};
  ui::OptionButton OptBloq{*this, "OptBloq"};
  ui::OptionButton OptDesb{*this, "OptDesb"};
  ui::OptionButton OptTodas{*this, "OptTodas"};
  ui::OptionButton OptFuera{*this, "OptFuera"};
  ui::CheckBox chkForzar{*this, "chkForzar"};
  ui::PictureBox PicLogo{*this, "PicLogo"};
  ui::Menu mnuLista{*this, "mnuLista"};
  // Element 0 is created in the constructor. Elements loaded later are placed under mnuLista after
  // it, and the single handler receives the index of the element that was clicked.
  ui::ControlArray<ui::Menu> mnuTecnicos{*this, "mnuTecnicos", &mnuLista};
  ui::Menu mnuCancelar{*this, "mnuCancelar", &mnuLista};
  std::vector<std::string> clicks;

  FrmOpciones() : Form("FrmOpciones") {
    for (ui::OptionButton* o : {&OptBloq, &OptDesb, &OptTodas}) {
      o->SetContainer(&Frame1);
      o->OnClick = [this, o] { clicks.push_back(o->Name()); };
    }
    OptTodas.SetValue(true);
    OptFuera.SetValue(true);
    chkForzar.OnClick = [this] { clicks.push_back("chk " + std::to_string(chkForzar.Value())); };
    mnuTecnicos.Add(0).SetCaption("(Tecnico)");
    mnuCancelar.SetCaption("Cancelar");
    mnuTecnicos.On(&ui::Menu::OnClick, [this](int16_t i) { clicks.push_back(mnuTecnicos(i).Caption()); });
  }
};

// Clearing clicks discards whatever the constructor's SetValue calls may have recorded. The check
// box then goes 1 and back to 0, and a value of 3 raises 380.
TEST(Options, OneOptionPerContainerAndCheckBoxesToggle) {
  Driver ui;
  FrmOpciones f;
  f.Show();
  f.clicks.clear();
  ui.Click(f.OptBloq);
  EXPECT_TRUE(f.OptBloq.Value());
  EXPECT_FALSE(f.OptTodas.Value());
  EXPECT_TRUE(f.OptFuera.Value());  // another container, another group
  ui.Click(f.chkForzar);
  ui.Click(f.chkForzar);
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"OptBloq", "chk 1", "chk 0"}));
  EXPECT_EQ(errorOf([&] { f.chkForzar.SetValue(3); }), 380);
}

TEST(Pictures, SizesComeFromTheHeaderAndPaintingIsRecorded) {
  Driver ui;
  FrmOpciones f;
  // A GIF header of 16 × 8 pixels.
  ui::Picture pic = ui::PictureFromBytes(std::string("GIF89a\x10\x00\x08\x00\x00\x00\x00", 13), "logo.gif");
  EXPECT_NE(pic.Handle(), 0);
  // Width is in HIMETRIC units: 16 pixels × 2540 / 96 is about 423.33. Converted to twips this is
  // 16 × 15 = 240, and the height is 8 × 15 = 120.
  EXPECT_NEAR(pic.Width(), 16 * 2540.0 / 96, 1e-9);
  EXPECT_DOUBLE_EQ(f.PicLogo.ScaleX(pic.Width(), ui::vbHimetric, ui::vbTwips), 240);
  EXPECT_DOUBLE_EQ(f.PicLogo.ScaleY(pic.Height(), ui::vbHimetric, ui::vbTwips), 120);
  // Drawing without a size records the picture's natural width, 240 twips. The second call records
  // its own explicit size, and Cls clears both records.
  f.PicLogo.PaintPicture(pic, 10, 20);
  f.PicLogo.PaintPicture(pic, 0, 0, 480, 240);
  ASSERT_EQ(f.PicLogo.Drawings().size(), 2u);
  EXPECT_DOUBLE_EQ(f.PicLogo.Drawings()[0].width, 240);
  f.PicLogo.Cls();
  EXPECT_TRUE(f.PicLogo.Drawings().empty());
  // LoadPicture with no path gives an empty picture with handle 0. Bytes that are not an image
  // raise 481, and a missing file raises 53.
  EXPECT_EQ(ui::LoadPicture().Handle(), 0);
  EXPECT_EQ(errorOf([] { ui::PictureFromBytes("not a picture"); }), 481);
  EXPECT_EQ(errorOf([] { ui::LoadPicture("/nonexistent/logo.gif"); }), 53);
}

// Element 1 is loaded after mnuCancelar was declared, yet it is listed right after element 0,
// before mnuCancelar. The right-click handler opens the popup, and the scripted choice runs the
// shared handler, which records the caption "Gómez".
TEST(Menus, LoadedElementsOfAMenuArrayFollowTheArrayAndShareItsHandler) {
  Driver ui;
  FrmOpciones f;
  f.Show();
  f.mnuTecnicos(0).SetCaption("Pérez");
  f.mnuTecnicos.Load(1).SetCaption("Gómez");
  std::vector<std::string> captions;
  for (ui::Menu* m : f.mnuLista.Items()) captions.push_back(m->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"Pérez", "Gómez", "Cancelar"}));
  f.PicLogo.OnMouseUp = [&](int16_t button, int16_t, float, float) {
    if (button == ui::vbRightButton) f.PopupMenu(f.mnuLista);
  };
  ui.ChoosePopupItem("Gómez");
  ui.RightClick(f.PicLogo);
  EXPECT_EQ(f.clicks.back(), "Gómez");
  EXPECT_EQ(ui.Prompts().back().Text, "mnuLista");
}

// "{TAB}" moves the focus from txtA to txtB. "~" is Enter, which adds nothing to txtB's text. The
// driver also keeps the raw string that was sent.
TEST(SendKeys, TypesIntoTheActiveFormsFocusedControl) {
  Driver ui;
  ui::Form form("FrmTeclas");
  ui::TextBox txtA{form, "txtA"};
  ui::TextBox txtB{form, "txtB"};
  form.Show();
  ui::SendKeys("ab{TAB}C~");
  EXPECT_EQ(txtA.Text(), "ab");
  EXPECT_EQ(txtB.Text(), "C");
  EXPECT_EQ(ui.SentKeys(), std::vector<std::string>{"ab{TAB}C~"});
}

}  // namespace
