#pragma once

#include <cstdint>
#include <string>

#include "platform/db/recordset.h"
#include "platform/ui/control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"

namespace components {

// The form-field component: finds the boxes of a control array by their
// DataField, and gives the boxes of a window their key behaviour (advance
// keys, Enter as Tab, a per-field filter of typed characters).
class clsCampos {
 public:
  // The index of the element whose DataField equals campo without regard to
  // case; -1 when none does. Works on arrays of any control with a DataField
  // (text boxes, labels, ...). The third argument is accepted as the callers
  // pass it (left out).
  template <class T>
  int16_t IndiceCampo(const std::string& campo, const ui::ControlArray<T>& arreglo,
                      const vb::Variant& = {}) const {
    for (T* element : arreglo.Elements()) {
      if (vb::EqualsNoCase(element->DataField(), campo)) return element->Index();
    }
    return -1;
  }

  // True for the keys that end an entry: Enter, and Up, Down and Escape,
  // which the grid editors act on. The key code is not changed.
  bool EsTeclaAvance(int16_t& keyCode) const;
  // For Enter, moves the focus from the active control to the next one in
  // tab order, as Tab does, and consumes the key (0). Other keys do nothing.
  void AvanzaFoco(int16_t& keyCode) const;
  void AvanzaFoco(const vb::Variant& keyCode) const;

  // The key filter of a text box, by its DataField and Tag:
  // - amount and quantity fields (Importe, Total, Precio, Cantidad, Costo,
  //   Neto, Alic..., Percep..., Porc..., Descuento, ...): digits, one decimal
  //   separator ("." and "," both type the regional one) and a leading "-";
  // - date fields (Tag "FECHA" or a DataField part "Fecha..."): digits and the
  //   date separator ("-" and "." type it);
  // - every box: nothing past MaxLength.
  // Other characters become 0. Control characters (Backspace, Enter, Ctrl+V,
  // ...) always pass unchanged.
  void FiltraTecla(ui::Control& control, int16_t& keyAscii) const;

  // The decimal separator of the regional settings.
  std::string SeparadorDecimal() const;

  // Highlights the box being edited: its whole text is selected.
  void ResaltaCampo(ui::Control& control, bool resaltar = true) const;

  // Shows the current row of the recordset in the boxes whose DataField names
  // one of its columns (without regard to case); Null shows as "". Other
  // boxes keep their text.
  void CargaControl(ui::ControlArray<ui::TextBox>& arreglo, const db::Recordset& registro) const;

  // Empties the window's text boxes, only those of the named array when a
  // name is given (compared without regard to case). The two middle
  // arguments are accepted as the callers pass them.
  void LimpiaCampos(ui::Form& form, const vb::Variant& = {}, const vb::Variant& = {},
                    const std::string& arreglo = "") const;
};

}  // namespace components
