#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/html_text.h"
#include "platform/db/recordset.h"
#include "platform/vb/files.h"
#include "platform/vb/variant.h"

namespace viewers {

// Markup that every viewer page writes the same way.
inline const std::string kTablaBloque =
    "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>";
inline const std::string kAperturaSeccion =
    "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>";
inline const std::string kCeldaDerecha = "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>";

class clsZiviZare_HTM;

// The document a viewer page shows, as its window received it.
struct DocumentoVisor {
  std::string Tc;        // as received, not blank-filled
  std::string Sucursal;  // 4 digits
  std::string Numero;    // 8 digits
  std::string Letra;

  // Branch, number and letter joined: the stored document id.
  std::string IdComprobante() const { return Sucursal + Numero + Letra; }
  // Kind, a blank, branch and number, a blank and the letter.
  std::string Leyenda() const { return Tc + " " + Sucursal + Numero + " " + Letra; }
};

// A value of the database as a page shows it: Null as nothing, numbers with
// only their own decimals and the regional separator, dates in the regional
// short form; markup characters written as entities.
std::string Celda(const vb::Variant& valor);
std::string Celda(const db::Field& campo);
// The same escaping for a text already formed.
using core::EscapaHTML;
// A text as an SQL literal between apostrophes.
std::string LiteralSQL(const std::string& texto);
// The text blank-filled to the width the suite's way.
std::string Rellena(const std::string& texto, int16_t ancho);

// One page file being written by a viewer's generator, with the generators'
// common failure protocol and the blocks their pages share.
//
// Every action (opening the file, a write, a query, a read) is one statement
// of the generator: when it fails, the file is closed first and the error is
// reported under "Generar"; the answer 4 runs the action again, 5 goes on
// with the next, and anything else ends the generator. The file is never
// opened again, so after 4 or 5 every later write fails and is reported in
// turn, and the page keeps the lines written before the first failure. A
// query that failed leaves its recordset closed, which reads as no row.
class ViewerPage {
 public:
  explicit ViewerPage(std::string ruta);
  ~ViewerPage();
  ViewerPage(const ViewerPage&) = delete;
  ViewerPage& operator=(const ViewerPage&) = delete;

  // Runs the generator's body; returns when it ends or the user leaves it.
  // The file is closed afterwards in every case.
  void run(const std::function<void()>& cuerpo);

  // --- Actions.
  void open();
  // One line of the file.
  void write(const std::string& linea);
  // One line formed inside the action, so that a failed read counts as its failure.
  void line(const std::function<std::string()>& linea);
  // A piece of a line: the next write goes on on the same line.
  void piece(const std::function<std::string()>& pieza);
  void act(const std::function<void()>& accion);
  // Opens a read-only, forward-only recordset on its first row.
  void query(const std::string& sql, db::Recordset& rs);
  // The same with the statement formed inside the action (it reads a field).
  void query(const std::function<std::string()>& sql, db::Recordset& rs);
  void moveNext(db::Recordset& rs);
  void close();

  // Whether an opened recordset holds a row; a closed one does not.
  static bool hasRows(const db::Recordset& rs);
  // Whether a walk is over: the end of the rows, or a closed recordset.
  static bool atEnd(const db::Recordset& rs);

  // --- Blocks shared by the pages.
  // The page head for the title, without frames, as the first line.
  void writeHead(clsZiviZare_HTM& htm, const std::string& titulo);
  // The company banner: the configured company name and today's date.
  void writeBanner();
  // The title: the found form when the kind-description read returned a row
  // (its table left open), else the short form (its table closed). With
  // siempreAbierta (the receipt page) a kind without a row takes the found
  // form too, the kind code standing for the description.
  void writeTitle(const db::Recordset& rsTipo, const DocumentoVisor& doc, bool siempreAbierta = false);
  // The two application lists; the suffix follows every link ("" or
  // "_CUENTA_" + account).
  enum class ListaAplicacion { Aplicados, Aplican };
  void writeApplicationList(ListaAplicacion lista, db::Recordset& rs, const DocumentoVisor& doc,
                            const std::string& sufijo);
  // The reception reports of a purchase order ("OC" in any case), with their
  // own query; nothing for other kinds or without rows.
  void writeReceptionReports(const DocumentoVisor& doc, db::Recordset& rs);
  // The action history from the rows of the page's history query.
  void writeActionHistory(db::Recordset& rs);
  void writeBusinessUnit(const db::Recordset& rs, const std::string& campoCodigo,
                         const std::string& campoDescripcion);
  // The journal-entry link line; the suffix is "" or "_CABCUENTA_" + account.
  void writeJournalLink(const DocumentoVisor& doc, const std::string& sufijo);
  void writeEnd();

 private:
  struct Abandono {};
  void closeQuietly();
  void writeRaw(const std::string& texto, bool finDeLinea);

  std::string ruta_;
  std::unique_ptr<vb::TextFileWriter> archivo_;
};

}  // namespace viewers
