#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/db_errors.h"
#include "platform/db/recordset.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"

namespace db {

// The folder of the database files when Servidor is empty: $ZZ_DATA_DIR, else
// $XDG_DATA_HOME/zivizare, else ~/.local/share/zivizare.
std::string DefaultDataFolder();

// The suite's data-access component: the only door to the database. Servidor
// names the folder of the database files (empty: DefaultDataFolder()), BaseDatos
// the file "<BaseDatos>.sqlite"; Usuario and Clave are checked against the
// salted hashes of LOGIN_USUARIOS. The system writes T-SQL; the connection
// translates it.
class clsDatos {
 public:
  clsDatos();
  ~clsDatos();
  clsDatos(const clsDatos&) = delete;
  clsDatos& operator=(const clsDatos&) = delete;

  // --- Connection and identity ---------------------------------------------
  bool Conectado() const;
  // The connection; closed (State 0) while not connected, with the errors of
  // the last attempt in Errors().
  Connection& Conexion() const { return *connection_; }
  const std::string& Proveedor() const { return proveedor_; }
  void SetProveedor(const std::string& value) { proveedor_ = value; }
  std::string ProveedorConexion() const;
  const std::string& Servidor() const { return servidor_; }
  void SetServidor(const std::string& value) { servidor_ = value; }
  const std::string& BaseDatos() const { return baseDatos_; }
  void SetBaseDatos(const std::string& value) { baseDatos_ = value; }
  const std::string& Usuario() const { return usuario_; }
  void SetUsuario(const std::string& value) { usuario_ = value; }
  const std::string& Clave() const { return clave_; }
  void SetClave(const std::string& value) { clave_ = value; }
  // The connection string of the open connection (never holds the password).
  const std::string& CadenaConexion() const { return cadenaConexion_; }
  // The file BaseDatos names under Servidor.
  std::string RutaBaseDatos() const;

  // Connects with the values set. Cancelado in: values are missing; then,
  // when a user interface is installed, the missing user, database or password
  // are asked for, and Cancelado out is true when the user cancelled. A missing
  // file or a failed login leaves the instance not connected. The option, the
  // caller's connection string and the two flags are accepted and not used.
  void Conecta(bool& Cancelado, int32_t Opcion = 3, const std::string& CadenaConexion = "",
               bool flag1 = true, bool flag2 = true);
  void Desconecta();
  // Whether the connected user is a central administrator (TA_USUARIOS).
  bool EsAdministrador();

  // --- Statements and rows --------------------------------------------------
  // Opens a SELECT into rs (closing what it held); a refusal raises. The
  // connection left out is the component's own.
  void AbreRecordset(const std::string& sql, Recordset& rs, Connection* connection = nullptr,
                     int32_t cursor = adOpenForwardOnly, int32_t lock = adLockReadOnly,
                     int32_t option = -1, bool flag = true);
  void CierraRecordset(Recordset& rs);

  // True when Tabla has a row whose CampoClave equals Valor (written as a
  // literal of type Tipo: 8 text, 7 date, 2..6 numbers) and that meets
  // Condicion (joined with AND; with an empty CampoClave the condition alone).
  // rs, when given, is left open on that row (read-only, or updatable when
  // SoloLectura is false).
  bool LeeRegistro(const std::string& Tabla, const vb::Variant& Valor, const std::string& CampoClave,
                   Recordset* rs = nullptr, int32_t Tipo = 8, const std::string& Condicion = "",
                   bool SoloLectura = true);
  bool BuscaCondicion(const std::string& Tabla, const vb::Variant& Valor,
                      const std::string& CampoClave, Recordset* rs = nullptr, int32_t Tipo = 8,
                      const std::string& Condicion = "", bool SoloLectura = false);
  // The value of Campo in that row; "" when there is no row or the value is NULL.
  vb::Variant LeeCampo(const std::string& Tabla, const vb::Variant& Valor, const std::string& Campo,
                       const std::string& CampoClave, int32_t Tipo = 8,
                       const std::string& Condicion = "", bool flag1 = true, bool flag2 = false);
  // The highest value of Columna (0 for "@", "" otherwise, when there is none).
  vb::Variant ObtieneMaximo(const std::string& Tabla, const std::string& Columna,
                            const std::string& Comilla = "@", const std::string& Condicion = "");

  // Runs a statement or a script (statements joined by line breaks). Never
  // raises on a database refusal: the refusals land in Conexion().Errors(),
  // cleared first. Affected gets the rows changed; rs, when given, the rows of
  // the last SELECT. True when nothing was refused.
  bool EjecutaSQL(const std::string& sql);
  bool EjecutaSQL(const std::string& sql, int32_t& Affected);
  bool EjecutaSQL(const std::string& sql, int32_t& Affected, Recordset& rs);

  // A value as an SQL literal: with "'" a text between apostrophes (apostrophes
  // doubled; a date as 'yyyy-mm-dd hh:mm:ss'); with "@" a number with "." (a
  // text is read with the regional decimal separator; not a number: 0); with ""
  // a number bare and anything else quoted; Null gives NULL.
  std::string ValorSQL(const vb::Variant& value, const std::string& Comilla = "'") const;
  // The text to open instead of a statement: the statement itself, since the
  // connection translates what it runs.
  std::string AdaptaSQL(const std::string& sql) const;

  // Shows the error (and the routine's name) in a message box, style Botones
  // (abort/retry/ignore with the stop icon when left out), and returns the
  // answer: 4 retry, 5 go on, anything else leave.
  int16_t ReportaError(const vb::Error& error, std::optional<int> Botones = std::nullopt,
                       const std::string& Rutina = "");
  int16_t ReportaError(const vb::ErrObject& error, std::optional<int> Botones = std::nullopt,
                       const std::string& Rutina = "");

 private:
  std::string keyCondition(const vb::Variant& Valor, const std::string& CampoClave, int32_t Tipo,
                           const std::string& Condicion) const;

  std::shared_ptr<Connection> connection_;
  std::string proveedor_;
  std::string servidor_;
  std::string baseDatos_;
  std::string usuario_;
  std::string clave_;
  std::string cadenaConexion_;
};

}  // namespace db
