#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "blocking/clsBloqueoNP_HTM.h"
#include "platform/ui/form.h"
#include "platform/ui/web_browser.h"

namespace blocking {

// The detail of one commercial document as a page in a browser. Its links
// open the viewer windows: a new one per click for a document, the one shared
// journal-entry viewer for the journal entry. It only reads and shows. One
// instance exists: the shared default one, which the order-note list opens.
class FrmBloqueoCBTEDetalle : public ui::Form {
 public:
  FrmBloqueoCBTEDetalle();
  ~FrmBloqueoCBTEDetalle() override;

  ui::WebBrowser wbExplorer{*this, "wbExplorer"};

  // Writes the document's page (EsVenta: the sales tables, else the purchase
  // ones) into the page folder, titles the window after it and shows it.
  // Every call rewrites the same file.
  void Mostrar(std::string& iTc, std::string& iSucursal, std::string& iNumero, std::string& iLetra, bool EsVenta);

 private:
  void MostrarHTML(const std::string& Archivo);
  void Form_Load();
  void Form_Resize();
  void Form_Unload(int16_t& Cancel);
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void wbExplorer_BeforeNavigate2(const std::string& URL, bool& Cancel);

  std::string carpetaPagina_;
  std::string archivoPagina_;
  std::unique_ptr<clsBloqueoNP_HTM> estiloHTM_;
};

}  // namespace blocking
