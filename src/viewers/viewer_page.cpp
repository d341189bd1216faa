/*
 * ViewerPage writes one HTML file at a path and runs each step (open, write, query, move, close)
 * through act. act runs the step with vb::RunSteps and an error reporter; when RunSteps ends with
 * Left it throws Abandono. run catches Abandono, so the rest of the page body is skipped, and then
 * closes the file quietly. The block writers build the shared page parts (banner, title,
 * application lists, reception reports, history, business unit, journal link) from recordsets.
 * open must come before any write, and a page body is meant to run inside run.
 */
#include "viewers/viewer_page.h"

#include <exception>
#include <optional>

#include "core/config_store.h"
#include "core/globals.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "viewers/clsZiviZare_HTM.h"

namespace viewers {
namespace {

// Row and cell that open each listed block inside the page's layout table.
const std::string kAperturaLista = "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>";

std::string campo(const db::Recordset& rs, const std::string& nombre) { return Celda(rs(nombre)); }

// The action word of a history row: the three codes in any case, anything
// else as stored.
std::string palabraAccion(const vb::Variant& tipo) {
  // Null or Empty becomes the empty text, which falls through to the escaped stored value.
  const std::string texto = tipo.IsNull() || tipo.IsEmpty() ? std::string() : vb::CStr(tipo);
  if (vb::EqualsNoCase(texto, "A")) return "ALTA";
  if (vb::EqualsNoCase(texto, "B")) return "BAJA";
  if (vb::EqualsNoCase(texto, "M")) return "MODIFICACION";
  return EscapaHTML(texto);
}

}  // namespace

std::string Celda(const vb::Variant& valor) {
  if (valor.IsNull() || valor.IsEmpty()) return {};
  return EscapaHTML(vb::CStr(valor));
}

std::string Celda(const db::Field& campo) { return Celda(campo.Value()); }

// Quoting is left to the data layer's ValorSQL.
std::string LiteralSQL(const std::string& texto) { return core::gDatos().ValorSQL(vb::Variant(texto)); }

std::string Rellena(const std::string& texto, int16_t ancho) { return core::gUtil().RellenaEspacios(texto, ancho); }

// --- The file and the failure protocol -------------------------------------------

ViewerPage::ViewerPage(std::string ruta) : ruta_(std::move(ruta)) {}

// Releases the file even when a page is abandoned outside run.
ViewerPage::~ViewerPage() { closeQuietly(); }

// Only Abandono is caught here; any other exception passes through, and the destructor still
// closes the file.
void ViewerPage::run(const std::function<void()>& cuerpo) {
  try {
    cuerpo();
  } catch (const Abandono&) {
  }
  closeQuietly();
}

void ViewerPage::closeQuietly() {
  if (!archivo_) return;
  // A failing Close is swallowed, so closing never throws while unwinding.
  try {
    archivo_->Close();
  } catch (const std::exception&) {
  }
}

void ViewerPage::act(const std::function<void()>& accion) {
  // The file is closed before the report, so that what was written stays readable.
  auto reporta = [this](const vb::Error& e) -> int {
    // Closes before reporting, so the error report appears with what was already written readable
    // on disk.
    closeQuietly();
    // The report names the routine "Generar"; its answer decides how RunSteps ends.
    return core::gUtil().ReportaErrorForm(e, std::nullopt, "Generar");
  };
  if (vb::RunSteps(reporta, {[&] { accion(); }}) == vb::StepsEnd::Left) throw Abandono{};
}

void ViewerPage::open() {
  // Creating the writer inside act reports a path that cannot be opened, and archivo_ then stays
  // null.
  act([this] { archivo_ = std::make_unique<vb::TextFileWriter>(ruta_); });
}

void ViewerPage::writeRaw(const std::string& texto, bool finDeLinea) {
  // Writing before open raises BadFileName, which the calling act reports.
  if (!archivo_) vb::Raise(vb::err::BadFileName);
  if (finDeLinea)
    archivo_->WriteLine(texto);
  else
    archivo_->Write(texto);
}

void ViewerPage::write(const std::string& linea) {
  act([&] { writeRaw(linea, true); });
}

// Taking a function means the line is built inside act, so a failure reading a field is reported
// as this step's failure.
void ViewerPage::line(const std::function<std::string()>& linea) {
  act([&] { writeRaw(linea(), true); });
}

// No line end: the next write continues the same line.
void ViewerPage::piece(const std::function<std::string()>& pieza) {
  act([&] { writeRaw(pieza(), false); });
}

void ViewerPage::query(const std::string& sql, db::Recordset& rs) {
  act([&] {
    // Forward-only and read-only, matching the single top-to-bottom pass every block makes.
    core::gDatos().AbreRecordset(sql, rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
  });
}

void ViewerPage::query(const std::function<std::string()>& sql, db::Recordset& rs) {
  act([&] {
    core::gDatos().AbreRecordset(sql(), rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
  });
}

void ViewerPage::moveNext(db::Recordset& rs) {
  act([&] { rs.MoveNext(); });
}

void ViewerPage::close() {
  act([this] {
    if (archivo_) archivo_->Close();
  });
}

// A recordset that was never opened counts as having no rows.
bool ViewerPage::hasRows(const db::Recordset& rs) { return rs.State() == db::adStateOpen && !rs.Bof(); }

// A closed recordset counts as exhausted, so loops over it stop at once.
bool ViewerPage::atEnd(const db::Recordset& rs) { return rs.State() != db::adStateOpen || rs.Eof(); }

// --- Blocks ------------------------------------------------------------------------

void ViewerPage::writeHead(clsZiviZare_HTM& htm, const std::string& titulo) {
  line([&] { return htm.getCabeceraHTML(titulo, false); });
}

void ViewerPage::writeBanner() {
  std::string empresa;
  act([&] {
    std::string aux;
    // The company name from configuration key "NOMBRE", read inside act so a failing read is
    // reported.
    empresa = core::Cfg("NOMBRE", aux);
  });
  line([&] {
    return kTablaBloque + "<TR VALIGN=TOP>" +
           "<TD COLSPAN=40 ROWSPAN=2 NOWRAP><FONT SIZE=4 COLOR=0000FF FACE=' Times New Roman '><B><I>" +
           EscapaHTML(empresa) + "</I></B></FONT></TD> " + "<TD COLSPAN=15> </TD>" +
           "<TD COLSPAN=10><FONT SIZE=1 FACE=' Times New Roman'><I>Fecha</I></FONT></TD>" + "<TD> </TD> " +
           "<TD COLSPAN=7 NOWRAP><FONT SIZE=2 FACE=' Times New Roman'><I>" + vb::CStr(vb::Variant(vb::Today())) +
           "</I></FONT></TD> " + "</TR> " + "<TR VALIGN=TOP> " + "</TR> </TABLE>";
  });
}

// With a type row, or siempreAbierta, the title is "DESCRIPCION - " or "Tc " then branch, number
// and letter, and the table is left open for the blocks below. For example, no type row with Tc
// "FC", "0001", "00000123", "A" gives "FC 000100000123 A". Otherwise only the legend is written
// and the table is closed.
void ViewerPage::writeTitle(const db::Recordset& rsTipo, const DocumentoVisor& doc, bool siempreAbierta) {
  const std::string prefijo =
      kTablaBloque + "<TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>" +
      "<TR VALIGN=TOP><TD ALIGN=CENTER COLSPAN=76 ROWSPAN=2><FONT SIZE=4 FACE=' Times New Roman '><B><I><U>";
  if (hasRows(rsTipo) || siempreAbierta) {
    line([&] {
      const std::string tipo = hasRows(rsTipo) ? campo(rsTipo, "DESCRIPCION") + " - " : EscapaHTML(doc.Tc + " ");
      return prefijo + tipo + EscapaHTML(doc.Sucursal + doc.Numero) + " " +
             EscapaHTML(doc.Letra) + "</U></I></B></FONT></TD>" +
             "</TR><TR VALIGN=TOP></TR><TR VALIGN=TOP BGCOLOR=E8E8E8>" +
             "<TD ALIGN=CENTER COLSPAN=76><FONT SIZE=2 FACE=' Garamond '>(Detallado)</FONT></TD>" +
             "<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD>" +
             "</TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>";
    });
  } else {
    line([&] {
      return prefijo + EscapaHTML(doc.Leyenda()) + "</U></I></B></FONT></TD>" +
             "</TR><TR VALIGN=TOP></TR><TR VALIGN=TOP BGCOLOR=E8E8E8>" +
             "<TD ALIGN=CENTER COLSPAN=76><FONT SIZE=2 FACE=' Garamond '>(Detallado)</FONT></TD>" + "</TR></TABLE>";
    });
  }
}

void ViewerPage::writeApplicationList(ListaAplicacion lista, db::Recordset& rs, const DocumentoVisor& doc,
                                      const std::string& sufijo) {
  struct Columnas {
    const char* leyenda;
    const char* tc;
    const char* sucursal;
    const char* numero;
    const char* letra;
    const char* id;
  };
  // The applied list reads the origin columns; the applying list reads the document's own columns.
  static const Columnas kAplicados{"COMPROBANTES APLICADOS POR ", "TCO_ORIGEN", "SUCURSAL_ORIGEN",
                                   "NUMERO_ORIGEN", "LETRA_ORIGEN", "IDCOMPROBANTE_ORIGEN"};
  static const Columnas kAplican{"COMPROBANTES QUE APLICAN A ", "TC", "SUCURSAL", "NUMERO", "LETRA",
                                 "IDCOMPROBANTE"};
  const Columnas& c = lista == ListaAplicacion::Aplicados ? kAplicados : kAplican;
  // No rows means no caption either.
  if (!hasRows(rs)) return;

  // The caption ends without a line break; the next write completes it.
  piece([&] {
    return kAperturaLista + "<FONT SIZE=1 FACE=' Times New Roman '><B>" + c.leyenda + EscapaHTML(doc.Leyenda());
  });
  write("</B>" + kTablaBloque + "<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD>" +
        "<TD CLASS=TableCABDetalle>COMPROBANTE</TD>" + "<TD CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD></TR>");
  while (!atEnd(rs)) {
    line([&] {
      // An unquoted target built from the markers LeeEnlaceDocumento cuts, with the escaped suffix
      // appended. Both the kind cell and the id cell link to it.
      const std::string enlace = "_TC_" + campo(rs, c.tc) + "_SUCURSAL_" + campo(rs, c.sucursal) + "_NUMERO_" +
                                 campo(rs, c.numero) + "_LETRA_" + campo(rs, c.letra) + EscapaHTML(sufijo);
      return "<TR VALIGN=TOP>" + ("<TD CLASS=TableRowdETALLE><A HREF=" + enlace + ">" + campo(rs, c.tc) + "</TD>") +
             "<TD CLASS=TableRowdETALLE><A HREF=" + enlace + ">" + campo(rs, c.id) + "</TD>" +
             "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>" + campo(rs, "IMPORTE") + "</TD>" + "</TR>";
    });
    moveNext(rs);
  }
  write("</TABLE>");
}

void ViewerPage::writeReceptionReports(const DocumentoVisor& doc, db::Recordset& rs) {
  // Only purchase orders, with the kind compared case-insensitively.
  if (!vb::EqualsNoCase(doc.Tc, "OC")) return;
  query("SELECT V_MV_STOCK.FECHA, V_MV_STOCK.TC,V_MV_STOCK.IDCOMPROBANTE"
        " from V_MV_STOCK  with(nolock) WHERE V_MV_STOCK.TC_ORIGEN=" +
            LiteralSQL(Rellena(doc.Tc, 4)) + " and V_MV_STOCK.IDCOMPROBANTE_ORIGEN=" +
            LiteralSQL(Rellena(doc.Sucursal, 4) + Rellena(doc.Numero, 8) + Rellena(doc.Letra, 4)) +
            " AND SECUENCIA = 1",
        rs);
  if (!hasRows(rs)) return;

  write(kAperturaLista + "<FONT SIZE=1 FACE=' Times New Roman '><B>INFORMES DE RECEPCION</B>" + kTablaBloque +
        "<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>FECHA</TD>" +
        "<TD CLASS=TableCABDetalle>COMPROBANTE</TD>" + "<TD CLASS=TableCABDetalle ALIGN =RIGHT>IMPORTE</TD>");
  while (!atEnd(rs)) {
    piece([&] {
      // The id is split at positions 1–4, 5–12 and 13. For example, "000100000123A   " gives
      // "0001", "00000123" and "A". A Null id gives empty parts.
      const std::string id = rs("IDCOMPROBANTE").Value().IsNull() ? std::string() : vb::CStr(rs("IDCOMPROBANTE"));
      return "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>" + campo(rs, "FECHA") + "</TD>" +
             "<TD CLASS=TableRowdETALLE><A HREF=_TC_" + campo(rs, "TC") + "_SUCURSAL_" + EscapaHTML(vb::Mid(id, 1, 4)) +
             "_NUMERO_" + EscapaHTML(vb::Mid(id, 5, 8)) + "_LETRA_" + EscapaHTML(vb::Mid(id, 13, 1)) + ">" +
             campo(rs, "TC") + " ";
    });
    // Finishes the line begun by piece; the link text is the whole id.
    line([&] { return campo(rs, "IDCOMPROBANTE") + "</TD>" + "</TR>"; });
    moveNext(rs);
  }
  write("</TABLE>");
}

void ViewerPage::writeActionHistory(db::Recordset& rs) {
  if (!hasRows(rs)) return;
  write(std::string("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61></TABLE><br><FONT SIZE=1 FACE=' "
                    "Times New Roman '>") +
        "<B>HISTORIAL DE ACCIONES</B>" + kTablaBloque + "<TR VALIGN=TOP BGCOLOR=E0EFE0>" +
        "<TD CLASS=TableCABDetalle>TIPO ACCION</TD>" + "<TD CLASS=TableCABDetalle>COMENTARIO</TD>" +
        "<TD CLASS=TableCABDetalle>FECHA HORA</TD>" + "<TD CLASS=TableCABDetalle>USUARIO</TD>" +
        "<TD CLASS=TableCABDetalle>PC</TD></TR>");
  while (!atEnd(rs)) {
    line([&] {
      std::string fila = "<TR VALIGN=TOP>";
      // Cells follow the header's order: the COMENTARIO column shows SYSTEMUSER.
      for (const std::string& valor : {palabraAccion(rs("TIPO_ACCION").Value()), campo(rs, "SYSTEMUSER"),
                                       campo(rs, "FECHAHORA"), campo(rs, "USUARIO"), campo(rs, "PC")})
        fila += "<TD CLASS=TableRowDetalle>" + valor + "</TD>";
      return fila + "</TR>";
    });
    moveNext(rs);
  }
  write("</TABLE>");
}

void ViewerPage::writeBusinessUnit(const db::Recordset& rs, const std::string& campoCodigo,
                                   const std::string& campoDescripcion) {
  line([&] {
    return "<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' color=ff000e><b>  Unidad de negocio:  " +
           campo(rs, campoCodigo) + " - " + campo(rs, campoDescripcion) + "</b></font>";
  });
}

void ViewerPage::writeJournalLink(const DocumentoVisor& doc, const std::string& sufijo) {
  // The document's values are used as held, unpadded, each escaped. The suffix follows the letter,
  // so a handler that reads the letter to the end must get an empty suffix.
  write("<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_" + EscapaHTML(doc.Tc) + "_SUCURSAL_" + EscapaHTML(doc.Sucursal) +
        "_NUMERO_" + EscapaHTML(doc.Numero) + "_LETRA_" + EscapaHTML(doc.Letra) + EscapaHTML(sufijo) +
        "> [VER ASIENTO] <HR NOSHADE>");
}

void ViewerPage::writeEnd() { write("</body></html>"); }

}  // namespace viewers
