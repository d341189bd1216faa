#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace components {

// The look-up component: pick lists over a table, a view, a SELECT text or a
// named query of the catalogue file ("consultas.tmx", 1202-byte records of
// entity, view or table and "|"-separated columns).
//
// The lists read through their own connection to the database that
// CadenaConexion names ("...;Data Source=<file>;..."), as the suite hands it
// the data-access component's connection string. Text typed into a list's
// filter reaches SQL only as an escaped literal.
class clsConsultas {
 public:
  clsConsultas();
  ~clsConsultas();
  clsConsultas(const clsConsultas&) = delete;
  clsConsultas& operator=(const clsConsultas&) = delete;

  const std::string& CadenaConexion() const { return connectionString_; }
  void CadenaConexion(const std::string& cadena);
  // The enabling flag; while false MuestraLista shows nothing (and chooses
  // nothing). On by default.
  bool Habilitado() const { return enabled_; }
  void Habilitado(bool valor) { enabled_ = valor; }
  // The catalogue file.
  const std::string& ArchivoConsultas() const { return catalogue_; }
  void ArchivoConsultas(const std::string& ruta) { catalogue_ = ruta; }

  // The key column of the next list (first column when empty).
  const std::string& CampoClave() const { return keyColumn_; }
  void CampoClave(const std::string& campo) { keyColumn_ = campo; }
  // The next list lets the user tick several rows.
  bool MultiSeleccion() const { return multiple_; }
  void MultiSeleccion(bool valor) { multiple_ = valor; }
  // Further columns whose values the next list returns, in order.
  std::vector<std::string>& ColumnasRetorno() { return returnColumns_; }

  // Shows the pick list modally and keeps the choice. The source is, in this
  // order: the catalogue entry whose entity or view is origen; the statement
  // when given; origen itself when it is a SELECT; else the table or view
  // origen with the condition (a clause such as "WHERE ...", or a bare
  // condition, which gets " WHERE " before it). columnas: the return columns,
  // nullptr for the component's own. With several choices allowed, the keys
  // listed in seleccionPrevia (separated by ",") start ticked. texto1, texto2
  // and opcion are accepted as the callers pass them. MultiSeleccion and
  // ColumnasRetorno are reset afterwards. The key column missing from the
  // rows raises 3265.
  void MuestraLista(const std::string& origen, const std::vector<std::string>* columnas = nullptr,
                    const std::string& texto1 = "", const std::string& texto2 = "",
                    const std::string& condicion = "", const std::string& sentencia = "",
                    bool opcion = false, const std::string& seleccionPrevia = "");

  // The chosen key; "" when the list was cancelled or left without a choice.
  // After a list with several choices, the chosen keys joined with ",".
  const std::string& Seleccion() const { return selection_; }
  // The values of the return columns for the chosen row, in their order;
  // after a list with several choices, the chosen keys. Empty (no
  // collection) when nothing was chosen.
  const std::optional<std::vector<std::string>>& ValoresRetorno() const { return values_; }

  // Rows a list shows at most; typing in the filter narrows them.
  static constexpr size_t kMaxRows = 1000;

 private:
  db::Connection& Connection();
  std::string Source(const std::string& origen, const std::string& condicion,
                     const std::string& sentencia) const;

  std::string connectionString_;
  std::shared_ptr<db::Connection> connection_;
  bool enabled_ = true;
  std::string catalogue_;
  std::string keyColumn_;
  bool multiple_ = false;
  std::vector<std::string> returnColumns_;
  std::string selection_;
  std::optional<std::vector<std::string>> values_;
};

}  // namespace components
