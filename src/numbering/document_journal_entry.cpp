/*
 * Looks up a document's journal entry in MV_ASIENTOS and formats its month and entry number for
 * display. The single function builds the query from the document key, adding an account filter
 * and a no-lock hint when asked. It then opens the query forward-only and read-only and reads only
 * the first row.
 */
#include "numbering/document_journal_entry.h"

#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace numbering {

bool ObtieneAsientoContable(const std::string& TC, const std::string& Sucursal,
                            const std::string& Numero, const std::string& Letra,
                            std::string& TextoAsiento, const std::string& Cuenta,
                            const vb::Variant& ConNolock) {
  // Returns before any database access, leaving TextoAsiento untouched.
  if (vb::EqualsNoCase(TC, "OC")) return false;

  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  auto literal = [&](const std::string& value) { return datos.ValorSQL(value, "'"); };

  // A null or empty ConNolock counts as false and never reaches CBool.
  const bool sinBloqueo = !ConNolock.IsNull() && !ConNolock.IsEmpty() && vb::CBool(ConNolock);
  std::string sql = sinBloqueo ? "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = "
                               : "SELECT * FROM MV_ASIENTOS WHERE TC = ";
  // The kind is blank-filled to 4 characters, like the bank codes elsewhere, so that it matches
  // the stored column.
  sql += literal(util.RellenaEspacios(TC, 4)) + " AND SUCURSAL = " + literal(Sucursal) +
         " AND NUMERO = " + literal(Numero) + " AND LETRA = " + literal(Letra);
  if (!Cuenta.empty()) sql += " AND CUENTA = " + literal(Cuenta);

  db::Recordset rs;
  datos.AbreRecordset(sql, rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1);
  if (rs.Bof()) return false;

  const std::string mes = util.ValorCampo(rs("Mes_Operativo"));
  const std::string asiento = util.ValorCampo(rs("numero asiento"));
  // A month of "3" and an entry of "125" give "03 - 000125".
  TextoAsiento = vb::Format(mes, "00") + " - " + vb::Format(asiento, "000000");
  return true;
}

}  // namespace numbering
