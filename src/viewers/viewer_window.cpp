/*
 * Implements the shared viewer window. The constructor builds the toolbar and browser from the
 * design values and routes each event through a wrapper that reports exceptions instead of letting
 * them escape the event. mostrar loads the window, works out the work folder and page path, lets
 * the browser open that folder, writes the style sheet, runs the caller's page generator and then
 * navigates to the page it wrote. A link click reaches the subclass's BeforeNavigate2 as a command
 * relative to the work folder. Closing, by the Cancel key or by unload, runs liberar, Hide and
 * soltarCompartida in that order, and an error in any step is skipped.
 */
#include "viewers/viewer_window.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "core/error_report.h"
#include "core/globals.h"
#include "core/program_launcher.h"
#include "core/startup.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"
#include "viewers/viewer_links.h"

namespace viewers {
namespace {

// Error handler for vb::RunSteps that always answers "next", so a failing step is skipped and the
// steps after it still run.
int saltaPaso(const vb::Error&) { return vb::AnswerNext; }

// An error that leaves a handler is shown through the core's report and the
// window stays open.
template <class F>
void informando(F&& accion) {
  // Only exceptions derived from std::exception are caught and reported here; any other thrown
  // type leaves the handler.
  try {
    accion();
  } catch (const std::exception& e) {
    core::MuestraError(vb::AsError(e), ui::vbOKOnly + ui::vbCritical);
  }
}

// The browser shows only files of the program's page folders; the viewers'
// work folder is one of them.
void permiteCarpeta(const std::string& carpeta, const std::string& pagina) {
  // The folder is registered only when the lookup for the page's file URL comes back empty, so a
  // second Mostrar does not add it again.
  if (ui::AllowedPagePath("file://" + vb::NormalizePath(pagina)).empty()) ui::AddAllowedPageFolder(carpeta);
}

}  // namespace

// "ARTICULOS" is passed as the default when the installation has no "ProgramaArticulos" value.
std::string ProgramaArticulos() { return core::ValorInstalacion("ProgramaArticulos", "ARTICULOS"); }

ViewerWindow::ViewerWindow(const Diseno& diseno) : ui::Form(diseno.nombre), diseno_(diseno) {
  SetCaption(diseno.titulo);
  SetKeyPreview(true);
  SetStartUpPosition(0);
  Move(1110, 345, diseno.ancho, diseno.alto);

  // The images are added before the buttons because each button names its image by key.
  for (const char* clave : {"IMG1", "IMG2", "IMG3", "IMG4", "IMG5", "IMG6", "IMG7", "IMG8", "IMG9", "lt"})
    ImageList2.ListImages().Add(0, clave);
  Toolbar1.Move(0, 120, 4545, 570);
  Toolbar1.SetImageList(&ImageList2);
  struct Boton {
    const char* clave;
    const char* ayuda;
    const char* imagen;
  };
  for (const Boton& b : {Boton{"BUSCAR_TEXTO", "Buscar Texto", "IMG1"}, Boton{"VISTA_PRELIMINAR", "Vista Preliminar", "IMG2"},
                         Boton{"IMPRIMIR", "Imprimir", "IMG3"}, Boton{"IMPR_CFG", "Configurar Impresora", "IMG4"},
                         Boton{"MAIL", "Enviar Via Mail", "IMG7"}, Boton{"CONSULTAR", "Consultar", "IMG5"},
                         Boton{"SALIR", "Salir", "IMG6"}}) {
    // Each button's key is what Toolbar1_ButtonClick compares, after upper-casing it.
    ui::Button& boton = Toolbar1.Buttons().Add(0, b.clave, "", ui::tbrDefault, vb::Variant(std::string(b.imagen)));
    boton.ToolTipText = b.ayuda;
  }
  wbExplorer.Move(0, diseno.topNavegador, diseno.anchoNavegador, diseno.altoNavegador);

  OnLoad = [this] { informando([this] { Form_Load(); }); };
  OnKeyDown = [this](int16_t& KeyCode, int16_t Shift) { informando([&] { Form_KeyDown(KeyCode, Shift); }); };
  OnResize = [this] { informando([this] { Form_Resize(); }); };
  OnUnload = [this](int16_t& Cancel) { Form_Unload(Cancel); };
  Toolbar1.OnButtonClick = [this](ui::Button& Button) { informando([&] { Toolbar1_ButtonClick(Button); }); };
  wbExplorer.OnBeforeNavigate2 = [this](const std::string& URL, bool& Cancel) {
    informando([&] { wbExplorer_BeforeNavigate2(URL, Cancel); });
  };
}

ViewerWindow::~ViewerWindow() = default;

// The page writer is created on first use only, so a window that never writes a page never
// allocates one.
clsZiviZare_HTM& ViewerWindow::paginaHTM() {
  if (!htm_) htm_ = std::make_unique<clsZiviZare_HTM>();
  return *htm_;
}

void ViewerWindow::Form_Load() {
  bool usaArchivoIni = false;
  std::string parametros;
  std::string cadenaConexion;
  int32_t opcion = 3;
  core::IniciaAplicacion(usaArchivoIni, parametros, cadenaConexion, opcion);
  core::gUtil().PreparaFormulario(*this);
}

void ViewerWindow::mostrar(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
                           const std::string& iLetra, const std::function<void()>& generar) {
  // Load comes first so that the session start-up in Form_Load has run before the work folder is
  // read and the page is generated.
  Load();
  carpetaTrabajo_ = core::gUtil().AgregaBarra(core::gEntorno().CarpetaTrabajo());
  rutaPagina_ = carpetaTrabajo_ + diseno_.archivoPagina;
  permiteCarpeta(carpetaTrabajo_, rutaPagina_);
  // With a prefix P, kind "FC", branch "0001", number "00001234" and letter "A", the caption is P
  // + "FC 000100001234A", with no blank before the letter.
  if (diseno_.prefijoTitulo) SetCaption(diseno_.prefijoTitulo + iTc + " " + iSucursal + iNumero + iLetra);
  // The style sheet is written into the work folder before generar runs, so the page it writes can
  // refer to it.
  paginaHTM().writeStyleCSS(carpetaTrabajo_);
  generar();
  MostrarHTML(rutaPagina_);
}

void ViewerWindow::MostrarHTML(const std::string& Archivo) {
  vb::RunSteps(saltaPaso, {
      [&] { wbExplorer.SetFullScreen(true); },
      [&] { wbExplorer.Navigate("file://" + Archivo); },
      [&] { wbExplorer.SetTheaterMode(false); },
  });
}

void ViewerWindow::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode == ui::vbKeyCancel) cerrar();
}

void ViewerWindow::cerrar() {
  // The subclass releases what it holds while the window still exists, and the shared instance is
  // dropped last.
  vb::RunSteps(saltaPaso, {
      [&] { liberar(); },
      [&] { Hide(); },
      [&] { soltarCompartida(); },
  });
}

void ViewerWindow::Form_Unload(int16_t&) { cerrar(); }

void ViewerWindow::Form_Resize() {
  if (WindowState() == ui::vbMinimized) return;
  wbExplorer.SetLeft(0);
  // A window made smaller than its toolbar leaves the browser no height rather than a negative one.
  wbExplorer.SetHeight(std::max(0, Height() - 410 - Toolbar1.Height() + 50));
  wbExplorer.SetWidth(std::max(0, Width() - 130));
}

void ViewerWindow::Toolbar1_ButtonClick(ui::Button& Button) {
  // Upper-casing makes the key comparison case-insensitive; a key with no branch below, such as
  // "CONSULTAR", does nothing here.
  const std::string clave = vb::UCase(Button.Key());
  if (clave == "IMPRIMIR") {
    wbExplorer.ExecWB(ui::OLECMDID_PRINT, ui::OLECMDEXECOPT_DODEFAULT);
  } else if (clave == "BUSCAR_TEXTO") {
    vb::RunSteps(saltaPaso, {
        [&] { wbExplorer.SetFocus(); },
        [&] { ui::SendKeys("^f"); },
    });
  } else if (clave == "VISTA_PRELIMINAR") {
    wbExplorer.ExecWB(ui::OLECMDID_PRINTPREVIEW, ui::OLECMDEXECOPT_DODEFAULT);
  } else if (clave == "IMPR_CFG") {
    wbExplorer.ExecWB(ui::OLECMDID_PAGESETUP, ui::OLECMDEXECOPT_DODEFAULT);
  } else if (clave == "MAIL") {
    botonMail();
  } else if (clave == "SALIR") {
    // Unloading raises OnUnload, which runs the same closing steps as the Cancel key.
    Unload();
  }
}

void ViewerWindow::wbExplorer_BeforeNavigate2(const std::string& URL, bool& Cancel) {
  BeforeNavigate2(TextoComando(URL, carpetaTrabajo_), Cancel);
}

void ViewerWindow::abreArticulo(const std::string& comando, bool& Cancel) {
  // The navigation is cancelled before anything else, so the browser never leaves the page even
  // when the link can't be read or the program is missing.
  Cancel = true;
  const std::optional<std::string> articulo = LeeEnlaceArticulo(comando);
  if (!articulo) return;
  std::string programa = "shell:" + ProgramaArticulos();
  // A missing article program ends the click silently, with no message.
  if (!vb::FileExists(core::siblingProgramPath(programa))) return;
  std::string parametroAdicional;
  int32_t tarea = 0;
  // The article id goes to the program as its "@idarticulo" parameter, passed through
  // RellenaEspacios with width 25.
  core::MenuExes(programa, {"@idarticulo=" + core::gUtil().RellenaEspacios(*articulo, 25)}, parametroAdicional,
                 tarea);
}

}  // namespace viewers
