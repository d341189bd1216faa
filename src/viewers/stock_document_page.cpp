/*
 * Writes a stock movement's page through one ViewerPage, with PaginaStock holding the page writer,
 * the document and one recordset per query. Generar puts every step inside pagina_.run, so a
 * failed step is reported and the rest of the body is skipped before the file is closed. The
 * header query decides whether the body blocks are written: date and deposit, supplies, related
 * documents and history, then the business unit. The frame, the journal link and the closing tags
 * are written either way. Every query keys the movement by its kind padded to width 4 and its id,
 * both as SQL literals.
 */
#include "viewers/stock_document_page.h"

#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"
#include "viewers/clsZiviZare_HTM.h"

namespace viewers {
namespace {


// A column's value for HTML: Null or Empty gives the empty text, anything else is escaped by
// Celda.
std::string campo(const db::Recordset& rs, const std::string& nombre) { return Celda(rs(nombre)); }

// Like campo, but the text is trimmed before escaping, so codes and descriptions stored with
// padding show without it.
std::string recortado(const db::Recordset& rs, const std::string& nombre) {
  const vb::Variant valor = rs(nombre).Value();
  return valor.IsNull() || valor.IsEmpty() ? std::string() : EscapaHTML(vb::Trim(vb::CStr(valor)));
}

// A value of a row as the statements compare it: Null as the empty text.
std::string texto(const db::Recordset& rs, const std::string& nombre) {
  // Not escaped: this text goes into SQL through LiteralSQL, not into the page.
  const vb::Variant valor = rs(nombre).Value();
  return valor.IsNull() || valor.IsEmpty() ? std::string() : vb::CStr(valor);
}

// One instance per page. It holds references to the writer object and the document, so both must
// outlive Generar. The recordsets are members so that rsCabecera_ stays on its row while
// relacionados reads it.
class PaginaStock {
 public:
  PaginaStock(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool esVenta)
      : htm_(htm), pagina_(ruta), doc_(doc), esVenta_(esVenta) {}

  void Generar() {
    pagina_.run([this] {
      pagina_.open();
      pagina_.writeHead(htm_, "RQN407CBTEdetalle");
      pagina_.writeBanner();
      // The kind's description for the title. With no row, writeTitle falls back to the document's
      // own legend.
      pagina_.query("SELECT DESCRIPCION FROM TA_COMPROBANTES  with(nolock) WHERE CODIGO=" + LiteralSQL(doc_.Tc),
                    rsTipo_);
      pagina_.writeTitle(rsTipo_, doc_);
      // LEFT OUTER joins keep the movement's rows when its deposit or business unit has no entry;
      // their descriptions then come back Null and show empty.
      pagina_.query("SELECT TC, IDCOMPROBANTE, FECHA,CUENTAPROVEEDOR,IDCOMPLEMENTO, CONTROLADOPOR, UNEGOCIO, "
                    "V_TA_UnidadNegocio.descripcion as unegociodescripcion,V_MV_STOCK.IDDEPOSITO,"
                    "V_TA_DEPOSITO.DESCRIPCION AS DESCDEP"
                    " FROM V_MV_STOCK  with(nolock) LEFT OUTER JOIN "
                    "V_TA_DEPOSITO ON V_MV_STOCK.IDDEPOSITO = V_TA_DEPOSITO.IDDEPOSITO LEFT OUTER JOIN "
                    "V_TA_UnidadNegocio ON V_MV_STOCK.UNEGOCIO = V_TA_UnidadNegocio.Codigo "
                    "WHERE TC=" +
                        tc4() + " and idcomprobante=" + id(),
                    rsCabecera_);
      // A kind or id with no stored movement skips every block below and leaves only the frame and
      // title.
      if (ViewerPage::hasRows(rsCabecera_)) {
        fechaYDeposito();
        insumos();
        relacionados();
        pagina_.writeBusinessUnit(rsCabecera_, "UNEGOCIO", "unegociodescripcion");
      }
      // Written whether or not the movement has rows.
      pagina_.write("</TABLE>");
      pagina_.writeJournalLink(doc_, "");
      pagina_.writeEnd();
      pagina_.close();
    });
  }

 private:
  // The kind padded to width 4 by Rellena, as the stock and application tables store it, then
  // quoted.
  std::string tc4() const { return LiteralSQL(Rellena(doc_.Tc, 4)); }
  // The document's id as given by DocumentoVisor, quoted.
  std::string id() const { return LiteralSQL(doc_.IdComprobante()); }

  // Writes its own small table. The deposit shows as code and description joined by " - ", so a
  // movement without a deposit shows just " - ".
  void fechaYDeposito() {
    pagina_.line([&] {
      return std::string("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5>") + "<B>FECHA: </B></TD>" +
             "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>" + campo(rsCabecera_, "FECHA") +
             "</TD>" + "<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5>" + "<B>DEPOSITO: </B></TD>" +
             "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>" + campo(rsCabecera_, "IDDEPOSITO") +
             " - " + campo(rsCabecera_, "DESCDEP") + "</TD>";
    });
    pagina_.write("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP></TD></TR>");
    pagina_.write("</TABLE>");
  }

  // The supplies; only the first line tells whether the movement is cancelled.
  void insumos() {
    // Plain alias, so the row lambdas below read the member recordset.
    db::Recordset& rs = rsInsumos_;
    pagina_.query("SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,COSTO,PRECIOVENTA, ANULADO "
                  " from V_MV_STOCK  with(nolock) WHERE TC=" +
                      tc4() + " and idcomprobante=" + id(),
                  rs);
    // With no supply lines there is neither a cancellation notice nor a supplies table.
    if (!ViewerPage::hasRows(rs)) return;
    bool anulado = false;
    // Read inside act so that a failing conversion is reported like any other step. Only the
    // current row, the first one, is looked at.
    pagina_.act([&] {
      const vb::Variant valor = rs("ANULADO").Value();
      // Null or Empty counts as not cancelled; any other value goes through CBool.
      anulado = !valor.IsNull() && !valor.IsEmpty() && vb::CBool(valor);
    });
    if (anulado) pagina_.write("<BR> **** ESTE COMPROBANTE SE ENCUENTRA ANULADO **** <BR>");
    pagina_.write(std::string("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>") +
                  "<FONT SIZE=1 FACE=' Times New Roman '><B>INSUMOS</B>" + kTablaBloque +
                  "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>CODIGO</TD>" +
                  "<TD CLASS=TableCABDetalle>DESCRIPCION</TD>" + "<TD CLASS=TableCABDetalle >UNIDAD</TD>" +
                  "<TD CLASS=TableCABDetalle ALIGN=right >CANTIDAD</TD>" +
                  "<TD CLASS=TableCABDetalle ALIGN=RIGHT >IMPORTE</TD></TR>");
    // atEnd is also true for a recordset that is not open, so a closed one ends the loop at once.
    while (!ViewerPage::atEnd(rs)) {
      // The column captioned "IMPORTE" shows the sale price.
      pagina_.line([&] {
        return "<TR VALIGN=TOP>" + ("<TD CLASS=TableROWDetalle>   <font color=BLACK>" + recortado(rs, "IDARTICULO") +
                                    "</TD>") +
               "<TD CLASS=TableROWDetalle> <font color=BLACK>" + recortado(rs, "DESCRIPCION") + " </TD>" +
               "<TD CLASS=TableROWDetalle>" + campo(rs, "IDUNIDAD") + "</TD>" + kCeldaDerecha + campo(rs, "CANTIDAD") +
               "</TD>" + kCeldaDerecha + campo(rs, "PRECIOVENTA") + "</TD>" + "</TR>";
      });
      // Moving through act means a failing move abandons the page instead of looping on the same
      // row.
      pagina_.moveNext(rs);
    }
    pagina_.write("</TABLE>");
  }

  // The documents applied by this one and applying to it, the reception
  // reports of a purchase order and the action history.
  void relacionados() {
    // The documents this one applies are found by branch, number and letter, padded to 4, 8 and 4.
    // The documents applying to it are found by the origin id.
    pagina_.query("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN, IMPORTE"
                  " from MV_APLICACION  with(nolock) WHERE TC=" +
                      tc4() + " and SUCURSAL=" + LiteralSQL(Rellena(doc_.Sucursal, 4)) +
                      " and NUMERO=" + LiteralSQL(Rellena(doc_.Numero, 8)) +
                      " and LETRA=" + LiteralSQL(Rellena(doc_.Letra, 4)),
                  rsAplicados_);
    // Writes nothing when the query returned no rows. The empty suffix means these links carry no
    // account.
    pagina_.writeApplicationList(ViewerPage::ListaAplicacion::Aplicados, rsAplicados_, doc_, "");
    pagina_.query("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE"
                  " from MV_Aplicacion  with(nolock) WHERE TCo_origen=" +
                      tc4() + " and idcomprobante_origen=" + id(),
                  rsAplican_);
    pagina_.writeApplicationList(ViewerPage::ListaAplicacion::Aplican, rsAplican_, doc_, "");
    // Only an "OC" kind queries and writes reception reports; for any other kind rsRecepciones_
    // stays unopened.
    pagina_.writeReceptionReports(doc_, rsRecepciones_);

    // The sales side keys the history by the movement's complement, which a
    // Null leaves empty.
    pagina_.query(
        [&] {
          // Purchase side: history keyed by kind and id alone, read with the nolock hint.
          if (!esVenta_)
            return "SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER"
                   " from V_MV_CPTEACCIONES  with(nolock) WHERE TC=" +
                   tc4() + " and IDCOMPROBANTE=" + id();
          // Sales side: the same columns plus the movement's complement, read without the nolock
          // hint.
          return "SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER"
                 " from V_MV_CPTEACCIONES WHERE TC=" +
                 tc4() + " and IDCOMPROBANTE=" + id() +
                 " AND IDCOMPLEMENTO=" + LiteralSQL(texto(rsCabecera_, "IDCOMPLEMENTO"));
        },
        rsHistorial_);
    pagina_.writeActionHistory(rsHistorial_);
  }

  clsZiviZare_HTM& htm_;
  ViewerPage pagina_;
  const DocumentoVisor& doc_;
  bool esVenta_;
  db::Recordset rsTipo_;
  db::Recordset rsCabecera_;
  db::Recordset rsInsumos_;
  db::Recordset rsAplicados_;
  db::Recordset rsAplican_;
  db::Recordset rsRecepciones_;
  db::Recordset rsHistorial_;
};

}  // namespace

// A temporary page object. Its ViewerPage destructor closes the file quietly if Generar left it
// open.
void writeStockDocumentPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc,
                            bool EsVenta) {
  PaginaStock(htm, ruta, doc, EsVenta).Generar();
}

}  // namespace viewers
