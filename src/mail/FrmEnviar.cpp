/*
 * Fills the mail composer for one page and one account. The constructor lays out the window and
 * binds the four text boxes and the attachment box to their data fields. EnviarMail_Especial reads
 * the account's address from MA_CUENTASADIC and the current user's address from ta_usuarios. When
 * a page path is given, it loads the page into the message and shows the window.
 */
#include "mail/FrmEnviar.h"

#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/vb/files.h"

namespace mail {

FrmEnviar::FrmEnviar() : ui::Form("FrmEnviar") {
  SetCaption("Formulario Envio de eMail");
  Move(0, 0, 12135, 8685);
  SetKeyPreview(true);
  SetMinButton(false);
  SetMaxButton(false);
  for (const auto& [indice, campo] : {std::pair<int16_t, const char*>{0, "De"}, {1, "Para"}, {2, "Asunto"},
                                      {3, "Mensaje"}}) {
    ui::TextBox& caja = TxtFields.Add(indice);
    caja.SetDataField(campo);
    // Only sender, recipient and subject are limited to 150 characters; the message has no limit.
    if (indice < 3) caja.SetMaxLength(150);
  }
  txtAttach.SetDataField("Adjunto");
}

void FrmEnviar::EnviarMail_Especial(std::string& Cuenta, std::string& Arch) {
  // These two are set even when Arch is empty and the window is never shown.
  MostrarAntes = true;
  ArchivoWeb = Arch;

  db::clsDatos& datos = core::gDatos();
  std::string para;
  db::Recordset rs;
  // No account means no recipient, even beside a row stored without a code.
  if (!Cuenta.empty() && datos.LeeRegistro("MA_CUENTASADIC", vb::Variant(Cuenta), "CODIGO", &rs, 8))
    para = core::gUtil().ValorCampo(rs("mail"));
  if (datos.LeeRegistro("ta_usuarios", vb::Variant(datos.Usuario()), "nombre", &rs, 8))
    TxtFields(0).SetText(core::gUtil().ValorCampo(rs("email_usuario")));
  // One recordset serves both lookups and is closed once, after the second.
  datos.CierraRecordset(rs);
  if (Arch.empty()) return;

  // The page's lines joined, without their line breaks.
  std::string mensaje;
  vb::TextFileReader archivo(Arch);
  while (!archivo.AtEnd()) mensaje += archivo.ReadLine();

  txtAttach.SetText(Arch);
  TxtFields(3).SetText(mensaje);
  TxtFields(1).SetText(para);
  Show(ui::vbModeless);
}

}  // namespace mail
