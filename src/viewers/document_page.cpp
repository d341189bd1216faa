/*
 * Builds the HTML page of one sales or purchase document. writeDocumentPage makes a
 * PaginaComprobante, which keeps one recordset per query and runs its steps inside the page's run
 * wrapper. It writes the head and the title from the document-type view, then reads the document
 * row, and only when that row exists does it write the parties, the seller (sales only), the
 * supply, task and observation sections, the totals band, the related documents and the business
 * unit. Sales read the V_ views and narrow lines by complement; purchases read the C_ views and
 * narrow by account. The closing table, the journal link and the page end are written whether or
 * not the document was found.
 */
#include "viewers/document_page.h"

#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"
#include "viewers/clsZiviZare_HTM.h"

namespace viewers {
namespace {

// Empty cells of the totals band, with and without a blank before ">".
const std::string kVacia = "<td class=TableCABpIE ></td>";
// The totals band uses both spellings as they stand, so the page text keeps both.
const std::string kVaciaF = "<td class=TableCABpIE></td>";

// Every plain cell of this page passes through Celda, so cell formatting is decided there and not
// here.
std::string campo(const db::Recordset& rs, const std::string& nombre) { return Celda(rs(nombre)); }

// A code or description without the blanks around it.
std::string recortado(const db::Recordset& rs, const std::string& nombre) {
  const vb::Variant valor = rs(nombre).Value();
  // Null and Empty give the empty text before CStr is reached, so only a present value is trimmed
  // and escaped.
  return valor.IsNull() || valor.IsEmpty() ? std::string() : EscapaHTML(vb::Trim(vb::CStr(valor)));
}

// The hours of a task with two decimals, keeping their fraction under any
// decimal separator. A Null has no text, which fails as the page expects.
std::string horas(const db::Recordset& rs) {
  const vb::Variant valor = rs("HORAS").Value();
  // Error 94 is raised by hand, so a Null hour fails at this point rather than being turned into
  // text.
  if (valor.IsNull()) vb::Raise(94, "Uso no válido de Null");
  // The value goes through CDbl and then the "0.00" pattern, so 1.5 hours is written as "1.50",
  // with the locale's separator in place of the point.
  return vb::Format(vb::Variant(vb::CDbl(valor)), "0.00");
}

// The complement as the sales line queries append it, bare: a number as
// such, a Null as nothing (which the database refuses, as designed).
std::string complementoSQL(const db::Recordset& rs) {
  const vb::Variant valor = rs("IDCOMPLEMENTO").Value();
  if (valor.IsNull() || valor.IsEmpty()) return {};
  // A present complement is formatted by ValorSQL and goes into the statement without LiteralSQL
  // quoting.
  return core::gDatos().ValorSQL(valor, "");
}

std::string complementoTexto(const db::Recordset& rs) {
  const vb::Variant valor = rs("IDCOMPLEMENTO").Value();
  // The plain text of the complement. Unlike complementoSQL, it is quoted with LiteralSQL where
  // the action-history query uses it.
  return valor.IsNull() || valor.IsEmpty() ? std::string() : vb::CStr(valor);
}

// One run of the page. The constructor keeps references to the writer, the document and the
// account, so each must outlive Generar.
class PaginaComprobante {
 public:
  PaginaComprobante(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool esVenta,
                    const std::string& cuenta)
      : htm_(htm), pagina_(ruta), doc_(doc), esVenta_(esVenta), cuenta_(cuenta) {}

  void Generar() {
    pagina_.run([this] {
      pagina_.open();
      pagina_.writeHead(htm_, "RQN407CBTEdetalle");
      pagina_.writeBanner();
      // The type description is looked up by the code as given, without padding, while the
      // document queries pad it to 4.
      pagina_.query("SELECT DESCRIPCION FROM V_TA_CPTE  with(nolock) WHERE CODIGO=" + LiteralSQL(doc_.Tc), rsTipo_);
      pagina_.writeTitle(rsTipo_, doc_);
      // rsDoc_ holds the document row. The later sections read its fields (complement, seller,
      // totals), so it must be queried before any of them.
      pagina_.query(esVenta_ ? consultaVenta() : consultaCompra(), rsDoc_);
      // Without a document row every section is skipped, but the closing table, the journal link
      // and the end are still written.
      if (ViewerPage::hasRows(rsDoc_)) {
        partes();
        if (esVenta_) vendedor();
        insumos();
        tareas();
        observaciones();
        totales();
        relacionados();
        pagina_.writeBusinessUnit(rsDoc_, "UNegocio", "unegociodescripcion");
      }
      pagina_.write("</TABLE>");
      // The journal link carries the account for sales as well, although the sales header query
      // does not filter by it.
      pagina_.writeJournalLink(doc_, "_CABCUENTA_" + cuenta_);
      pagina_.writeEnd();
      pagina_.close();
    });
  }

 private:
  // The type passed through Rellena with 4 and quoted, the form every TC condition of this page
  // uses.
  std::string tc4() const { return LiteralSQL(Rellena(doc_.Tc, 4)); }
  // The quoted IdComprobante of the document, matched against idcomprobante in the header and line
  // queries.
  std::string id() const { return LiteralSQL(doc_.IdComprobante()); }

  // Sales header: unlike the purchase query it reads IdComplemento, the seller, the payment
  // condition, the vehicle fields and the third and fourth VAT rates and amounts. Every use of
  // those fields is guarded by esVenta_.
  std::string consultaVenta() const {
    return "SELECT "
           "NOMBRE, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, CODIGOPOSTAL, FECHA, "
           "v_mv_cpte.observaciones,v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, "
           "FECHAESTINICIO,FECHAESTFIN, ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
           "unegociodescripcion,ANULADA,v_mv_cpte.IdVendedor, v_mv_cpte.IDCOND_CPRA_VTA,"
           " importe,v_mv_cpte.cotizacion, V_MV_Cpte.importe_s_iva, V_MV_Cpte.porcdescuento1, "
           "V_MV_Cpte.impdescuento1 , V_MV_Cpte.porcdescuento2, V_MV_Cpte.impdescuento2 , "
           "V_MV_Cpte.porcdescuento3, V_MV_Cpte.impdescuento3, V_MV_Cpte.porcdescuento4, V_MV_Cpte.impdescuento4, "
           "V_MV_Cpte.ImporteImpuestosInternos,     "
           "V_MV_Cpte.AlicIva,V_MV_Cpte.AlicIva2,V_MV_Cpte.AlicIva3,V_MV_Cpte.AlicIva4, "
           "V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, "
           "V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,V_MV_Cpte.ImpIVA4,v_mv_cpte.MONEDA,"
           "RETIVA_IMPORTE,RETGAN_IMPORTE,RETIBR_IMPORTE"
           " FROM V_MV_Cpte  with(nolock) LEFT OUTER JOIN "
           "MA_CUENTASADIC ON V_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN "
           "V_TA_UnidadNegocio ON V_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo "
           "WHERE V_MV_Cpte.TC=" +
           tc4() + " and V_MV_Cpte.idcomprobante=" + id();
  }

  // Purchase header: it has none of the sales-only columns, and its WHERE also requires the
  // account, so the same document under another account returns no row.
  std::string consultaCompra() const {
    return "SELECT "
           "NOMBRE, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, c_mv_cpte.comentarios, "
           "c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
           "unegociodescripcion,"
           " importe, c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, c_mv_Cpte.impdescuento1 , "
           "c_mv_Cpte.porcdescuento2, c_mv_Cpte.impdescuento2 , c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, "
           "c_mv_Cpte.porcdescuento4, c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos, "
           "C_MV_Cpte.AlicIva,C_MV_Cpte.AlicIva2,   c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
           "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2"
           " FROM C_MV_Cpte  with(nolock) LEFT OUTER JOIN "
           "MA_CUENTASADIC ON C_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN "
           "V_TA_UnidadNegocio ON C_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo "
           "WHERE  C_MV_Cpte.TC=" +
           tc4() + " and C_MV_Cpte.idcomprobante=" + id() + " AND Cuenta = " + LiteralSQL(cuenta_);
  }

  // The parties block, lines P1 to P7.
  void partes() {
    const db::Recordset& rs = rsDoc_;
    pagina_.line([&] {
      // Opens the parties table. The first row holds the name, the account and the type with the
      // document id.
      return std::string("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5>") + "<B>Sr/s.:</B></TD>" +
             "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>" + campo(rs, "Nombre") + "</TD>" +
             "<TD> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>" + campo(rs, "CUENTA") + "</TD>" +
             "<TD> </TD><TD class=TableCabeceraValor COLSPAN=14>" + "<B>" +
             EscapaHTML(doc_.Tc + " " + doc_.IdComprobante()) + "</B></TD>";
    });
    // The last cell of the first row shows the complement for sales and is left empty for
    // purchases, so the row has the same cells either way.
    if (esVenta_)
      pagina_.line([&] {
        return "<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP>" + campo(rs, "IdComplemento") +
               "</TD></TR>";
      });
    else
      pagina_.write("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP></TD></TR>");
    // Address and locality, then postal code and date, in two rows written as one line.
    pagina_.line([&] {
      return std::string("<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=8>") + "<B>Domicilio:</B></TD>" +
             "<TD  class=TableCabeceravalor COLSPAN=27 NOWRAP>" + campo(rs, "Domicilio") + "</TD>" +
             "</TR><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=8>" + "<B>Localidad:</B></TD>" +
             "<TD class=TableCabeceravalor COLSPAN=27 NOWRAP>" + campo(rs, "Localidad") + "</TD>" +
             "<TD  COLSPAN=4> </TD><TD class=TableCabeceraCaption COLSPAN=5>" + "<B>Cp.</B></TD>" +
             "<TD class=TableCabeceraValor COLSPAN=4 NOWRAP>" + campo(rs, "CODIGOPOSTAL") + "</TD>" +
             "<TD COLSPAN=3> </TD><TD class=TableCabeceraCaption COLSPAN=11>" + "<B>Fecha:</B></TD>" +
             "<TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=5 NOWRAP>" + campo(rs, "fecha") + "</TD></TR>";
    });
    // Comments and contact row. The row is left open, and the next step closes it.
    pagina_.line([&] {
      return std::string("<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=15>") + "<B>Observaciones:</B></TD>" +
             "<TD class=TableCabeceraValor COLSPAN=1><B>" + campo(rs, "COMENTARIOS") + "</B></TD>" +
             "</TR><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=4>" +
             "<B>Contacto:</B></TD><TD COLSPAN=3> </TD>" +
             "<TD class=TableCabeceraValor COLSPAN=19>" + campo(rs, "Contacto") + "</TD>" +
             "<TD COLSPAN=8> </TD><TD class=TableCabeceraCaption COLSPAN=4>" +
             "<B>Tel:</B></TD><TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=6>" + campo(rs, "Telefono") +
             "</TD><TD COLSPAN=3> </TD>";
    });
    // Sales close the open row with the start date and add the row with plate, model, serial and
    // due date; purchases only close the row.
    if (esVenta_) {
      pagina_.line([&] {
        return std::string("<TD class=TableCabeceraCaption COLSPAN=7><B><I>Inicio</I></B></TD>") +
               "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>" + campo(rs, "FechaEstInicio") +
               "</FONT></TD></TR>";
      });
      pagina_.line([&] {
        return std::string("<TR VALIGN=TOP>") + "<TD class=TableCabeceraCaption COLSPAN=7><B>Matrícula:</B></TD>" +
               "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=17>" + campo(rs, "Matricula") + " </TD>" +
               "<TD class=TableCabeceraCaption COLSPAN=6><B>Modelo:</B></TD>" +
               "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=6>" + campo(rs, "Modelo") + "</TD>" +
               "<TD class=TableCabeceraCaption COLSPAN=4><B>Serie:</B></TD>" +
               "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=10>" + campo(rs, "Serie") + "</TD>" +
               "<TD class=TableCabeceraCaption COLSPAN=7><B>Vence:</B></TD>" +
               "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=9 NOWRAP>" + campo(rs, "FechaEstFin") +
               "</TD></TR> ";
      });
    } else {
      pagina_.write("</TR>");
    }
    // Closes the parties table opened by the first line.
    pagina_.write("</TABLE>");
  }

  // The seller line of a sales document: both codes with what their tables say of them.
  void vendedor() {
    db::clsDatos& datos = core::gDatos();
    std::string nombre;
    std::string condicion;
    // Both lookups run before the line is built, so nombre and condicion are filled in when the
    // line reads them.
    pagina_.act([&] {
      // The seller code from the header row is looked up in v_ta_vendedores by IdVendedor. The
      // other arguments are passed as they stand.
      nombre = Celda(datos.LeeCampo("v_ta_vendedores", vb::Variant(core::gUtil().ValorCampo(rsDoc_("IdVendedor"))),
                                    "Nombre", "IdVendedor", 8, "", true, false));
    });
    pagina_.act([&] {
      // The same kind of lookup for the payment condition, in v_ta_cpra_vta by IdCond_Cpra_Vta.
      condicion = Celda(datos.LeeCampo("v_ta_cpra_vta",
                                       vb::Variant(core::gUtil().ValorCampo(rsDoc_("IdCOND_CPRA_VTA"))),
                                       "Descripcion", "IdCond_Cpra_Vta", 8, "", true, false));
    });
    pagina_.line([&] {
      return std::string("<TABLE><TR VALIGN=TOP>") + "<TD class=TableCabeceraCaption COLSPAN=7><B>Vendedor:</B></TD>" +
             "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=17>" + campo(rsDoc_, "IdVendedor") + " " +
             nombre + " </TD>" + "<TD class=TableCabeceraCaption COLSPAN=6><B>Cond. Venta:</B></TD>" +
             "<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=6>" + campo(rsDoc_, "IdCOND_CPRA_VTA") + " " +
             condicion + "</TD>" + "</TR> </TABLE>";
    });
  }

  // The ending of a line query: the complement for sales, the account for purchases.
  std::string finLineas() const {
    // For sales the complement goes in bare, from complementoSQL; for purchases the account goes
    // in quoted. The same ending narrows all three line sections.
    return esVenta_ ? " and idcomplemento=" + complementoSQL(rsDoc_) : " and cuenta = " + LiteralSQL(cuenta_);
  }

  // One line section: its query, and when it returns rows the opening line,
  // one line per row and the end of its table.
  void seccion(const std::string& columnas, const std::string& vista, db::Recordset& rs,
               const std::string& apertura, const std::function<std::string()>& fila) {
    pagina_.query(
        [&] {
          // Every section is keyed by padded TC and id, plus the ending from finLineas.
          return "SELECT " + columnas + " from " + vista + "  with(nolock) WHERE TC=" + tc4() +
                 " and idcomprobante=" + id() + finLineas();
        },
        rs);
    // A section with no rows writes nothing, not even its caption.
    if (!ViewerPage::hasRows(rs)) return;
    // The opening is written once, before the first row.
    pagina_.write(kAperturaSeccion + apertura);
    while (!ViewerPage::atEnd(rs)) {
      // fila is called before moveNext, so it reads the row the loop is currently on.
      pagina_.line([&] { return "<TR VALIGN=TOP>" + fila() + "</TR>"; });
      pagina_.moveNext(rs);
    }
    pagina_.write("</TABLE>");
  }

  void insumos() {
    // The DTO caption is added for sales only, matching the extra cell the row writer adds under
    // the same test.
    const std::string cabecera =
        std::string("<FONT SIZE=1 FACE=' Times New Roman '><B>INSUMOS</B>") + kTablaBloque +
        "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>CODIGO</TD>" +
        "<TD CLASS=TableCABDetalle>DESCRIPCION</TD>" + "<TD CLASS=TableCABDetalle >UNIDAD</TD>" +
        "<TD CLASS=TableCABDetalle ALIGN=right >CANTIDAD</TD>" + "<TD CLASS=TableCABDetalle ALIGN=RIGHT >IMPORTE</TD>" +
        (esVenta_ ? "<TD CLASS=TableCABDetalle ALIGN=RIGHT >DTO</TD>" : "") +
        "<TD CLASS=TableCABDetalle ALIGN=RIGHT >TOTAL</TD></TR>";
    db::Recordset& rs = rsInsumos_;
    // Sales also select IMPORTEDTO for the discount column; purchases select the six common
    // columns only.
    seccion(esVenta_ ? "IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL,IMPORTEDTO"
                     : "IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL",
            esVenta_ ? "V_MV_CPTEInsumos" : "C_mv_CPTEInsumos", rs, cabecera, [&] {
              std::string celdas =
                  esVenta_ ? "<TD CLASS=TableROWDetalle>   <font color=BLACK>" + recortado(rs, "IdArticulo") + "</TD>"
                           : "<TD CLASS=TableROWDetalle>  <font color=BLACK>" + recortado(rs, "IdArticulo") + " </TD>";
              celdas += "<TD CLASS=TableROWDetalle> <font color=BLACK>" + recortado(rs, "Descripcion") + " </TD>";
              celdas += "<TD CLASS=TableROWDetalle>" + campo(rs, "IdUnidad") + "</TD>";
              celdas += kCeldaDerecha + campo(rs, "Cantidad") + "</TD>";
              celdas += kCeldaDerecha + campo(rs, "Importe") + "</TD>";
              // Under the same esVenta_ test as the DTO caption, so captions and cells stay
              // aligned.
              if (esVenta_) celdas += kCeldaDerecha + campo(rs, "ImporteDTO") + "</TD>";
              celdas += kCeldaDerecha + campo(rs, "Total") + "</TD>";
              return celdas;
            });
  }

  void tareas() {
    const std::string cabecera =
        std::string("<FONT SIZE=1 FACE=' Times New Roman '><B>TAREAS</B>") + kTablaBloque +
        "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>CODIGO</TD>" +
        "<TD CLASS=TableCABDetalle>DESCRIPCION</TD>" + "<TD CLASS=TableCABDetalle ALIGN=RIGHT >HORAS</TD>" +
        "<TD CLASS=TableCABDetalle ALIGN=RIGHT >VALOR</TD>" + "<TD CLASS=TableCABDetalle ALIGN=RIGHT >TOTAL</TD></TR>";
    db::Recordset& rs = rsTareas_;
    // Both sides share one column list, and only the view differs.
    seccion("IDTAREA,DESCRIPCION,HORAS,VALORHORA,TOTAL", esVenta_ ? "V_MV_CPTETareas" : "C_mv_CPTETareas", rs,
            cabecera, [&] {
              return "<TD CLASS=TableROWDetalle>   " + recortado(rs, "IDTAREA") + " </TD>" +
                     "<TD CLASS=TableROWDetalle> " + recortado(rs, "Descripcion") + " </TD>" + kCeldaDerecha +
                     horas(rs) + "</TD>" + kCeldaDerecha + campo(rs, "ValorHora") + "</TD>" + kCeldaDerecha +
                     campo(rs, "Total") + "</TD>";
            });
  }

  void observaciones() {
    const std::string cabecera =
        std::string("<FONT SIZE=1 FACE=' Times New Roman '><B>OBSERVACIONES</B>") + kTablaBloque +
        "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>TIPO</TD>" +
        "<TD CLASS=TableCABDetalle>OBSERVACIONES</TD>" + "<TD CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD></TR>";
    db::Recordset& rs = rsObservaciones_;
    // Observations use the same column list on both sides; only tipo_obs is trimmed.
    seccion("TIPO_OBS,OBSERVACION,IMPORTE", esVenta_ ? "V_MV_CPTE_Observ" : "C_mv_CPTE_Observ", rs, cabecera, [&] {
      return "<TD CLASS=TableROWDetalle>  " + recortado(rs, "tipo_obs") + " </TD>" + "<TD CLASS=TableROWDetalle>" +
             campo(rs, "Observacion") + "</TD>" + kCeldaDerecha + campo(rs, "Importe") + "</TD>";
    });
  }

  // The totals band: captions and four rows of six cells, in three lines.
  void totales() {
    const db::Recordset& rs = rsDoc_;
    // One discount cell, built as number, percentage in parentheses, "% ", amount, " $". Discount
    // 1 with 10 and 50 reads "1 (10) % 50 $", with the values as Celda writes them.
    auto descuento = [&](const char* n, const char* porcentaje, const char* importe) {
      return std::string("<td class=TableCABpIE >") + n + " (" + campo(rs, porcentaje) + ") % " + campo(rs, importe) +
             " $</td>";
    };
    // One VAT cell: rate, "% ", then the amount.
    auto iva = [&](const char* alicuota, const char* importe) {
      return "<td class=TableCABpIE ALIGN=CENTER>" + campo(rs, alicuota) + "% " + campo(rs, importe) + "</td>";
    };
    // The first line closes two tables and draws the rule. It then writes the caption row, the row
    // of subtotal, first discount, internal taxes, first VAT, surcharge VAT and total, and the row
    // of the second discount and second VAT, and finally opens the third row.
    pagina_.line([&] {
      return std::string("</table></table><br><hr HEIGHT=3 NOSHADE><table WIDTH=100% NOSHADE BORDER=0  "
                         "CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=C0C0C0>") +
             "<td class=TableCABpIE > <B> SUBTOTAL:   </B></td>" +
             "<td class=TableCABpIE> <B> DESCUENTOS:   </B></td>" +
             "<td class=TableCABpIE> <B> IMPUESTOS:   </B></td>" + "<td class=TableCABpIE> <B> IVA:   </B></td>" +
             "<td class=TableCABpIE> <B> IVA RECARGO:   </B></td>" +
             "<td class=TableCABpIE ALIGN=right> <B> TOTAL $:   </B></td>" + "</tr><TR>" +
             "<td class=TableCABpIE ALIGN=CENTER >" + campo(rs, "Importe_S_IVA") + "</td>" +
             descuento("1", "PORCDESCUENTO1", "ImpDescuento1") + "<td class=TableCABpIE ALIGN=CENTER >" +
             campo(rs, "importeimpuestosinternos") + "</td>" + iva("AlicIVA", "ImporteIVA") +
             "<td class=TableCABpIE ALIGN=CENTER>(" + campo(rs, "AlicIvaRec") + ") % " + campo(rs, "ImporteIVAREC") +
             " $</td>" + "<td class=TableCABpIE ALIGN=right><B>" + campo(rs, "Importe") + "</B></td>" + "</tr><TR>" +
             kVacia + descuento("2", "PORCDESCUENTO2", "IMPDESCUENTO2") + kVacia + iva("alicIVA2", "importeIva2") +
             kVaciaF + kVaciaF + "</tr><TR>";
    });
    pagina_.line([&] {
      // Purchases put an empty cell where sales show the third VAT, so each row stays six cells:
      // empty, discount, empty, VAT, empty, empty.
      return kVacia + descuento("3", "PORCDESCUENTO3", "IMPDESCUENTO3") + kVacia +
             (esVenta_ ? iva("alicIVA3", "impIva3") : "<td class=TableCABpIE ALIGN=CENTER></td>") + kVaciaF +
             kVaciaF + "</tr><TR>";
    });
    pagina_.line([&] {
      // The fourth row follows the same pattern as the third and then closes the totals table with
      // a rule.
      return kVacia + descuento("4", "PORCDESCUENTO4", "impdescuento4") + kVacia +
             (esVenta_ ? iva("AlicIva4", "impIva4") : "<td class=TableCABpIE ALIGN=CENTER></td>") + kVaciaF +
             kVaciaF + "</tr>" + "</table> <hr HEIGHT=3 NOSHADE>";
    });
  }

  // The documents this one applies and those that apply it, the reception
  // reports of a purchase order and the action history.
  void relacionados() {
    // The suffix carries the account into every application-list link, for sales as well.
    const std::string sufijo = "_CUENTA_" + cuenta_;
    // Applied documents are found by the four parts padded to 4, 4, 8 and 4 rather than by the id,
    // and by account for sales too.
    pagina_.query("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN, IMPORTE"
                  " from MV_APLICACION  with(nolock) WHERE TC=" +
                      tc4() + " and SUCURSAL=" + LiteralSQL(Rellena(doc_.Sucursal, 4)) +
                      " and NUMERO=" + LiteralSQL(Rellena(doc_.Numero, 8)) + " and LETRA=" +
                      LiteralSQL(Rellena(doc_.Letra, 4)) + " and cuenta = " + LiteralSQL(cuenta_),
                  rsAplicados_);
    pagina_.writeApplicationList(ViewerPage::ListaAplicacion::Aplicados, rsAplicados_, doc_, sufijo);
    // Documents that apply this one are found by matching type and id against the origin columns.
    pagina_.query("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE"
                  " from MV_Aplicacion  with(nolock) WHERE TCo_origen=" +
                      tc4() + " and idcomprobante_origen=" + id() + " and cuenta = " + LiteralSQL(cuenta_),
                  rsAplican_);
    pagina_.writeApplicationList(ViewerPage::ListaAplicacion::Aplican, rsAplican_, doc_, sufijo);
    // rsRecepciones_ is handed over empty; writeReceptionReports fills and reads it.
    pagina_.writeReceptionReports(doc_, rsRecepciones_);

    pagina_.query(
        [&] {
          std::string sql =
              "SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER from V_MV_CPTEACCIONES  with(nolock) WHERE TC=" +
              tc4() + " and IDCOMPROBANTE=" + id();
          // The sales history is narrowed by the complement, quoted. A Null complement becomes the
          // empty text and is compared as such.
          if (esVenta_) sql += " AND IDCOMPLEMENTO=" + LiteralSQL(complementoTexto(rsDoc_));
          return sql;
        },
        rsHistorial_);
    pagina_.writeActionHistory(rsHistorial_);
  }

  clsZiviZare_HTM& htm_;
  ViewerPage pagina_;
  // doc_ and cuenta_ refer to the caller's values and are not copies.
  const DocumentoVisor& doc_;
  bool esVenta_;
  const std::string& cuenta_;
  // Each query has its own recordset member, so rsDoc_ stays readable while the later sections run
  // their own queries.
  db::Recordset rsTipo_;
  db::Recordset rsDoc_;
  db::Recordset rsInsumos_;
  db::Recordset rsTareas_;
  db::Recordset rsObservaciones_;
  db::Recordset rsAplicados_;
  db::Recordset rsAplican_;
  db::Recordset rsRecepciones_;
  db::Recordset rsHistorial_;
};

}  // namespace

void writeDocumentPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool EsVenta,
                       const std::string& Cuenta) {
  // A temporary: the page is built and written in one statement, so the references it keeps stay
  // valid throughout.
  PaginaComprobante(htm, ruta, doc, EsVenta, Cuenta).Generar();
}

}  // namespace viewers
