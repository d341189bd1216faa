#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/variant.h"

namespace components {

// One print asked of the report component, kept whole as it was asked. The
// connection text is deliberately not part of it: it holds a password.
struct PrintRequest {
  std::string ReportFolder;                     // CarpetaReportes at the time
  std::string Report;                           // the report file as passed
  std::vector<std::string> SortList;
  std::string SelectionFormula;
  std::vector<std::string> Formulas;            // from AsignaFormulas, in order
  std::array<std::string, 5> PositionFormulas;  // Imprime's five positions ("" when left out)
  std::array<std::string, 3> SubReports;        // "" when not used
  int32_t Destination = 0;
  bool PreviewMode = false;
  std::string PrinterName;
  std::string PrinterDevice;
  std::string PrinterDetail;
  std::vector<std::pair<std::string, std::string>> Properties;  // AsignaPropiedad, as text
  int32_t Run = 1;  // print runs are counted from 1; FinalizaImpresion ends one
};

// The report component. Reports are not rendered here: every print request
// goes, whole, into the print log — a list that tests and later subsystems
// read, and an append-only file "print_requests.log" in the work folder
// (Windows-1252, CR LF; CR, LF and "\" inside values written as \r, \n, \\).
class clsReportes {
 public:
  // Destination codes.
  int32_t DestinoPantalla() const { return 1; }
  int32_t DestinoImpresora() const { return 2; }
  int32_t DestinoArchivo() const { return 3; }
  int32_t DestinoEmail() const { return 4; }

  const std::string& CarpetaReportes() const { return folder_; }
  void CarpetaReportes(const std::string& carpeta) { folder_ = carpeta; }
  int32_t Destino() const { return destination_; }
  void Destino(int32_t codigo) { destination_ = codigo; }
  bool ModoVista() const { return preview_; }
  void ModoVista(bool valor) { preview_ = valor; }
  const std::string& NombreImpresora() const { return printerName_; }
  void NombreImpresora(const std::string& nombre) { printerName_ = nombre; }
  const std::string& DispositivoImpresora() const { return printerDevice_; }
  void DispositivoImpresora(const std::string& nombre) { printerDevice_ = nombre; }
  const std::string& DetalleImpresora() const { return printerDetail_; }
  void DetalleImpresora(const std::string& detalle) { printerDetail_ = detalle; }

  // The formulas apply to every later Imprime of the run; modo is kept for
  // the callers' sake (0).
  void AsignaFormulas(const std::vector<std::string>& formulas, int16_t modo = 0);
  // A property of the next prints ("PrintFileName", "PrintFileType", ...);
  // setting one again replaces its value.
  void AsignaPropiedad(const std::string& nombre, const vb::Variant& valor);

  // One print of the report to the current destination. The connection text
  // is accepted and never kept or logged. True when the request was recorded.
  bool Imprime(const std::string& reporte, const std::vector<std::string>& orden,
               const std::string& formulaSeleccion, const std::string& conexion,
               const std::string& formula1 = "", const std::string& formula2 = "",
               const std::string& formula3 = "", const std::string& formula4 = "",
               const std::string& formula5 = "", const std::string& subinforme1 = "",
               const std::string& subinforme2 = "", const std::string& subinforme3 = "");

  // Ends the print run: its formulas and properties are dropped.
  void FinalizaImpresion(int32_t valor);

  // The print log of this instance, oldest first, and the values passed to
  // FinalizaImpresion in order.
  const std::vector<PrintRequest>& PrintLog() const { return log_; }
  const std::vector<int32_t>& RunEnds() const { return runEnds_; }
  // Path of the log file.
  static std::string PrintLogPath();

 private:
  std::string folder_;
  int32_t destination_ = 0;
  bool preview_ = false;
  std::string printerName_;
  std::string printerDevice_;
  std::string printerDetail_;
  std::vector<std::string> formulas_;
  std::vector<std::pair<std::string, std::string>> properties_;
  int32_t run_ = 1;
  std::vector<PrintRequest> log_;
  std::vector<int32_t> runEnds_;
};

}  // namespace components
