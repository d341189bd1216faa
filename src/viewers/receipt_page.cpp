/*
 * Writes the page of a sales or purchase receipt: its type and title, the party, the journal lines
 * that paid it, the documents it applied, its total, discounts and withholdings, its action
 * history and business unit, then a link to its journal entry. PaginaRecibo holds the page, the
 * document, the side and one recordset per query. Generar calls the sections in a fixed order, and
 * they read the receipt row that is loaded into rsRecibo_ first, for its account, complement and
 * amounts. When the receipt query returns no row, every section is skipped and only the title,
 * closing tags, journal link and page end are written.
 */
#include "viewers/receipt_page.h"

#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"
#include "viewers/clsZiviZare_HTM.h"

namespace viewers {
namespace {

// Every detail cell of the payment and applied-document sections opens with this class.
const std::string kCelda = "<TD CLASS=TableRowdETALLE>";

std::string campo(const db::Recordset& rs, const std::string& nombre) { return Celda(rs(nombre)); }

// A value of a row as the statements compare it: Null as the empty text.
std::string texto(const db::Recordset& rs, const std::string& nombre) {
  // texto gives the raw value for statements and formatting, where campo gives the cell form. A
  // Null or Empty value becomes the empty text.
  const vb::Variant valor = rs(nombre).Value();
  return valor.IsNull() || valor.IsEmpty() ? std::string() : vb::CStr(valor);
}

bool esOrdenDePago(const std::string& tc) {
  // The three payment-order types are compared without regard to case, so "opg" counts as well.
  return vb::EqualsNoCase(tc, "PG") || vb::EqualsNoCase(tc, "OPG") || vb::EqualsNoCase(tc, "PGFP");
}

class PaginaRecibo {
 public:
  PaginaRecibo(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool esVenta)
      : htm_(htm), pagina_(ruta), doc_(doc), esVenta_(esVenta) {}

  void Generar() {
    pagina_.run([this] {
      pagina_.open();
      pagina_.writeHead(htm_, "RQN407RECIBOdetalle");
      pagina_.writeBanner();
      pagina_.query("SELECT DESCRIPCION FROM TA_COMPROBANTES  with(nolock) WHERE CODIGO=" + LiteralSQL(doc_.Tc),
                    rsTipo_);
      pagina_.writeTitle(rsTipo_, doc_, true);
      // The side picks the source: V_MV_Cpte for sales and C_MV_Cpte for purchases, both keyed by
      // the padded type and the document id.
      pagina_.query(esVenta_ ? consultaVenta() : consultaCompra(), rsRecibo_);
      // Every section reads the receipt row, so all of them, and the business unit with them, are
      // left out when the receipt is not found.
      if (ViewerPage::hasRows(rsRecibo_)) {
        parte();
        mediosDePago();
        aplicados();
        total();
        descuentosYRetenciones();
        historial();
        pagina_.writeBusinessUnit(rsRecibo_, "UNegocio", "unegociodescripcion");
      }
      // The closing tags, journal link and page end are written whether or not the receipt had a
      // row.
      pagina_.write("</font></TABLE>");
      pagina_.writeJournalLink(doc_, "");
      pagina_.writeEnd();
      pagina_.close();
    });
  }

 private:
  // Rellena pads the type to four characters before it is quoted, and every statement here keyed
  // by type uses that padded form.
  std::string tc4() const { return LiteralSQL(Rellena(doc_.Tc, 4)); }
  std::string id() const { return LiteralSQL(doc_.IdComprobante()); }
  // The document's four key texts in the statements keyed by them.
  std::string claves(const std::string& tabla) const {
    // The prefix goes before each column name: "" for the journal lines and "MV_APLICACION." for
    // the applications. The branch is padded to 4 characters, the number to 8 and the letter to 4.
    return tabla + "TC=" + tc4() + " and " + tabla + "SUCURSAL=" + LiteralSQL(Rellena(doc_.Sucursal, 4)) + " and " +
           tabla + "NUMERO=" + LiteralSQL(Rellena(doc_.Numero, 8)) + " and " + tabla +
           "LETRA=" + LiteralSQL(Rellena(doc_.Letra, 4));
  }

  std::string consultaVenta() const {
    // Only the sales query selects IdComplemento, which parte and historial read on that side
    // alone. Missing amounts and withholdings come back as 0 through isnull.
    return "SELECT "
           "NOMBRE,COMENTARIOS, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, CODIGOPOSTAL, FECHA, "
           "v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, FECHAESTINICIO,FECHAESTFIN, "
           "ma_cuentasadic.contacto,unegocio, V_TA_UnidadNegocio.descripcion as unegociodescripcion,"
           " isnull(importe,0) as importe, isnull(RETGAN_Importe,0) as RETGAN_Importe ,isnull(RETIBR_Importe,0) as "
           "RETIBR_Importe,isnull(RETIVA_Importe,0) as RETIVA_Importe,  (V_MV_Cpte.impdescuento1 + "
           "V_MV_Cpte.impdescuento2 + V_MV_Cpte.impdescuento3 + V_MV_Cpte.impdescuento4) AS DESCUENTOS ,   "
           "V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,"
           "V_MV_Cpte.ImpIVA3,V_MV_Cpte.ImpIVA4"
           " FROM V_MV_Cpte  with(nolock) LEFT OUTER JOIN "
           "MA_CUENTASADIC ON V_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN "
           "V_TA_UnidadNegocio ON V_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo "
           "WHERE V_MV_Cpte.TC=" +
           tc4() + " and V_MV_Cpte.idcomprobante=" + id();
  }

  // The purchase side selects the discounts and withholdings too, as the
  // sales side forms them, since the page writes them on both sides.
  std::string consultaCompra() const {
    return "SELECT "
           "NOMBRE,COMENTARIOS, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, "
           "c_mv_cpte.comentarios, c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto,unegocio, "
           "V_TA_UnidadNegocio.descripcion as unegociodescripcion,"
           " isnull(importe,0) as importe, isnull(RETGAN_Importe,0) as RETGAN_Importe ,isnull(RETIBR_Importe,0) as "
           "RETIBR_Importe,isnull(RETIVA_Importe,0) as RETIVA_Importe,  (c_mv_Cpte.impdescuento1 + "
           "c_mv_Cpte.impdescuento2 + c_mv_Cpte.impdescuento3 + c_mv_Cpte.impdescuento4) AS DESCUENTOS , "
           "c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, c_mv_Cpte.impdescuento1 , c_mv_Cpte.porcdescuento2, "
           "c_mv_Cpte.impdescuento2 , c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, c_mv_Cpte.porcdescuento4, "
           "c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos,   c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
           "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2"
           " FROM C_MV_Cpte  with(nolock) LEFT OUTER JOIN "
           "MA_CUENTASADIC ON C_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN "
           "V_TA_UnidadNegocio ON C_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo "
           "WHERE  C_MV_Cpte.TC=" +
           tc4() + " and C_MV_Cpte.idcomprobante=" + id();
  }

  // The party rows inside the title's table, which they close.
  void parte() {
    // The first row leaves its last cell to the side: the sales side shows the complement there
    // and the purchase side an empty cell. Either one closes the row.
    const db::Recordset& rs = rsRecibo_;
    pagina_.line([&] {
      return std::string("<TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption COLSPAN=5>") + "<B>Sr/s.:</B></TD>" +
             "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>" + campo(rs, "Nombre") + "</TD>" +
             "<TD> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>" + campo(rs, "Cuenta") + "</TD>" +
             "<TD> </TD><TD class=TableCabeceraValor COLSPAN=14>" + "<B>" +
             EscapaHTML(doc_.Tc + " " + doc_.IdComprobante()) + "</B></TD>";
    });
    if (esVenta_)
      pagina_.line([&] {
        return "<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP>" + campo(rs, "IdComplemento") + "</TD></TR>";
      });
    else
      pagina_.write("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP></TD></TR>");
    pagina_.line([&] {
      return std::string("<TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption COLSPAN=8>") +
             "<B>Domicilio:</B></TD>" + "<TD class=TableCabeceravalor COLSPAN=15 NOWRAP>" + campo(rs, "Domicilio") +
             "</TD>" + "</TR><TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption COLSPAN=8>" +
             "<B>Localidad:</B></TD>" + "<TD class=TableCabeceravalor COLSPAN=27 NOWRAP>" + campo(rs, "Localidad") +
             "</TD>" + "<TD cOLSPAN=4> </TD><TD class=TableCabeceraCaption COLSPAN=5>" + "<B>Cp.</B></TD>" +
             "<TD class=TableCabeceraValor COLSPAN=4 NOWRAP>" + campo(rs, "CODIGOPOSTAL") + "</TD>" +
             "<TD COLSPAN=3> </TD><TD class=TableCabeceraCaption COLSPAN=11>" + "<B>Fecha:</B></TD>" +
             "<TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=5 NOWRAP>" + campo(rs, "fecha") + "</TD></TR>";
    });
    pagina_.line([&] {
      return std::string("<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=15>") + "<B>Observaciones:</B></TD>" +
             "<TD class=TableCabeceraValor COLSPAN=1><B>" + campo(rs, "COMENTARIOS") + "</B></TD>" +
             "</TR><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=4>" +
             "<B>Contacto:</B></TD><TD COLSPAN=3> </TD>" + "<TD class=TableCabeceraValor COLSPAN=19>" +
             campo(rs, "Contacto") + "</TD>" + "<TD COLSPAN=8> </TD><TD class=TableCabeceraCaption COLSPAN=4>" +
             "<B>Tel:</B></TD><TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=6>" + campo(rs, "Telefono") +
             "</TD><TD COLSPAN=3> </TD></TR>";
    });
    // This closes the table the title opened, so parte must run right after the title and before
    // any other section.
    pagina_.write("</TABLE>");
  }

  // Every journal line of the document but those of the party's own account.
  void mediosDePago() {
    // The party's own account, taken from the receipt row, is excluded, so the lines left are the
    // means of payment. When the row has no account, the lines are compared with the empty text.
    db::Recordset& rs = rsAsiento_;
    pagina_.query(
        [&] {
          return "SELECT CUENTA, MA_CUENTAS.DESCRIPCION,NROCOMPROBANTEBANCARIO,V_TA_BANCOS.IDBANCO,tj_cuotas, "
                 "V_TA_BANCOS.DESCRIPCION AS DESCRIPCIONBANCO, VENCIMIENTO,[DEBE-HABER],IMPORTE "
                 " from MV_ASIENTOS  with(nolock) left join MA_CUENTAS on MA_CUENTAS.Codigo = MV_ASIENTOS.Cuenta "
                 "left join V_TA_BANCOS on V_TA_BANCOS.IdBanco = MV_ASIENTOS.IdBanco Where " +
                 claves("") + " and cuenta <> " + LiteralSQL(texto(rsRecibo_, "Cuenta"));
        },
        rs);
    // With no other lines, the whole section, heading included, is left out.
    if (!ViewerPage::hasRows(rs)) return;
    pagina_.write(kAperturaSeccion + "<FONT SIZE=1 FACE=' Times New Roman '><B>DETALLES DEL PAGO </B>" + kTablaBloque +
                  "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>MEDIO DE PAGO</TD>" +
                  "<TD CLASS=TableCABDetalle>NUMERO</TD>" + "<TD CLASS=TableCABDetalle >BANCO</TD>" +
                  "<TD CLASS=TableCABDetalle >VENCIMIENTO</TD>" + "<TD CLASS=TableCABDetalle >CUOTAS</TD>" +
                  "<TD CLASS=TableCABDetalle ALIGN=RIGHT ></TD>" + "<TD CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD>" +
                  "</TR>");
    while (!ViewerPage::atEnd(rs)) {
      // The installments cell goes through ValorCampo and EscapaHTML instead of Celda. Every other
      // cell uses campo.
      pagina_.line([&] {
        return "<TR VALIGN=TOP>" + (kCelda + campo(rs, "Cuenta") + " - " + campo(rs, "Descripcion") + "</TD>") +
               kCelda + campo(rs, "NROCOMPROBANTEBANCARIO") + "</TD>" + kCelda + campo(rs, "IdBanco") + " " +
               campo(rs, "DescripcionBanco") + "</TD>" + kCelda + campo(rs, "vencimiento") + "</TD>" + kCelda +
               EscapaHTML(core::gUtil().ValorCampo(rs("TJ_cuotas"))) + "</TD>" + kCelda + campo(rs, "Debe-Haber") +
               "</TD>" + kCeldaDerecha + campo(rs, "Importe") + "</TD>" + "</TR>";
      });
      pagina_.moveNext(rs);
    }
    pagina_.write("</TABLE>");
  }

  // The documents the receipt applied; a payment order applies purchase
  // documents whichever side it is read from.
  void aplicados() {
    db::Recordset& rs = rsAplicados_;
    // The purchase side always reads C_MV_CPTE. On the sales side a type such as "opg" also reads
    // C_MV_CPTE, and any other type reads V_MV_CPTE.
    const std::string tabla = !esVenta_ || esOrdenDePago(doc_.Tc) ? "C_MV_CPTE" : "V_MV_CPTE";
    // Each application is joined to its origin document by type and id, which supplies the
    // original date and amount beside the applied amount.
    pagina_.query("SELECT " + tabla + ".FECHA," + tabla +
                      ".IMPORTE, MV_APLICACION.TCO_ORIGEN,MV_APLICACION.SUCURSAL_ORIGEN,MV_APLICACION.NUMERO_ORIGEN,"
                      "MV_APLICACION.LETRA_ORIGEN,MV_APLICACION.IDCOMPROBANTE_ORIGEN, MV_APLICACION.IMPORTE AS APLICADO"
                      " from MV_APLICACION, " +
                      tabla + " WHERE MV_APLICACION.TCO_ORIGEN=" + tabla +
                      ".TC AND MV_APLICACION.IDCOMPROBANTE_ORIGEN=" + tabla + ".IDCOMPROBANTE AND " +
                      claves("MV_APLICACION."),
                  rs);
    if (!ViewerPage::hasRows(rs)) return;
    pagina_.write(kAperturaSeccion + "<FONT SIZE=1 FACE=' Times New Roman '><B>COMPROBANTES AFECTADOS</B>" +
                  kTablaBloque + "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>FECHA</TD>" +
                  "<TD CLASS=TableCABDetalle>COMPROBANTE</TD>" +
                  "<TD CLASS=TableCABDetalle ALIGN =RIGHT>IMPORTE ORIGINAL</TD>" +
                  "<TD CLASS=TableCABDetalle ALIGN =RIGHT >APLICADO</TD></TR>");
    while (!ViewerPage::atEnd(rs)) {
      pagina_.line([&] {
        // The origin document's link is keyed by its type, branch, number and letter, and its text
        // shows the type and the document id.
        return "<TR VALIGN=TOP>" + (kCelda + campo(rs, "fecha") + "</TD>") + kCelda + "<A HREF=_TC_" +
               campo(rs, "Tco_Origen") + "_SUCURSAL_" + campo(rs, "SUCURSAL_ORIGEN") + "_NUMERO_" +
               campo(rs, "Numero_Origen") + "_LETRA_" + campo(rs, "Letra_Origen") + ">" + campo(rs, "Tco_Origen") +
               " " + campo(rs, "IdComprobante_origen") + "</TD>" + kCeldaDerecha + campo(rs, "Importe") + "</TD>" +
               kCeldaDerecha + campo(rs, "Aplicado") + "</TD>" + "</TR>";
      });
      pagina_.moveNext(rs);
    }
    pagina_.write("</TABLE>");
  }

  void total() {
    const db::Recordset& rs = rsRecibo_;
    // The section tables are closed first. The amount is shown twice: formatted by FormateaValor
    // from the raw text, and as the cell value in parentheses.
    pagina_.line([&] {
      return std::string(
                 "</table></table><br><hr HEIGHT=3 NOSHADE><table  NOSHADE BORDER=0  CELLSPACING=0 CELLPADDING=0><tr "
                 "BGCOLOR=FFFFFF>") +
             "<td class=TableCABpIE ><B> TOTAL:   </B></td>" + "<td class=TableCABpIE>" + "&nbsp;&nbsp;" +
             EscapaHTML(core::gUtil().FormateaValor(texto(rs, "Importe"))) + " (" + campo(rs, "Importe") + ")" +
             "</td> </TR></TABLE>";
    });
    pagina_.line([&] {
      return std::string("<table NOSHADE BORDER=0  CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=FFFFFF>") +
             "<td class=TableCABpIE ><B> EN CONCEPTO DE:   </B></td>" + "<td class=TableCABpIE>" + "&nbsp;&nbsp;" +
             campo(rs, "COMENTARIOS") + "</td> </TR></TABLE>";
    });
  }

  void descuentosYRetenciones() {
    const db::Recordset& rs = rsRecibo_;
    // The four amounts come straight from the receipt row, where the query turned a null
    // withholding into 0 and summed the four discounts.
    pagina_.line([&] {
      return std::string("<BR><table  NOSHADE BORDER=1 CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=FFFFFF>") +
             "<td class=TableCABpIE > <B> DESCUENTOS OTORGADOS &nbsp;</B></td>" + "<td class=TableCABpIE>&nbsp" +
             campo(rs, "DESCUENTOS") + "</td></TR><TR>" + "<td class=TableCABpIE> <B> RETENCION GANACIAS   </B></td>" +
             "<td class=TableCABpIE>&nbsp" + campo(rs, "RetGan_Importe") + "</td></TR><TR>" +
             "<td class=TableCABpIE> <B> RETENCION I. BRUTOS  </B></td>" + "<td class=TableCABpIE>&nbsp" +
             campo(rs, "RETIBR_Importe") + "</td></TR><TR>" + "<td class=TableCABpIE> <B> RETENCION IVA   </B></td>" +
             "<td class=TableCABpIE>&nbsp" + campo(rs, "RetIVA_importe") + "</td></TR>" +
             "</table> <hr HEIGHT=3 NOSHADE>";
    });
  }

  // The sales side keys the history by the receipt's complement; both sides
  // read the program that recorded each action.
  void historial() {
    pagina_.query(
        [&] {
          std::string sql =
              "SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC,SYSTEMUSER from V_MV_CPTEACCIONES  with(nolock) WHERE TC=" +
              tc4() + " and IDCOMPROBANTE=" + id();
          // Only the sales side adds the complement read from the receipt row. An empty complement
          // is compared as the empty text.
          if (esVenta_) sql += " AND IDCOMPLEMENTO=" + LiteralSQL(texto(rsRecibo_, "IdComplemento"));
          return sql;
        },
        rsHistorial_);
    pagina_.writeActionHistory(rsHistorial_);
  }

  // htm_ and doc_ are references, so they must outlive the object. writeReceiptPage keeps it alive
  // only for its one call.
  clsZiviZare_HTM& htm_;
  ViewerPage pagina_;
  const DocumentoVisor& doc_;
  bool esVenta_;
  // Each query fills its own recordset, so one section's rows never replace another's. rsRecibo_
  // stays on its single row for all later sections.
  db::Recordset rsTipo_;
  db::Recordset rsRecibo_;
  db::Recordset rsAsiento_;
  db::Recordset rsAplicados_;
  db::Recordset rsHistorial_;
};

}  // namespace

void writeReceiptPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool EsVenta) {
  // A temporary object writes the whole page, and the page and its recordsets end with the call.
  PaginaRecibo(htm, ruta, doc, EsVenta).Generar();
}

}  // namespace viewers
