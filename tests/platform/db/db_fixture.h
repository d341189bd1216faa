#pragma once

// A temporary folder holding a fresh database built from DDL, with one login,
// and a clsDatos connected to it. Other test folders include it as
// "platform/db/db_fixture.h".

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/db/clsDatos.h"
#include "platform/db/login.h"
#include "support/fast_logins.h"
#include "platform/db/sqlite_connection.h"

#ifndef ZZ_SOURCE_DIR
#define ZZ_SOURCE_DIR "."
#endif

namespace dbtest {

// The text of schema files of db/schema ("config_users.sql", ...), joined.
inline std::string SchemaFiles(std::initializer_list<std::string> files) {
  std::string out;
  for (const std::string& f : files) {
    std::ifstream in(std::string(ZZ_SOURCE_DIR) + "/db/schema/" + f, std::ios::binary);
    if (!in) throw std::runtime_error("missing schema file " + f);
    std::ostringstream text;
    text << in.rdbuf();
    out += text.str() + "\n";
  }
  return out;
}

// A temporary folder removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::string base = (std::filesystem::temp_directory_path() / "zzdb-XXXXXX").string();
    if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
    path_ = base;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The login every fixture database carries.
inline const std::string kUser = "prueba";
inline const std::string kPassword = "clave-de-prueba";

class TempDatabase {
 public:
  // Builds <folder>/<name>.sqlite from ddl (SQLite's dialect, as db/schema is),
  // adds LOGIN_USUARIOS when the DDL lacks it, stores the login and connects.
  explicit TempDatabase(const std::string& ddl, const std::string& name = "prueba") : name_(name) {
    {
      db::SqliteConnection c = db::OpenDatabaseFile(Path(), true);
      // one transaction: a file sync per statement would make every fixture slow
      db::ExecuteScript(c, "BEGIN");
      db::ExecuteScript(c, ddl);
      db::ExecuteScript(c,
                        "CREATE TABLE IF NOT EXISTS LOGIN_USUARIOS (USUARIO VARCHAR(50) COLLATE NOCASE "
                        "NOT NULL PRIMARY KEY, HASH VARCHAR(255) NOT NULL)");
      db::ExecuteScript(c, "INSERT OR REPLACE INTO LOGIN_USUARIOS VALUES ('" + kUser + "', '" + CachedHash() + "')");
      db::ExecuteScript(c, "COMMIT");
    }
    datos_ = std::make_unique<db::clsDatos>();
    datos_->SetServidor(folder_.Path());
    datos_->SetBaseDatos(name_);
    datos_->SetUsuario(kUser);
    datos_->SetClave(kPassword);
    bool cancelled = false;
    datos_->Conecta(cancelled, 3, "", true, true);
    if (!datos_->Conectado()) throw std::runtime_error("fixture database did not connect");
  }

  const std::string& Folder() const { return folder_.Path(); }
  std::string Path() const { return folder_.Path() + "/" + name_ + ".sqlite"; }
  db::clsDatos& Datos() { return *datos_; }

  // Runs SQLite's own SQL (fixture rows, checks) on the component's connection.
  void Sql(const std::string& sql) { db::ExecuteScript(datos_->Conexion().Handle(), sql); }

  // The first column of the first row of a SQLite query, as text ("" for none/NULL).
  std::string Scalar(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(datos_->Conexion().Handle(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(datos_->Conexion().Handle()));
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  }

  // The login's hash, made once per test run (hashing is slow on purpose).
  static const std::string& CachedHash() {
    static const std::string hash = db::HashPassword(kPassword);
    return hash;
  }

 private:
  TempFolder folder_;
  std::string name_;
  std::unique_ptr<db::clsDatos> datos_;
};

}  // namespace dbtest
