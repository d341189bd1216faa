#pragma once

#include <gtest/gtest.h>

#include <string>

#include "blocking/FrmBloqueoOC.h"
#include "core/startup_fixture.h"
#include "platform/ui/form.h"
#include "platform/vb/app.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace blocking_test {

// An order note as a test writes it; dates in the stored form, NULL spelled out.
struct Nota {
  std::string Id;
  std::string Fecha = "2024-03-01 00:00:00";
  std::string Cuenta = "1.1.01";
  std::string Nombre = "GARCIA JUAN";
  std::string Importe = "100";
  std::string Bloqueada = "0";
  std::string Finalizada = "0";
  std::string Observaciones = "NULL";
  std::string Tc = "NP";
};

// The suite's databases as the menu starts the program, the program called
// "Pendrax", and the current accounting period 2024 with its dates.
class BlockingFixture : public core_test::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    vb::App().ProductName = "Pendrax";
    Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'PERIODO', '2024')");
    Exec(MainFile(),
         "INSERT INTO MV_EJERCICIOS (Periodo, Descripcion, [FECHA DESDE], [FECHA HASTA]) "
         "VALUES (2024, 'Ejercicio 2024', '2024-01-01 00:00:00', '2024-12-31 00:00:00')");
  }

  void TearDown() override {
    // The window ends the program when it unloads; a test's end only forgets it.
    ui::detail::ForgetAllForms();
    ui::ResetProgramEnded();
    StartupFixture::TearDown();
  }

  static std::string Quoted(const std::string& v) {
    return v == "NULL" ? v : "'" + vb::Replace(v, "'", "''") + "'";
  }

  void AddNote(const Nota& n) {
    Exec(MainFile(),
         "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE, IMPORTE, BLOQUEADA, FINALIZADA, "
         "OBSERVACIONES) VALUES (" +
             Quoted(n.Tc) + ", " + Quoted(n.Id) + ", " + Quoted(n.Fecha) + ", " + Quoted(n.Cuenta) + ", " +
             Quoted(n.Nombre) + ", " + n.Importe + ", " + n.Bloqueada + ", " + n.Finalizada + ", " +
             Quoted(n.Observaciones) + ")");
  }

  // BLOQUEADA|FINALIZADA|OBSERVACIONES of one note.
  std::string NoteState(const std::string& id) {
    const auto rows = Rows(MainFile(), "SELECT BLOQUEADA, FINALIZADA, OBSERVACIONES FROM V_MV_CPTE WHERE TC = 'NP' "
                                       "AND IDCOMPROBANTE = '" + id + "'");
    return rows.empty() ? "<none>" : rows[0];
  }

  // Loads and shows the start-up window as the suite's menu starts the program.
  blocking::FrmBloqueoOC& OpenWindow() {
    vb::SetCommand(MenuString());
    blocking::FrmBloqueoOC& window = ui::DefaultInstance<blocking::FrmBloqueoOC>();
    window.Show();
    return window;
  }

  std::string ListFile() const { return TmpDir() + "/ZiviZARE.htm"; }
  std::string StyleFile() const { return TmpDir() + "/Style_ZiviZARE.css"; }

  // The expected bytes of a file from its text as a test writes it: UTF-8 and
  // "\n" line ends become Windows-1252 and CR LF.
  static std::string AnsiLines(const std::string& text) {
    return vb::Utf8ToCp1252(vb::Replace(text, "\n", "\r\n"));
  }
  static std::string Golden(const std::string& name) {
    return vb::ReadAllBytes(std::string(ZZ_SOURCE_DIR) + "/tests/blocking/golden/" + name);
  }
};

}  // namespace blocking_test
