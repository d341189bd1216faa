/*
 * Gives form text boxes their key behaviour and data binding. FiltraTecla classifies a box as
 * text, amount or date from its Tag and the parts of its DataField, runs the key through the
 * matching filter, then applies MaxLength to whatever survived. AvanzaFoco turns Enter into a move
 * to the next focusable control in tab order.
 */
#include "platform/components/clsCampos.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/components/clsUtil.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_box.h"
#include "platform/vb/convert.h"
#include "platform/vb/regional.h"

namespace components {
namespace {

enum class FieldKind { Text, Amount, Date };

// The first letters of the parts of a DataField ("MP_Importe" has the parts
// MP and IMPORTE) that mark an amount or quantity.
constexpr std::array<const char*, 22> kAmountWords = {
    "IMPORTE", "IMPDESC", "IMPIVA",  "IMPUESTO", "TOTAL",  "SUBTOTAL", "PRECIO",   "CANTIDAD",
    "COSTO",   "NETO",    "ALIC",    "PERCEP",   "PORC",   "DESCUENTO", "PARCIAL", "SALDO",
    "COTIZ",   "MONTO",   "RECARGO", "BONIF",    "RETEN",  "TASA"};

// The Tag wins; then parts are tested in order, FECHA before the amount words, and the first
// matching part decides: "MP_Importe" is an amount, "FechaImporte" a date, "Codigo" text.
FieldKind KindOf(const ui::TextBox& box) {
  if (vb::EqualsNoCase(vb::Trim(box.Tag()), "FECHA")) return FieldKind::Date;
  for (const std::string& part : vb::Split(vb::UCase(box.DataField()), "_")) {
    if (part.rfind("FECHA", 0) == 0) return FieldKind::Date;
    for (const char* word : kAmountWords) {
      if (part.rfind(word, 0) == 0) return FieldKind::Amount;
    }
  }
  return FieldKind::Text;
}

// The box's text as it will be without its selection (which typing replaces).
std::string TextAroundSelection(const ui::TextBox& box) {
  const std::string& text = box.Text();
  // Mid is 1-based, hence the +1: text "12,5" with SelStart 1 and SelLength 2 gives "1" + "5" =
  // "15".
  return vb::Left(text, box.SelStart()) + vb::Mid(text, box.SelStart() + box.SelLength() + 1);
}

int16_t CodeOf(const std::string& character) {
  return character.empty() ? 0 : static_cast<int16_t>(vb::Asc(character));
}

int16_t FilterAmount(const ui::TextBox& box, int16_t keyAscii) {
  if (keyAscii >= '0' && keyAscii <= '9') return keyAscii;
  const std::string rest = TextAroundSelection(box);
  if (keyAscii == '.' || keyAscii == ',') {
    const std::string separator = vb::Regional().DecimalSeparator;
    // A separator inside the selection does not block a new one, since typing replaces it.
    return vb::InStr(rest, separator) > 0 ? 0 : CodeOf(separator);
  }
  // Accepted only with the caret at the start and no other minus outside the selection.
  if (keyAscii == '-') return box.SelStart() == 0 && vb::InStr(rest, "-") == 0 ? keyAscii : 0;
  return 0;
}

int16_t FilterDate(int16_t keyAscii) {
  if (keyAscii >= '0' && keyAscii <= '9') return keyAscii;
  if (keyAscii == '/' || keyAscii == '-' || keyAscii == '.') return CodeOf(vb::Regional().DateSeparator);
  return 0;
}

}  // namespace

bool clsCampos::EsTeclaAvance(int16_t& keyCode) const {
  return keyCode == ui::vbKeyReturn || keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown ||
         keyCode == ui::vbKeyEscape;
}

void clsCampos::AvanzaFoco(int16_t& keyCode) const {
  if (keyCode != ui::vbKeyReturn) return;
  ui::Form* form = ui::ActiveForm();
  if (form == nullptr) return;
  ui::Control* current = form->ActiveControl();
  std::vector<ui::Control*> order;
  for (ui::Control* c : form->TabOrder()) {
    // The active control is kept even when it is not a tab stop so its position can be found.
    if ((c->TabStop() && c->CanFocusNow()) || c == current) order.push_back(c);
  }
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), current);
  // Wraps from last to first: with [A, B, C] and C active, (2 + 1) % 3 = 0 gives A; an active
  // control outside the list also gives the first.
  const size_t next = at == order.end() ? 0 : (static_cast<size_t>(at - order.begin()) + 1) % order.size();
  if (order[next] != current) form->MoveFocus(order[next]);
  // Zeroed even when the focus stayed, as when the active control is the only candidate.
  keyCode = 0;
}

void clsCampos::AvanzaFoco(const vb::Variant& keyCode) const {
  // The key is converted into a local copy, so the caller's value is never zeroed.
  int16_t code = vb::CInt(keyCode);
  AvanzaFoco(code);
}

void clsCampos::FiltraTecla(ui::Control& control, int16_t& keyAscii) const {
  // Control characters return before the MaxLength check, so Backspace still works in a full box.
  if (keyAscii < 32 || keyAscii == 127) return;
  auto* box = dynamic_cast<ui::TextBox*>(&control);
  if (box == nullptr) return;
  switch (KindOf(*box)) {
    case FieldKind::Amount: keyAscii = FilterAmount(*box, keyAscii); break;
    case FieldKind::Date: keyAscii = FilterDate(keyAscii); break;
    case FieldKind::Text: break;
  }
  // MaxLength 0 means no limit. With MaxLength 5 and "12345" nothing more is accepted unless part
  // is selected: with 2 selected, 5 - 2 = 3 < 5.
  if (keyAscii != 0 && box->MaxLength() > 0 &&
      vb::Len(box->Text()) - box->SelLength() >= box->MaxLength()) {
    keyAscii = 0;
  }
}

std::string clsCampos::SeparadorDecimal() const { return vb::Regional().DecimalSeparator; }

void clsCampos::ResaltaCampo(ui::Control& control, bool resaltar) const {
  auto* box = dynamic_cast<ui::TextBox*>(&control);
  if (box == nullptr) return;
  if (resaltar) {
    box->SetSelStart(0);
    box->SetSelLength(vb::Len(box->Text()));
  } else {
    box->SetSelLength(0);
  }
}

void clsCampos::CargaControl(ui::ControlArray<ui::TextBox>& arreglo,
                             const db::Recordset& registro) const {
  const clsUtil util;
  const db::FieldList fields = registro.Fields();
  for (ui::TextBox* box : arreglo.Elements()) {
    if (vb::Trim(box->DataField()).empty()) continue;
    for (int32_t i = 0; i < fields.Count(); ++i) {
      if (vb::EqualsNoCase(fields(i).Name(), vb::Trim(box->DataField()))) {
        box->SetText(util.ValorCampo(fields(i)));
        break;
      }
    }
  }
}

void clsCampos::LimpiaCampos(ui::Form& form, const vb::Variant&, const vb::Variant&,
                             const std::string& arreglo) const {
  for (ui::Control* c : form.Controls()) {
    auto* box = dynamic_cast<ui::TextBox*>(c);
    if (box == nullptr) continue;
    if (!arreglo.empty() && !vb::EqualsNoCase(box->Name(), arreglo)) continue;
    box->SetText("");
  }
}

}  // namespace components
