/*
 * Picks the invoice letter from the company's and the customer's conditions. RunSteps runs the
 * steps in order and answers any error by moving to the next step. A step that sets the letter
 * returns false, which ends the chain, so the first such step decides.
 */
#include "numbering/invoice_letter.h"

#include "core/master_lookups.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"

namespace numbering {

std::string ObtieneLetraComprobante(const std::string& CondicionEmpresa,
                                    const std::string& CondicionCliente) {
  std::string letra;
  double empresa = 0;
  double cliente = 0;
  auto passOver = [](const vb::Error&) { return vb::AnswerNext; };
  vb::RunSteps(passOver, {
      [&] { empresa = vb::Val(CondicionEmpresa); },
      [&] {
        // Any company condition other than 1 gives "C", whatever the customer's condition.
        if (empresa == 1) return true;
        letra = "C";
        return false;
      },
      [&] { cliente = vb::Val(CondicionCliente); },
      [&] {
        // Customer conditions up to 2 give "A"; for example, 2 gives "A".
        if (cliente > 2) return true;
        letra = "A";
        return false;
      },
      [&] {
        if (cliente != 5) return true;
        // Condition 5 invoices with "A" from the cut-over day on.
        const vb::Date corte = vb::DateSerial(2021, 7, 1);
        // Before the cut-over day condition 5 gives "B"; on or after it, "A".
        letra = corte > core::FechaServidor() ? "B" : "A";
        return false;
      },
      [&] { letra = "B"; },
  });
  return letra;
}

}  // namespace numbering
