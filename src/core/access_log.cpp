/*
 * Logs the user's sessions in Control_Acceso. RegistraAcceso decides under which name and task the
 * program is logged, writes the entry row as a one-statement batch, and keeps its identity in
 * gIdAcceso. RegistraEgreso stamps the exit time on that row, and FinalizaSesion does so before it
 * releases the shared components, with the data access last.
 */
#include "core/access_log.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/globals.h"
#include "core/sql_builder.h"
#include "core/startup.h"
#include "platform/components/shared_instances.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace core {
namespace {

// How a sibling program of the suite is logged.
enum class Registro { Alias, SinTarea, SinFila };

struct Programa {
  const char* nombre;
  Registro registro;
  const char* alias;
};

// Tested in order; the first match decides. A program that matches none is
// logged under its own name with a task look-up.
constexpr std::array<Programa, 8> kProgramas = {{
    {"FACTURADOR2", Registro::Alias, "FACTURADOR"},
    {"FACTURADORPOS", Registro::Alias, "FACTURADOR"},
    {"MOSTRADOR", Registro::Alias, "FACTURADOR"},
    {"UTILIDADES", Registro::SinTarea, ""},
    {"RELOJTAREAS", Registro::SinTarea, ""},
    {"INTERFACES", Registro::SinTarea, ""},
    {"REPORTESVARIOS", Registro::SinTarea, ""},
    {"RESGUARDO", Registro::SinFila, ""},
}};

// Entry and exit times as the log keeps them.
std::string marcaHora() { return vb::Format(vb::Variant(vb::Now()), "dd/mm/yy hh:mm"); }

}  // namespace

void RegistraAcceso(const std::string& Programa) {
  std::string programa;
  std::string tarea;
  bool buscarTarea = true;
  db::Recordset rs;
  bool huboError = false;
  int32_t numeroError = 0;
  std::string script;
  std::string textoError;

  auto seguir = [](const vb::Error&) { return vb::AnswerNext; };
  // RunSteps runs these in order with seguir, so a failed step is skipped and the later ones still
  // run on whatever values were set.
  const std::vector<vb::Step> pasos = {
      [&] { programa = Programa.empty() ? vb::App().EXEName : Programa; },
      [&] { gUsuario = gDatos().Usuario(); },
      // Some sibling programs are logged differently, or not at all.
      [&] {
        for (const auto& p : kProgramas) {
          if (!vb::EqualsNoCase(programa, p.nombre)) continue;
          // For RESGUARDO the step stops here with false, before any row is built.
          if (p.registro == Registro::SinFila) return false;
          if (p.registro == Registro::Alias) programa = p.alias;
          if (p.registro == Registro::SinTarea) buscarTarea = false;
          break;
        }
        return true;
      },
      // The task of the suite's menu under which the user runs the program.
      [&] {
        if (!buscarTarea) return;
        // The user is compared with a blank after it, and the program matches any menu process
        // that contains its name.
        gDatos().AbreRecordset(
            "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre "
            " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
            " WHERE (TA_TAREAS.USUARIO = " +
                gDatos().ValorSQL(gUsuario + " ", "'") + ") AND (TA_MENU.Proceso LIKE " +
                gDatos().ValorSQL("%" + programa + "%", "'") + ")",
            rs);
      },
      [&] {
        if (!buscarTarea) return;
        const std::string conectado = gDatos().Usuario();
        if (!rs.Eof()) {
          // Only the first matching row's menu name is used.
          tarea = gUtil().ValorCampo(rs.Fields("Nombre").Value());
        } else if (vb::EqualsNoCase(vb::App().EXEName, "KD220VX")) {
          tarea = "Menu Principal";
        } else if (vb::EqualsNoCase(conectado, gDatos().BaseDatos()) ||
                   vb::EqualsNoCase(conectado,
                                    ValorInstalacion("UsuarioSoporte", "FVKHGJZAGH MAOFAMX ZH"))) {
          tarea = vb::App().EXEName;
        }
      },
      [&] {
        // Closed only when the lookup step opened it.
        if (buscarTarea) gDatos().CierraRecordset(rs);
      },
      // The entry row, as a batch of one statement.
      [&] {
        // The batch is reset to one empty statement, so an earlier session's statement is not sent
        // again.
        gLoteAcceso.assign(1, std::string());
        // Maquina goes first and is the only field passed true; ArmaSentenciaSQL then builds the
        // insert from gCamposValores into gLoteAcceso.
        AgregaCampoValor("Maquina", vb::UCase(vb::Trim(gEntorno().NombreEquipo())), "'", true);
        AgregaCampoValor("Usuario", vb::UCase(vb::Trim(gUsuario)), "'", false);
        AgregaCampoValor("Formulario", vb::UCase(vb::Trim(programa)), "'", false);
        AgregaCampoValor("Tarea", vb::UCase(vb::Trim(tarea)), "'", false);
        AgregaCampoValor("Ingreso", marcaHora(), "'", false);
        // NombreUsuario keeps the user as typed, while Usuario is trimmed and upper-cased.
        AgregaCampoValor("NombreUsuario", gUsuario, "'", false);
        ArmaSentenciaSQL(gCamposValores, gLoteAcceso, "Control_Acceso", false, "", false);
      },
      [&] {
        GActualizarDatoScript(gLoteAcceso, huboError, numeroError, false, false, script,
                              textoError, true);
      },
      [&] {
        if (huboError) return;
        db::Recordset id;
        // @@IDENTITY is read right after the insert so it gives the identity of the entry row just
        // written.
        gDatos().AbreRecordset("SELECT @@IDENTITY AS ID", id);
        const int32_t nuevo = vb::CLng(id.Fields("ID").Value());
        gDatos().CierraRecordset(id);
        // Set only when the insert succeeded; on failure gIdAcceso keeps its previous value.
        gIdAcceso = nuevo;
      },
  };
  vb::RunSteps(seguir, pasos);
}

void RegistraEgreso() {
  try {
    // EGRESO IS NULL keeps a second call from overwriting the first exit time.
    gDatos().EjecutaSQL("UPDATE CONTROL_ACCESO  SET EGRESO = '" + marcaHora() + "'" +
                        " WHERE EGRESO IS NULL AND  ID = " + std::to_string(gIdAcceso));
  } catch (const std::exception& e) {
    // A failure is shown to the user instead of leaving this function.
    ui::MsgBox(vb::AsError(e).Description(), ui::vbOKOnly);
  }
}

void FinalizaSesion() {
  // The exit is stamped first, while the data access released below is still available.
  RegistraEgreso();
  // The settings, utility, environment and report components go together.
  components::ReleaseSharedInstances();
  releaseDisplay();
  releaseControles();
  releaseDatos();
}

}  // namespace core
