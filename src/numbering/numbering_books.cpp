/*
 * Manages the numbering books of document kinds: choosing a book and proposing its next number,
 * and validating a number against the book that covers it. TalonarioActual is the shared current
 * book. Obtener_Nro_Comprobante_Contable sets it to the book it chooses, ValidaNumeracionTalonario
 * sets it to the last book covering the checked number, and RegistraNumeroComprobante reads it.
 * Book columns are named per letter through letterColumn, so each letter of a book has its own
 * branch, counter, range and expiry. TCNumeracion maps a kind, through the configuration, to the
 * kind whose book it shares.
 */
#include "numbering/numbering_books.h"

#include <optional>
#include <vector>

#include "core/config_store.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/sql_builder.h"
#include "numbering/book_columns.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace numbering {

// Starts at 0 and keeps its last value between calls; a validation that finds no covering book
// leaves the previous book current.
int16_t TalonarioActual = 0;

namespace {

// Trims and uppercases before the list test.
bool isOneOf(const std::string& tc, const std::vector<std::string>& kinds) {
  return core::gUtil().EstaEnLista(vb::UCase(vb::Trim(tc)), kinds);
}

// A book column read as a number; null and empty read as 0.
double amount(const db::Field& field) { return vb::Val(core::gUtil().ValorCampo(field)); }

// A Null column is not zero, so a book with a Null range does not take any number.
bool isZero(const db::Field& field) {
  return !field.Value().IsNull() && amount(field) == 0;
}

// Null and empty both count as unset.
bool isSet(const db::Field& field) {
  const vb::Variant& value = field.Value();
  return !value.IsNull() && !value.IsEmpty() && vb::CBool(value);
}

// A book whose number the user may change and that has no range takes any number.
bool takesAnyNumber(const db::Recordset& rs, const std::string& letra) {
  return isSet(rs("Modificanumeracion")) && isZero(rs(letterColumn(letra, "_NRO_HASTA"))) &&
         isZero(rs(letterColumn(letra, "_NRO_DESDE")));
}

// A Null Externo means not external; otherwise the text is converted by TextoABooleano.
bool isExternal(const db::Recordset& rs) {
  const db::Field externo = rs("Externo");
  if (externo.Value().IsNull()) return false;
  return core::TextoABooleano(core::gUtil().ValorCampo(externo), true);
}

// The counter column already holds the next number to use, because RegistraNumeroComprobante
// stores the number after the used one; it is therefore formatted unchanged, so 57 gives
// "00000057", and 0 gives "00000001".
std::string nextNumberText(double ultimo) {
  return ultimo == 0 ? "00000001" : vb::Format(ultimo, "00000000");
}

}  // namespace

std::string TCNumeracion(const std::string& TC) {
  // A blank or missing NUM_<TC> setting means the kind numbers on its own book.
  const std::string compartido = vb::Trim(core::Cfg("NUM_" + vb::Trim(TC)));
  return compartido.empty() ? TC : compartido;
}

void Obtener_Nro_Comprobante_Contable(const std::string& TC, std::string& Sucursal,
                                      std::string& Numero, std::string& Letra,
                                      bool& ModificaNumeracion, const std::string& Fecha,
                                      const std::string& UNegocio, std::string& NroHasta) {
  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  const std::string codigo = datos.ValorSQL(util.RellenaEspacios(vb::Trim(TC), 4), "'");
  const bool conUnidad = !vb::Trim(UNegocio).empty();
  db::Recordset rs;
  bool agotado = false;
  bool sondear = false;
  std::string filtro;
  std::string sucursalAlternativa;
  std::string numeroAlternativo;
  auto report = [](const vb::Error& e) -> int {
    return core::gDatos().ReportaError(e, std::nullopt, "Obtener_Nro_Comprobante_Contable");
  };
  vb::RunSteps(report, {
      [&] { agotado = false; },
      // the user's own branch and letter for the kinds that have them
      [&] {
        // Only OT, FC, NC and ND called with no branch take the user's; a star is put in front of
        // the user's branch so that the starred-branch step below filters on it.
        if (!isOneOf(TC, {"OT", "FC", "NC", "ND"}) || !vb::Trim(Sucursal).empty()) return;
        db::Recordset usuario;
        if (!core::BuscaRegistro("TA_Usuarios", core::gUsuario, "Nombre", &usuario, 8, "", true))
          return;
        const std::string sucot = vb::Trim(util.ValorCampo(usuario("sucot")));
        // A blank or "0000" user branch is ignored.
        if (!sucot.empty() && sucot != "0000") Sucursal = "*" + sucot;
        const std::string letot = util.ValorCampo(usuario("letot"));
        if (!vb::Trim(letot).empty()) Letra = letot;
      },
      [&] {
        if (vb::Trim(Letra).empty()) Letra = "X";
      },
      [&] {
        // "*B" becomes "B", with a filter for books whose Letras contain B; a lone "*" is left as
        // it is.
        if (vb::Len(vb::Trim(Letra)) <= 1 || vb::Left(Letra, 1) != "*") return;
        Letra = vb::Mid(Letra, 2);
        filtro = " AND (LETRAs LIKE(" + datos.ValorSQL("%" + Letra + "%", "'") + ")) ";
      },
      // a starred branch replaces the letter restriction
      [&] {
        // A starred branch replaces any letter filter with one on the A letter's default-branch
        // column, and requests a probe.
        if (vb::Len(vb::Trim(Sucursal)) <= 1 || vb::Left(Sucursal, 1) != "*") return;
        Sucursal = vb::Mid(Sucursal, 2);
        filtro = " AND A_SUC_DEFAULT = " + datos.ValorSQL(Sucursal, "'");
        sondear = true;
      },
      [&] {
        if (!sondear) return;
        // The probe only tests the filter: when no book matches, the filter is dropped and every
        // book of the kind is read below.
        datos.AbreRecordset("SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + codigo + " " + filtro, rs);
        if (rs.Bof()) filtro.clear();
      },
      [&] {
        if (!conUnidad) {
          datos.AbreRecordset("SELECT * FROM V_TA_CPTE   WHERE CODIGO = " + codigo + filtro +
                                  " ORDER BY TALONARIO",
                              rs);
        } else {
          // With a business unit, the unit's books and the books without a unit are read, the
          // unit's own first through ORDER BY UNEGOCIO DESC, each group in book order.
          datos.AbreRecordset("SELECT * FROM V_TA_CPTE WHERE  CODIGO = " + codigo +
                                  " AND (UNEGOCIO = " +
                                  datos.ValorSQL(util.RellenaEspacios(UNegocio, 4), "'") +
                                  " OR (UNEGOCIO = '' OR UNEGOCIO is null) ) " + filtro +
                                  "  ORDER BY UNEGOCIO DESC, TALONARIO",
                              rs);
        }
      },
      [&] {
        // If nothing matched with the unit, every book of the kind is read, without unit or
        // filter.
        if (rs.Bof() && conUnidad)
          datos.AbreRecordset("SELECT * FROM V_TA_CPTE  WHERE CODIGO = " + codigo +
                                  " ORDER BY TALONARIO",
                              rs);
      },
      [&] {
        // With no books at all, branch "1", number "1" and letter X are returned unpadded,
        // TalonarioActual stays unchanged, and no message is shown.
        if (!rs.Bof()) return true;
        Sucursal = "1";
        Numero = "1";
        Letra = "X";
        return false;
      },
      // walk the books: the first usable one of the branch is chosen
      [&] {
        for (; !rs.Eof(); rs.MoveNext()) {
          // Except for OT, a letter the book does not list is replaced by the book's first letter,
          // and that replacement carries over to the later books.
          if (!vb::EqualsNoCase(vb::Trim(TC), "OT")) {
            const std::string letras = util.ValorCampo(rs("Letras"));
            if (vb::InStr(letras, Letra, vb::CompareMethod::Text) == 0) Letra = vb::Left(letras, 1);
          }
          if (vb::Trim(Letra).empty()) Letra = "X";
          const std::string L = vb::Trim(Letra);
          const db::Field ultimo = rs(letterColumn(L, "_ULTIMO_NRO"));
          const db::Field hasta = rs(letterColumn(L, "_NRO_HASTA"));
          // A book is exhausted when its counter or range end is Null or the counter has reached
          // the end: counter 500 with end 500 is skipped and sets agotado.
          if (ultimo.Value().IsNull() || hasta.Value().IsNull() || !(amount(ultimo) < amount(hasta))) {
            agotado = true;
            continue;
          }
          // With a date, a book whose expiry is set and earlier than the date is skipped; a blank
          // expiry never expires.
          if (!Fecha.empty()) {
            const db::Field vence = rs(letterColumnAfter("Vence", L));
            if (!vb::Trim(util.ValorCampo(vence)).empty() &&
                vb::CDate(Fecha) > vb::CDate(vence.Value()))
              continue;
          }
          const double sucursalLibro = amount(rs(letterColumn(L, "_SUC_DEFAULT")));
          // Each usable book reached here overwrites the alternative, so after the loop it holds
          // the last one, even when that book belongs to another branch.
          sucursalAlternativa = vb::Format(sucursalLibro, "0000");
          numeroAlternativo = nextNumberText(amount(ultimo));
          // For these kinds a given branch must match the book's branch; other kinds take the
          // first usable book whatever its branch.
          if (isOneOf(TC, {"FC", "NC", "ND", "OT", "PR"}) && !vb::Trim(Sucursal).empty() &&
              sucursalLibro != vb::Val(Sucursal))
            continue;
          Sucursal = sucursalAlternativa;
          Numero = numeroAlternativo;
          NroHasta = vb::Format(amount(hasta), "00000000");
          // The chosen book becomes current, and its flag tells the caller whether the user may
          // change the number; clearing agotado keeps an earlier exhausted book from showing the
          // message.
          TalonarioActual = vb::CInt(rs("Talonario").Value());
          ModificaNumeracion = core::TextoABooleano(util.ValorCampo(rs("Modificanumeracion")), true);
          agotado = false;
          break;
        }
      },
      [&] { Letra = vb::Trim(Letra); },
      // no book of the branch: the last usable book of another branch answers
      [&] {
        // Numero keeps the caller's value when no book was chosen, so the alternative is used only
        // if Numero came in empty; the alternative is itself empty when no usable book existed.
        if (!Numero.empty()) return;
        Sucursal = sucursalAlternativa;
        Numero = numeroAlternativo;
      },
      [&] {
        // Shown only when no book was chosen after at least one exhausted book was seen.
        if (agotado)
          ui::MsgBox("Todos los talonarios del comprobante " + TC +
                         " se encuentran utilizados, debe dar de alta un nuevo talonario para el "
                         "comprobante " +
                         TC,
                     ui::vbOKOnly);
      },
  });
  vb::ResumeNext([&] { datos.CierraRecordset(rs); });
}

bool ValidaNumeracionTalonario(const std::string& TC, const std::string& Sucursal,
                               const std::string& Numero, std::string& Letra,
                               std::string& Mensaje, const std::string& Fecha) {
  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  const double numero = vb::Val(Numero);
  // A number of 0 or less, or one that Val cannot read, is invalid from the start; the range check
  // is then skipped and only the closing advice is returned.
  bool valido = numero > 0;

  // Only a single known letter may go on to name the book's columns.
  if (!vb::Trim(Letra).empty() && !isBookLetter(Letra)) {
    Mensaje = std::string(" La letra Informada no es Valida, la misma debe ser ") + kLetrasValidas;
    return false;
  }
  if (Letra.empty()) Letra = "X";

  // The kind's Externo flag is looked up in V_TA_CPTE by code; a set flag accepts any number
  // without touching TalonarioActual.
  const std::string externo =
      util.ValorCampo(datos.LeeCampo("V_TA_CPTE", TC, "EXTERNO", "CODIGO", 8, ""));
  if (!externo.empty() && core::TextoABooleano(externo, true)) {
    Mensaje.clear();
    return true;
  }

  // the book covering the number becomes the current one; the last such row wins
  const std::string codigo = datos.ValorSQL(util.RellenaEspacios(vb::Trim(TC), 4), "'");
  db::Recordset rs;
  // Reads the books whose default branch for this letter equals the branch as a number; the letter
  // names the column, which is why it was checked above.
  datos.AbreRecordset("Select * from v_ta_cpte  with(nolock)  where codigo = " + codigo + " and " +
                          letterColumn(Letra, "_SUC_DEFAULT") + " = " +
                          vb::InvariantNumber(vb::Val(Sucursal)),
                      rs);
  bool exento = false;
  // The loop stops at an external book or at one that takes any number, leaving TalonarioActual as
  // it was; otherwise each book whose range holds the number becomes current, so the last one
  // wins.
  for (; !rs.Eof(); rs.MoveNext()) {
    exento = isExternal(rs);
    if (exento || takesAnyNumber(rs, Letra)) break;
    if (numero >= amount(rs(letterColumn(Letra, "_NRO_DESDE"))) &&
        numero <= amount(rs(letterColumn(Letra, "_NRO_HASTA"))))
      TalonarioActual = vb::CInt(rs("Talonario").Value());
  }
  datos.CierraRecordset(rs);

  const std::string control = std::to_string(TalonarioActual);
  // The current book must exist for the kind; when no book covered the number, this is whichever
  // book was current before.
  datos.AbreRecordset("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = " + codigo +
                          " and Talonario = " + control,
                      rs);
  if (rs.Bof()) {
    Mensaje = "Debe configurar la numeracióN de Comprobantes";
    return false;
  }
  // exento comes from the last row read, so it is true only when the loop stopped at an external
  // book.
  if (exento || takesAnyNumber(rs, Letra)) {
    Mensaje.clear();
    return true;
  }

  // still valid on its expiry day
  if (!Fecha.empty()) {
    const db::Field vence = rs(letterColumnAfter("Vence", Letra));
    // An expiry on the 10th still accepts a date on the 10th and rejects the 11th.
    if (!util.ValorCampo(vence).empty() && vb::CDate(vence.Value()) < vb::CDate(Fecha)) {
      valido = false;
      Mensaje = "El rango de numeracion del comprobante " + TC + " Control nro: " + control +
                " se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante " +
                TC;
    }
  }

  if (valido) {
    const db::Field desde = rs(letterColumn(Letra, "_NRO_DESDE"));
    const db::Field hasta = rs(letterColumn(Letra, "_NRO_HASTA"));
    auto fueraDeRango = [&](const char* parametro, const db::Field& limite) {
      Mensaje += "\rEl Número de comprobante (" + vb::InvariantNumber(numero) +
                 ") no respeta el parametro " + parametro + " del comprobante (" +
                 util.ValorCampo(limite) + ") , Nro de Control: " + control;
      valido = false;
    };
    // Example: with a range of 1 to 500, number 501 fails NRO HASTA; the lower bound is tested
    // before the upper.
    if (!(numero >= amount(desde)))
      fueraDeRango("NRO DESDE", desde);
    else if (!(numero <= amount(hasta)))
      fueraDeRango("NRO HASTA", hasta);
  }

  // The advice is always appended and the whole message is cleared when the number is valid, so
  // every failure message ends with it.
  Mensaje += "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";
  if (valido) Mensaje.clear();
  return valido;
}

}  // namespace numbering
