/*
 * Reports errors to the operator and records them. MuestraError shows a message box, appends a
 * line to the log in errorLogFolder and returns the answer. reportAs wraps MuestraError as the
 * report a step runner calls. GrabaErrorAux writes a failed batch as a row of AUX_ERR through its
 * own step list. Failures while writing the log or the row are swallowed, so reporting raises
 * nothing.
 */
#include "core/error_report.h"

#include <cstdio>
#include <memory>

#include "core/formats.h"
#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/components/clsEntorno.h"
#include "platform/components/clsUtil.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/app.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace core {

namespace {

constexpr int kDefaultStyle = ui::vbAbortRetryIgnore + ui::vbCritical;  // 18

// Gives the answer as the word written in the log; an answer not listed writes nothing.
std::string answerWord(int answer) {
  switch (answer) {
    case ui::vbRetry: return "Reintentar";
    case ui::vbIgnore: return "Ignorar";
    case ui::vbAbort: return "Abortar";
    case ui::vbCancel: return "Cancelar";
    case ui::vbYes: return "Sí";
    case ui::vbNo: return "No";
    default: return "";
  }
}

// "mm-dd-yyyy hh:mm:ss", the stamp of a log line.
std::string logStamp(vb::Date now) {
  // Puts the month before the day, with each field zero-padded.
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", vb::Month(now), vb::Day(now),
                vb::Year(now), vb::Hour(now), vb::Minute(now), vb::Second(now));
  return text;
}

}  // namespace

std::string errorLogFolder() {
  std::string folder;
  // TMP is taken only when TEMP is set; a blank or unset result falls back to the work folder.
  if (!vb::Environ("TEMP").empty()) folder = vb::Environ("TMP");
  folder = vb::Trim(folder);
  if (folder.empty()) folder = gEntorno().CarpetaTrabajo();
  folder = gUtil().AgregaBarra(folder);
  // The result of AgregaBarra is still checked, so the folder ends in "/" or "\" in every case.
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += "/";
  return folder;
}

int16_t MuestraError(const vb::Error& ErrorObj, std::optional<int> Botones,
                     std::optional<std::string> Rutina) {
  // The log opens (and so exists) even when nothing is reported; a log that
  // cannot be written loses its line and nothing else.
  std::unique_ptr<vb::TextFileWriter> log;
  // Append mode keeps earlier lines. A failed open leaves log null, and each later write checks
  // for that.
  try {
    log = std::make_unique<vb::TextFileWriter>(errorLogFolder() + "TXERR.LOG",
                                               vb::TextFileWriter::Mode::Append);
  } catch (const std::exception&) {
  }

  const std::string message = "Ha ocurrido el Siguiente Error (" +
                              std::to_string(ErrorObj.Number()) + ") " +
                              vb::Trim(ErrorObj.Description());
  const std::string routinePart = Rutina ? " - " + *Rutina : "";
  // Source "Modulo" with routine "Cfg" gives the title "Modulo - Cfg Aviso al operador!!! - 2 ".
  const std::string title = ErrorObj.Source() + routinePart + " Aviso al operador!!! - 2 ";
  const int style = Botones.value_or(kDefaultStyle);

  int16_t answer = 0;
  // Error number 0 skips the box and the log line, but the log was still opened and is closed
  // below.
  if (ErrorObj.Number() != 0) {
    answer = static_cast<int16_t>(ui::MsgBox(message, style, title));
    try {
      if (log)
        log->WriteLine(logStamp(vb::Now()) + " Rutina: " + vb::Trim(routinePart) + " Mensaje " +
                       vb::Trim(message) + " Respondió : " + answerWord(answer));
    } catch (const std::exception&) {
    }
  }
  try {
    if (log) log->Close();
  } catch (const std::exception&) {
  }
  return answer;
}

int16_t MuestraError(const vb::ErrObject& ErrorObj, std::optional<int> Botones,
                     std::optional<std::string> Rutina) {
  // The fields of the runtime error object are passed to a vb::Error, so both forms share one
  // report.
  return MuestraError(vb::Error(ErrorObj.Number, ErrorObj.Description, ErrorObj.Source), Botones,
                      std::move(Rutina));
}

vb::ErrorReport reportAs(std::string rutina) {
  // The routine name is moved into the lambda, so the report stays valid after the caller's string
  // is gone.
  return [rutina = std::move(rutina)](const vb::Error& e) {
    return MuestraError(e, std::nullopt, rutina);
  };
}

void GrabaErrorAux(const std::string& SQL, const std::string& Proceso, int32_t Numero,
                   const std::string& Descripcion) {
  const std::string proceso = Proceso.empty() ? vb::App().EXEName : Proceso;
  db::Recordset rs;
  auto passOver = [](const vb::Error&) { return vb::AnswerNext; };
  vb::RunSteps(passOver, {
      [&] {
        // The statement only yields an updatable recordset; the top-1 row is never read, and
        // AddNew appends to it.
        gDatos().AbreRecordset("select  top 1 * from AUX_ERR  with(nolock) ", rs, nullptr,
                               db::adOpenDynamic, db::adLockOptimistic, -1);
      },
      [&] {
        if (rs.State() == db::adStateClosed) return false;  // nothing to add the row to
        rs.AddNew();
        return true;
      },
      [&] { rs("Proceso") = proceso; },
      [&] { rs("fecha") = vb::Format(vb::Now(), FormatoFechaHora()); },
      [&] { rs("Error") = Numero; },
      [&] { rs("Descripcion") = gUtil().AjustaTexto(Descripcion, 250); },
      [&] { rs("SQL") = SQL; },
      [&] { rs("PC") = gEntorno().NombreEquipo(); },
      [&] { rs("Usuario") = gDatos().Usuario(); },
      [&] { rs.Update(); },
      [&] { gDatos().CierraRecordset(rs); },
  });
}

}  // namespace core
