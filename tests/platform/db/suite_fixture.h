/*
 * Builds a database that holds the suite's schema and a fixed set of rows, so that every statement
 * test starts from the same data. SuiteSchema gathers the schema scripts through SchemaFiles, and
 * kSuiteRows supplies the inserts. SuiteDatabase passes both to TempDatabase as one script under
 * the name "gestion", with the schema first. The inserts need their tables to exist, so the rows
 * are appended after the schema text and are not run on their own.
 */
#pragma once

// A database with the suite's schema and a few rows every statement test reads.

#include <string>

#include "platform/db/db_fixture.h"

namespace dbtest {

// The returned text is the first half of the script that SuiteDatabase runs. Adding or dropping a
// file here changes the tables that every suite test sees, so the inserts in kSuiteRows must still
// match those tables.
inline std::string SuiteSchema() {
  return SchemaFiles({"config_users.sql", "accounting.sql", "documents.sql", "masters.sql"});
}

// Rows in SQLite's dialect: dates as stored ("yyyy-mm-dd hh:mm:ss").
inline const char* const kSuiteRows = R"sql(
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, IMPORTE, BLOQUEADA, FINALIZADA, CERRADA, OBSERVACIONES, UNEGOCIO) VALUES
 ('NP', '0001000000011', 0, '2024-02-10 00:00:00', '1120101', 'Ferretería Núñez', 1500.5, 0, 0, 0, NULL, '   1'),
 ('NP', '0001000000021', 0, '2024-03-01 00:00:00', '1120102', 'ACME SA', 200, 1, 1, 0, 'demo:cliente moroso', '    '),
 ('NP', '0001000000031', 0, '2024-03-15 10:30:00', '1120101', 'Ferretería Núñez', 99.99, 0, NULL, 0, NULL, ''),
 ('NP', '0001000000041', 0, '2024-03-31 00:00:00', '1120103', 'Zapatería López', 10, 1, 0, 0, NULL, NULL),
 ('NP', '0002000000051', 0, '2024-04-01 00:00:00', '1120102', 'ACME SA', 300, 0, 0, 0, NULL, NULL),
 ('NP', '9990000000011', 0, '2024-03-10 00:00:00', '1120102', 'ACME SA', 1, 0, 0, 0, NULL, NULL),
 ('FC', '0001000000011', 0, '2024-03-12 00:00:00', '1120101', 'Ferretería Núñez', 1500.5, 0, 0, 0, NULL, NULL);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
 ('DATOS', 'THEME', '2', 'aux', 0),
 ('DATOS', '[FECHA DESDE]', '01/01/2024', NULL, 0);
INSERT INTO AUX_ERR (Proceso, fecha, Error, Descripcion) VALUES
 ('zivizare', '2024-03-01 09:00:00', 2627, 'uno'),
 ('zivizare', '2024-03-02 09:00:00', 547, 'dos');
INSERT INTO V_MV_CTROL_CPTE VALUES ('NCPE', '0001', '00000001', 'A'), ('NCPE', '0001', '00000002', 'A'),
 ('FC', '0001', '00000001', 'A');
INSERT INTO MV_EJERCICIOS VALUES (2023, 'Ejercicio 2023', '2023-01-01 00:00:00', '2023-12-31 00:00:00'),
 (2024, 'Ejercicio 2024', '2024-01-01 00:00:00', '2024-12-31 00:00:00');
INSERT INTO TA_COTIZACION (Fecha_Hora, Moneda1, Moneda2) VALUES ('2024-03-14 00:00:00', 1, 850.5),
 ('2024-03-15 00:00:00', 1, 860.25), ('2024-03-15 12:00:00', 1, 870);
INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Mes_Operativo, [Numero Asiento], Fecha, TC, SUCURSAL, NUMERO, LETRA, PERIODO, Importe) VALUES
 ('1120101', 1, 3, 15, '2024-03-12 00:00:00', 'FC', '0001', '00000001', 'A', 2024, 1500.5),
 ('4110101', 2, 3, 15, '2024-03-12 00:00:00', 'FC', '0001', '00000001', 'A', 2024, 1500.5),
 ('1110101', 1, 3, 16, '2024-03-13 00:00:00', 'RC', '0001', '00000007', 'X', 2024, 10);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago) VALUES
 ('1110101', '101', 'Caja', 'EF'), ('1110102', '102', 'Banco', 'CH'), ('1110103', '103', 'Cheques', ''),
 ('1120101', 'CLI1', 'Ferretería Núñez', NULL);
INSERT INTO MA_CUENTAS_USUARIOS VALUES ('1110101', 'prueba'), ('1110102', 'VENTAS');
INSERT INTO TA_USUARIOS (Nombre, Grupo, AdminCentral, UNegocio) VALUES ('OPERADOR', 'VENTAS', 1, '   1'),
 ('CAJERO', '', 0, '   2');
INSERT INTO V_TA_UNIDADNEGOCIO (Codigo, Descripcion, Razon_Social, Cuit) VALUES ('   1', 'Casa central', 'Zivi SA', '30-12345678-9');
)sql";

// The rows cover several edge cases. UNEGOCIO appears as a blank-padded code, as all blanks, as
// empty and as NULL. FINALIZADA is NULL once. One IDCOMPROBANTE occurs under both NP and FC.
// TA_COTIZACION holds two quotes on the same day at different hours.
class SuiteDatabase : public TempDatabase {
 public:
  SuiteDatabase() : TempDatabase(SuiteSchema() + kSuiteRows, "gestion") {}
};

}  // namespace dbtest
