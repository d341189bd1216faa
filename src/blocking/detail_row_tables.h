#pragma once

#include <functional>
#include <string>

#include "core/html_text.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"

// The lists of rows on the document detail page: supplies, tasks and
// observations, the documents applied by and applying to the document, the
// receiving reports of a purchase order and the history of actions. Each is
// one read and one table; a read without rows writes nothing.

namespace blocking {

// The document a page shows, as the page writer derives it.
struct DetailKeys {
  std::string TcClave;        // the kind filled to 4 characters
  std::string IdComprobante;  // branch + number + letter
  vb::Variant Complemento;    // IDCOMPLEMENTO of the header (sales only)
  std::string iTc;
  std::string iSucursal;
  std::string iNumero;
  std::string iLetra;
  bool EsVenta = true;
};

// The page being written: one line per call, and the report that decides,
// for a failed step, whether it runs again (4), is skipped (5) or ends the page.
struct DetailPage {
  std::function<void(const std::string&)> writeLine;
  vb::ErrorReport report;
};

enum class DetailSection { Insumos, Tareas, Observaciones, Aplicados, QueAplican, Recepciones, Acciones };

// Writes one section; false when the report's answer ended the page.
bool writeDetailSection(DetailSection section, const DetailKeys& keys, const DetailPage& page);

// A database value as the page shows it: the regional text form, Null and
// Empty as nothing, markup characters written as entities.
std::string detailText(const vb::Variant& value);

}  // namespace blocking
