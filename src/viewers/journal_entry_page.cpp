/*
 * Builds the HTML page of the journal entries of one document. writeJournalEntryPage makes a
 * PaginaAsiento, which runs its steps inside the page's run wrapper: head, banner, a title from
 * TA_COMPROBANTES, then eligeAsiento, which picks the entry rows. Only when there are entry rows
 * does it write the heading, the lines with their debit and credit totals, the action history and
 * the business unit. With an account that has a line, that line fixes a key (registration type,
 * month, number), and the key narrows the entry, its lines and its history. Without an account,
 * every entry of the document is shown.
 */
#include "viewers/journal_entry_page.h"

#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "viewers/clsZiviZare_HTM.h"

namespace viewers {
namespace {

const std::string kCelda = "<TD CLASS=TableRowdETALLE>";

std::string campo(const db::Recordset& rs, const std::string& nombre) { return Celda(rs(nombre)); }

// A value of a row as the page compares it: Null as the empty text.
std::string texto(const db::Recordset& rs, const std::string& nombre) {
  const vb::Variant valor = rs(nombre).Value();
  // Null and Empty give the empty text, so a Null DEBE-HABER equals neither "D" nor "H".
  return valor.IsNull() || valor.IsEmpty() ? std::string() : vb::CStr(valor);
}

// A whole number read from the database, bare in a statement; anything else
// is refused rather than put into the statement's text.
std::string numeroSQL(const std::string& numero) {
  // A single leading minus is allowed. An empty text or a lone "-" has no digits and raises a type
  // mismatch: "-12" passes, while "1.5" and " 12" fail.
  const size_t inicio = !numero.empty() && numero[0] == '-' ? 1 : 0;
  if (numero.size() == inicio) vb::Raise(vb::err::TypeMismatch);
  for (size_t i = inicio; i < numero.size(); ++i)
    if (numero[i] < '0' || numero[i] > '9') vb::Raise(vb::err::TypeMismatch);
  // The text is returned unchanged, so leading zeros stay: "007" goes into the statement as 007.
  return numero;
}

// The key of one journal entry of the document: registration type, operating
// month and entry number, as the texts of the stored values.
struct ClaveAsiento {
  std::string TipoReg;
  std::string MesOperativo;
  std::string NumeroAsiento;

  // Tipo_Reg is quoted, while month and number go in bare after numeroSQL's check. The number
  // column's name is a parameter because the tables spell it differently.
  std::string condicion(const std::string& columnaNumero) const {
    return " and Tipo_Reg = " + LiteralSQL(TipoReg) + " and Mes_Operativo = " + numeroSQL(MesOperativo) + " and " +
           columnaNumero + " = " + numeroSQL(NumeroAsiento);
  }
};

class PaginaAsiento {
 public:
  PaginaAsiento(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, const std::string& cuenta)
      : htm_(htm), pagina_(ruta), doc_(doc), cuenta_(cuenta) {}

  void Generar() {
    pagina_.run([this] {
      pagina_.open();
      pagina_.writeHead(htm_, "ControlDiferenciasCBTEctable");
      pagina_.writeBanner();
      // The type code is used unpadded here, while the entry queries pad it to 4.
      pagina_.query("SELECT DESCRIPCION FROM TA_COMPROBANTES  with(nolock) WHERE CODIGO=" + LiteralSQL(doc_.Tc),
                    rsTipo_);
      pagina_.writeTitle(rsTipo_, doc_);
      // eligeAsiento fills clave_ before lineas and historial, which both read it.
      eligeAsiento();
      // Without entry rows only the page end is written: no heading, lines, totals or history.
      if (ViewerPage::hasRows(rsAsiento_)) {
        cabecera();
        pagina_.write("</TABLE>");
        lineas();
        totales();
        historial();
        pagina_.writeBusinessUnit(rsAsiento_, "unegocio", "unegociodescripcion");
      }
      pagina_.writeEnd();
      pagina_.close();
    });
  }

 private:
  std::string documento() const {
    // Branch, number and letter are quoted unpadded here, while lineas pads them to 4, 8 and 4.
    return " and sucursal=" + LiteralSQL(doc_.Sucursal) + " and numero=" + LiteralSQL(doc_.Numero) +
           " and letra=" + LiteralSQL(doc_.Letra);
  }

  // The entry rows: with an account, those of the entry that holds its line.
  void eligeAsiento() {
    const std::string desde =
        " from mv_asientos  with(nolock) left outer join V_TA_UnidadNegocio on mv_asientos.unegocio= "
        "V_TA_UnidadNegocio.codigo WHERE  TC=" +
        LiteralSQL(Rellena(doc_.Tc, 4)) + documento();
    const std::string columnas =
        "SELECT fecha,detalle,[NUMERO ASIENTO], mes_operativo, unegocio, V_TA_UnidadNegocio.descripcion as "
        "unegociodescripcion";
    // Without an account every entry row of the document is listed, and clave_ stays empty.
    if (cuenta_.empty()) {
      pagina_.query(columnas + desde, rsAsiento_);
      return;
    }
    // SELECT * so the key columns are present. Only the current row after the query supplies the
    // key.
    pagina_.query("SELECT *" + desde + " and Cuenta = " + LiteralSQL(cuenta_), rsCuenta_);
    if (ViewerPage::hasRows(rsCuenta_)) {
      pagina_.act([&] {
        // A Null in the key cannot become text: that is a failure of the page.
        clave_.TipoReg = vb::CStr(rsCuenta_("Tipo_Reg").Value());
        clave_.MesOperativo = vb::CStr(rsCuenta_("Mes_Operativo").Value());
        clave_.NumeroAsiento = vb::CStr(rsCuenta_("numero asiento").Value());
      });
      // The entry is narrowed by the key rather than by account, so its rows for other accounts
      // show as well.
      pagina_.query([&] { return columnas + desde + clave_.condicion("[Numero Asiento]"); }, rsAsiento_);
    } else {
      // No line of that account was found: this repeats the account condition under which
      // rsCuenta_ just found no rows.
      pagina_.query(columnas + desde + " and Cuenta=" + LiteralSQL(cuenta_) + " ", rsAsiento_);
    }
  }

  void cabecera() {
    pagina_.line([&] {
      // Zeros are prefixed and the right end is kept, so month 3 and number 45 give "03-00000045".
      const std::string mes = vb::Right("00" + texto(rsAsiento_, "mes_operativo"), 2);
      const std::string numero = vb::Right("00000000" + texto(rsAsiento_, "NUMERO ASIENTO"), 8);
      return std::string("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption >") + "<B>Asiento N°:</B></TD>" +
             "<TD class=TableCabeceraValor>" + EscapaHTML(mes + "-" + numero) + "</TD></tr><tr>" +
             "<TD class=TableCabeceracaption><B>Fecha:</B></TD>" + "<TD class=TableCabeceraValor>" + "&nbsp;" +
             campo(rsAsiento_, "fecha") + "</TD></tr><tr>" +
             "<TD class=TableCabeceraCaption ><B> Comprobante: </TD><TD class=TableCabeceraValor>" + "&nbsp;" +
             EscapaHTML(doc_.Tc + " " + doc_.IdComprobante()) + "</TD></tr><tr>" +
             "<TD class=TableCabeceraCaption ><B> Concepto: </TD><TD class=TableCabeceraValor>" + "&nbsp;" +
             campo(rsAsiento_, "detalle") + "</TD></tr>";
    });
  }

  void lineas() {
    db::Recordset& rs = rsLineas_;
    pagina_.query(
        [&] {
          std::string sql =
              "SELECT CUENTA, MA_CUENTAS.DESCRIPCION,NROCOMPROBANTEBANCARIO, V_TA_BANCOS.IDBANCO, tj_cuotas, "
              "V_TA_BANCOS.DESCRIPCION AS DESCRIPCIONBANCO,VENCIMIENTO,[DEBE-HABER],IMPORTE "
              " from MV_ASIENTOS  with(nolock) left join MA_CUENTAS on MA_CUENTAS.Codigo = MV_ASIENTOS.Cuenta left "
              "join V_TA_BANCOS on V_TA_BANCOS.IdBanco = MV_ASIENTOS.IdBanco Where TC=" +
              LiteralSQL(Rellena(doc_.Tc, 4)) + " and SUCURSAL=" + LiteralSQL(Rellena(doc_.Sucursal, 4)) +
              " and NUMERO=" + LiteralSQL(Rellena(doc_.Numero, 8)) + " and LETRA=" + LiteralSQL(Rellena(doc_.Letra, 4));
          // The key narrows the lines only when an account was given and its line gave a key;
          // otherwise every line of the document shows.
          if (!cuenta_.empty() && !clave_.NumeroAsiento.empty()) sql += clave_.condicion("[Numero Asiento]");
          return sql;
        },
        rs);
    // Without lines the totals are never reset or summed, so debe_ keeps no value when totales
    // writes it.
    if (!ViewerPage::hasRows(rs)) return;

    // The debit total starts as a 16-bit zero Variant, and vb::Add carries Variant arithmetic from
    // there as amounts are added.
    debe_ = vb::Variant(int16_t{0});
    haber_ = 0;
    pagina_.write(std::string("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>") +
                  "<FONT SIZE=1 FACE=' Times New Roman '><B>ASIENTOS </B>" +
                  "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>" +
                  "<TR VALIGN=TOP BGCOLOR=aeaaea>" + "<TD CLASS=TableCABDetalle>CUENTA</TD>" +
                  "<TD CLASS=TableCABDetalle>DESCRIPCION</TD>" + "<TD CLASS=TableCABDetalle>CHEQUE</TD>" +
                  "<TD CLASS=TableCABDetalle >VENCIMIENTO</TD>" + "<TD CLASS=TableCABDetalle >CUOTAS</TD>" +
                  "<TD CLASS=TableCABDetalle ALIGN =RIGHT >DEBE</TD>" +
                  "<TD CLASS=TableCABDetalle ALIGN =RIGHT >HABER</TD>" + "</TR>");
    while (!ViewerPage::atEnd(rs)) {
      pagina_.line([&] {
        // A mark other than D or H, a Null included, leaves both amount cells of the row empty.
        const std::string marca = texto(rs, "DEBE-HABER");
        return "<TR VALIGN=TOP>" + (kCelda + campo(rs, "CUENTA") + "</TD>") + kCelda + campo(rs, "DESCRIPCION") +
               "</TD>" + kCelda + campo(rs, "NROCOMPROBANTEBANCARIO") + campo(rs, "DESCRIPCIONBANCO") + "</TD>" +
               kCelda + campo(rs, "VENCIMIENTO") + "</TD>" + kCelda + campo(rs, "tj_cuotas") + "</TD>" +
               "<TD CLASS=TableRowdETALLE ALIGN=RIGHT>" + (vb::EqualsNoCase(marca, "D") ? campo(rs, "IMPORTE") : "") +
               "</TD>" + "<TD CLASS=TableROWDetalle ALIGN=RIGHT  >" +
               (vb::EqualsNoCase(marca, "H") ? campo(rs, "IMPORTE") : "") + "</TD>" + "</TR>";
      });
      // A Null debit leaves the debit total without a value from there on; a
      // Null credit cannot be added and fails.
      pagina_.act([&] {
        const vb::Variant importe = rs("IMPORTE").Value();
        // Any mark other than D, including H and the empty text, is added to the credit total.
        if (vb::EqualsNoCase(texto(rs, "DEBE-HABER"), "D"))
          debe_ = vb::Add(debe_, importe);
        else
          haber_ += vb::CDbl(importe);
      });
      pagina_.moveNext(rs);
    }
    pagina_.write("</TABLE>");
  }

  void totales() {
    std::string espacios;
    // 72 non-breaking spaces widen the caption cell ahead of the totals.
    for (int i = 0; i < 72; ++i) espacios += "&nbsp;";
    pagina_.line([&] {
      // Closes two tables, then writes the caption, four empty cells, and the debit and credit
      // totals in the last two cells.
      return std::string(
                 "</table></table><br><hr HEIGHT=3 NOSHADE><table width=100% NOSHADE BORDER=0  CELLSPACING=0 "
                 "CELLPADDING=0><tr BGCOLOR=FFFFFF>") +
             "<td class=TableCABpIE ><B> Suma de Debitos y Creditos: " + espacios + " </B></td>" +
             "<td></td> <td></td> <td></td> <td></td> <td class=TableCABpIE align=right>" + Celda(debe_) + "</td>" +
             "<td class=TableCABpIE align=right>" + Celda(vb::Variant(haber_)) + "</td></TR></TABLE> <hr HEIGHT=3 NOSHADE>";
    });
  }

  void historial() {
    pagina_.query(
        [&] {
          std::string sql =
              "SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC,SYSTEMUSER from V_MV_CPTEACCIONES  with(nolock) WHERE TC=" +
              LiteralSQL(Rellena(doc_.Tc, 4)) + " and IDCOMPROBANTE=" + LiteralSQL(doc_.IdComprobante());
          // The history is narrowed only when a key was found. This view spells the number column
          // NumeroAsiento, without the blank.
          if (!clave_.NumeroAsiento.empty()) sql += " " + clave_.condicion("NumeroAsiento");
          return sql;
        },
        rsHistorial_);
    pagina_.writeActionHistory(rsHistorial_);
  }

  clsZiviZare_HTM& htm_;
  ViewerPage pagina_;
  const DocumentoVisor& doc_;
  const std::string& cuenta_;
  // Filled only when an account was given and has a line; an empty NumeroAsiento means there is no
  // key.
  ClaveAsiento clave_;
  // The debit total has no value until the lines table begins; the credit
  // total is a double from the start.
  vb::Variant debe_;
  double haber_ = 0;
  db::Recordset rsTipo_;
  db::Recordset rsCuenta_;
  db::Recordset rsAsiento_;
  db::Recordset rsLineas_;
  db::Recordset rsHistorial_;
};

}  // namespace

void writeJournalEntryPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc,
                           const std::string& iCuenta) {
  // A temporary, so the references it keeps stay valid for the whole write.
  PaginaAsiento(htm, ruta, doc, iCuenta).Generar();
}

}  // namespace viewers
