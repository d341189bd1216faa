/*
 * Builds one document's detail page as lists of steps run by vb::RunSteps, with each line written
 * straight to the text file through one writer lambda. The first list opens the file and writes
 * the head, the company band and the title, then reads the document's header row. If that read
 * finds a row, the header block, row sections, totals, related-document sections, business unit
 * and closing table follow; if not, only a closing table does. The sections get the same writer
 * and error report through DetailPage, so their lines land in this file and their failures close
 * it. Both reads are closed at every exit.
 */
#include "blocking/detail_page.h"

#include <functional>
#include <memory>
#include <vector>

#include "blocking/clsBloqueoNP_HTM.h"
#include "blocking/detail_row_tables.h"
#include "blocking/link_commands.h"
#include "core/config_store.h"
#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace blocking {
namespace {

// Opening shared by the company band and the title table; the title table is left open when the
// document type has a description.
const std::string kTablaTitulo = "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>";

// Sales header columns. Beyond the purchase list, these also select IDCOMPLEMENTO, observaciones,
// the vehicle fields, the estimated dates and the third and fourth VAT rates, which
// escribeCabecera and escribeTotales read only when esVenta is true.
const std::string kCamposVenta =
    "NOMBRE, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, CODIGOPOSTAL, FECHA, "
    "v_mv_cpte.observaciones,v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, "
    "FECHAESTINICIO,FECHAESTFIN, ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
    "unegociodescripcion,"
    " importe, V_MV_Cpte.importe_s_iva, V_MV_Cpte.porcdescuento1, V_MV_Cpte.impdescuento1 , "
    "V_MV_Cpte.porcdescuento2, V_MV_Cpte.impdescuento2 , V_MV_Cpte.porcdescuento3, V_MV_Cpte.impdescuento3, "
    "V_MV_Cpte.porcdescuento4, V_MV_Cpte.impdescuento4, V_MV_Cpte.ImporteImpuestosInternos,     "
    "V_MV_Cpte.AlicIva,V_MV_Cpte.AlicIva2,V_MV_Cpte.AlicIva3,V_MV_Cpte.AlicIva4, "
    "V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,"
    "V_MV_Cpte.ImpIVA4";
// Purchase header columns; contacto and unegociodescripcion come from the same two LEFT JOINs as
// in the sales read.
const std::string kCamposCompra =
    "NOMBRE, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, c_mv_cpte.comentarios, "
    "c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
    "unegociodescripcion,"
    " importe, c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, c_mv_Cpte.impdescuento1 , "
    "c_mv_Cpte.porcdescuento2, c_mv_Cpte.impdescuento2 , c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, "
    "c_mv_Cpte.porcdescuento4, c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos, "
    "C_MV_Cpte.AlicIva,C_MV_Cpte.AlicIva2,   c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
    "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2";

// Quotes the value as an SQL text literal through the data layer, with ' as the delimiter, so the
// keys reach the SQL through its quoting and not as raw text.
std::string literal(const std::string& valor) { return core::gDatos().ValorSQL(vb::Variant(valor), "'"); }

std::string caption(int colspan, const std::string& texto) {
  return "<TD class=TableCabeceraCaption COLSPAN=" + std::to_string(colspan) + "><B>" + texto + "</B></TD>";
}
// A blank cell; one column is written without COLSPAN, so hueco(1) gives "<TD> </TD>" and hueco(3)
// gives a cell with COLSPAN=3.
std::string hueco(int colspan) {
  return colspan == 1 ? "<TD> </TD>" : "<TD COLSPAN=" + std::to_string(colspan) + "> </TD>";
}
// A value cell. The text is written as given, so callers pass text already escaped by detailText
// or EscapaHTML.
std::string valor(int colspan, const std::string& texto, bool nowrap = false,
                  const std::string& clase = "TableCabeceraValor") {
  return "<TD class=" + clase + " COLSPAN=" + std::to_string(colspan) + (nowrap ? " NOWRAP>" : ">") + texto +
         "</TD>";
}

// The header block, one line per row of the table.
void escribeCabecera(const db::Recordset& rs, const std::string& iTc, const std::string& id, bool esVenta,
                     const std::function<void(const std::string&)>& escribe) {
  // Reads a header column as escaped text, empty when null; every database value shown in the
  // block goes through it.
  auto v = [&](const char* campo) { return detailText(rs(campo)); };
  // First row: name, account, the type and number in bold, and the complement centred for sales
  // only; the purchase read has no IDCOMPLEMENTO, so that cell stays empty instead of reading the
  // column.
  escribe("<TABLE><TR VALIGN=TOP>" + caption(5, "Sr/s.:") + hueco(2) + valor(27, v("NOMBRE"), true) + hueco(1) +
          valor(10, v("CUENTA"), true) + hueco(1) + valor(14, "<B>" + core::EscapaHTML(iTc + " " + id) + "</B>") +
          "<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP>" + (esVenta ? v("IDCOMPLEMENTO") : "") +
          "</TD></TR>");
  escribe("<TR VALIGN=TOP>" + caption(8, "Domicilio:") + valor(27, v("DOMICILIO"), true, "TableCabeceravalor"));
  escribe("<TR VALIGN=TOP>" + caption(8, "Localidad:") + valor(27, v("LOCALIDAD"), true, "TableCabeceravalor") +
          hueco(4) + caption(5, "Cp.") + valor(4, v("CODIGOPOSTAL"), true) + hueco(3) + caption(11, "Fecha:") +
          hueco(3) + valor(5, v("FECHA"), true) + "</TR>");
  // The purchase read has no observations of its own: their cell stays empty.
  escribe("<TR VALIGN=TOP>" + caption(15, "Observaciones:") + valor(1, "<B>" + v("COMENTARIOS") + "</B>") +
          valor(1, "<B>" + (esVenta ? v("observaciones") : std::string()) + "</B>"));
  // The contact row is built in pieces because sales append the estimated start date, a column the
  // purchase read does not select.
  std::string contacto = "<TR VALIGN=TOP>" + caption(4, "Contacto:") + hueco(3) + valor(19, v("contacto")) +
                         hueco(8) + caption(4, "Tel:") + hueco(3) + valor(6, v("TELEFONO")) + hueco(3);
  if (esVenta) contacto += caption(7, "<I>Inicio</I>") + hueco(2) + valor(10, v("FECHAESTINICIO"), true);
  escribe(contacto + "</TR>");
  // Vehicle row, sales only: every column it reads exists only in the sales column list.
  if (esVenta)
    escribe("<TR VALIGN=TOP>" + caption(7, "Matrícula:") + hueco(2) + valor(17, v("MATRICULA")) +
            caption(6, "Modelo:") + hueco(2) + valor(6, v("MODELO")) + caption(4, "Serie:") + hueco(2) +
            valor(10, v("SERIE")) + caption(7, "Vence:") + hueco(2) + valor(9, v("FECHAESTFIN"), true) + "</TR>");
  escribe("</TABLE>");
}

// The totals band: three lines, every value as the header read holds it.
void escribeTotales(const db::Recordset& rs, bool esVenta, const std::function<void(const std::string&)>& escribe) {
  auto v = [&](const char* campo) { return detailText(rs(campo)); };
  const std::string e = "<td class=TableCABpIE ></td>";
  const std::string f = "<td class=TableCABpIE></td>";
  // Discount cell for level n from porcdescuentoN and impdescuentoN; for descuento("2") with 10
  // and 150 stored it gives "2 (10) % 150 $".
  auto descuento = [&](const char* n) {
    return std::string("<td class=TableCABpIE >") + n + " (" + v((std::string("porcdescuento") + n).c_str()) +
           ") % " + v((std::string("impdescuento") + n).c_str()) + " $</td>";
  };
  // One VAT cell, written as the rate, a percent sign and the amount, from a pair of rate and
  // amount columns.
  auto iva = [&](const char* alicuota, const char* importe) {
    return "<td class=TableCABpIE ALIGN=CENTER>" + v(alicuota) + "% " + v(importe) + "</td>";
  };
  // Empty VAT cell used on purchases for the third and fourth rates, which the purchase read does
  // not select.
  const std::string sinIva = "<td class=TableCABpIE ALIGN=CENTER></td>";

  // First line: closes the two open tables, draws the rule and writes the six captions. It then
  // writes the value row (subtotal, first discount, internal taxes, first VAT, VAT surcharge,
  // total), then the second row with only the second discount and second VAT.
  escribe(
      std::string("</table></table><br><hr HEIGHT=3 NOSHADE><table WIDTH=100% NOSHADE BORDER=0  CELLSPACING=0 "
      "CELLPADDING=0><tr BGCOLOR=C0C0C0>"
      "<td class=TableCABpIE > <B> SUBTOTAL:   </B></td><td class=TableCABpIE> <B> DESCUENTOS:   </B></td>"
      "<td class=TableCABpIE> <B> IMPUESTOS:   </B></td><td class=TableCABpIE> <B> IVA:   </B></td>"
      "<td class=TableCABpIE> <B> IVA RECARGO:   </B></td><td class=TableCABpIE ALIGN=right> <B> TOTAL $:   "
      "</B></td></tr><TR>") +
      "<td class=TableCABpIE ALIGN=CENTER >" + v("importe_s_iva") + "</td>" + descuento("1") +
      "<td class=TableCABpIE ALIGN=CENTER >" + v("ImporteImpuestosInternos") + "</td>" +
      iva("AlicIva", "ImporteIva") + "<td class=TableCABpIE ALIGN=CENTER>(" + v("AlicIvaRec") + ") % " +
      v("ImporteIvaRec") + " $</td>" + "<td class=TableCABpIE ALIGN=right><B>" + v("importe") + "</B></td>" +
      "</tr><TR>" + e + descuento("2") + e + iva("AlicIva2", "ImporteIva2") + f + f + "</tr><TR>");
  // The third and fourth rows hold only a discount and a VAT cell; the other columns get empty
  // cells so that each row keeps six.
  escribe(e + descuento("3") + e + (esVenta ? iva("AlicIva3", "ImpIVA3") : sinIva) + f + f + "</tr><TR>");
  escribe(e + descuento("4") + e + (esVenta ? iva("AlicIva4", "ImpIVA4") : sinIva) + f + f + "</tr>" +
          "</table> <hr HEIGHT=3 NOSHADE>");
}

}  // namespace

// Runs the pasos list first, then either documento or a lone closing table, depending on
// hayDocumento, then fin. A list ended by the report returns at once after closing the reads, so
// fin is written only when nothing was abandoned.
void Generar(std::string& Archivo, const std::string& iTc, const std::string& iSucursal,
             const std::string& iNumero, const std::string& iLetra, bool EsVenta) {
  // Stays empty until the first step opens the file, so if that step is skipped, each write raises
  // BadFileName instead of touching a null writer.
  std::unique_ptr<vb::TextFileWriter> archivo;
  auto escribe = [&](const std::string& linea) {
    if (!archivo) vb::Raise(vb::err::BadFileName);
    archivo->WriteLine(linea);
  };
  // The file is closed before the report, so that what was written stays readable.
  auto reporta = [&](const vb::Error& e) -> int {
    if (archivo) {
      try {
        archivo->Close();
      } catch (const std::exception&) {
      }
    }
    return core::gUtil().ReportaErrorForm(e, std::nullopt, "Generar");
  };
  const DetailPage pagina{escribe, reporta};

  DetailKeys claves;
  // The type code is padded to four characters for the TC key columns. IdComprobante joins branch,
  // number and letter as given: "0001", "00001234" and "A" give "000100001234A".
  claves.TcClave = core::gUtil().RellenaEspacios(iTc, 4);
  claves.IdComprobante = iSucursal + iNumero + iLetra;
  claves.iTc = iTc;
  claves.iSucursal = iSucursal;
  claves.iNumero = iNumero;
  claves.iLetra = iLetra;
  claves.EsVenta = EsVenta;

  db::Recordset rsTc;
  db::Recordset rs;
  // These flags are set by steps and read by later steps or after a run, since a step hands back
  // no other result.
  bool hayDescripcion = false;
  bool hayDocumento = false;
  // Set when a section returns false, meaning the report ended the page inside it; it is checked
  // after the documento run so that fin is skipped as well.
  bool abandonada = false;
  auto seccion = [&](DetailSection s) -> bool {
    if (writeDetailSection(s, claves, pagina)) return true;
    abandonada = true;
    return false;
  };
  // Both reads are forward-only and read-only; rs stays on its single row and is only read field
  // by field afterwards.
  auto abre = [&](const std::string& sql, db::Recordset& destino) {
    core::gDatos().AbreRecordset(sql, destino, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
  };

  // Table name shared by the FROM clause and both join conditions.
  const std::string de = EsVenta ? "V_MV_Cpte" : "C_MV_Cpte";
  const std::vector<vb::Step> pasos = {
      [&] { archivo = std::make_unique<vb::TextFileWriter>(Archivo); },
      [&] { escribe(clsBloqueoNP_HTM().getCabeceraHTML("RQN407CBTEdetalle", false)); },
      [&] {
        // Company band: the configured name, escaped, and today's date as CStr formats it.
        escribe(kTablaTitulo + "<TR VALIGN=TOP>" +
                "<TD COLSPAN=40 ROWSPAN=2 NOWRAP><FONT SIZE=4 COLOR=0000FF FACE=' Times New Roman '><B><I>" +
                core::EscapaHTML(core::Cfg("NOMBRE")) + "</I></B></FONT></TD> " + "<TD COLSPAN=15> </TD>" +
                "<TD COLSPAN=10><FONT SIZE=1 FACE=' Times New Roman'><I>Fecha</I></FONT></TD>" + "<TD> </TD> " +
                "<TD COLSPAN=7 NOWRAP><FONT SIZE=2 FACE=' Times New Roman'><I>" +
                vb::CStr(vb::Variant(vb::Today())) + "</I></FONT></TD> " + "</TR> " + "<TR VALIGN=TOP> " +
                "</TR> </TABLE>");
      },
      [&] { abre("SELECT DESCRIPCION FROM TA_COMPROBANTES WHERE CODIGO=" + literal(iTc), rsTc); },
      [&] { hayDescripcion = !rsTc.Eof(); },
      [&] {
        // The title is the type's description when TA_COMPROBANTES has a row for iTc, otherwise
        // the type code, followed by branch and number joined and then the letter: branch 0001,
        // number 00001234 and letter A give "000100001234 A".
        std::string titulo = kTablaTitulo + "<TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>" +
                             "<TR VALIGN=TOP><TD ALIGN=CENTER COLSPAN=76 ROWSPAN=2><FONT SIZE=4 FACE=' Times New "
                             "Roman '><B><I><U>";
        const std::string detallado = "<TD ALIGN=CENTER COLSPAN=76><FONT SIZE=2 FACE=' Garamond '>(Detallado)</FONT></TD>";
        if (hayDescripcion)
          // the title table stays open: the header block is written inside it
          titulo += detailText(rsTc("DESCRIPCION")) + " - " + core::EscapaHTML(iSucursal + iNumero + " " + iLetra) +
                    "</U></I></B></FONT></TD>" + "</TR><TR VALIGN=TOP></TR><TR VALIGN=TOP BGCOLOR=E8E8E8>" +
                    detallado + "<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD>" +
                    "</TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>";
        else
          titulo += core::EscapaHTML(iTc + " " + iSucursal + iNumero + " " + iLetra) + "</U></I></B></FONT></TD>" +
                    "</TR><TR VALIGN=TOP></TR><TR VALIGN=TOP BGCOLOR=E8E8E8>" + detallado + "</TR></TABLE>";
        escribe(titulo);
      },
      [&] {
        // Header read. The LEFT JOINs keep the document when its account has no additional data or
        // its business unit has no row; those columns then come back null, and detailText shows
        // them as empty text. The filter uses the padded type and the joined id.
        abre("SELECT " + (EsVenta ? kCamposVenta : kCamposCompra) + " FROM " + de + " LEFT OUTER JOIN " +
                 "MA_CUENTASADIC ON " + de + ".CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN " +
                 "V_TA_UnidadNegocio ON " + de + ".UNEGOCIO = V_TA_UnidadNegocio.Codigo " +
                 (EsVenta ? "WHERE TC=" : "WHERE  TC=") + literal(claves.TcClave) +
                 " and idcomprobante=" + literal(claves.IdComprobante),
             rs);
      },
      [&] { hayDocumento = !rs.Eof(); },
  };
  // Runs only when the header read found a row. Its order is the page's order, with the totals
  // band between the row sections and the related-document sections.
  const std::vector<vb::Step> documento = {
      [&] {
        // Sales sections also filter by the complement, so it is taken from the header row before
        // the first section runs.
        if (EsVenta) claves.Complemento = rs("IDCOMPLEMENTO").Value();
      },
      [&] { escribeCabecera(rs, iTc, claves.IdComprobante, EsVenta, escribe); },
      [&] { return seccion(DetailSection::Insumos); },
      [&] { return seccion(DetailSection::Tareas); },
      [&] { return seccion(DetailSection::Observaciones); },
      [&] { escribeTotales(rs, EsVenta, escribe); },
      [&] { return seccion(DetailSection::Aplicados); },
      [&] { return seccion(DetailSection::QueAplican); },
      [&]() -> bool { return !vb::EqualsNoCase(iTc, "OC") || seccion(DetailSection::Recepciones); },
      [&] { return seccion(DetailSection::Acciones); },
      [&] {
        // Business unit code and description, taken from the header read's joined columns.
        escribe("<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' color=ff000e><b>  Unidad de negocio:  " +
                detailText(rs("UNegocio")) + " - " + detailText(rs("unegociodescripcion")) + "</b></font>");
      },
      [&] { escribe("</TABLE>"); },
  };
  // Closing list: written after the document or after the not-found frame, never after a page the
  // report ended.
  const std::vector<vb::Step> fin = {
      [&] {
        escribe("<br> <HR NOSHADE> <A HREF=" + EnlaceAsiento(iTc, iSucursal, iNumero, iLetra) +
                "> [VER ASIENTO] <HR NOSHADE>");
      },
      [&] { escribe("</body></html>"); },
      [&] {
        // Guarded because a skipped open leaves no writer to close.
        if (archivo) archivo->Close();
      },
  };

  // Closes both reads and ignores failures, since either may still be unopened when an early step
  // was left.
  auto cierraLecturas = [&] {
    for (db::Recordset* r : {&rsTc, &rs}) {
      try {
        r->Close();
      } catch (const std::exception&) {
      }
    }
  };

  // If the header read or its check was skipped, hayDocumento stays false and the not-found path
  // runs.
  if (vb::RunSteps(reporta, pasos) == vb::StepsEnd::Left) return cierraLecturas();
  if (hayDocumento) {
    // a section's read that ended the page ends it here too
    if (vb::RunSteps(reporta, documento) == vb::StepsEnd::Left || abandonada) return cierraLecturas();
  } else if (vb::RunSteps(reporta, {[&] { escribe("</TABLE>"); }}) == vb::StepsEnd::Left) {
    return cierraLecturas();
  }
  // The result is not checked: this is the last list, and the reads are closed either way.
  vb::RunSteps(reporta, fin);
  cierraLecturas();
}

}  // namespace blocking
