/*
 * Works out a purchase's tax and discount accounts in three layers, each step run by vb::RunSteps
 * with errors reported as "CuentaIVACF": the purchase reason's inputs row, then the defaults row
 * of TA_CUENTASIVA, then configuration keys. One recordset serves both queries, so every field
 * read after the second query comes from the defaults, and hayFila records whether the inputs
 * query found a row. Later layers only fill outputs that earlier ones left empty.
 */
#include "numbering/vat_accounts.h"

#include <optional>
#include <vector>

#include "core/config_store.h"
#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace numbering {

namespace {

// A default only fills an account still exactly empty.
void fill(std::string& cuenta, const std::string& valor) {
  // Exact emptiness suffices for database values because campo trims them; the configuration steps
  // test with Trim instead.
  if (cuenta.empty()) cuenta = valor;
}

}  // namespace

void CuentaIVACF(int16_t CondicionIVA, std::string& CuentaIVA, std::string& CuentaIVA2,
                 std::string& CuentaImpInterno, std::string& CuentaDescuento,
                 std::string& CuentaPercIVA, std::string& CuentaPercIB, std::string& CuentaPercGan,
                 const std::string& IdMotivoCompra, std::string& CuentaImpITC) {
  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  auto report = [](const vb::Error& e) -> int {
    return core::gDatos().ReportaError(e, std::nullopt, "CuentaIVACF");
  };

  db::Recordset rs;
  auto campo = [&](const char* nombre) { return vb::Trim(util.ValorCampo(rs(nombre))); };
  bool hayFila = false;
  auto abrir = [&](const std::string& sql) {
    datos.AbreRecordset(sql, rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
  };

  std::vector<vb::Step> pasos = {
      [&] {
        // All outputs start empty so fill never keeps a value the caller passed in.
        CuentaIVA.clear();
        CuentaIVA2.clear();
        CuentaImpInterno.clear();
        CuentaDescuento.clear();
        CuentaPercIVA.clear();
        CuentaPercIB.clear();
        CuentaPercGan.clear();
        CuentaImpITC.clear();
      },
      // the purchase reason's inputs for this VAT condition come first
      [&] {
        if (IdMotivoCompra.empty()) return;
        // Both keys are trimmed, padded to 4 characters and quoted before being compared.
        abrir("SELECT * FROM V_TA_INPUT_COMPRAS  with(nolock)  WHERE IDMOTIVOCPRA = " +
              datos.ValorSQL(util.RellenaEspacios(vb::Trim(IdMotivoCompra), 4), "'") +
              " AND CONDIVA = " +
              datos.ValorSQL(util.RellenaEspacios(vb::Trim(std::to_string(CondicionIVA)), 4), "'"));
        hayFila = !rs.Bof();
      },
  };
  const std::vector<std::pair<std::string*, const char*>> entradas = {
      {&CuentaPercIVA, "C_CFI_PERCIVA"}, {&CuentaPercIB, "C_CFI_PERCIB"},
      {&CuentaPercGan, "C_CFI_PERCGAN"}, {&CuentaImpInterno, "C_CFI_IMPINT"},
      {&CuentaImpITC, "C_CFI_IMPITC"},   {&CuentaDescuento, "C_CFI_DESCUENTO"},
  };
  pasos.push_back([&] {
    if (hayFila) CuentaIVA = campo("CFI_IVARI");
  });
  pasos.push_back([&] {
    if (hayFila) CuentaIVA2 = CondicionIVA == 2 ? campo("CFI_IVARNI") : std::string();
  });
  for (const auto& [cuenta, columna] : entradas)
    pasos.push_back([&, cuenta = cuenta, columna = columna] {
      if (hayFila) *cuenta = campo(columna);
    });

  // the default tax accounts fill what the inputs left empty
  pasos.push_back([&] {
    abrir("SELECT * FROM TA_CUENTASIVA with(nolock)  ");
    // With no defaults row this step yields false, and neither the defaults nor the configuration
    // are applied.
    return !rs.Bof();
  });
  pasos.push_back([&] {
    // Condition 3 with no input account takes CFI_IVARI2; condition 2 also takes CFI_IVARI1 as its
    // second account; a value outside 1 to 7 changes nothing here and is handled by the next step.
    switch (CondicionIVA) {
      case 1: case 4: case 7:
        fill(CuentaIVA, campo("CFI_IVARI"));
        CuentaIVA2.clear();
        break;
      case 2:
        fill(CuentaIVA, campo("CFI_IVARI"));
        fill(CuentaIVA2, campo("CFI_IVARI1"));
        break;
      case 3: case 6:
        fill(CuentaIVA, campo("CFI_IVARI2"));
        CuentaIVA2.clear();
        break;
      case 5:
        fill(CuentaIVA, campo("CFI_IVARI3"));
        CuentaIVA2.clear();
        break;
      default:
        break;
    }
  });
  pasos.push_back([&] {
    // Catches, for example, condition 5 whose CFI_IVARI3 is blank.
    if (vb::Trim(CuentaIVA).empty()) CuentaIVA = campo("CFI_IVARI");
  });
  const std::vector<std::pair<std::string*, const char*>> defectos = {
      {&CuentaPercIVA, "C_CFI_PERCIVA"}, {&CuentaPercIB, "C_CFI_PERCIB"},
      {&CuentaPercGan, "C_CFI_PERCGAN"}, {&CuentaImpInterno, "C_CFI_IMPINT"},
  };
  for (const auto& [cuenta, columna] : defectos)
    pasos.push_back([&, cuenta = cuenta, columna = columna] { fill(*cuenta, campo(columna)); });
  // the defaults have no fuel-tax account: it goes with the internal taxes
  pasos.push_back([&] { fill(CuentaImpITC, CuentaImpInterno); });
  pasos.push_back([&] { fill(CuentaDescuento, campo("C_CFI_DESCUENTO")); });

  // last, the configuration
  pasos.push_back([&] {
    if (vb::Trim(CuentaImpInterno).empty()) CuentaImpInterno = core::Cfg("CuentaImpuestoInterno");
  });
  pasos.push_back([&] {
    // Repeated after the configuration step so an internal-tax account taken from the
    // configuration also reaches the fuel-tax account.
    if (vb::Trim(CuentaImpITC).empty()) CuentaImpITC = CuentaImpInterno;
  });
  pasos.push_back([&] {
    if (vb::Trim(CuentaDescuento).empty()) CuentaDescuento = core::Cfg("CuentaDesCuentosRecibidos");
  });

  vb::RunSteps(report, pasos);
  vb::ResumeNext([&] { datos.CierraRecordset(rs); });
}

}  // namespace numbering
