/*
 * Picks the withholding and discount accounts from the single defaults row in steps run by
 * vb::RunSteps, errors reported as "CuentaIVADF": each output takes the receipt (CB_) or
 * payment-order (PG_) column, then a general column or a configuration key when that is empty.
 */
#include "numbering/withholding_accounts.h"

#include <optional>

#include "core/config_store.h"
#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace numbering {

void CuentaIVADF(std::string& CuentaRetIVA, std::string& CuentaRetIB, std::string& CuentaRetGan,
                 std::string& CuentaDescuento, int16_t EsCobranza) {
  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  auto report = [](const vb::Error& e) -> int {
    return core::gDatos().ReportaError(e, std::nullopt, "CuentaIVADF");
  };

  db::Recordset rs;
  auto campo = [&](const char* nombre) { return vb::Trim(util.ValorCampo(rs(nombre))); };
  // Any non-zero value, such as 1 or -1, means a receipt.
  const bool cobranza = EsCobranza != 0;
  vb::RunSteps(report, {
      [&] {
        datos.AbreRecordset("SELECT * FROM TA_CUENTASIVA with(nolock)  ", rs, nullptr,
                            db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
      },
      // without defaults both kinds take the payment orders' discount key
      [&] {
        if (!rs.Bof()) return true;
        CuentaRetIVA.clear();
        CuentaRetIB.clear();
        CuentaRetGan.clear();
        CuentaDescuento = core::Cfg("CuentaDesCuentosObtenidos");
        // Returning false here skips the column reads below.
        return false;
      },
      [&] { CuentaRetIVA = campo(cobranza ? "CB_RETIVA" : "PG_RETIVA"); },
      [&] {
        // An exact-empty test suffices because campo trims.
        if (CuentaRetIVA.empty()) CuentaRetIVA = campo("CFI_RETPERC");
      },
      [&] { CuentaRetGan = campo(cobranza ? "CB_RETGAN" : "PG_RETGAN"); },
      [&] {
        if (CuentaRetGan.empty()) CuentaRetGan = campo("CFI_RETIGAN");
      },
      [&] { CuentaRetIB = campo(cobranza ? "CB_RETIB" : "PG_RETIB"); },
      [&] {
        if (CuentaRetIB.empty()) CuentaRetIB = campo("CFI_RETIBTOS");
      },
      [&] { CuentaDescuento = campo(cobranza ? "CB_DESCUENTO" : "PG_DESCUENTO"); },
      [&] {
        // A payment order with a blank PG_DESCUENTO gets "CuentaDesCuentosObtenidos" from the
        // configuration.
        if (vb::Trim(CuentaDescuento).empty())
          CuentaDescuento = core::Cfg(cobranza ? "CuentaDesCuentosOtorgados" : "CuentaDesCuentosObtenidos");
      },
  });
  vb::ResumeNext([&] { datos.CierraRecordset(rs); });
}

}  // namespace numbering
