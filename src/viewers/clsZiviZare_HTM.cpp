/*
 * Writes the frame that every viewer page shares: the style sheet file placed beside the pages,
 * and the head text each page starts with. Neither method keeps state. The head links the sheet by
 * its bare file name, "Style_ZiviZARE.css", so a page only finds its styles when it sits in the
 * folder the sheet was written to.
 */
#include "viewers/clsZiviZare_HTM.h"

#include "core/globals.h"
#include "platform/vb/app.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"

namespace viewers {
namespace {

// Two double-quote characters, not one, so each place the head uses this constant puts a pair of
// quotes into the HTML.
const std::string kComillas = "\"\"";

}  // namespace

void clsZiviZare_HTM::writeStyleCSS(std::string strDirectorio) {
  // The file name is fixed, so every call for the same folder writes over the same sheet.
  vb::TextFileWriter archivo(core::gUtil().AgregaBarra(strDirectorio) + "Style_ZiviZARE.css");
  // Each literal is written as one line in the order listed, comments included; the class names
  // here are the ones the page writers use in their cells.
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

// The head is built by appending to one string, with no line breaks between its parts.
std::string clsZiviZare_HTM::getCabeceraHTML(std::string Titulo, bool blnWithFrames) {
  std::string cabecera = "<HTML>";
  cabecera += "<HEAD>";
  // The application's ProductName goes into the GENERATOR meta line, wrapped in the paired quotes
  // of kComillas.
  cabecera += "<META NAME=" + kComillas + "; GENERATOR; " + kComillas + "; CONTENT = " + kComillas +
              vb::App().ProductName + kComillas + " > ";
  cabecera += "<META HTTP-EQUIV=" + kComillas + "Content-Type" + kComillas + "; CONTENT = " + kComillas +
              "; Text / html; Charset = iso - 8859 - 1; " + kComillas + " > ";
  // Today's date in day-month-year order, so pages written on different days differ in this
  // comment even for the same data.
  cabecera += "<!-- Generado por Zerevur av Azizuredada - " + vb::Format(vb::Today(), "dd-mm-yyyy") + "-->";
  cabecera += "<TITLE> " + Titulo + "</TITLE>";
  // The sheet is linked by its bare name, the same name writeStyleCSS gives the file.
  cabecera += "<LINK REL =\"stylesheet\" TYPE=\"text/css\" HREF=\"Style_ZiviZARE.css\" TITLE=\"Style\">";
  cabecera += "</HEAD>";
  // With frames the head ends at "</HEAD>" and the caller writes whatever follows it.
  if (!blnWithFrames) cabecera += "<BODY>";
  return cabecera;
}

}  // namespace viewers
