/*
 * Finds the printer settings of a document kind and letter in TA_CONFIG_IMP_CPTE, preferring the
 * row for the station key over the row with no user. It also scans the fixed-width records of
 * Comanderas.cfg, in the program's folder, for the current station, "computer|user". A record
 * counts when it names a Comandera printer, matching Impresora when one is given. Each record read
 * is parsed into gEstacionComandera, so after a match it holds that record.
 */
#include "core/printer_settings.h"

#include <array>
#include <memory>

#include "core/error_report.h"
#include "core/globals.h"
#include "platform/components/clsEntorno.h"
#include "platform/components/clsUtil.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/screen.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/encoding.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace core {

EstacionComandera gEstacionComandera;

namespace {

// The fields of a station record, in file order, with their widths.
using FieldSlot = std::string EstacionComandera::*;
// Pairs a member of EstacionComandera with its width in bytes. The seventeen fields of
// kStationFields lie back to back, 910 bytes in all.
struct FieldWidth {
  FieldSlot field;
  int32_t width;
};
constexpr std::array<FieldWidth, 17> kStationFields{{
    {&EstacionComandera::Estacion, 254},
    {&EstacionComandera::Comandera, 150},
    {&EstacionComandera::Puerto, 5},
    {&EstacionComandera::Unused4, 2},
    {&EstacionComandera::ImprimeTexto1, 1},
    {&EstacionComandera::Texto1, 150},
    {&EstacionComandera::ImprimeTexto2, 1},
    {&EstacionComandera::Texto2, 150},
    {&EstacionComandera::ImprimeComprobante, 1},
    {&EstacionComandera::ImprimeNombre, 1},
    {&EstacionComandera::ImprimeTexto3, 1},
    {&EstacionComandera::Texto3, 150},
    {&EstacionComandera::Unused13, 1},
    {&EstacionComandera::Unused14, 20},
    {&EstacionComandera::Unused15, 20},
    {&EstacionComandera::ImprimeImportes, 1},
    {&EstacionComandera::Unused17, 2},
}};

EstacionComandera parseStation(const std::string& bytes) {
  EstacionComandera record;
  size_t offset = 0;
  for (const FieldWidth& f : kStationFields) {
    // Each slice is converted from CP1252 and keeps its padding blanks, so callers RTrim the
    // values.
    record.*(f.field) = vb::Cp1252ToUtf8(bytes.substr(offset, static_cast<size_t>(f.width)));
    offset += static_cast<size_t>(f.width);
  }
  return record;
}

// The station key, computer name and user name joined by "|".
std::string thisStation() { return gEntorno().NombreEquipo() + "|" + gEntorno().NombreUsuario(); }

// The leading number of a stored text, to the nearest whole (halves to even).
int16_t wholeNumber(const vb::Variant& value) {
  // For example, "3 copias" gives 3 and "2.5" gives 2.
  return vb::CInt(vb::Variant(vb::Val(gUtil().ValorCampo(value))));
}

}  // namespace

void ObtieneImpresoraComprobante(const std::string& TC, const std::string& Letra,
                                 std::string& Impresora, int16_t& Copias, int16_t& Lineas,
                                 std::string& DestinoDefault, std::string& ClaveEstacion) {
  db::Recordset rs;
  const std::string head = "SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = " +
                           gDatos().ValorSQL(TC, "'") + " AND LETRA = " +
                           gDatos().ValorSQL(Letra, "'");
  // Restores the mouse pointer before showing the error, and returns MuestraError's answer to
  // RunSteps.
  auto report = [](const vb::Error& e) -> int {
    ui::Screen().SetMousePointer(0);
    return MuestraError(e, std::nullopt, "ObtieneImpresoraComprobante");
  };
  vb::RunSteps(report, {
      [&] {
        // A blank key becomes this station's key, and the caller sees it.
        if (vb::Trim(ClaveEstacion).empty()) ClaveEstacion = thisStation();
      },
      [&] {
        gDatos().AbreRecordset(head + " AND USUARIO = " + gDatos().ValorSQL(ClaveEstacion, "'"), rs);
      },
      [&] {
        // The row with no user is the fallback, used only when the station has no row of its own.
        if (rs.Eof()) gDatos().AbreRecordset(head + " AND USUARIO IS NULL", rs);
      },
      [&] {
        // Without a row, Impresora is cleared, Copias set to 0 and the recordset closed. Lineas
        // and DestinoDefault keep the caller's values, and this step returns false to RunSteps.
        if (!rs.Eof()) return true;
        Impresora.clear();
        Copias = 0;
        gDatos().CierraRecordset(rs);
        return false;
      },
      [&] { Impresora = vb::Trim(gUtil().ValorCampo(rs.Fields("impresora").Value())); },
      [&] { Copias = wholeNumber(rs.Fields("CantCopias").Value()); },
      [&] { Lineas = wholeNumber(rs.Fields("CantLineas").Value()); },
      [&] { DestinoDefault = vb::Trim(gUtil().ValorCampo(rs.Fields("DestinoDefault").Value())); },
      [&] { gDatos().CierraRecordset(rs); },
  });
}

void EsEstacionComandera(bool& Resultado, const std::string& Impresora) {
  std::unique_ptr<vb::RecordFile> file;
  int64_t count = 0;
  // If opening fails, file stays null and count 0, so no record is read.
  vb::ResumeNext([&] {
    file = std::make_unique<vb::RecordFile>(
        gUtil().AgregaBarra(vb::App().Path) + "Comanderas.cfg", kStationRecordLength);
  });
  vb::ResumeNext([&] {
    if (file) count = file->RecordCount();
  });
  for (int64_t n = 1; n <= count; ++n) {
    bool matched = false;
    vb::ResumeNext([&] {
      // gEstacionComandera is overwritten by each record read, so after a search without a match
      // it holds the last record.
      gEstacionComandera = parseStation(file->Get(n));
      // Records of other stations, compared without case after trimming, are skipped.
      if (!vb::EqualsNoCase(vb::RTrim(gEstacionComandera.Estacion), vb::Trim(thisStation()))) return;
      const std::string printer = vb::RTrim(gEstacionComandera.Comandera);
      if (printer.empty()) return;
      // An empty Impresora accepts any station record that names a printer.
      if (Impresora.empty() || vb::EqualsNoCase(Impresora, printer)) matched = true;
    });
    if (matched) {
      Resultado = true;
      break;
    }
  }
  // Closing is guarded, so a file that never opened causes no error here.
  vb::ResumeNext([&] {
    if (file) file->Close();
  });
}

}  // namespace core
