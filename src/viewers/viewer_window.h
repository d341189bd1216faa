#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/web_browser.h"
#include "viewers/clsZiviZare_HTM.h"

namespace viewers {

// The skeleton every viewer window shares: a toolbar over an embedded browser
// that shows one page the window writes into the work folder. A window is
// loaded by its first Mostrar, which writes the style sheet and the page and
// navigates to it; the opener shows the window afterwards. Closing a window,
// or the Cancel key, drops the shared window of its kind.
class ViewerWindow : public ui::Form {
 public:
  ~ViewerWindow() override;

  ui::Toolbar Toolbar1{*this, "Toolbar1"};
  ui::ImageList ImageList2{*this, "ImageList2"};
  ui::WebBrowser wbExplorer{*this, "wbExplorer"};

 protected:
  // The design values that tell the windows apart.
  struct Diseno {
    const char* nombre;
    const char* titulo;          // design caption
    const char* prefijoTitulo;   // what Mostrar puts before the document; nullptr keeps the caption
    const char* archivoPagina;   // the page file in the work folder
    int32_t ancho;
    int32_t alto;
    int32_t topNavegador;
    int32_t anchoNavegador;
    int32_t altoNavegador;
  };
  explicit ViewerWindow(const Diseno& diseno);

  // Mostrar's common steps around the window's page writer: the work folder
  // and page path, the caption, the style sheet, the page (generar) and the
  // navigation to it.
  void mostrar(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
               const std::string& iLetra, const std::function<void()>& generar);

  // The link handler of the window's browser, with the command part of the
  // address (the page folder taken off).
  virtual void BeforeNavigate2(const std::string& comando, bool& Cancel) = 0;
  // Drops the shared window of the window's own kind.
  virtual void soltarCompartida() = 0;

  // An article link: cancelled; the article program starts with the article
  // when its file is there.
  void abreArticulo(const std::string& comando, bool& Cancel);
  // Shows the file in the browser, errors ignored.
  void MostrarHTML(const std::string& Archivo);
  // The "MAIL" button: nothing, but in the account pop-up.
  virtual void botonMail() {}
  // The first closing step: releases what the window holds open.
  virtual void liberar() {}

  clsZiviZare_HTM& paginaHTM();
  const std::string& rutaPagina() const { return rutaPagina_; }
  const std::string& carpetaTrabajo() const { return carpetaTrabajo_; }

 private:
  void Form_Load();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Form_Resize();
  void Form_Unload(int16_t& Cancel);
  void Toolbar1_ButtonClick(ui::Button& Button);
  void wbExplorer_BeforeNavigate2(const std::string& URL, bool& Cancel);
  // The closing steps, each with its errors ignored.
  void cerrar();

  Diseno diseno_;
  std::string rutaPagina_;
  std::string carpetaTrabajo_;
  std::unique_ptr<clsZiviZare_HTM> htm_;
};

// The name of the article program, a setting of the installation.
std::string ProgramaArticulos();

}  // namespace viewers
