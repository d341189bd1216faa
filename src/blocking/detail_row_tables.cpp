/*
 * Builds and writes the row tables of a detail page. armaSeccion turns a section kind and the
 * document's keys into the SQL to run, the opening markup with its title and head row, and a
 * function that renders one record. writeDetailSection runs the read through vb::RunSteps with the
 * page's report and writes the opening only when the read has rows. Each row is then written in
 * its own step list, so one failing row can be handled alone. The read is closed after every
 * section, and detailText is the shared rule that turns a value into escaped text.
 */
#include "blocking/detail_row_tables.h"

#include <vector>

#include "blocking/link_commands.h"
#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace blocking {
namespace {

// Small bold font that opens each section title; the title text passed after it closes the <B>.
const std::string kFuente = "<FONT SIZE=1 FACE=' Times New Roman '><B>";
const std::string kTablaFilas = "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>";

// One head cell: its caption and whether it is right-aligned, as amount columns are.
struct Cabeza {
  const char* texto;
  bool derecha;
};

std::string literal(const std::string& valor) { return core::gDatos().ValorSQL(vb::Variant(valor), "'"); }
// The complement goes in bare when it is a number, as the document's key holds it.
std::string literalNumero(const vb::Variant& valor) { return core::gDatos().ValorSQL(valor, ""); }
// Pads a key part to the fixed width its column holds: 4 for branch and letter, 8 for number.
std::string relleno(const std::string& valor, int16_t ancho) { return core::gUtil().RellenaEspacios(valor, ancho); }

// Trimmed and escaped text, used for codes and descriptions; null or empty gives empty text.
std::string textoRecortado(const vb::Variant& valor) {
  return valor.IsNull() || valor.IsEmpty() ? std::string() : core::EscapaHTML(vb::Trim(vb::CStr(valor)));
}
// Unescaped text for building SQL literals and link targets; escaping happens where the text is
// shown.
std::string textoCrudo(const vb::Variant& valor) {
  return valor.IsNull() || valor.IsEmpty() ? std::string() : vb::CStr(valor);
}

std::string celda(const std::string& valor) { return "<TD CLASS=TableROWDetalle>" + valor + "</TD>"; }
// Right-aligned, unwrapped cell for quantities and amounts, escaped through detailText.
std::string celdaImporte(const vb::Variant& valor) {
  return "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>" + detailText(valor) + "</TD>";
}
// A document command without a closing anchor tag; the target keeps the
// command's grammar, only the text a reader sees is escaped.
std::string celdaEnlace(const std::string& tc, const std::string& sucursal, const std::string& numero,
                        const std::string& letra, const std::string& texto) {
  return "<TD CLASS=TableRowdETALLE><A HREF=" + EnlaceDocumento(tc, sucursal, numero, letra) + ">" + texto + "</TD>";
}

// Head row in the given background colour. With cerrada false the row is left without </TR>, as
// the receiving-report section asks.
std::string filaCabezas(const char* color, const std::vector<Cabeza>& cabezas, bool cerrada) {
  std::string fila = std::string("<TR VALIGN=TOP BGCOLOR=") + color + ">";
  for (const Cabeza& c : cabezas)
    fila += std::string(c.derecha ? "<TD CLASS=TableCABDetalle ALIGN=RIGHT>" : "<TD CLASS=TableCABDetalle>") +
            c.texto + "</TD>";
  return cerrada ? fila + "</TR>" : fila;
}

// Section 2 shows minutes as hours. The stored number is divided as it is,
// so that a fraction survives a decimal comma.
std::string horas(const vb::Variant& valor) {
  // A null value counts as zero minutes: 90 gives 1.50 and null gives 0.00.
  const double minutos = valor.IsNull() || valor.IsEmpty() ? 0.0 : vb::CDbl(valor);
  return vb::Format(vb::Variant(minutos / 60.0), "0.00");
}

// The action letters A, B and M, in either case, become words; any other value is shown escaped as
// stored, and null shows nothing.
std::string palabraAccion(const vb::Variant& valor) {
  const std::string tipo = textoCrudo(valor);
  if (vb::EqualsNoCase(tipo, "A")) return "ALTA";
  if (vb::EqualsNoCase(tipo, "B")) return "BAJA";
  if (vb::EqualsNoCase(tipo, "M")) return "MODIFICACION";
  return core::EscapaHTML(tipo);
}

// Everything writeDetailSection needs for one section; the row function reads only the current
// record.
struct Seccion {
  std::string sql;
  std::string apertura;                         // opening, title and head row
  std::function<std::string(const db::Recordset&)> fila;  // the cells of one row
};

// Builds a section's read and markup from the keys. Sales detail tables are filtered by type, id
// and complement, purchase ones by type and id only; the related-document reads use other key
// columns, as each case shows.
Seccion armaSeccion(DetailSection seccion, const DetailKeys& k) {
  const std::string porClave = " WHERE TC=" + literal(k.TcClave) + " and idcomprobante=" + literal(k.IdComprobante);
  // Built for every section but appended only to the sales detail reads; it needs Complemento,
  // which the page sets from the header read before any section runs.
  const std::string porComplemento = " and idcomplemento=" + literalNumero(k.Complemento);
  const std::string apertura = "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>";
  // The type, branch and number joined, and the letter, as titles show them, e.g. "OC 000100001234
  // A".
  const std::string identidad = k.iTc + " " + k.iSucursal + k.iNumero + " " + k.iLetra;

  switch (seccion) {
    case DetailSection::Insumos: {
      std::vector<Cabeza> cabezas = {{"CODIGO", false}, {"DESCRIPCION", false}, {"UNIDAD", false},
                                     {"CANTIDAD", true}, {"IMPORTE", true}};
      // Sales add a discount column before the total, and the row function adds IMPORTEDTO in the
      // same place, so head and cells stay aligned.
      if (k.EsVenta) cabezas.push_back({"DTO", true});
      cabezas.push_back({"TOTAL", true});
      // Copied so that the row function holds no reference to the keys.
      const bool venta = k.EsVenta;
      return {k.EsVenta ? "SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL,IMPORTEDTO from "
                          "V_MV_CPTEInsumos" + porClave + porComplemento
                        : "SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL from C_mv_CPTEInsumos" +
                              porClave,
              apertura + kFuente + "INSUMOS</B>" + kTablaFilas + filaCabezas("aeaaea", cabezas, true),
              [venta](const db::Recordset& rs) {
                std::string f = celda("<font color=BLACK>" + textoRecortado(rs("IDARTICULO"))) +
                                celda("<font color=BLACK>" + textoRecortado(rs("DESCRIPCION"))) +
                                celda(detailText(rs("IDUNIDAD"))) + celdaImporte(rs("CANTIDAD")) +
                                celdaImporte(rs("IMPORTE"));
                if (venta) f += celdaImporte(rs("IMPORTEDTO"));
                return f + celdaImporte(rs("TOTAL"));
              }};
    }
    // Hours are shown from the stored minutes through horas.
    case DetailSection::Tareas:
      return {std::string("SELECT IDTAREA,DESCRIPCION,HORAS,VALORHORA,TOTAL from ") +
                  (k.EsVenta ? "V_MV_CPTETareas" + porClave + porComplemento : "C_mv_CPTETareas" + porClave),
              apertura + kFuente + "TAREAS</B>" + kTablaFilas +
                  filaCabezas("aeaaea", {{"CODIGO", false}, {"DESCRIPCION", false}, {"HORAS", true},
                                         {"VALOR", true}, {"TOTAL", true}},
                              true),
              [](const db::Recordset& rs) {
                return celda(textoRecortado(rs("IDTAREA"))) + celda(textoRecortado(rs("DESCRIPCION"))) +
                       "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>" + horas(rs("HORAS")) + "</TD>" +
                       celdaImporte(rs("VALORHORA")) + celdaImporte(rs("TOTAL"));
              }};
    case DetailSection::Observaciones:
      return {std::string("SELECT TIPO_OBS,OBSERVACION,IMPORTE from ") +
                  (k.EsVenta ? "V_MV_CPTE_Observ" + porClave + porComplemento : "C_mv_CPTE_Observ" + porClave),
              apertura + kFuente + "OBSERVACIONES</B>" + kTablaFilas +
                  filaCabezas("aeaaea", {{"TIPO", false}, {"OBSERVACIONES", false}, {"IMPORTE", true}}, true),
              [](const db::Recordset& rs) {
                return celda(textoRecortado(rs("TIPO_OBS"))) + celda(detailText(rs("OBSERVACION"))) +
                       celdaImporte(rs("IMPORTE"));
              }};
    // Documents this one applies, found by the branch (4), number (8) and letter (4) columns, each
    // padded, rather than by the joined id. Each row links to the origin document twice, once
    // under its type and once under its id.
    case DetailSection::Aplicados:
      return {"SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN, IMPORTE from "
              "MV_APLICACION WHERE TC=" +
                  literal(k.TcClave) + " and SUCURSAL=" + literal(relleno(k.iSucursal, 4)) +
                  " and NUMERO=" + literal(relleno(k.iNumero, 8)) + " and LETRA=" + literal(relleno(k.iLetra, 4)),
              apertura + kFuente + "COMPROBANTES APLICADOS POR " + core::EscapaHTML(identidad) + "</B>" + kTablaFilas +
                  filaCabezas("E0EFE0", {{"TC", false}, {"COMPROBANTE", false}, {"IMPORTE", true}}, true),
              [](const db::Recordset& rs) {
                const std::string tc = textoCrudo(rs("TCO_ORIGEN"));
                const std::string suc = textoCrudo(rs("SUCURSAL_ORIGEN"));
                const std::string num = textoCrudo(rs("NUMERO_ORIGEN"));
                const std::string letra = textoCrudo(rs("LETRA_ORIGEN"));
                return celdaEnlace(tc, suc, num, letra, core::EscapaHTML(tc)) +
                       celdaEnlace(tc, suc, num, letra, detailText(rs("IDCOMPROBANTE_ORIGEN"))) +
                       celdaImporte(rs("IMPORTE"));
              }};
    // Documents that apply to this one, found by the origin type and the joined id; each row links
    // to the applying document.
    case DetailSection::QueAplican:
      return {"SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE from MV_Aplicacion WHERE TCo_origen=" +
                  literal(k.TcClave) + " and idcomprobante_origen=" + literal(k.IdComprobante),
              apertura + kFuente + "COMPROBANTES QUE APLICAN A " + core::EscapaHTML(identidad) + "</B>" + kTablaFilas +
                  filaCabezas("E0EFE0", {{"TC", false}, {"COMPROBANTE", false}, {"IMPORTE", true}}, true),
              [](const db::Recordset& rs) {
                const std::string tc = textoCrudo(rs("TC"));
                const std::string suc = textoCrudo(rs("sucursal"));
                const std::string num = textoCrudo(rs("numero"));
                const std::string letra = textoCrudo(rs("letra"));
                return celdaEnlace(tc, suc, num, letra, core::EscapaHTML(tc)) +
                       celdaEnlace(tc, suc, num, letra, detailText(rs("IDCOMPROBANTE"))) +
                       celdaImporte(rs("IMPORTE"));
              }};
    // Receiving reports of a purchase order. The origin id is the three padded parts joined, 16
    // characters in all, and only rows with SECUENCIA 1 are read.
    case DetailSection::Recepciones:
      return {"SELECT V_MV_STOCK.FECHA, V_MV_STOCK.TC,V_MV_STOCK.IDCOMPROBANTE from V_MV_STOCK WHERE "
              "V_MV_STOCK.TC_ORIGEN=" +
                  literal(k.TcClave) + " and V_MV_STOCK.IDCOMPROBANTE_ORIGEN=" +
                  literal(relleno(k.iSucursal, 4) + relleno(k.iNumero, 8) + relleno(k.iLetra, 4)) +
                  " AND SECUENCIA = 1",
              apertura + kFuente + "INFORMES DE RECEPCION</B>" + kTablaFilas +
                  filaCabezas("E0EFE0", {{"FECHA", false}, {"COMPROBANTE", false}, {"IMPORTE", true}}, false),
              [](const db::Recordset& rs) {
                const std::string tc = textoCrudo(rs("TC"));
                const std::string id = textoCrudo(rs("IDCOMPROBANTE"));
                // The report's id is split back into branch (4), number (8) and letter (character
                // 13), so "000100001234A" links as 0001, 00001234 and A.
                return "<TD CLASS=TableRowdETALLE>" + detailText(rs("FECHA")) + "</TD>" +
                       celdaEnlace(tc, vb::Mid(id, 1, 4), vb::Mid(id, 5, 8), vb::Mid(id, 13, 1),
                                   core::EscapaHTML(tc + " " + id));
              }};
    // Action history. Sales add the complement, quoted as text here, unlike the bare number used
    // in the detail tables; the opening closes a table before the title.
    case DetailSection::Acciones:
      return {"SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER from V_MV_CPTEACCIONES WHERE TC=" +
                  literal(k.TcClave) + " and IDCOMPROBANTE=" + literal(k.IdComprobante) +
                  (k.EsVenta ? " AND IDCOMPLEMENTO=" + literal(textoCrudo(k.Complemento)) : std::string()),
              "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61></TABLE><br>"
              "<FONT SIZE=1 FACE=' Times New Roman '><B>HISTORIAL DE ACCIONES</B>" +
                  kTablaFilas +
                  filaCabezas("E0EFE0", {{"TIPO ACCION", false}, {"COMENTARIO", false}, {"FECHA HORA", false},
                                         {"USUARIO", false}, {"PC", false}},
                              true),
              [](const db::Recordset& rs) {
                auto c = [](const std::string& v) { return "<TD CLASS=TableRowDetalle>" + v + "</TD>"; };
                return c(palabraAccion(rs("TIPO_ACCION"))) + c(detailText(rs("SYSTEMUSER"))) +
                       c(detailText(rs("FECHAHORA"))) + c(detailText(rs("USUARIO"))) + c(detailText(rs("PC")));
              }};
  }
  return {};
}

}  // namespace

// Shared by the page and the sections: null or empty gives empty text, anything else its CStr form
// with markup escaped.
std::string detailText(const vb::Variant& value) {
  if (value.IsNull() || value.IsEmpty()) return {};
  return core::EscapaHTML(vb::CStr(value));
}

// Returns false when the report ended the page during the section, whether in the read steps or in
// a row; the report has then already closed the file.
bool writeDetailSection(DetailSection section, const DetailKeys& keys, const DetailPage& page) {
  const Seccion s = armaSeccion(section, keys);
  db::Recordset rs;
  bool vacia = false;
  bool abandonada = false;
  const vb::StepsEnd fin = vb::RunSteps(page.report, {
      [&] { core::gDatos().AbreRecordset(s.sql, rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true); },
      [&] { vacia = rs.Eof(); },
      [&]() -> bool { return !vacia; },
      [&] { rs.MoveFirst(); },
      [&] { page.writeLine(s.apertura); },
      [&]() -> bool {
        // Each row runs as its own step list under the same report, so a failing row can be
        // retried or skipped without ending the section. Ending it stops the outer steps before
        // the closing </TABLE>.
        while (!rs.Eof()) {
          const vb::StepsEnd filaFin = vb::RunSteps(page.report, {
              [&] { page.writeLine("<TR VALIGN=TOP>" + s.fila(rs) + "</TR>"); },
              [&] { rs.MoveNext(); },
          });
          if (filaFin == vb::StepsEnd::Left) {
            abandonada = true;
            return false;
          }
        }
        return true;
      },
      [&] { page.writeLine("</TABLE>"); },
  });
  // The page's reads are let go as soon as their section is written.
  try {
    rs.Close();
  } catch (const std::exception&) {
  }
  return fin != vb::StepsEnd::Left && !abandonada;
}

}  // namespace blocking
