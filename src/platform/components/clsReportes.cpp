/*
 * Records print requests rather than printing: each Imprime gathers the component's current
 * settings into a PrintRequest, keeps it in log_ and appends it as one block of "name=value" lines
 * to print_requests.log in the work folder. Formulas and properties accumulate until
 * FinalizaImpresion, which logs the end of the run, clears them and advances the run number
 * carried by later requests.
 */
#include "platform/components/clsReportes.h"

#include <algorithm>

#include "platform/components/user_folders.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"

namespace components {
namespace {

// One value per line: line breaks and backslashes escaped so that a value
// never spans lines and reads back unambiguously.
std::string Escape(const std::string& value) {
  // Backslashes are doubled so an escaped break stays distinct: a value of x, a line break and y
  // is written as x\ny, while a literal x\ny is written as x\\ny.
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

void AppendToFile(const std::vector<std::string>& lines) {
  // Opened in append mode for each block; WorkFolder(true) creates the folder when missing.
  vb::TextFileWriter file(clsReportes::PrintLogPath(), vb::TextFileWriter::Mode::Append);
  for (const auto& line : lines) file.WriteLine(line);
  file.Close();
}

std::vector<std::string> LinesOf(const PrintRequest& r) {
  std::vector<std::string> lines;
  // Header line with the current time and the run number.
  lines.push_back("Imprime " + vb::Format(vb::Variant(vb::Now()), "dd/mm/yyyy hh:nn:ss") +
                  " tanda " + std::to_string(r.Run));
  auto add = [&lines](const std::string& name, const std::string& value) {
    lines.push_back(name + "=" + Escape(value));
  };
  add("Carpeta", r.ReportFolder);
  add("Reporte", r.Report);
  for (const auto& item : r.SortList) add("Orden", item);
  add("Seleccion", r.SelectionFormula);
  for (const auto& formula : r.Formulas) add("Formula", formula);
  // Positional formulas are numbered from 1 and empty ones skipped: only formula3 set gives the
  // single line Formula3=...
  for (size_t i = 0; i < r.PositionFormulas.size(); ++i) {
    if (!r.PositionFormulas[i].empty()) add("Formula" + std::to_string(i + 1), r.PositionFormulas[i]);
  }
  for (size_t i = 0; i < r.SubReports.size(); ++i) {
    if (!r.SubReports[i].empty()) add("Subinforme" + std::to_string(i + 1), r.SubReports[i]);
  }
  add("Destino", std::to_string(r.Destination));
  add("ModoVista", r.PreviewMode ? "1" : "0");
  add("Impresora", r.PrinterName);
  add("Dispositivo", r.PrinterDevice);
  add("DetalleImpresora", r.PrinterDetail);
  // Name and value are joined with "=" before escaping, so the whole pair is escaped as one value.
  for (const auto& [name, value] : r.Properties) add("Propiedad", name + "=" + value);
  // A blank line ends each request block.
  lines.emplace_back();
  return lines;
}

}  // namespace

std::string clsReportes::PrintLogPath() { return WorkFolder(true) + "/print_requests.log"; }

// Replaces the whole list for this run; the second argument is not used.
void clsReportes::AsignaFormulas(const std::vector<std::string>& formulas, int16_t) {
  formulas_ = formulas;
}

void clsReportes::AsignaPropiedad(const std::string& nombre, const vb::Variant& valor) {
  // Null and Empty are stored as "".
  const std::string text = valor.IsNull() || valor.IsEmpty() ? "" : vb::CStr(valor);
  // A name already set (exact case) is overwritten in place, keeping its first position.
  auto it = std::find_if(properties_.begin(), properties_.end(),
                         [&](const auto& p) { return p.first == nombre; });
  if (it != properties_.end()) {
    it->second = text;
  } else {
    properties_.emplace_back(nombre, text);
  }
}

bool clsReportes::Imprime(const std::string& reporte, const std::vector<std::string>& orden,
                          const std::string& formulaSeleccion, const std::string& /*conexion*/,
                          const std::string& formula1, const std::string& formula2,
                          const std::string& formula3, const std::string& formula4,
                          const std::string& formula5, const std::string& subinforme1,
                          const std::string& subinforme2, const std::string& subinforme3) {
  PrintRequest request;
  request.ReportFolder = folder_;
  request.Report = reporte;
  request.SortList = orden;
  request.SelectionFormula = formulaSeleccion;
  // Formulas and properties are copied as they stand at this call.
  request.Formulas = formulas_;
  request.PositionFormulas = {formula1, formula2, formula3, formula4, formula5};
  request.SubReports = {subinforme1, subinforme2, subinforme3};
  request.Destination = destination_;
  request.PreviewMode = preview_;
  request.PrinterName = printerName_;
  request.PrinterDevice = printerDevice_;
  request.PrinterDetail = printerDetail_;
  request.Properties = properties_;
  request.Run = run_;
  log_.push_back(request);
  AppendToFile(LinesOf(request));
  return true;
}

void clsReportes::FinalizaImpresion(int32_t valor) {
  runEnds_.push_back(valor);
  // The trailing "" writes the blank line that ends the block.
  AppendToFile({"FinalizaImpresion " + std::to_string(valor) + " tanda " + std::to_string(run_), ""});
  formulas_.clear();
  properties_.clear();
  ++run_;
}

}  // namespace components
