/*
 * Maps a table or view name to the columns a look-up shows, its key column and its description
 * column, then runs the look-up through the shared query component, gConsultas. It also writes
 * default records into that component's catalogue file. ConsultaPorTabla first applies the ordered
 * rules of definicion, which may rename the table. It then builds a select of the shown columns
 * plus the key. With consultas.tmx in the program's folder, outside the listed sibling programs,
 * the list always runs; otherwise it runs only when Mostrar is set. The chosen key is read back
 * from Seleccion.
 */
#include "core/lookup_catalogue.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/globals.h"
#include "platform/vb/app.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace core {
namespace {

// Mostrar goes straight into the select and may hold several comma-separated columns. Clave is the
// column whose value the list returns. Descripcion is the description column, "" where a rule
// gives none.
struct Definicion {
  std::string Mostrar;
  std::string Clave;
  std::string Descripcion;
};

// Equality of two names without regard to case.
bool is(const std::string& name, std::string_view other) {
  return vb::EqualsNoCase(name, std::string(other));
}

// True when the name equals any of the listed names without regard to case; an empty list gives
// false.
bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  for (auto n : names)
    if (is(name, n)) return true;
  return false;
}

// Compares the first Len(prefix) characters without case; a name shorter than the prefix yields a
// shorter Left, which never matches.
bool startsWith(const std::string& name, std::string_view prefix) {
  const std::string p(prefix);
  return vb::EqualsNoCase(vb::Left(name, vb::Len(p)), p);
}

// The final S of a derived key goes whatever its case.
std::string withoutFinalS(const std::string& text) {
  // For example "TITULOs" gives "TITULO" and "Areas" gives "Area"; an empty text has an empty
  // Right and comes back unchanged.
  const std::string last = vb::Right(text, 1);
  return last == "S" || last == "s" ? vb::Left(text, vb::Len(text) - 1) : text;
}

// "ID" and the name from the given character on, letters as the caller wrote them.
std::string derivedKey(const std::string& tabla, int32_t from, bool dropS) {
  // from is a 1-based Mid position. "V_TA_Rubros" from 6 gives "Rubros", and with dropS this
  // becomes "IDRubro". "TA_Rubros" from 4 gives the same key.
  const std::string rest = vb::Mid(tabla, from);
  return "ID" + (dropS ? withoutFinalS(rest) : rest);
}

// Views whose key is "ID" plus the name after "V_TA_" without its final S; for example
// V_TA_Deposito gives IDDeposito. V_TA_Cajas keeps its S (IDCajas), V_TA_CPRA_VTA and
// V_TA_TipoArticulo take fixed keys, and V_TA_Tecnicos shows NOMBRE.
constexpr std::array kViews = {
    "V_TA_Cajas",      "V_TA_Bancos",       "V_TA_MotivoVta", "V_TA_MotivoCpra",
    "V_TA_Deposito",   "V_TA_Tecnicos",     "V_TA_Tareas",    "V_TA_Unidad",
    "V_TA_TipoArticulo", "V_TA_Rubros",     "V_TA_MotivoStock", "V_TA_CPRA_VTA",
    "V_TA_CATEGORIA",  "V_TA_DESTINO",      "V_TA_ORIGEN"};

// Personnel tables keyed the same way from position 6. P_MA_Empresas gives IDEmpresa and shows
// NombreEmpresa. P_TA_Areas keeps its S (IDAreas). P_TA_FormasDePago has no final S and gives
// IDFormasDePago.
constexpr std::array kPersonnel = {
    "P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion",  "P_TA_CentroMedico",
    "P_TA_FormasDePago", "P_MA_Empresas",      "P_TA_ZONARESIDENCIA",  "P_TA_ObraSocial",
    "P_TA_MotivoEgreso", "P_TA_Grupos",        "P_TA_EstadoBusqueda",  "P_TA_Areas",
    "P_TA_IDIOMAS",      "P_TA_TITULOs",       "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco",
    "P_TA_EstadoCivil"};

// The same case-insensitive membership test as isOneOf, over a fixed array of names.
template <size_t N>
bool inFamily(const std::string& name, const std::array<const char*, N>& family) {
  for (const char* n : family)
    if (is(name, n)) return true;
  return false;
}

// The definition of the first rule that matches the table name; none for a
// name that no rule knows. The first rule also renames the table.
std::optional<Definicion> definicion(std::string& tabla) {
  // Rule order matters: exact names come before the prefix rules at the end. So TA_USUARIOS gets
  // NOMBRE/NOMBRE and TA_Cpte gets CODIGO before "TA_" could give DESCRIPCION/CODIGO.
  if (isOneOf(tabla, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
    tabla = "VT_TA_Cpte";
    return Definicion{"Descripcion", "Codigo", ""};
  }
  if (is(tabla, "V_TA_PERCEPCION")) return Definicion{"DESCRIPCION", "IDPERCEPCION", ""};
  if (is(tabla, "V_TA_RETENCIONES")) return Definicion{"DESCRIPCION", "IDRETENCION", ""};
  if (is(tabla, "V_TA_UNIDADNEGOCIO")) return Definicion{"DESCRIPCION", "CODIGO", ""};
  if (is(tabla, "V_ta_PoliticaPrecios")) return Definicion{"Descripcion", "codigo", ""};
  if (is(tabla, "V_TA_CATEGORIAARTICULO")) return Definicion{"DESCRIPCION", "idcategoria", ""};
  // A view not singled out gets a derived key, for example V_TA_Unidad gives IDUnidad.
  if (inFamily(tabla, kViews)) {
    const std::string shown = is(tabla, "V_TA_Tecnicos") ? "NOMBRE" : "DESCRIPCION";
    if (is(tabla, "V_TA_CPRA_VTA")) return Definicion{shown, "IDCOND_CPRA_VTA", ""};
    if (is(tabla, "V_TA_TipoArticulo")) return Definicion{shown, "IDTIPO", ""};
    return Definicion{shown, derivedKey(tabla, 6, !is(tabla, "V_TA_Cajas")), ""};
  }
  if (inFamily(tabla, kPersonnel)) {
    const std::string shown = is(tabla, "P_MA_Empresas") ? "NombreEmpresa" : "Descripcion";
    return Definicion{shown, derivedKey(tabla, 6, !is(tabla, "P_TA_Areas")), ""};
  }
  if (is(tabla, "P_SINDICATOS")) return Definicion{"Descripcion", "IdSindicato", ""};
  if (is(tabla, "P_TA_Funciones")) return Definicion{"DESCRIPCION", derivedKey(tabla, 6, false), ""};
  // TA_Categoria gives IDCategoria and TA_Deposito gives IDDeposito, taken from position 4 with
  // the final S dropped.
  if (isOneOf(tabla, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo",
                      "TA_Rubros"})) {
    if (is(tabla, "TA_TipoArticulo")) return Definicion{"DESCRIPCION", "IDTIPO", ""};
    return Definicion{"DESCRIPCION", derivedKey(tabla, 4, true), ""};
  }
  if (is(tabla, "P_MA_Clientes")) return Definicion{"RAZON_SOCIAL", "IDCLIENTE", ""};
  if (is(tabla, "TA_Cpte")) return Definicion{"DESCRIPCION", "CODIGO", "DESCRIPCION"};
  if (is(tabla, "V_TA_VENDEDORES")) return Definicion{"NOMBRE", "idvendedor", "NOMBRE"};
  if (is(tabla, "V_MA_ARTICULOS"))
    return Definicion{"DESCRIPCION", derivedKey(tabla, 6, true), "DESCRIPCION"};
  if (is(tabla, "V_MV_COTIZAR"))
    return Definicion{"COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"};
  if (is(tabla, "MA_ARTICULOS"))
    return Definicion{"DESCRIPCION", derivedKey(tabla, 4, true), "DESCRIPCION"};
  if (is(tabla, "MA_MODELOS")) return Definicion{"NOMBRE", "NOMBRE", "NOMBRE"};
  if (is(tabla, "MA_CHOFERES")) return Definicion{"APELLIDO", "CODIGO", "NOMBRES"};
  if (is(tabla, "MA_DESTINATARIOS")) return Definicion{"NOMBRE", "CODIGO", "NOMBRE"};
  // Five shown columns; the comma list becomes part of the select as it stands.
  if (is(tabla, "MA_VEHICULOS"))
    return Definicion{"PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO", "PATENTE", "MODELO"};
  if (is(tabla, "MV_EJERCICIOS")) return Definicion{"DESCRIPCION", "PERIODO", "DESCRIPCION"};
  if (is(tabla, "TA_USUARIOS")) return Definicion{"NOMBRE", "NOMBRE", ""};
  // Any other TA_ table shows DESCRIPCION keyed by CODIGO.
  if (startsWith(tabla, "TA_")) return Definicion{"DESCRIPCION", "CODIGO", "DESCRIPCION"};
  for (auto prefix : {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"})
    if (startsWith(tabla, prefix)) return Definicion{"Razon_Social", "Codigo", "Razon_Social"};
  // MA_CLI tables take Codigo_sucursal as description. This rule, like the MA_PRO group, is
  // checked before the broader "MA_" rule below.
  if (startsWith(tabla, "MA_CLI")) return Definicion{"Razon_Social", "Codigo", "Codigo_sucursal"};
  if (startsWith(tabla, "MA_")) return Definicion{"Descripcion", "Codigo", "Descripcion"};
  // A bracketed name starts with "[", so it passes the "MA_" rule and only matches here.
  if (startsWith(tabla, "[MA_CA")) return Definicion{"nombre", "Codigo", "nombre"};
  if (startsWith(tabla, "MV_PRO")) return Definicion{"ASUNTO", "ID", "ASUNTO"};
  // No rule: ConsultaPorTabla then keeps the caller's field values untouched.
  return std::nullopt;
}

// Sibling programs of the suite that list without the catalogue.
bool programWithoutCatalogue() {
  // Compares the running executable's name without case.
  return isOneOf(vb::App().EXEName, {"vastel", "qelm", "razodiv"});
}

// entity is the catalogue's entity name, view the table or view it lists, and columns its column
// list with a leading and a final "|".
struct DefaultRecord {
  const char* entity;
  const char* view;
  const char* columns;
};

constexpr std::array<DefaultRecord, 11> kDefaultRecords = {{
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
}};

// 100 + 100 + 500 + 500 + 2 bytes of CR LF = 1202.
constexpr int32_t kRecordLength = 1202;

// A field of a record: the text in the ANSI code page, blank-filled (or cut) to
// its width in bytes.
std::string field(const std::string& text, size_t width) {
  // The text is trimmed and converted first, so the width counts bytes, not characters. For
  // example "ARTICULOS" becomes 9 bytes plus 91 blanks; a longer text is cut at the width.
  std::string bytes = vb::Utf8ToCp1252(vb::Trim(text));
  bytes.resize(width, ' ');
  return bytes;
}

}  // namespace

void ConsultaPorTabla(std::string& Tabla, std::string& Campos_Mostrar, std::string& Campo_Clave,
                      std::string& Campo_Descripcion, bool Mostrar, const std::string& Filtro) {
  // An unknown table leaves the caller's three fields as they were.
  if (auto def = definicion(Tabla)) {
    Campos_Mostrar = def->Mostrar;
    Campo_Clave = def->Clave;
    Campo_Descripcion = def->Descripcion;
  }

  const std::string catalogue = gUtil().AgregaBarra(vb::App().Path) + "consultas.tmx";
  if (vb::FileExists(catalogue) && !programWithoutCatalogue()) {
    // The VT_ client and supplier views get no definition rule, so their key is forced here, and
    // only on the catalogue path.
    if (isOneOf(Tabla, {"VT_CLIENTES", "VT_PROVEEDORES"})) Campo_Clave = "CODIGO";
    const std::string sql =
        "select " + Campos_Mostrar + "," + Campo_Clave + " from " + Tabla + " " + Filtro;
    // The key column is handed over before the list runs, and Seleccion is read after it. From
    // then on Campo_Clave holds the chosen value instead of the column name.
    gConsultas().CampoClave(Campo_Clave);
    gConsultas().MuestraLista(Tabla, nullptr, "", "", Filtro, sql, false, "");
    Campo_Clave = gConsultas().Seleccion();
    return;
  }

  // Without catalogue and without Mostrar, the call only fills the definition.
  if (!Mostrar) return;
  // Blank shown columns give, for example, "select  * ,CODIGO from MA_X ".
  if (vb::Trim(Campos_Mostrar).empty()) Campos_Mostrar = " * ";
  const std::string sql =
      "select " + Campos_Mostrar + "," + Campo_Clave + " from " + Tabla + " " + Filtro;
  gConsultas().CampoClave(Campo_Clave);
  gConsultas().MuestraLista(sql, nullptr, "", "", "", "", false, "");
  Campo_Clave = gConsultas().Seleccion();
}

void DefinicionBusqueda() {
  // The catalogue is opened as records of kRecordLength bytes.
  vb::RecordFile file(gConsultas().ArchivoConsultas(), kRecordLength);
  for (const auto& r : kDefaultRecords) {
    const std::string record =
        field(r.entity, 100) + field(r.view, 100) + field(r.columns, 500) + std::string(500, ' ') +
        "\r\n";
    // RecordCount is read afresh for each Put, so the eleven records are appended in
    // kDefaultRecords order after what the file holds.
    file.Put(file.RecordCount() + 1, record);
  }
  file.Close();
}

}  // namespace core
