/*
 * Shows one commercial document's detail as a page in the embedded browser and turns the page's
 * command links into viewer windows. Mostrar picks the page folder (TEMP, or the work folder when
 * TEMP is blank), writes the style sheet and the page through Generar, then points the browser at
 * that file, so every call overwrites the same page. Before any navigation the browser handler
 * stops links that carry the document or journal-entry mark and opens the matching viewer; every
 * other address loads normally. Errors leaving the handlers are reported through the core's error
 * report and the window stays open.
 */
#include "blocking/FrmBloqueoCBTEDetalle.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <optional>

#include "blocking/detail_page.h"
#include "blocking/link_commands.h"
#include "core/error_report.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"
#include "viewers/viewer_factory.h"

namespace blocking {
namespace {

// Given to vb::RunSteps: answering AnswerNext skips a failing step and runs the next one, so one
// failed browser or unload step does not stop the rest.
int saltaPaso(const vb::Error&) { return vb::AnswerNext; }

// An error that leaves a handler is shown through the core's report, and the
// window stays open.
template <class F>
void informando(F&& accion) {
  try {
    accion();
  } catch (const std::exception& e) {
    core::MuestraError(vb::AsError(e), ui::vbOKOnly + ui::vbCritical);
  }
}

bool esUnoDe(const std::string& tc, std::initializer_list<const char*> tipos) {
  // Compares without case, so a kind written "np" still matches "NP"; an empty list matches
  // nothing.
  return std::any_of(tipos.begin(), tipos.end(), [&](const char* t) { return vb::EqualsNoCase(tc, t); });
}

// Opens the viewer of a document's kind; a kind no viewer shows opens nothing.
void abreVisor(const ComandoDocumento& d) {
  viewers::ViewerFactory& visores = viewers::viewerFactory();
  // Each group of kinds goes to its own viewer; the same document viewer serves two groups, with
  // the flag true for the first and false for the second.
  if (esUnoDe(d.Tc, {"IR"})) {
    visores.openStockViewer(d.Tc, d.Sucursal, d.Numero, d.Letra, true);
  } else if (esUnoDe(d.Tc, {"FC", "NC", "DBC", "ND", "NCFP", "FP", "TK", "TKFC", "RM", "NP"})) {
    visores.openDocumentViewer(d.Tc, d.Sucursal, d.Numero, d.Letra, true, "");
  } else if (esUnoDe(d.Tc, {"FCC", "FPC", "NCC", "NDC", "NCCP", "OC", "RMC"})) {
    visores.openDocumentViewer(d.Tc, d.Sucursal, d.Numero, d.Letra, false, "");
  } else if (esUnoDe(d.Tc, {"CBFP", "CB", "CBCT", "PG", "OPG", "PGFP"})) {
    visores.openReceiptViewer(d.Tc, d.Sucursal, d.Numero, d.Letra, true);
  } else if (esUnoDe(d.Tc, {"NCPE"})) {
    visores.openJournalViewer(d.Tc, d.Sucursal, d.Numero, d.Letra, "");
  }
}

}  // namespace

FrmBloqueoCBTEDetalle::FrmBloqueoCBTEDetalle() : ui::Form("FrmBloqueoCBTEDetalle") {
  SetCaption("Detalle del Comprobante");
  Move(1110, 345, 8895, 6750);
  SetKeyPreview(true);
  wbExplorer.Move(-15, 0, 5745, 5895);

  // Unload is the one handler not wrapped: Form_Unload runs its steps with saltaPaso, so its
  // failures are skipped instead of reported.
  OnLoad = [this] { informando([this] { Form_Load(); }); };
  OnResize = [this] { informando([this] { Form_Resize(); }); };
  OnUnload = [this](int16_t& Cancel) { Form_Unload(Cancel); };
  OnKeyDown = [this](int16_t& KeyCode, int16_t Shift) { informando([&] { Form_KeyDown(KeyCode, Shift); }); };
  wbExplorer.OnBeforeNavigate2 = [this](const std::string& URL, bool& Cancel) {
    // a command link is never followed, even when opening its viewer fails
    Cancel = TieneMarca(URL, kMarcaTc) || TieneMarca(URL, kMarcaVerAsiento);
    informando([&] { wbExplorer_BeforeNavigate2(URL, Cancel); });
  };
}

FrmBloqueoCBTEDetalle::~FrmBloqueoCBTEDetalle() = default;

// Starts the core session with the same arguments as the list window's load, then lets the shared
// utilities prepare this form.
void FrmBloqueoCBTEDetalle::Form_Load() {
  bool usaArchivoIni = false;
  std::string parametros;
  std::string cadenaConexion;
  int32_t opcion = 3;
  core::IniciaAplicacion(usaArchivoIni, parametros, cadenaConexion, opcion);
  core::gUtil().PreparaFormulario(*this);
}

void FrmBloqueoCBTEDetalle::Mostrar(std::string& iTc, std::string& iSucursal, std::string& iNumero,
                                    std::string& iLetra, bool EsVenta) {
  // the page goes to TEMP, or to the work folder when it is blank
  std::string carpeta = vb::Environ("TEMP");
  if (vb::Trim(carpeta).empty()) carpeta = core::gEntorno().CarpetaTrabajo();
  carpetaPagina_ = core::gUtil().AgregaBarra(carpeta);
  archivoPagina_ = carpetaPagina_ + "ControlDiferenciasCBTEdetalles.htm";
  ui::AddAllowedPageFolder(carpetaPagina_);

  SetCaption("Detalle del Comprobante " + iTc + " " + iSucursal + iNumero + iLetra);

  // The style writer is made on the first call and kept; the style sheet itself is rewritten on
  // every call.
  if (!estiloHTM_) estiloHTM_ = std::make_unique<clsBloqueoNP_HTM>();
  estiloHTM_->writeStyleCSS(carpetaPagina_);

  Generar(archivoPagina_, iTc, iSucursal, iNumero, iLetra, EsVenta);
  MostrarHTML(archivoPagina_);
}

void FrmBloqueoCBTEDetalle::MostrarHTML(const std::string& Archivo) {
  // Each browser step runs even when the one before it failed.
  vb::RunSteps(saltaPaso, {
      [&] { wbExplorer.SetFullScreen(true); },
      [&] { wbExplorer.Navigate("file://" + Archivo); },
      [&] { wbExplorer.SetTheaterMode(false); },
  });
}

void FrmBloqueoCBTEDetalle::Form_Resize() {
  // Sizes are left alone while the window is minimised.
  if (WindowState() == ui::vbMinimized) return;
  // a window smaller than the margins leaves the browser without size
  wbExplorer.SetLeft(0);
  // For example, a window 6750 high gives the browser 6340; a window 300 high gives 0 rather than
  // -110.
  wbExplorer.SetHeight(std::max(0, Height() - 410));
  wbExplorer.SetWidth(std::max(0, Width() - 130));
}

void FrmBloqueoCBTEDetalle::Form_Unload(int16_t&) {
  // Hiding first and releasing after means a failed hide still frees the shared instance.
  vb::RunSteps(saltaPaso, {
      [&] { Hide(); },
      [&] { ui::ReleaseDefaultInstance<FrmBloqueoCBTEDetalle>(); },
  });
}

void FrmBloqueoCBTEDetalle::Form_KeyDown(int16_t& KeyCode, int16_t) {
  // KeyPreview is on, so the form sees this key before the browser does; no other key does
  // anything.
  if (KeyCode == ui::vbKeyCancel) Unload();
}

void FrmBloqueoCBTEDetalle::wbExplorer_BeforeNavigate2(const std::string& URL, bool& Cancel) {
  // Cancel is set on every path, so only plain addresses are followed.
  if (TieneMarca(URL, kMarcaTc)) {
    Cancel = true;
    // a link whose parts are not a document's opens nothing
    const std::optional<ComandoDocumento> documento = LeeComandoDocumento(URL);
    if (documento) abreVisor(*documento);
  } else if (TieneMarca(URL, kMarcaVerAsiento)) {
    Cancel = true;
    // The journal-entry mark is passed so the link's parts are read after that mark rather than
    // the document one.
    const std::optional<ComandoDocumento> asiento = LeeComandoDocumento(URL, kMarcaVerAsiento);
    if (asiento) viewers::viewerFactory().openJournalViewer(asiento->Tc, asiento->Sucursal, asiento->Numero,
                                                           asiento->Letra, "");
  } else {
    Cancel = false;
  }
}

}  // namespace blocking
