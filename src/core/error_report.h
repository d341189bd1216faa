#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/vb/error.h"

namespace core {

// The shared error report: shows the error in a message box (style Botones,
// 18 = abort/retry/ignore with the stop icon when not given), appends one line
// to "TXERR.LOG" and returns the answer (4 retry, 5 go on, other leave). An
// error number 0 shows nothing and answers 0. The report itself never fails.
int16_t MuestraError(const vb::Error& ErrorObj, std::optional<int> Botones = std::nullopt,
                     std::optional<std::string> Rutina = std::nullopt);
int16_t MuestraError(const vb::ErrObject& ErrorObj, std::optional<int> Botones = std::nullopt,
                     std::optional<std::string> Rutina = std::nullopt);

// A step runner's report that answers through MuestraError under a routine name.
vb::ErrorReport reportAs(std::string rutina);

// The folder of the error log and of temporary output files: TMP when TEMP is
// set, else (or when that is blank) the work folder; ends in one separator.
std::string errorLogFolder();

// Records a failed batch as one row of AUX_ERR; failures of its own are ignored.
// An empty Proceso stands for the running program's name.
void GrabaErrorAux(const std::string& SQL, const std::string& Proceso, int32_t Numero,
                   const std::string& Descripcion);

}  // namespace core
