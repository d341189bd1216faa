// The query catalogue "consultas.tmx" (1202-byte records): the look-up
// component finding an entry in any file, and the start-up's default records
// appended after the whole records a file holds.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/globals.h"
#include "core/lookup_catalogue.h"
#include "fuzz_support.h"
#include "platform/components/clsConsultas.h"
#include "platform/db/sqlite_connection.h"
#include "platform/ui/form.h"
#include "platform/ui/headless/driver.h"
#include "platform/vb/error.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace {

constexpr size_t kRecord = 1202;

// A database with the views the default records name, so that a found entry
// can reach the list.
const std::string& database() {
  static const std::string path = [] {
    const std::string file = fuzz::Folder() + "/data/catalogo.sqlite";
    db::SqliteConnection c = db::OpenDatabaseFile(file, true);
    db::ExecuteScript(c,
                      "CREATE TABLE V_MA_ARTICULOS (DESCRIPCION TEXT, IDARTICULO TEXT);"
                      "INSERT INTO V_MA_ARTICULOS VALUES ('TORNILLO', 'A1');"
                      "CREATE TABLE MA_CUENTAS (DESCRIPCION TEXT, CODIGO TEXT);"
                      "INSERT INTO MA_CUENTAS VALUES ('CAJA', '1.1.01');");
    return file;
  }();
  return path;
}

void lookUp(components::clsConsultas& consultas, const std::string& name) {
  ui::headless::Driver driver;
  driver.OnModal("PickListForm", [](ui::Form& f) { f.Hide(); });
  try {
    consultas.MuestraLista(name);
  } catch (const vb::Error&) {
    // an entry naming a view or columns the database lacks
  } catch (const ui::FatalSignal&) {
  }
  ui::detail::ForgetAllForms();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Folder() + "/programa/consultas.tmx";
  const std::string bytes = fuzz::Text(data, size);
  fuzz::WriteFile(path, bytes);

  components::clsConsultas consultas;
  consultas.CadenaConexion("Provider=SQLITE;Data Source=" + database());
  consultas.ArchivoConsultas(path);
  lookUp(consultas, "ARTICULOS");
  lookUp(consultas, vb::Trim(vb::Cp1252ToUtf8(bytes.substr(0, 100))));

  core::gConsultas().ArchivoConsultas(path);
  try {
    core::DefinicionBusqueda();
  } catch (const vb::Error&) {
    return 0;
  }
  if (std::filesystem::file_size(path) != (size / kRecord + 11) * kRecord)
    fuzz::Broken("the default records did not follow the whole records");
  return 0;
}
