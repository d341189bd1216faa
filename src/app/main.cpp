// The program: its whole command line is the parameter string the suite's menu
// passes; the start-up window runs the session until it unloads.
#include <iostream>
#include <memory>

#include "blocking/FrmBloqueoOC.h"
#include "core/error_report.h"
#include "core/globals.h"
#include "numbering/journal_entry_report.h"
#include "platform/components/shared_instances.h"
#include "platform/ui/event.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/vb/app.h"

int main(int argc, char** argv) {
  // The parameter string carries the database password: it is never echoed.
  vb::InitProgram(argc, argv);
  // The version information's product name, which the pages write in their head.
  vb::App().ProductName = "Pendrax";
  // A document's journal entry prints through the journal-entry report.
  numbering::registerJournalEntryPrinter();
  ui::qt::Application application(vb::App().EXEName);
  application.SetWindowIcon(vb::App().Path + "/zivizare.png");
  ui::qt::QtBackend backend;
  // An error that leaves an event handler is shown by the core's report and
  // the program goes on.
  ui::SetEventErrorReport([](const vb::Error& e) { core::MuestraError(e, ui::vbOKOnly + ui::vbCritical); });

  auto window = ui::DefaultInstancePtr<blocking::FrmBloqueoOC>();
  const ui::qt::RunResult result = backend.Run(*window);
  window.reset();
  ui::SetEventErrorReport(nullptr);
  // The shared instances go while the windows' machinery is still there (the
  // session's end releases them too; without a session nothing else does).
  core::releaseDisplay();
  core::releaseControles();
  core::releaseConsultas();
  components::ReleaseSharedInstances();
  core::releaseDatosEstadisticas();
  core::releaseDatos();
  // Forms still loaded (the start-up window when the session never began) go
  // now: at exit the runtime's own lists may already be gone.
  ui::detail::ForgetAllForms();

  // The window never came up: the start-up found no connection (or could
  // not prepare the session) and ended the program.
  if (!result.shown) {
    std::cerr << vb::App().EXEName << ": no se pudo iniciar la sesión (sin conexión a la base de datos)."
              << std::endl;
    return 1;
  }
  return 0;
}
