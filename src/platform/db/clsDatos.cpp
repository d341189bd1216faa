/*
 * Implements the data-access component over a SQLite file. Conecta finds the file through
 * RutaBaseDatos, opens it and checks the login; any refusal is recorded in the connection's errors
 * and the connection is closed. The reading helpers build a SELECT from a table, a key and a
 * condition through keyCondition, which writes the key value with ValorSQL, and open it through
 * AbreRecordset on the component's own connection. EjecutaSQL clears the errors and runs scripts,
 * reporting refusals through its return value instead of raising.
 */
#include "platform/db/clsDatos.h"

#include <cstdlib>
#include <filesystem>

#include "platform/db/login.h"
#include "platform/db/sql_dates.h"
#include "platform/ui/backend.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/regional.h"

namespace db {
namespace {

constexpr int32_t kLoginFailed = static_cast<int32_t>(0x80040E4D);
constexpr int32_t kNativeLoginFailed = 18456;
constexpr int32_t kNativeCannotOpen = 4060;

// Only spaces are trimmed, not tabs. A text made only of spaces gives "".
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Each occurrence of quote is doubled and the whole is wrapped: "O'Neil" with "'" gives 'O''Neil'.
// Skipping quote.size() - 1 plus the loop's step passes over the whole match. An empty quote
// returns the text unchanged.
std::string quoteWith(const std::string& text, const std::string& quote) {
  std::string out = quote;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!quote.empty() && text.compare(i, quote.size(), quote) == 0) {
      out += quote + quote;
      i += quote.size() - 1;
    } else {
      out += text[i];
    }
  }
  return out + quote;
}

// Booleans become 1 or 0, and integers and Currency are written exactly. Any other type goes
// through CDbl.
std::string numberText(const vb::Variant& value) {
  const auto& raw = value.Raw();
  if (auto* c = std::get_if<vb::Currency>(&raw)) return c->ToInvariantString();
  if (auto* b = std::get_if<bool>(&raw)) return *b ? "1" : "0";
  if (auto* i = std::get_if<int64_t>(&raw)) return std::to_string(*i);
  if (auto* i = std::get_if<int32_t>(&raw)) return std::to_string(*i);
  if (auto* i = std::get_if<int16_t>(&raw)) return std::to_string(*i);
  if (auto* i = std::get_if<uint8_t>(&raw)) return std::to_string(*i);
  return vb::InvariantNumber(vb::CDbl(value));
}

// A text as a number: with the regional decimal separator when it holds one,
// else with "." (texts that code wrote).
std::optional<std::string> textAsNumber(const std::string& text) {
  std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  // With "," as the regional separator, "3,5" is read by CDbl and comes out as "3.5".
  if (t.find(vb::Regional().DecimalSeparator) != std::string::npos) {
    try {
      return vb::InvariantNumber(vb::CDbl(t));
    } catch (const vb::Error&) {
      return std::nullopt;
    }
  }
  char* end = nullptr;
  double d = std::strtod(t.c_str(), &end);
  // strtod has to consume the whole text. Texts holding x, n or i are refused, so hex forms, "nan"
  // and "inf" do not pass as numbers.
  if (end != t.c_str() + t.size() || t.find_first_of("xXnNiI") != std::string::npos) return std::nullopt;
  return vb::InvariantNumber(d);
}

// Reads the installed backend without changing it by swapping in null and putting back what comes
// out.
bool userInterfaceInstalled() {
  ui::Backend* current = ui::InstallBackend(nullptr);
  ui::InstallBackend(current);
  return current != nullptr;
}

// A numeric text is true when it is not zero. Any other text is true only for TRUE, VERDADERO, SI
// or S in any case, so "si" is true and "No" and "0" are false. Types not handled here are false.
bool truthy(const vb::Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return false;
  if (auto* b = std::get_if<bool>(&v.Raw())) return *b;
  if (v.IsString()) {
    std::string s = trim(std::get<std::string>(v.Raw()));
    if (s.empty()) return false;
    if (auto n = textAsNumber(s)) return std::strtod(n->c_str(), nullptr) != 0;
    std::string u;
    for (char c : s) u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return u == "TRUE" || u == "VERDADERO" || u == "SI" || u == "S";
  }
  if (v.IsNumber()) return vb::CDbl(v) != 0;
  return false;
}

}  // namespace

// The first non-empty variable wins. With HOME unset, the result is "./.local/share/zivizare".
std::string DefaultDataFolder() {
  if (const char* dir = std::getenv("ZZ_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zivizare";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/zivizare";
}

clsDatos::clsDatos() : connection_(Connection::Create()) {}
clsDatos::~clsDatos() = default;

bool clsDatos::Conectado() const { return connection_->State() == adStateOpen; }

std::string clsDatos::ProveedorConexion() const { return connection_->Provider(); }

// Backslashes become slashes and trailing slashes are dropped: Servidor "/srv/datos/" with
// BaseDatos " ventas " gives "/srv/datos/ventas.sqlite".
std::string clsDatos::RutaBaseDatos() const {
  std::string folder = trim(servidor_);
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.empty()) folder = DefaultDataFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/" + trim(baseDatos_) + ".sqlite";
}

void clsDatos::Desconecta() {
  connection_->Close();
  cadenaConexion_.clear();
}

// Disconnecting and clearing the errors first means a failed attempt leaves the instance not
// connected, with only this attempt's errors.
void clsDatos::Conecta(bool& Cancelado, int32_t, const std::string&, bool, bool) {
  Desconecta();
  connection_->Errors().Clear();
  if (Cancelado) {
    // the caller says values are missing: ask for them when someone can answer
    bool canAsk = userInterfaceInstalled();
    // A value that already has text is kept. Without a user interface a missing value ends the
    // attempt, and a blank answer counts as cancelling.
    auto ask = [&](std::string& value, const std::string& prompt) {
      if (!trim(value).empty()) return true;
      if (!canAsk) return false;
      value = ui::InputBox(prompt, "Conexión a la base de datos");
      return !trim(value).empty();
    };
    if (!ask(baseDatos_, "Base de datos:") || !ask(usuario_, "Usuario:") || !ask(clave_, "Contraseña:")) {
      Cancelado = true;
      return;
    }
    Cancelado = false;
  }
  // Closing after recording the error keeps Conectado() false on every refusal path.
  auto refuse = [this](int32_t number, int32_t native, const std::string& text) {
    connection_->Record(DatabaseError(number, native, text, "28000"));
    connection_->Close();
  };
  if (trim(baseDatos_).empty() || trim(usuario_).empty())
    return refuse(kLoginFailed, kNativeLoginFailed, "Faltan la base de datos o el usuario de la conexión.");
  // the database is a file of the data folder, never a path the caller slips in
  if (baseDatos_.find_first_of("/\\") != std::string::npos || trim(baseDatos_) == "..")
    return refuse(err::ProviderGeneric, kNativeCannotOpen, "Nombre de base de datos no válido.");
  std::string path = RutaBaseDatos();
  std::error_code ec;
  // The error_code overload does not throw, so a missing folder or file ends in refuse.
  if (!std::filesystem::is_regular_file(path, ec))
    return refuse(err::ProviderGeneric, kNativeCannotOpen,
                  "No se puede abrir la base de datos \"" + trim(baseDatos_) + "\" solicitada por el inicio de sesión.");
  try {
    connection_->Open(path);
  } catch (const vb::Error& e) {
    return refuse(err::ProviderGeneric, kNativeCannotOpen, e.Description());
  }
  if (!CheckLogin(connection_->Handle(), usuario_, clave_))
    return refuse(kLoginFailed, kNativeLoginFailed, "Error de inicio de sesión del usuario '" + usuario_ + "'.");
  connection_->SetUser(usuario_);
  connection_->SetDefaultDatabase(trim(baseDatos_));
  // Only the provider, the path and the user go into the string; clave_ is left out.
  cadenaConexion_ = "Provider=" + connection_->Provider() + ";Data Source=" + path + ";User ID=" + usuario_ + ";";
}

bool clsDatos::EsAdministrador() {
  if (!Conectado()) return false;
  try {
    // Reads AdminCentral from the TA_USUARIOS row whose Nombre is the connected user. A missing
    // row gives "", which is false, and a read error also gives false.
    return truthy(LeeCampo("TA_USUARIOS", usuario_, "AdminCentral", "Nombre"));
  } catch (const vb::Error&) {
    return false;
  }
}

void clsDatos::AbreRecordset(const std::string& sql, Recordset& rs, Connection* connection, int32_t cursor,
                             int32_t lock, int32_t option, bool) {
  // A null connection means the component's own.
  rs.Open(sql, connection ? *connection : *connection_, cursor, lock, option);
}

void clsDatos::CierraRecordset(Recordset& rs) { rs.Close(); }

// Types 2 to 6, 11, 14, 17 and 20 are written as numbers. Type 7 is written as a date. Anything
// else is written as text, with Null as ''. For example, Valor 5, CampoClave "Id", Tipo 3 and
// Condicion "where Activo=1" give "Id = 5 AND (Activo=1)".
std::string clsDatos::keyCondition(const vb::Variant& Valor, const std::string& CampoClave, int32_t Tipo,
                                   const std::string& Condicion) const {
  std::string key;
  if (!trim(CampoClave).empty()) {
    std::string literal;
    switch (Tipo) {
      case 2: case 3: case 4: case 5: case 6: case 11: case 14: case 17: case 20:
        literal = ValorSQL(Valor, "@");
        break;
      case 7:
        // A text that reads as a date is converted so it is written in the stored date format; any
        // other value is quoted as given.
        literal = Valor.IsString() && vb::IsDate(Valor) ? ValorSQL(vb::CDate(Valor), "'") : ValorSQL(Valor, "'");
        break;
      default:
        literal = ValorSQL(Valor.IsNull() ? vb::Variant(std::string()) : Valor, "'");
        break;
    }
    key = CampoClave + " = " + literal;
  }
  std::string condition = trim(Condicion);
  // The check for more than six characters strips "WHERE " only when something follows it.
  if (condition.size() > 6) {
    std::string head = condition.substr(0, 6);
    for (char& c : head) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (head == "WHERE ") condition = trim(condition.substr(6));
  }
  // With neither a key nor a condition, "1=1" keeps the WHERE clause valid and matches every row.
  if (key.empty()) return condition.empty() ? "1=1" : condition;
  return condition.empty() ? key : key + " AND (" + condition + ")";
}

bool clsDatos::LeeRegistro(const std::string& Tabla, const vb::Variant& Valor, const std::string& CampoClave,
                           Recordset* rs, int32_t Tipo, const std::string& Condicion, bool SoloLectura) {
  std::string sql = "SELECT * FROM " + Tabla + " WHERE " + keyCondition(Valor, CampoClave, Tipo, Condicion);
  int32_t cursor = SoloLectura ? adOpenForwardOnly : adOpenDynamic;
  int32_t lock = SoloLectura ? adLockReadOnly : adLockOptimistic;
  // The caller's rs takes its cursor and lock from SoloLectura. Without one, a read-only recordset
  // is opened only to test for a row.
  if (rs) {
    AbreRecordset(sql, *rs, nullptr, cursor, lock);
    return !rs->Eof();
  }
  Recordset own;
  AbreRecordset(sql, own, nullptr, adOpenForwardOnly, adLockReadOnly);
  return !own.Eof();
}

bool clsDatos::BuscaCondicion(const std::string& Tabla, const vb::Variant& Valor, const std::string& CampoClave,
                              Recordset* rs, int32_t Tipo, const std::string& Condicion, bool SoloLectura) {
  return LeeRegistro(Tabla, Valor, CampoClave, rs, Tipo, Condicion, SoloLectura);
}

vb::Variant clsDatos::LeeCampo(const std::string& Tabla, const vb::Variant& Valor, const std::string& Campo,
                               const std::string& CampoClave, int32_t Tipo, const std::string& Condicion, bool,
                               bool) {
  std::string sql =
      "SELECT " + Campo + " FROM " + Tabla + " WHERE " + keyCondition(Valor, CampoClave, Tipo, Condicion);
  Recordset rs;
  AbreRecordset(sql, rs);
  // No row and a NULL value both give "".
  if (rs.Eof()) return std::string();
  vb::Variant value = rs.Fields(0).Value();
  if (value.IsNull()) return std::string();
  return value;
}

vb::Variant clsDatos::ObtieneMaximo(const std::string& Tabla, const std::string& Columna, const std::string& Comilla,
                                    const std::string& Condicion) {
  std::string sql = "SELECT MAX(" + Columna + ") FROM " + Tabla;
  // With an empty CampoClave, keyCondition returns only the condition, stripped of any leading
  // WHERE.
  if (!trim(Condicion).empty()) sql += " WHERE " + keyCondition(vb::Variant(), "", 8, Condicion);
  Recordset rs;
  AbreRecordset(sql, rs);
  vb::Variant value = rs.Eof() ? vb::Variant(vb::Null{}) : rs.Fields(0).Value();
  // On an empty table, "@" gives 0 and any other quote gives "".
  if (value.IsNull()) return Comilla == "@" ? vb::Variant(int32_t{0}) : vb::Variant(std::string());
  return value;
}

bool clsDatos::EjecutaSQL(const std::string& sql) {
  int32_t affected = 0;
  return EjecutaSQL(sql, affected);
}

bool clsDatos::EjecutaSQL(const std::string& sql, int32_t& Affected) {
  connection_->Errors().Clear();
  return connection_->RunScript(sql, Affected, nullptr);
}

bool clsDatos::EjecutaSQL(const std::string& sql, int32_t& Affected, Recordset& rs) {
  connection_->Errors().Clear();
  // rs is closed first so it never keeps the rows of an earlier query.
  rs.Close();
  return connection_->RunScript(sql, Affected, &rs);
}

// Null gives NULL under every quote. With "@", "3,5" gives 3.5 under a "," separator and "abc"
// gives 0; with "", "abc" gives 'abc'; with "'", Empty gives ''.
std::string clsDatos::ValorSQL(const vb::Variant& value, const std::string& Comilla) const {
  if (value.IsNull()) return "NULL";
  if (value.IsDate())
    return quoteWith(FormatStoredDate(FromVbDate(std::get<vb::Date>(value.Raw()))), Comilla == "@" || Comilla.empty() ? "'" : Comilla);
  if (value.IsObject()) throw vb::Error(vb::err::TypeMismatch);
  std::string text = value.IsString() ? std::get<std::string>(value.Raw()) : std::string();
  if (Comilla == "@") {
    if (value.IsEmpty()) return "0";
    if (!value.IsString()) return numberText(value);
    return textAsNumber(text).value_or("0");
  }
  if (Comilla.empty()) {
    // a bare literal only for numbers; anything else stays a quoted text
    if (value.IsEmpty()) return "''";
    if (!value.IsString()) return numberText(value);
    if (auto n = textAsNumber(text)) return *n;
    return quoteWith(text, "'");
  }
  if (!value.IsString()) text = value.IsEmpty() ? std::string() : numberText(value);
  return quoteWith(text, Comilla);
}

std::string clsDatos::AdaptaSQL(const std::string& sql) const { return sql; }

// The error is copied into an ErrObject so both overloads share one message path.
int16_t clsDatos::ReportaError(const vb::Error& error, std::optional<int> Botones, const std::string& Rutina) {
  vb::ErrObject e;
  e.Set(error);
  return ReportaError(e, Botones, Rutina);
}

int16_t clsDatos::ReportaError(const vb::ErrObject& error, std::optional<int> Botones, const std::string& Rutina) {
  // A zero number shows nothing and returns 0.
  if (error.Number == 0) return 0;
  std::string prompt = "Ha ocurrido el siguiente error (" + std::to_string(error.Number) + ") " + trim(error.Description);
  std::string title = "Aviso al operador" + (Rutina.empty() ? std::string() : " - " + Rutina);
  int style = Botones.value_or(ui::vbAbortRetryIgnore + ui::vbCritical);
  return static_cast<int16_t>(ui::MsgBox(prompt, style, title));
}

}  // namespace db
