/*
 * Writes the order-note list as an HTML page, builds the WHERE clause that selects its notes, and
 * maps the length of an account code to a level of the chart of accounts. writeHTML opens the
 * file, writes the page head from getCabeceraHTML and the caption row, gets its filter from
 * ArmarFiltrosWhere, then reads V_MV_CPTE forward-only and writes one row per note through
 * lineaFila, whose links come from EnlaceCambiar, EnlaceBloquear and EnlaceTcOrigen. The page
 * links its stylesheet by a bare file name, so writeStyleCSS must have written it into the same
 * folder. Unless forced, the filter follows the option buttons of the shared default FrmBloqueoOC.
 */
#include "core/html_text.h"
#include "blocking/clsBloqueoNP_HTM.h"

#include <memory>
#include <optional>

#include "blocking/FrmBloqueoOC.h"
#include "blocking/link_commands.h"
#include "core/config_store.h"
#include "core/globals.h"
#include "numbering/account_levels.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace blocking {
namespace {

// Two double-quote characters, pasted around the attribute values of the META tags in the page
// head.
const std::string kComillas = "\"\"";

// A value of the database as written in a text: Null as the empty text, the
// rest the default way (regional settings).
std::string texto(const vb::Variant& valor) {
  // Both Null and Empty give the empty text, so a missing value leaves an empty cell rather than
  // failing the conversion.
  if (valor.IsNull() || valor.IsEmpty()) return {};
  return vb::CStr(valor);
}
// A field's value read in place: the list reads ten per note.
std::string texto(const db::Field& campo) { return texto(campo.Value()); }

// Every filter value reaches the SQL only through the database helper's ValorSQL, never pasted in
// bare.
std::string literal(const std::string& valor) { return core::gDatos().ValorSQL(vb::Variant(valor)); }

// The row of the account-level table that a code of n characters falls in.
int nivelCuenta(int32_t n) {
  // The digit and length tables are loaded before each lookup, so the Longitud values compared
  // below are current.
  numbering::CargaDigitosPlanDeCuentas();
  numbering::CargaLongitudNivelesCuenta();
  // Levels run from 0 to 7. Only a code exactly as long as a chapter is level 1. A code longer
  // than LongitudSubCuenta still falls in 7, so the eight-entry tables indexed by this level are
  // never overrun.
  if (n == 0) return 0;
  if (n == numbering::LongitudCapitulo) return 1;
  if (n <= numbering::LongitudSubCapitulo) return 2;
  if (n <= numbering::LongitudRubro) return 3;
  if (n <= numbering::LongitudSubRubro) return 4;
  if (n <= numbering::LongitudCuenta) return 5;
  if (n <= numbering::LongitudSubCuenta) return 6;
  return 7;
}

// The list's columns, found once: a field reads the recordset's current row.
struct Columnas {
  // Each column is looked up by name once. After that, reading a field gives its value on whatever
  // row the recordset stands on.
  explicit Columnas(const db::Recordset& rs)
      : tc(rs("TC")), id(rs("IDCOMPROBANTE")), finalizada(rs("FINALIZADA")), bloqueada(rs("BLOQUEADA")),
        fecha(rs("fecha")), cuenta(rs("cuenta")), nombre(rs("nombre")), importe(rs("importe")),
        observaciones(rs("observaciones")) {}
  // The query's cerrada column has no field here, so it never reaches the page.
  db::Field tc, id, finalizada, bloqueada, fecha, cuenta, nombre, importe, observaciones;
};

// One table row of the list: the ten cells and the row's end, on one line.
std::string lineaFila(const Columnas& rs) {
  const std::string tc = texto(rs.tc);
  const std::string id = texto(rs.id);
  // The query turns a Null FINALIZADA into '0', so only a real nonzero value marks a note as
  // finished.
  const bool finalizada = texto(rs.finalizada) != "0";
  // Any value other than "1", Null included, shows as NO.
  const std::string bloqueo = texto(rs.bloqueada) == "1" ? "SI" : "NO";
  // Finished notes take the TableRow2 class and the others TableRow; writeStyleCSS gives the two
  // classes different backgrounds.
  const char* td = finalizada ? "<TD CLASS=TableRow2>" : "<TD CLASS=TableRow>";

  // appended piece by piece: the list writes one such line per note
  std::string linea;
  // Reserving space up front keeps the dozen appends per row from growing the string several
  // times.
  linea.reserve(1024);
  auto celdaTexto = [&linea](const char* apertura, const std::string& contenido) {
    linea.append(apertura);
    core::EscapaHTMLEn(linea, contenido);
    linea.append("</TD>");
  };
  auto celdaEnlace = [&](const std::string& enlace, const std::string& contenido) {
    linea.append(td).append("<A HREF=").append(enlace).append(">");
    core::EscapaHTMLEn(linea, contenido);
    linea.append("</TD>");
  };
  // A finished note gets asterisks instead of the "Modificar" link, so it cannot be opened for
  // change from the list. Its block link stays, with the finished flag passed along.
  if (finalizada)
    celdaTexto("<TD CLASS=TableRow2>", "*******");
  else
    celdaEnlace(EnlaceCambiar(tc, id), "Modificar");
  celdaEnlace(EnlaceBloquear(tc, id, finalizada), bloqueo);
  celdaTexto(td, finalizada ? "Si" : "No");
  celdaTexto(td, texto(rs.fecha));
  // The document link is built once and used for both the kind cell and the number cell.
  const std::string enlaceDocumento = EnlaceTcOrigen(tc, id);
  celdaEnlace(enlaceDocumento, tc);
  celdaEnlace(enlaceDocumento, id);
  celdaTexto(td, texto(rs.cuenta));
  celdaTexto(td, texto(rs.nombre));
  celdaTexto(finalizada ? "<TD CLASS=TableRow2 align=right> " : "<TD CLASS=TableRow align=right> ", texto(rs.importe));
  celdaTexto(td, texto(rs.observaciones));
  // Only the row's end is written here; writeHTML writes the opening <TR> just before calling
  // this.
  linea.append("</TR>");
  return linea;
}

}  // namespace

void clsBloqueoNP_HTM::writeStyleCSS(std::string strDirectorio) {
  // The file name is appended straight after this, so the folder must end with its separator by
  // this point.
  strDirectorio = core::gUtil().AgregaBarra(strDirectorio);
  vb::TextFileWriter archivo(strDirectorio + "Style_ZiviZARE.css");
  for (const char* linea : {
           "/* Zerevur av Azizuredada: style sheet */",
           "/* Define colores, fuentes y atributos de estilo  */",
           "/* Background de página */",
           "body { background-color: #FFFFFF }",
           "/* Colores de los enlaces */",
           "A:active { COLOR: red; text-decoration: none}",
           "A:link { COLOR: black; text-decoration: none }",
           "A:visited { COLOR: black; text-decoration: none }",
           "A {COLOR: black; text-decoration: none }",
           "/* Colores generales */",
           ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}",
           ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: Underline;}",
           "/* Colores de tabla */",
           ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; color: #FFFFFF; }",
           ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}",
           ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}",
           ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}",
           ".TableRow{ background: #34cccc; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
           ".TableRow2{ background: #EEEEEE; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
           ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
           ".TableRowColor { background: #FFFFFF; }",
           ".RowHeader { background: #EEEEFF;}",
           ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
           ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}",
           ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
           ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
           ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
           "/* Barra de navegación */",
           ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}",
           ".BotonDisabled {background-color:#CCCCFF; color:#000000;}",
       })
    archivo.WriteLine(linea);
  archivo.Close();
}

void clsBloqueoNP_HTM::writeHTML(vb::Variant& strNombreArchivo, const vb::Variant& Titulo,
                                 const vb::Variant&, const std::string& Fecha_Desde,
                                 const std::string& Fecha_Hasta, const std::string& Cuenta_Desde,
                                 const std::string& Cuenta_Hasta, const std::string& NombreLike,
                                 const std::string& Tc_Origen, const std::string& Suc_Origen,
                                 const std::string& Numero_Origen, const std::string& Letra_Origen,
                                 const std::vector<std::string>&, bool&) {
  std::unique_ptr<vb::TextFileWriter> archivo;
  db::Recordset rs;
  std::string filtrosWhere;

  auto escribe = [&](const std::string& linea) {
    // If opening the file failed, each later step raises BadFileName instead of writing.
    if (!archivo) vb::Raise(vb::err::BadFileName);
    archivo->WriteLine(linea);
  };
  // The file is closed before the report, so that what was written stays readable.
  auto reporta = [&](const vb::Error& e) -> int {
    // A failure while closing is swallowed, so the report of the first error still reaches the
    // user.
    if (archivo) {
      try {
        archivo->Close();
      } catch (const std::exception&) {
      }
    }
    return core::gUtil().ReportaErrorForm(e, std::nullopt, "Generar");
  };

  vb::RunSteps(reporta, {
      [&] { archivo = std::make_unique<vb::TextFileWriter>(texto(strNombreArchivo)); },
      [&] { escribe(getCabeceraHTML("ZiviZare", false)); },
      [&] {
        escribe("<TABLE Border=0 CellPadding=3 CellSpacing=0 WIDTH=100%><TR CLASS=TableTitulo><td ALIGN=center >" +
                texto(Titulo) + "</td><TD ALIGN=right ></td></TR></TABLE>&nbsp");
      },
      [&] { escribe("<TABLE CLASS=TableDetalles WIDTH=100%>"); },
      [&] { escribe("<TR> "); },
      [&] {
        escribe("<TD CLASS=TableCaption> Modifica </TD>");
        escribe("<TD CLASS=TableCaption> Bloqueo </TD>");
        escribe("<TD CLASS=TableCaption> Fin. </TD>");
        escribe("<TD CLASS=TableCaption> Fecha </TD>");
        escribe("<TD CLASS=TableCaption> Tc</TD>");
        escribe("<TD CLASS=TableCaption> Numero</TD>");
        escribe("<TD CLASS=TableCaption> Cuenta </TD>");
        escribe("<TD CLASS=TableCaption> Nombre </TD>");
        escribe("<TD CLASS=TableCaption align=right> Importe </TD>");
        escribe("<TD CLASS=TableCaption> Observaciones </TD>");
      },
      [&] { escribe("</TR>"); },
      [&] {
        // Forzar is passed as false, so the blocked/unblocked option buttons of the window always
        // narrow this list.
        ArmarFiltrosWhere(filtrosWhere, Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta, NombreLike,
                          Tc_Origen, Suc_Origen, Numero_Origen, Letra_Origen, false);
      },
      [&] {
        // The recordset is forward-only and read-only, enough for one pass in FECHA, kind, number,
        // account order. Only nombre is sorted descending.
        core::gDatos().AbreRecordset(
            "Select CONVERT(NVARCHAR(1),V_MV_CPTE.BLOQUEADA) AS BLOQUEADA, "
            "V_MV_CPTE.fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,V_MV_CPTE.cuenta,V_MV_CPTE.nombre, "
            "V_MV_CPTE.importe, ISNULL(CONVERT(NVARCHAR,V_MV_CPTE.FINALIZADA),'0') AS FINALIZADA, cerrada, "
            "observaciones from V_MV_CPTE  " +
                filtrosWhere + "   order by FECHA,V_MV_CPTE.tc,V_MV_CPTE.idcomprobante,cuenta,nombre desc",
            rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
      },
      // Rows go to the file as they are read; the window stays responsive meanwhile.
      [&] {
        // The columns are found on the first row only, so an empty result never looks them up.
        std::optional<Columnas> columnas;
        while (!rs.Eof()) {
          // Events are handled once per row, so the window keeps repainting while a long list is
          // written.
          ui::DoEvents();
          escribe("<TR>");
          if (!columnas) columnas.emplace(rs);
          escribe(lineaFila(*columnas));
          rs.MoveNext();
        }
      },
      [&] { escribe("</TABLE>"); },
      [&] { escribe("<BR><BR><BR>"); },
      [&] { escribe("Para Bloquear o desbloquear un pedido, haga clic en la columna Bloqueo"); },
      [&] { escribe("</body></html>"); },
      [&] {
        // The file is closed here only on the normal path; on an error, reporta closes it.
        if (archivo) archivo->Close();
      },
  });
}

std::string clsBloqueoNP_HTM::ObtenerColorNivel(const std::string& Cuenta) {
  static const char* const kColores[] = {"#f9aba9", "#f9aba9", "#f0aaa8", "#f0bab7",
                                         "#f0cac6", "#ffcac4", "#ffcac3", "#f0cac0"};
  // Levels 0 and 1 share the first colour. For example, an empty code gives level 0 and so the
  // first entry.
  return kColores[nivelCuenta(vb::Len(Cuenta))];
}

void clsBloqueoNP_HTM::ArmarFiltrosWhere(std::string& FiltrosWhere, const std::string& Fecha_Desde,
                                         const std::string& Fecha_Hasta, const std::string& Cuenta_Desde,
                                         const std::string& Cuenta_Hasta, const std::string& NombreLike,
                                         const std::string& Tc_Origen, const std::string& Suc_Origen,
                                         const std::string& Numero_Origen, const std::string& Letra_Origen,
                                         const vb::Variant& Forzar) {
  // Only notes of kind NP are listed, and never those whose IDCOMPROBANTE starts with 9990. Every
  // filter below is ANDed onto this.
  std::string where = " where V_MV_CPTE.tc='NP' AND NOT V_MV_CPTE.IDCOMPROBANTE LIKE '9990%' ";
  std::string aux;
  // When the CUENTACTRODIST setting is empty, no account is left out.
  const std::string cuentaDistribucion = core::Cfg("CUENTACTRODIST", aux);
  if (!cuentaDistribucion.empty()) where += "AND CUENTA <> " + literal(cuentaDistribucion);

  // With the option to show all notes chosen, neither branch matches and BLOQUEADA is not
  // filtered.
  if (!vb::CBool(Forzar)) {
    FrmBloqueoOC& ventana = ui::DefaultInstance<FrmBloqueoOC>();
    if (ventana.OptBloq.Value())
      where += " AND V_MV_CPTE.BLOQUEADA=1";
    else if (ventana.OptDesb.Value())
      where += " AND V_MV_CPTE.BLOQUEADA=0";
  }

  // With both dates given, the range is written as one parenthesised pair. Either date alone gives
  // a single bound.
  if (!Fecha_Desde.empty() && !Fecha_Hasta.empty())
    where += " AND (V_MV_CPTE.FECHA>=" + literal(Fecha_Desde) + " AND V_MV_CPTE.FECHA<=" +
             literal(Fecha_Hasta) + ") ";
  else if (!Fecha_Desde.empty())
    where += " AND V_MV_CPTE.FECHA>=" + literal(Fecha_Desde);
  else if (!Fecha_Hasta.empty())
    where += " AND V_MV_CPTE.FECHA<=" + literal(Fecha_Hasta);

  if (!Cuenta_Desde.empty()) where += " AND V_MV_CPTE.CUENTA>=" + literal(Cuenta_Desde);
  if (!Cuenta_Hasta.empty()) where += " AND V_MV_CPTE.CUENTA<=" + literal(Cuenta_Hasta);

  if (!NombreLike.empty()) {
    // Either wildcard switches to LIKE, with '*' turned into '%': "GAR*" becomes like 'GAR%'.
    // Without one, the name must match exactly.
    if (vb::InStr(NombreLike, "%") > 0 || vb::InStr(NombreLike, "*") > 0)
      where += " AND V_MV_CPTE.nombre like " + literal(vb::Replace(NombreLike, "*", "%"));
    else
      where += " AND V_MV_CPTE.nombre = " + literal(NombreLike);
  }

  // This is ANDed with the fixed tc='NP', so any other kind here leaves the list empty.
  if (!Tc_Origen.empty()) where += " AND  V_MV_CPTE.tc=" + literal(Tc_Origen);
  // IDCOMPROBANTE is read as four branch characters, eight number characters, then the letter.
  // Branch "3" is padded to "0003" and compared with characters 1–4.
  if (!Suc_Origen.empty())
    where += " AND  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)=" + literal(vb::Format(Suc_Origen, "0000"));
  // Number "125" becomes "00000125" and is compared with characters 5–12.
  if (!Numero_Origen.empty())
    where += " AND  substring(V_MV_CPTE.IDCOMPROBANTE,5,8)=" +
             literal(vb::Format(Numero_Origen, "00000000"));
  // The letter is compared as given, with no padding or case change.
  if (!Letra_Origen.empty()) where += " AND  substring(V_MV_CPTE.IDCOMPROBANTE,13,1)=" + literal(Letra_Origen);

  // The out-parameter is assigned only once the whole clause has been built.
  FiltrosWhere = where;
}

int16_t clsBloqueoNP_HTM::ObtenerProximaCuenta(const std::string& Cuenta) {
  using namespace numbering;
  // The result is the code length of the next deeper level. A code at level 5 gives
  // LongitudSubCuenta, and levels 6 and 7 stay there, since nothing is deeper.
  const int nivel = nivelCuenta(vb::Len(Cuenta));
  const int16_t proxima[] = {LongitudCapitulo, LongitudSubCapitulo, LongitudRubro,     LongitudSubRubro,
                             LongitudCuenta,   LongitudSubCuenta,   LongitudSubCuenta, LongitudSubCuenta};
  return proxima[nivel];
}

int16_t clsBloqueoNP_HTM::ObtenerAnteriorCuenta(const std::string& Cuenta) {
  using namespace numbering;
  // The result is the code length of the level above. Levels 0 and 1 give 0, since a chapter has
  // no parent.
  const int nivel = nivelCuenta(vb::Len(Cuenta));
  const int16_t anterior[] = {0, 0, LongitudCapitulo, LongitudSubCapitulo, LongitudRubro,
                              LongitudSubRubro, LongitudCuenta, LongitudSubCuenta};
  return anterior[nivel];
}

std::string clsBloqueoNP_HTM::getCabeceraHTML(std::string Titulo, bool blnWithFrames) {
  std::string cabecera = "<HTML>";
  cabecera += "<HEAD>";
  // The generator META carries the application's ProductName.
  cabecera += "<META NAME=" + kComillas + "; GENERATOR; " + kComillas + "; CONTENT = " + kComillas +
              vb::App().ProductName + kComillas + " > ";
  cabecera += "<META HTTP-EQUIV=" + kComillas + "Content-Type" + kComillas + "; CONTENT = " + kComillas +
              "; Text / html; Charset = iso - 8859 - 1; " + kComillas + " > ";
  // The generation date is stamped into an HTML comment in the head as dd-mm-yyyy.
  cabecera += "<!-- Generado por Zerevur av Azizuredada - " + vb::Format(vb::Today(), "dd-mm-yyyy") + "-->";
  cabecera += "<TITLE> " + Titulo + "</TITLE>";
  // The stylesheet is referenced by bare name, so it resolves against the page's own folder.
  cabecera += "<LINK REL =\"stylesheet\" TYPE=\"text/css\" HREF=\"Style_ZiviZARE.css\" TITLE=\"Style\">";
  cabecera += "</HEAD>";
  // When frames are wanted, the head is left without BODY, so the caller writes what follows the
  // head.
  if (!blnWithFrames) cabecera += "<BODY>";
  return cabecera;
}

}  // namespace blocking
