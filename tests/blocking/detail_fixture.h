#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blocking/blocking_fixture.h"
#include "blocking/detail_page.h"
#include "core/globals.h"
#include "platform/vb/text.h"

namespace blocking_test {

// Column values of one row as SQL literals, in the order they are written.
using Columnas = std::vector<std::pair<std::string, std::string>>;

// The suite's database connected, the company "TALLERES SUR", and the order
// note NP 0001-00001234-A of GARCIA JUAN (account 1.1.01, contact MARTA,
// business unit "   1" CASA CENTRAL) with nothing else.
class DetailFixture : public BlockingFixture {
 protected:
  void SetUp() override {
    BlockingFixture::SetUp();
    Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NOMBRE', 'TALLERES SUR')");
    Exec(MainFile(), "INSERT INTO MA_CUENTASADIC (CODIGO, Contacto) VALUES ('1.1.01', 'MARTA')");
    Exec(MainFile(), "INSERT INTO V_TA_UNIDADNEGOCIO (Codigo, Descripcion) VALUES ('   1', 'CASA CENTRAL')");
    Insert("V_MV_CPTE", Nota());
  }

  // The order note's columns; a test changes or adds what its case needs.
  static Columnas Nota() {
    return {{"TC", "'NP'"},
            {"IDCOMPROBANTE", "'000100001234A'"},
            {"IDCOMPLEMENTO", "0"},
            {"FECHA", "'2024-03-01 00:00:00'"},
            {"CUENTA", "'1.1.01'"},
            {"NOMBRE", "'GARCIA JUAN'"},
            {"DOMICILIO", "'AV. SIEMPRE VIVA 742'"},
            {"LOCALIDAD", "'ROSARIO'"},
            {"CODIGOPOSTAL", "'2000'"},
            {"TELEFONO", "'341-5550000'"},
            {"COMENTARIOS", "'Entregar por la tarde'"},
            {"OBSERVACIONES", "'ana:pendiente'"},
            {"UNEGOCIO", "'   1'"},
            {"MATRICULA", "'AB123CD'"},
            {"MODELO", "'RANGER'"},
            {"SERIE", "'XLT'"},
            {"FECHAESTINICIO", "'2024-03-04 08:30:00'"},
            {"FECHAESTFIN", "'2024-03-08 00:00:00'"},
            {"IMPORTE", "1262.5"},
            {"IMPORTE_S_IVA", "1000"},
            {"ALICIVA", "21"},
            {"IMPORTEIVA", "210"},
            {"ALICIVA2", "10.5"},
            {"IMPORTEIVA2", "52.5"}};
  }

  static Columnas With(Columnas row, const Columnas& changes) {
    for (const auto& [column, value] : changes) {
      bool found = false;
      for (auto& entry : row)
        if (vb::EqualsNoCase(entry.first, column)) {
          entry.second = value;
          found = true;
        }
      if (!found) row.emplace_back(column, value);
    }
    return row;
  }

  void Insert(const std::string& table, const Columnas& row) {
    std::string columns, values;
    for (const auto& [column, value] : row) {
      columns += (columns.empty() ? "" : ", ") + column;
      values += (values.empty() ? "" : ", ") + value;
    }
    Exec(MainFile(), "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
  }

  std::string PageFile() const { return TmpDir() + "/ControlDiferenciasCBTEdetalles.htm"; }

  // Writes the page of a document on the connected database.
  void WritePage(const std::string& tc, const std::string& sucursal, const std::string& numero,
                 const std::string& letra, bool esVenta = true) {
    if (!core::gDatos().Conectado()) Connect(core::gDatos(), "SUITE");
    std::string archivo = PageFile();
    blocking::Generar(archivo, tc, sucursal, numero, letra, esVenta);
  }

  // The page's lines as a reader sees them in UTF-8; the last line's end
  // leaves an empty last element.
  std::vector<std::string> PageLines() const {
    return vb::Split(vb::Cp1252ToUtf8(FileBytes(PageFile())), "\r\n");
  }
};

}  // namespace blocking_test
