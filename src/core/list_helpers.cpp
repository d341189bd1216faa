/*
 * Splits "|"-separated serial and lot lists, keeps the items whose quantities are above zero,
 * cleans field texts, looks texts up in the shared group list and reads a lot's dispatch data. The
 * two list routines run as steps under vb::RunSteps and report errors through
 * gDatos().ReportaError under their routine names.
 */
#include "core/list_helpers.h"

#include "core/globals.h"
#include "platform/components/clsUtil.h"
#include "platform/db/clsDatos.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace core {

std::vector<ItemLista> gListaItems;

namespace {

vb::ErrorReport dataReport(std::string rutina) {
  return [rutina = std::move(rutina)](const vb::Error& e) -> int {
    return gDatos().ReportaError(e, std::nullopt, rutina);
  };
}

}  // namespace

// Example: "|A|B" leaves s = "A|B" and gives {"A", "B", ""}; an empty list gives {""}. The array
// always ends with an empty element.
void Cuenta_Series_Y_Lotes(const std::string& Lista, std::vector<std::string>& Arreglo) {
  std::string s;
  int32_t p = 0;
  // The last element takes the item and a new empty one follows it.
  auto store = [&](const std::string& item) {
    Arreglo.back() = vb::Trim(item);
    Arreglo.emplace_back();
  };
  vb::RunSteps(dataReport("Cuenta_Series_Y_Lotes%"), {
      [&] { Arreglo.assign(1, std::string()); },
      [&] {
        s = vb::Trim(Lista);
        if (vb::Left(s, 1) == "|") s = vb::Mid(s, 2);
      },
      [&] { p = vb::InStr(s, "|"); },
      [&] {
        // No bar: one element at most, then the run ends.
        if (p != 0) return true;
        if (!s.empty()) store(s);
        return false;
      },
      [&] {
        for (;;) {
          store(vb::Left(s, p - 1));
          s = vb::Mid(s, p + 1);
          if (vb::Trim(s).empty()) break;
          p = vb::InStr(s, "|");
          // The last piece has no closing bar, so it is taken up to one past the end.
          if (p == 0) p = vb::Len(s) + 1;
        }
      },
  });
}

std::string SeriesLotesConCantidad(std::string& Lista, const std::string& Cantidades) {
  std::string result;
  std::vector<std::string> items;
  std::vector<std::string> quantities;
  vb::RunSteps(dataReport("Cuenta_Series_Lotes"), {
      [&] { Lista = gUtil().QuitaTexto(Lista, vb::Chr(255)); },
      [&] { Cuenta_Series_Y_Lotes(Cantidades, quantities); },
      [&] { Cuenta_Series_Y_Lotes(Lista, items); },
      [&] {
        // With no quantities at all, every item gets a blank one, so both lists line up.
        if (Cantidades.empty() && !Lista.empty()) quantities.assign(items.size(), std::string());
      },
      [&] {
        for (size_t i = 0; i < items.size(); ++i) {
          // An item is kept only when the quantity at its index reads above zero, so "S1|S2" with
          // "1|0" gives "S1 ".
          if (i < quantities.size() && gUtil().TextoAImporte(quantities[i]) > vb::Currency(0))
            result += items[i] + " ";
        }
      },
  });
  return result;
}

std::string LimpiaCaracteresEspeciales(const vb::Variant& Valor) {
  return vb::Trim(gUtil().QuitaTexto(vb::CStr(Valor), vb::Chr(0), vb::Chr(255), vb::Chr(10)));
}

int32_t BuscaItemLista(const std::string& Texto) {
  const std::string t = vb::Trim(Texto);
  for (size_t i = 0; i < gListaItems.size(); ++i) {
    // Case is ignored, and the stored text is compared without Chr(255), Chr(0) and outer blanks;
    // the index counts from 0.
    const std::string entry = vb::Trim(gUtil().QuitaTexto(gListaItems[i].Texto, vb::Chr(255), vb::Chr(0)));
    if (vb::EqualsNoCase(entry, t)) return static_cast<int32_t>(i);
  }
  return -1;
}

void ObtieneDespachoLote(const std::string& NroLote, std::string& ControladoPor,
                         std::string& Origen) {
  // The lot goes in as an escaped literal: it comes from stock lines users typed.
  const std::string sql = " select * from stk_despachos where ltrim(rtrim(NroLote)) = " +
                          gDatos().ValorSQL(vb::Trim(NroLote) + " ", "'");
  db::Recordset rs;
  gDatos().AbreRecordset(sql, rs);
  // Only the first row counts; a blank field leaves the caller's value untouched.
  if (!rs.Eof()) {
    if (!vb::Trim(gUtil().ValorCampo(rs.Fields("ControladoPor").Value())).empty())
      ControladoPor = vb::Trim(gUtil().ValorCampo(rs.Fields("ControladoPor").Value()));
    if (!vb::Trim(gUtil().ValorCampo(rs.Fields("Descripcion").Value())).empty())
      Origen = vb::Trim(gUtil().ValorCampo(rs.Fields("IdOrigen").Value()));
  }
  gDatos().CierraRecordset(rs);
}

}  // namespace core
