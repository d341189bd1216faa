/*
 * Toggles the blocked state of one order note (TC 'NP'): it reads the note's flag and comments,
 * asks the user to confirm, asks for a comment pre-filled with the previous one, and writes the
 * new flag and comment in one UPDATE. Any database error left on the shared connection is shown
 * afterwards in a message box.
 */
#include "blocking/note_blocking.h"

#include <cstdint>

#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace blocking {

void CambiarEstadoBloqueo(const std::string& IdComprobante) {
  db::clsDatos& datos = core::gDatos();
  // The identity is turned into a SQL literal once and reused in the read and in both updates.
  const std::string idLiteral = datos.ValorSQL(vb::Variant(IdComprobante));

  // read the note
  db::Recordset rs;
  if (!datos.LeeRegistro("V_MV_CPTE", vb::Variant("NP"), "TC", &rs, 8,
                         "TC ='NP' AND IDCOMPROBANTE =" + idLiteral, true))
    return;
  // A note without a block value counts as open.
  const vb::Variant valorBloqueada = rs("bloqueada").Value();
  // Null and Empty are tested first, since CBool is only given a value that has one.
  const bool bloqueada = !valorBloqueada.IsNull() && !valorBloqueada.IsEmpty() && vb::CBool(valorBloqueada);
  // The comments are read before Close, since the recordset's fields are gone afterwards.
  const std::string observaciones = core::gUtil().ValorCampo(rs("Observaciones"));
  rs.Close();

  // confirm
  const std::string pregunta = bloqueada ? "¿Desea desbloquear la NP " + IdComprobante + " ?"
                                         : "¿Desea bloquear la NP " + IdComprobante + " ?";
  // Any answer but Yes, including closing the box, leaves the note untouched.
  if (ui::MsgBox(pregunta, ui::vbYesNo + ui::vbQuestion, "ATENCIÓN") != ui::vbYes) return;

  // the comment: the previous one without its author is offered again
  const int32_t dosPuntos = vb::InStr(observaciones, ":");
  // The author prefix is cut at the first colon: "<user>:falta stock" offers "falta stock";
  // comments without a colon are offered whole.
  const std::string comentarioPrevio = dosPuntos > 0 ? vb::Mid(observaciones, dosPuntos + 1) : observaciones;
  const std::string comentario =
      ui::InputBox(bloqueada ? "Ingrese un comentario de por qué del desbloqueo: "
                             : "Ingrese un comentario de por qué del bloqueo: ",
                   "Bloqueo NP", comentarioPrevio);
  // The current user is prefixed to whatever was typed, even an empty comment.
  const std::string guardado = core::gUsuario + ":" + comentario;

  int32_t afectadas = 0;
  // Both branches replace Observaciones rather than add to it; the unblock value only starts with
  // a line break.
  if (bloqueada)
    datos.EjecutaSQL("UPDATE V_MV_CPTE SET BLOQUEADA=0, Observaciones = " +
                         datos.ValorSQL(vb::Variant(vb::vbCrLf + guardado)) +
                         " WHERE TC ='NP' AND IDCOMPROBANTE =" + idLiteral,
                     afectadas);
  else
    datos.EjecutaSQL("UPDATE V_MV_CPTE SET BLOQUEADA=1, Observaciones= " + datos.ValorSQL(vb::Variant(guardado)) +
                         " WHERE TC ='NP' AND IDCOMPROBANTE =" + idLiteral,
                     afectadas);

  // A refusal of either statement is shown; the note keeps its state.
  if (datos.Conexion().Errors().Count() > 0) ui::MsgBox(datos.Conexion().Errors()(0).Description);
}

}  // namespace blocking
