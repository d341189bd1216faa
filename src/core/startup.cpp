/*
 * Starts a session. It reads the parameter string a sibling program or the command line passed,
 * connects the main and the statistics databases, sets up reports and queries, and loads the
 * settings. IniciaAplicacion runs its steps through vb::RunSteps with a handler that closes the
 * progress window. Its connection steps act only while the main connection is not open, and the
 * later ones whenever a database name is set. Values missing from the parameter string come from
 * the INI file, through ValorInstalacion and ClaveInstalacion for the Instalacion section and
 * cadenaDesdeArchivoIni for the station's section.
 */
#include "core/startup.h"

#include "core/Dll_Display.h"
#include "core/access_log.h"
#include "core/config_store.h"
#include "core/globals.h"
#include "core/lookup_catalogue.h"
#include "core/session_settings.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/screen.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace core {
namespace {

const std::string kArchivoIni = "KD220VX.INI";

// The station's names in capitals, joined by "|".
std::string stationName() {
  // Computer and Windows user names, e.g. "HOST|USER".
  return vb::UCase(gEntorno().NombreEquipo()) + "|" + vb::UCase(gEntorno().NombreUsuario());
}

// The default parameter string, from the station's connection section.
std::string cadenaDesdeArchivoIni() {
  const std::string seccion = stationName() + "BaseDeDatos";
  auto leer = [&](const std::string& clave, const std::string& defecto) {
    // Each key falls back to defecto when the section lacks it.
    return gSettings().LeeValor(kArchivoIni, seccion, clave, defecto);
  };
  std::string servidor = leer("Servidor", "");
  std::string base = leer("DbName", "");
  // The default is encoded before it becomes the fallback, so DecodificaValor yields plain text
  // whether the key is present or not.
  std::string usuario = gUtil().DecodificaValor(
      leer("Usuario", gUtil().CodificaValor(ValorInstalacion("UsuarioPredeterminado", "Tolmexa"))));
  std::string clave = gUtil().DecodificaValor(
      leer("UserPassWord", gUtil().CodificaValor(ClaveInstalacion("ClavePredeterminada", "marquel"))));
  // Every "|" is removed from the four values before they go into the string.
  servidor = gUtil().QuitaTexto(servidor, "|");
  base = gUtil().QuitaTexto(base, "|");
  usuario = gUtil().QuitaTexto(usuario, "|");
  clave = gUtil().QuitaTexto(clave, "|");
  // Keys and separators follow the form LeeParametro reads; @Caja is always 1 here.
  return "@server=" + servidor + "; @dbname= " + base + "; @usuario= " + usuario +
         "; @Password= " + clave + "; @ParametroAdicional=; @Caja=1;zozi@";
}

}  // namespace

std::string ValorInstalacion(const std::string& Clave, const std::string& Defecto) {
  return gSettings().LeeValor(kArchivoIni, "Instalacion", Clave, Defecto);
}

std::string ClaveInstalacion(const std::string& Clave, const std::string& Defecto) {
  const std::string stored = gSettings().LeeValor(kArchivoIni, "Instalacion", Clave, "");
  // An empty stored value gives the default as passed, with no decoding; a stored one is decoded.
  return stored.empty() ? Defecto : gUtil().DecodificaValor(stored);
}

std::string NombreServidor(const std::string& Servidor) {
  std::string nombre = Servidor;
  // Example: "a/srv:99" keeps "srv:99" after the "/" and then "srv" before the ":".
  if (const int32_t barra = vb::InStr(nombre, "/"); barra > 0) nombre = vb::Mid(nombre, barra + 1);
  if (const int32_t puerto = vb::InStr(nombre, ":"); puerto > 0)
    nombre = vb::Left(nombre, puerto - 1);
  return nombre;
}

std::string LeeParametro(const std::string& Cadena, const std::string& Clave,
                         const std::string& Defecto) {
  // Case is ignored and the first match anywhere wins, so "@Server" finds "@server=".
  const int32_t pos = vb::InStr(1, Cadena, Clave, vb::CompareMethod::Text);
  if (pos == 0) return Defecto;
  const int32_t fin = vb::InStr(pos, Cadena, ";");
  // Example: "@server=db1;" with "@server" gives pos 1 and fin 12, so largo is 12-7-1=4. Mid then
  // takes "=db1", which ends as "db1".
  int32_t largo = fin - vb::Len(Clave) - pos;
  // The extra parameter may close the string without a ";".
  if (largo < 0 && Clave == "@ParametroAdicional") largo = vb::Len(Clave);
  const std::string valor = vb::Mid(Cadena, pos + vb::Len(Clave), largo);
  // The "=" and the blanks around the value are dropped: "@dbname= x" gives "x".
  return vb::Trim(gUtil().QuitaTexto(valor, "="));
}

void ConectaEstadisticas() {
  db::clsDatos& estadisticas = gDatosEstadisticas();
  const std::string base = ValorInstalacion("BaseEstadisticas", "YF_QMWMNFINXRCT");
  auto skip = [](const vb::Error&) { return vb::AnswerNext; };
  vb::RunSteps(skip, {
      [&] { gTimeOut = 90; },
      [&] {
        // An open statistics connection is closed so it can be set up again.
        if (estadisticas.Conectado()) estadisticas.Conexion().Close();
      },
      [&] { estadisticas.SetProveedor(gDatos().ProveedorConexion()); },
      [&] { estadisticas.SetServidor(gDatos().Servidor()); },
      [&] {
        // Provider and server come from the main connection; database, user and password from the
        // Instalacion section.
        estadisticas.SetBaseDatos(base);
        estadisticas.SetUsuario(ValorInstalacion("UsuarioEstadisticas", "YF_QMWMNFINXRCT"));
        estadisticas.SetClave(ClaveInstalacion("ClaveEstadisticas", "YF_QMWMNFINXRCT"));
      },
      [&] {
        bool cancelado = false;
        estadisticas.Conecta(cancelado, 3, "", true, false);
      },
      [&] {
        // With no connection the steps stop here, so TimeOut is not read and gTimeOut stays 90.
        if (!estadisticas.Conectado()) return false;
        estadisticas.Conexion().SetDefaultDatabase(base);
        return true;
      },
      [&] {
        std::string valorAux;
        // Read from the TX configuration and rounded; a missing or non-numeric value gives 0.
        gTimeOut = vb::CInt(vb::Round(vb::Val(CfgTX("TimeOut", valorAux))));
      },
      [&] {
        // A value read as 0 is written back to the configuration.
        if (gTimeOut == 0) GrabaCfgTX("TimeOut", gTimeOut, "", false, "BaseDeDatos", true);
      },
  });
  // Any run that left 0 ends with 90.
  if (gTimeOut == 0) gTimeOut = 90;
}

void IniciaAplicacion(bool& UsaArchivoIni, std::string& Parametros, std::string& CadenaConexion,
                      int32_t& Opcion) {
  std::string cadena;
  std::string servidor;
  std::string base;
  std::string usuario;
  std::string clave;
  int16_t cancelado = 0;

  // A failure closes the progress window; an invalid argument (a value with no
  // ";" after it) is passed over, anything else ends the routine silently.
  auto fallo = [](const vb::Error& e) {
    gDisplay().CartelCerrar();
    return e.Number() == vb::err::InvalidCall ? vb::AnswerNext : 0;
  };
  // Steps 6 to 13 run only while the program is not yet connected.
  bool conectar = false;
  // Set later from the database name; gates the steps after the connection.
  bool conBase = false;
  std::string carpeta;

  std::vector<vb::Step> pasos = {
      // Open the progress window.
      [&] { gDisplay().CartelInicio("Conectando Base de Datos", 0); },
      [&] {
        gDisplay().CartelMostrar(cancelado, "Iniciando Aplicacion", vb::App().EXEName,
                                 "Espere por favor");
      },
      [&] { vb::App().HelpFile = gUtil().AgregaBarra(vb::App().Path) + "htmlhelp/quorixaplus.chm"; },
      [&] {
        // Starting edit colours, black text on white; CargaConfiguracion may replace them later.
        gColorTextoEdicion = 0;
        gColorFondoEdicion = 0xFFFFFF;
      },
      // Take the parameter string.
      [&] {
        // An explicit Parametros wins over the command line; the INI is read only when both are
        // blank and UsaArchivoIni is set.
        cadena = Parametros.empty() ? vb::Command() : Parametros;
        if (vb::Trim(cadena).empty() && UsaArchivoIni) cadena = cadenaDesdeArchivoIni();
      },
      [&] {
        gSeccionIni = stationName();
        if (vb::Len(vb::Trim(gSeccionIni)) > 50) gSeccionIni = vb::Left(gSeccionIni, 50);
      },
      [&] { gFlatToolbars = vb::Val(gSettings().LeeValor(kArchivoIni, gSeccionIni, "FlatToolbars", "1")); },
      [&] { conectar = !gDatos().Conectado(); },
      // Read the parameter string, key by key.
      [&] {
        // A key absent from the string gives its default, empty for most keys.
        if (conectar) gParametroAdicional = LeeParametro(cadena, "@ParametroAdicional", "");
      },
      [&] {
        if (conectar) gMenu = LeeParametro(cadena, "@Menu", "");
      },
      [&] {
        if (conectar) servidor = LeeParametro(cadena, "@Server", "");
      },
      [&] {
        if (conectar) base = LeeParametro(cadena, "@DbName", "");
      },
      [&] {
        if (conectar) usuario = LeeParametro(cadena, "@Usuario", "");
      },
      [&] {
        if (conectar) clave = LeeParametro(cadena, "@Password", "");
      },
      [&] {
        if (conectar) gUsuario = LeeParametro(cadena, "@UsuarioLogeado", "");
      },
      [&] {
        // With no @Caja the register is "1".
        if (conectar) gCaja = LeeParametro(cadena, "@Caja", "1");
      },
      // The Oracle choice: its data source is the database name.
      [&] {
        if (!conectar) return;
        const std::string s = vb::Trim(servidor);
        // A leading "#" on the server chooses Oracle: the mark is stripped and, unless the caller
        // passed a connection string, one is built from database, user and password.
        if (!s.empty() && vb::Left(s, 1) == "#") {
          servidor = vb::Mid(s, 2);
          if (CadenaConexion.empty())
            CadenaConexion = "Provider=OraOLEDB.Oracle.1;Data Source=" + base + ";User Id=" +
                             usuario + ";Password=" + clave + ";";
        }
      },
      [&] {
        if (!conectar) return;
        gDatos().SetUsuario(usuario);
        gDatos().SetBaseDatos(base);
        gDatos().SetClave(clave);
        // NombreServidor drops any prefix up to "/" and any ":" suffix.
        gDatos().SetServidor(NombreServidor(servidor));
      },
      [&] {
        if (!conectar) return;
        // True when the server or the user is blank.
        bool faltan = vb::Trim(servidor).empty() || vb::Trim(usuario).empty();
        gDatos().Conecta(faltan, Opcion, CadenaConexion, true, true);
      },
      // Without a connection there is nothing to do: the program ends here.
      [&] {
        if (conectar && !gDatos().Conectado()) ui::End();
      },
      [&] {
        if (conectar) ConectaEstadisticas();
      },
      [&] {
        // The connection's user replaces the one read from @UsuarioLogeado.
        if (conectar) gUsuario = gDatos().Usuario();
      },
      [&] {
        if (!conectar) return;
        gDatos().Conexion().SetCommandTimeout(gTimeOut);
        // Later queries on this connection read uncommitted data.
        gDatos().Conexion().SetIsolationLevel(db::adXactReadUncommitted);
      },
      // Every call goes on here: the session's report, catalogue and settings.
      [&] {
        // From here on the steps run even when the program was already connected.
        conBase = !gDatos().BaseDatos().empty();
        carpeta = gUtil().AgregaBarra(vb::App().Path);
      },
      [&] {
        // Built from the main connection's database, user and password.
        if (conBase)
          gConexionReportes = "DSN=" + gDatos().BaseDatos() + "; UID=" + gDatos().Usuario() +
                              "; PWD=" + gDatos().Clave();
      },
      [&] {
        if (conBase) gReportes().CarpetaReportes(carpeta);
      },
      [&] {
        if (conBase) gDatos().Conexion().SetDefaultDatabase(gDatos().BaseDatos());
      },
      [&] {
        if (!conBase) return;
        gConsultas().CadenaConexion(gDatos().CadenaConexion());
        gConsultas().Habilitado(true);
        gConsultas().ArchivoConsultas(carpeta + "consultas.tmx");
      },
      [&] {
        // The query definitions are built only when their file is missing from the program folder.
        if (conBase && !vb::FileExists(gConsultas().ArchivoConsultas())) DefinicionBusqueda();
      },
      [&] {
        if (conBase) gDatos().Conexion().SetDefaultDatabase(gDatos().BaseDatos());
      },
      [&] {
        if (conBase && !gDatos().BaseDatos().empty()) CargaConfiguracion(carpeta);
      },
      [&] { RegistraAcceso(""); },
      [&] { gDisplay().CartelCerrar(); },
  };
  // The handler decides after each failure whether the remaining steps run.
  vb::RunSteps(fallo, pasos);
}

}  // namespace core
