/*
 * Checks clsCampos, the component entry forms use for their txtFields boxes. IndiceCampo finds a
 * box by DataField; EsTeclaAvance and AvanzaFoco move focus on Enter by tab order; FiltraTecla
 * changes or drops each typed character according to the box's DataField, Tag and MaxLength;
 * ResaltaCampo, LimpiaCampos and SeparadorDecimal cover selection, clearing and the regional
 * decimal separator. EntryForm routes its boxes' key events through these handlers and types text
 * key by key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/clsCampos.h"
#include "platform/ui/buttons.h"
#include "platform/ui/headless/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "platform/vb/regional.h"
#include "platform/vb/text.h"

namespace {

using components::clsCampos;

// A window as the suite's entry windows are built: a txtFields array whose
// boxes route their keys through the form-field component.
class EntryForm : public ui::Form {
 public:
  ui::ControlArray<ui::TextBox> txtFields{*this, "txtFields"};
  ui::ControlArray<ui::Label> lblFields{*this, "lblFields"};
  ui::Label lblInfo{*this, "lblInfo"};
  ui::CommandButton cmdAceptar{*this, "cmdAceptar"};

  EntryForm() : ui::Form("EntryForm") {
    // Box 0 is a date by its FECHA tag, boxes 1, 3 and 4 are amounts by their DataField, box 2 is
    // plain text and box 5 a code tagged CCOSTO.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"Fecha_DESDE", "FECHA"}, {"Importe", ""}, {"Nombre", ""}, {"Cantidad", ""},
        {"MP_Importe", ""},       {"CCOSTO", "CCOSTO"}};
    for (int16_t i = 0; i < static_cast<int16_t>(fields.size()); ++i) {
      auto& box = txtFields.Add(i);
      box.SetDataField(fields[i].first);
      box.SetTag(fields[i].second);
      // Tab indexes 0, 2, ..., 10 leave gaps, so focus order follows the index values, not
      // consecutive numbers.
      box.SetTabIndex(static_cast<int16_t>(i * 2));
      lblFields.Add(i).SetDataField(fields[i].first);
    }
    txtFields(0).SetMaxLength(10);
    txtFields(2).SetMaxLength(5);
    txtFields(4).SetTabStop(false);
    // Twenty puts the button after the last box, whose index is 10.
    cmdAceptar.SetTabIndex(20);
    txtFields.On(&ui::TextBox::OnKeyDown, [this](int16_t, int16_t& keyCode, int16_t) {
      // Only keys EsTeclaAvance accepts are passed to AvanzaFoco.
      if (campos.EsTeclaAvance(keyCode)) campos.AvanzaFoco(keyCode);
    });
    txtFields.On(&ui::TextBox::OnKeyPress, [this](int16_t index, int16_t& keyAscii) {
      // FiltraTecla takes keyAscii by reference, so the box receives whatever character it leaves
      // there.
      campos.FiltraTecla(txtFields(index), keyAscii);
    });
  }

  // Types a text into a box as the user would, key by key.
  void Type(int16_t index, const std::string& text) {
    txtFields(index).SetFocus();
    // vb::Len and vb::Mid count from 1, so the loop runs from 1 to the length.
    for (int32_t i = 1; i <= vb::Len(text); ++i) {
      const auto code = static_cast<int16_t>(vb::Asc(vb::Mid(text, i, 1)));
      // Each character is sent with both its key code and its character code so the KeyDown and
      // KeyPress handlers both run.
      UserKey(ui::KeyCodeOfChar(code), 0, code);
    }
  }

  clsCampos campos;
};

class Fields : public ::testing::Test {
 protected:
  // Each test gets a fresh form, shown before it and unloaded after it.
  void SetUp() override { form->Show(); }
  void TearDown() override { form->Unload(); }
  ui::headless::Driver driver;
  std::shared_ptr<EntryForm> form = ui::NewForm<EntryForm>();
};

TEST_F(Fields, FindsBoxesByDataFieldWithoutRegardToCase) {
  clsCampos campos;
  EXPECT_EQ(campos.IndiceCampo("fecha_desde", form->txtFields), 0);
  EXPECT_EQ(campos.IndiceCampo("mp_IMPORTE", form->txtFields), 4);
  EXPECT_EQ(campos.IndiceCampo("NOMBRE", form->lblFields), 2);
  // A DataField that no box has gives -1.
  EXPECT_EQ(campos.IndiceCampo("Total", form->txtFields), -1);
}

TEST_F(Fields, EnterMovesToTheNextTabStop) {
  form->txtFields(0).SetFocus();
  form->UserKey(ui::vbKeyReturn, 0, 13);
  EXPECT_EQ(form->ActiveControl(), &form->txtFields(1));
  form->txtFields(3).SetFocus();
  form->UserKey(ui::vbKeyReturn, 0, 13);  // box 4 is no tab stop
  // Enter from box 3 skips box 4 and lands on box 5.
  EXPECT_EQ(form->ActiveControl(), &form->txtFields(5));
  form->UserKey(ui::vbKeyReturn, 0, 13);
  // After the last box, Enter goes to the button at tab index 20.
  EXPECT_EQ(form->ActiveControl(), &form->cmdAceptar);

  form->txtFields(1).SetFocus();
  form->UserKey(ui::vbKeyDown, 0, 0);  // an advance key, but only Enter moves
  EXPECT_EQ(form->ActiveControl(), &form->txtFields(1));
}

TEST_F(Fields, AdvanceKeys) {
  clsCampos campos;
  for (int16_t key : {ui::vbKeyReturn, ui::vbKeyUp, ui::vbKeyDown, ui::vbKeyEscape}) {
    int16_t k = key;
    EXPECT_TRUE(campos.EsTeclaAvance(k)) << key;
    // An advance key is left unchanged.
    EXPECT_EQ(k, key);
  }
  for (int16_t key : {ui::vbKeyTab, ui::vbKeyA, ui::vbKey0, ui::vbKeyF9, ui::vbKeyLeft}) {
    int16_t k = key;
    EXPECT_FALSE(campos.EsTeclaAvance(k)) << key;
  }
}

TEST_F(Fields, TypedCharactersAreFilteredByField) {
  struct Case {
    const char* name;
    int16_t box;
    std::string typed;
    std::string expected;
  };
  // Traced for the second case: '-' comes first so it stays, '.' types ',', and the later ',' is
  // dropped as a second separator, giving -12,53. The date case turns '-' and '.' into '/' and
  // drops 'x'.
  const std::vector<Case> cases = {
      {"letters dropped in an amount", 1, "12a3b", "123"},
      {"point types the regional separator, once", 1, "-12.5,3", "-12,53"},
      {"minus only first", 1, "1-2", "12"},
      {"quantity is an amount", 3, "x2,5", "2,5"},
      {"amount part of a DataField", 4, "7$", "7"},
      {"date characters", 0, "01-02.2024x", "01/02/2024"},
      {"date MaxLength", 0, "01/02/20245", "01/02/2024"},
      {"text keeps letters to MaxLength", 2, "Martín Gómez", "Martí"},
      {"a code is text", 5, "CC-01", "CC-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared first so each case starts from an empty box.
    form->txtFields(c.box).SetText("");
    form->Type(c.box, c.typed);
    EXPECT_EQ(form->txtFields(c.box).Text(), c.expected);
  }
}

TEST_F(Fields, ASelectionIsReplacedSoItDoesNotCount) {
  auto& box = form->txtFields(1);
  box.SetText("1,5");
  box.SetFocus();
  clsCampos().ResaltaCampo(box);
  // ResaltaCampo selects the whole text, all three characters.
  EXPECT_EQ(box.SelLength(), 3);
  form->UserKey(190, 0, '.');  // replaces the whole text, separator included
  EXPECT_EQ(box.Text(), ",");

  auto& name = form->txtFields(2);
  name.SetText("ABCDE");
  name.SetFocus();
  name.SetSelStart(1);
  name.SetSelLength(2);
  // The name box is full at MaxLength 5, but the two selected characters are replaced, so the key
  // is accepted.
  form->UserKey(ui::vbKeyA + 23, 0, 'x');
  EXPECT_EQ(name.Text(), "AxDE");
}

TEST_F(Fields, ControlKeysPassAndClearingEmptiesTheArray) {
  clsCampos campos;
  // Control codes pass through FiltraTecla unchanged even in an amount box.
  for (int16_t key : {int16_t{8}, int16_t{13}, int16_t{22}, int16_t{3}}) {
    int16_t k = key;
    campos.FiltraTecla(form->txtFields(1), k);
    EXPECT_EQ(k, key);
  }
  // The regional setting used by these tests has a comma as decimal separator.
  EXPECT_EQ(campos.SeparadorDecimal(), ",");

  form->txtFields(0).SetText("01/01/2024");
  form->txtFields(2).SetText("x");
  // The array is named in upper case and still matched, so the name is compared without regard to
  // case.
  campos.LimpiaCampos(*form, {}, {}, "TXTFIELDS");
  EXPECT_EQ(form->txtFields(0).Text(), "");
  EXPECT_EQ(form->txtFields(2).Text(), "");
}

}  // namespace
