// The pending-difference list and the account-level members of the viewers'
// HTML writer.

#include "core/sql_builder.h"
#include "numbering/account_levels.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "viewers/clsZiviZare_HTM.h"
#include "viewers/viewer_page.h"

namespace viewers {
namespace {

// Every cell of the list goes through Celda, so each row's cells and the link keys built from them
// carry the form Celda gives the column's value.
std::string campo(const db::Recordset& rs, const std::string& nombre) { return Celda(rs(nombre)); }

// A state goes into the statement bare, as the number it must be.
void exigeNumero(const std::string& estado) {
  // The digits start after one optional leading minus. "12" and "-3" pass, while "", "-" and "1a"
  // raise TypeMismatch before the statement text is built.
  const size_t inicio = !estado.empty() && estado[0] == '-' ? 1 : 0;
  if (estado.size() == inicio) vb::Raise(vb::err::TypeMismatch);
  for (size_t i = inicio; i < estado.size(); ++i)
    if (estado[i] < '0' || estado[i] > '9') vb::Raise(vb::err::TypeMismatch);
}

// The level of a code of n characters: 0 for none, 1 for exactly the first
// level's length, then the first level whose length it does not pass (2 to
// 6), 7 beyond the last. Only the first level is matched by equality.
int nivelCuenta(const std::string& cuenta) {
  using namespace numbering;
  // The plan's level lengths are loaded on each call, before any comparison, so every level member
  // compares against them.
  CargaDigitosPlanDeCuentas();
  CargaLongitudNivelesCuenta();
  const int32_t n = vb::Len(cuenta);
  if (n == 0) return 0;
  if (n == LongitudCapitulo) return 1;
  if (n <= LongitudSubCapitulo) return 2;
  if (n <= LongitudRubro) return 3;
  if (n <= LongitudSubRubro) return 4;
  if (n <= LongitudCuenta) return 5;
  if (n <= LongitudSubCuenta) return 6;
  return 7;
}

// These eleven headings follow the order of the eleven cells fila writes. The two blank headings
// sit over the change-state and modify links.
const char* const kCaptions[] = {
    "<TD CLASS=TableCaption> Fecha </TD>",
    "<TD CLASS=TableCaption> Tc Orig </TD>",
    "<TD CLASS=TableCaption> Numero Orig </TD>",
    "<TD CLASS=TableCaption> Cuenta </TD>",
    "<TD CLASS=TableCaption> Nombre </TD>",
    "<TD CLASS=TableCaption align=right> Importe </TD>",
    "<TD CLASS=TableCaption> Cpte </TD>",
    "<TD CLASS=TableCaption> Numero </TD>",
    "<TD CLASS=TableCaption> Estado </TD>",
    "<TD CLASS=TableCaption>  </TD>",
    "<TD CLASS=TableCaption>  </TD>",
};

// The eleven cells of one entry.
std::string fila(const db::Recordset& rs) {
  // Each value is read once and used in several places: in the visible cells, in the origin and
  // entry links, and in the asiento key.
  const std::string tcOrigen = campo(rs, "tc_origen");
  const std::string cpteOrigen = campo(rs, "Cpte_Origen");
  const std::string cabCuenta = campo(rs, "cabcuenta");
  const std::string tc = campo(rs, "tc");
  const std::string sucursal = campo(rs, "sucursal");
  const std::string numero = campo(rs, "numero");
  const std::string letra = campo(rs, "letra");
  const std::string estado = campo(rs, "ESTADO");
  // The asiento text puts the entry's keys and origin after named markers. It follows the state in
  // both action links, so each link carries the state and the row's whole key.
  const std::string asiento = "_TC_" + tc + "_SUCURSAL_" + sucursal + "_NUMERO_" + numero + "_LETRA_" + letra +
                              "_TIPOORIGEN_" + tcOrigen + "_CPTE-ORIGEN_" + cpteOrigen + "_Cabcuenta_" + cabCuenta +
                              "_CabNombre_" + campo(rs, "cabnombre");
  // The caller opens the row with <TR>, and this text closes it. The origin link is keyed by
  // origin type, origin document and header account. The entry link is keyed by type, branch,
  // number, letter and account.
  return "<TD CLASS=TableRow>" + campo(rs, "fecha") + "</TD>" + "<TD CLASS=TableRow>" + tcOrigen + "</TD>" +
         "<TD CLASS=TableRow><A HREF=_TCorigen_" + tcOrigen + "_CpteOrigen_" + cpteOrigen + "_Cuenta_" + cabCuenta +
         ">" + cpteOrigen + "</TD>" + "<TD CLASS=TableRow>" + cabCuenta + "</TD>" + "<TD CLASS=TableRow>" +
         campo(rs, "cabnombre") + "</TD>" + "<TD CLASS=TableRow align=right> " + campo(rs, "importe") + "</TD>" +
         "<TD CLASS=TableRow>" + tc + "</TD>" + "<TD CLASS=TableRow><A HREF=_VER_ASIENTOTC_" + tc + "_SUCURSAL_" +
         sucursal + "_NUMERO_" + numero + "_LETRA_" + letra + "_Cuenta_" + cabCuenta + ">" + sucursal + "-" + numero +
         " " + letra + "</TD>" + "<TD CLASS=TableRow> " + estado + "</TD>" + "<TD CLASS=TableRow><A HREF=_CambioEstado_" +
         estado + asiento + "><font color=white><U><B>Cambiar Estado</B></U></font></TD>" +
         "<TD CLASS=TableRow><A HREF=_Modificar_" + estado + asiento +
         "><font color=white><U><B>Modificar</B></U></font></TD>" + "</TR>";
}

}  // namespace

// Cuenta_Hasta is taken by reference. When only Cuenta_Desde is given, it is set to
// "999999999999999" and the caller keeps that value. The third parameter is not read.
void clsZiviZare_HTM::writeHTML(const vb::Variant& strNombreArchivo, const vb::Variant& Titulo,
                                const vb::Variant&, const std::string& Fecha_Desde, const std::string& Fecha_Hasta,
                                const std::string& Cuenta_Desde, std::string& Cuenta_Hasta,
                                const std::string& NombreLike, const std::string& Tc_Origen,
                                const std::string& Suc_Origen, const std::string& Numero_Origen,
                                const std::string& Letra_Origen, const std::vector<std::string>& Estados) {
  ViewerPage pagina(vb::CStr(strNombreArchivo));
  db::Recordset rs;
  pagina.run([&] {
    pagina.open();
    pagina.line([&] { return getCabeceraHTML("ZiviZare", false); });
    pagina.line([&] {
      return "<TABLE Border=0 CellPadding=3 CellSpacing=0 WIDTH=100%><TR CLASS=TableTitulo><td ALIGN=center >" +
             vb::CStr(Titulo) + "</td><TD ALIGN=right ></td></TR></TABLE>&nbsp";
    });
    pagina.write("<TABLE CLASS=TableDetalles WIDTH=100%>");
    pagina.write("<TR> ");
    for (const char* caption : kCaptions) pagina.write(caption);
    pagina.write("</TR>");

    // The first line of each "NCPE" entry not reconciled, and the filters
    // given; every value goes in as a literal, the states as numbers.
    std::string condicion;
    pagina.act([&] {
      // Only the line with SECUENCIA=1 of each entry matches, so each entry gives at most one row.
      condicion = " where mv_asientos.tc='NCPE' AND mv_asientos.SECUENCIA=1 and (conciliado = 0)";
      if (!Fecha_Desde.empty()) condicion += " AND mv_asientos.FECHA>=" + LiteralSQL(Fecha_Desde);
      if (!Fecha_Hasta.empty()) condicion += " AND mv_asientos.FECHA<=" + LiteralSQL(Fecha_Hasta);
      if (!Cuenta_Desde.empty()) {
        if (Cuenta_Hasta.empty()) Cuenta_Hasta = "999999999999999";
        // An entry matches when either its header account or its line account falls within the
        // range, bounds included.
        condicion += " AND ((mv_asientos.cabCUENTA>=" + LiteralSQL(Cuenta_Desde) +
                     " AND mv_asientos.cabCUENTA<=" + LiteralSQL(Cuenta_Hasta) + ")" +
                     " OR (mv_asientos.CUENTA>=" + LiteralSQL(Cuenta_Desde) +
                     " AND mv_asientos.CUENTA<=" + LiteralSQL(Cuenta_Hasta) + "))";
      }
      // A "*" or "%" in the name makes a pattern, with each "*" turned into "%", so "GARC*"
      // becomes LIKE 'GARC%'. Any other non-empty name must match exactly.
      if (vb::InStr(NombreLike, "*") > 0 || vb::InStr(NombreLike, "%") > 0)
        condicion += " AND mv_asientos.cabnombre like " + LiteralSQL(vb::Replace(NombreLike, "*", "%"));
      else if (!NombreLike.empty())
        condicion += " AND mv_asientos.cabnombre = " + LiteralSQL(NombreLike);
      if (!Tc_Origen.empty()) condicion += " AND  mv_asientos.tc_origen=" + LiteralSQL(Tc_Origen);
      // The origin document text is split by position: the branch at characters 1 to 4, the number
      // at 5 to 12 and the letter at 13.
      if (!Suc_Origen.empty()) condicion += " AND  substring(mv_asientos.cpte_origen,1,4)=" + LiteralSQL(Suc_Origen);
      if (!Numero_Origen.empty())
        condicion += " AND  substring(mv_asientos.cpte_origen,5,8)=" + LiteralSQL(Numero_Origen);
      if (!Letra_Origen.empty())
        condicion += " AND  substring(mv_asientos.cpte_origen,13,1)=" + LiteralSQL(Letra_Origen);
      if (!Estados.empty()) {
        // Every state is checked before any is joined, so one bad state stops the whole condition.
        // The accepted states are joined with OR inside parentheses.
        for (const std::string& estado : Estados) exigeNumero(estado);
        condicion += " AND (" + core::ArmaCondicionWhere(" mv_asientos.estado", "=", Estados, " OR ", "") + ")";
      }
    });
    pagina.query(
        [&] {
          // A Null state is read as 0, so both the state cell and the two action links show 0 for
          // it. Rows come newest date first.
          return "Select fecha,tc_origen,Cpte_Origen,cabcuenta,cabnombre, importe, tc,sucursal,numero,letra, "
                 "ISNULL(Estado,0)AS ESTADO from mv_Asientos  with(nolock) " +
                 condicion + " order by FECHA desc";
        },
        rs);
    // Each row's opening tag is written here, and fila supplies its cells and closing tag.
    while (!ViewerPage::atEnd(rs)) {
      pagina.write("<TR>");
      pagina.line([&] { return fila(rs); });
      pagina.moveNext(rs);
    }
    pagina.writeEnd();
    pagina.close();
  });
}

// The level, 0 to 7, indexes the eight colours directly, so an empty code and a first-level code
// share the first colour.
std::string clsZiviZare_HTM::ObtenerColorNivel(const std::string& Cuenta) {
  static const char* const kColores[] = {"#f9aba9", "#f9aba9", "#f0aaa8", "#f0bab7",
                                         "#f0cac6", "#ffcac4", "#ffcac3", "#f0cac0"};
  return kColores[nivelCuenta(Cuenta)];
}

// Gives the length of the level below the code's own. An empty code gets the first level's length,
// and a code of level k gets level k+1's length. Levels 5, 6 and 7 all stop at the subaccount
// length.
int16_t clsZiviZare_HTM::ObtenerProximaCuenta(const std::string& Cuenta) {
  const int nivel = nivelCuenta(Cuenta);
  using namespace numbering;
  const int16_t proxima[] = {LongitudCapitulo, LongitudSubCapitulo, LongitudRubro,     LongitudSubRubro,
                             LongitudCuenta,   LongitudSubCuenta,   LongitudSubCuenta, LongitudSubCuenta};
  return proxima[nivel];
}

// Gives the length of the level above the code's own. Levels 0 and 1 give 0, and a level k of 2 to
// 7 gives level k-1's length. For example, a code past the last level gives the subaccount length.
int16_t clsZiviZare_HTM::ObtenerAnteriorCuenta(const std::string& Cuenta) {
  const int nivel = nivelCuenta(Cuenta);
  using namespace numbering;
  const int16_t anterior[] = {0, 0, LongitudCapitulo, LongitudSubCapitulo, LongitudRubro,
                              LongitudSubRubro, LongitudCuenta, LongitudSubCuenta};
  return anterior[nivel];
}

}  // namespace viewers
