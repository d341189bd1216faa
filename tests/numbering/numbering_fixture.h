#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/globals.h"
#include "numbering/numbering_books.h"

namespace numbering_test {

// Every statement the data-access component's connection runs while it lives,
// as SQLite receives it, without the connection's own reads of the schema.
class StatementLog {
 public:
  explicit StatementLog(sqlite3* handle) : handle_(handle) {
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementLog::OnStatement, this);
  }
  ~StatementLog() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;

  const std::vector<std::string>& Statements() const { return statements_; }

 private:
  static int OnStatement(unsigned, void* self, void*, void* text) {
    const std::string statement = static_cast<const char*>(text);
    if (statement.rfind("PRAGMA", 0) != 0 && statement.find("sqlite_master") == std::string::npos)
      static_cast<StatementLog*>(self)->statements_.push_back(statement);
    return 0;
  }
  sqlite3* handle_;
  std::vector<std::string> statements_;
};

// A connected suite database with no numbering book, the user "OPERADOR"
// logged in and no current book.
class NumberingFixture : public core_test::CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    numbering::TalonarioActual = 0;
    core::gUsuario = "OPERADOR";
  }
  void TearDown() override {
    numbering::TalonarioActual = 0;
    core::gUsuario.clear();
    CoreDbFixture::TearDown();
  }

  void Sql(const std::string& sql) { Exec(MainFile(), sql); }
  std::vector<std::string> Query(const std::string& sql) { return Rows(MainFile(), sql); }
  sqlite3* Handle() { return core::gDatos().Conexion().Handle(); }
};

}  // namespace numbering_test
