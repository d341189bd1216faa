/*
 * Lists order notes ("NP") as an HTML page in an embedded browser, filtered by the header's boxes,
 * and runs the bulk and per-note actions on them. Form_Load starts the session, fills the period's
 * dates, and prepares the page folder and the list writer; CargarLista then writes the list file
 * from the trimmed filter boxes and shows it. RecorrerNotas walks the filtered notes one by one
 * through the shared data object and rewrites the list afterwards. The ocupado_ flag, held by
 * Ocupado during a load, a walk or a single change, makes F9, the bulk buttons and the list's
 * links beep instead of starting again while work is under way, which can happen because the walk
 * yields to the event loop after each note.
 */
#include "blocking/FrmBloqueoOC.h"

#include <exception>
#include <optional>

#include "blocking/FrmBloqueoCBTEDetalle.h"
#include "blocking/link_commands.h"
#include "blocking/note_blocking.h"
#include "core/access_log.h"
#include "core/error_report.h"
#include "core/form_setup.h"
#include "core/globals.h"
#include "core/lookup_catalogue.h"
#include "core/startup.h"
#include "numbering/journal_entry_report.h"
#include "platform/db/sql_dates.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screen.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace blocking {
namespace {

// Steps whose failures the window ignores one by one.
int saltaPaso(const vb::Error&) { return vb::AnswerNext; }

// An error that leaves a handler is shown through the core's report, and the
// window stays open.
template <class F>
void informando(F&& accion) {
  try {
    accion();
  } catch (const std::exception& e) {
    core::MuestraError(vb::AsError(e), ui::vbOKOnly + ui::vbCritical);
  }
}

// Marks the window busy for a scope and puts the previous state back.
class Ocupado {
 public:
  // The old value is saved so nesting works: CargarLista called from inside a walk or a link's
  // change sets the flag again and, on leaving, restores true rather than false, so the outer
  // action stays busy.
  explicit Ocupado(bool& bandera) : bandera_(bandera), previo_(bandera) { bandera_ = true; }
  ~Ocupado() { bandera_ = previo_; }
  Ocupado(const Ocupado&) = delete;
  Ocupado& operator=(const Ocupado&) = delete;

 private:
  bool& bandera_;
  bool previo_;
};

std::string textoCampo(const vb::Variant& valor) {
  // A Null or Empty field gives an empty string and never reaches CStr.
  return valor.IsNull() || valor.IsEmpty() ? std::string() : vb::CStr(valor);
}

}  // namespace

FrmBloqueoOC::FrmBloqueoOC() : ui::Form("FrmBloqueoOC") {
  SetCaption("Bloqueo de Notas de Pedido");
  Move(1110, 345, 16635, 10290);
  SetKeyPreview(true);
  SetWindowState(ui::vbMaximized);

  frmEncabezado.SetCaption("Filtros");
  frmEncabezado.Move(15, 0, 21210, 1755);

  auto etiqueta = [this](ui::Label& l, const char* caption, int32_t left, int32_t top) {
    l.SetContainer(&frmEncabezado);
    l.SetCaption(caption);
    l.Move(left, top);
  };
  auto caja = [this](int16_t index, const char* campo, const char* tag, int32_t maxLength, int32_t left,
                     int32_t top, int32_t width) {
    // The index is the box's place in the control array; DataField is the name the filters use to
    // find it, and the tag picks the F5 lookup in ConsultarCampo.
    ui::TextBox& t = txtFields.Add(index);
    t.SetContainer(&frmEncabezado);
    t.SetDataField(campo);
    t.SetTag(tag);
    t.SetMaxLength(maxLength);
    t.Move(left, top, width, 285);
  };
  // Boxes in tab order; the document kind box comes last and stays hidden.
  etiqueta(Label2, "Fecha.......:", 150, 330);
  caja(0, "Fecha_DESDE", "FECHA", 10, 975, 270, 1035);
  etiqueta(Label1, "Hasta:", 2400, 300);
  caja(1, "Fecha_HASTA", "FECHA", 10, 2925, 270, 1035);
  etiqueta(Label3, "Cuenta......:", 150, 570);
  caja(2, "CUENTA_Desde", "Ma_cuentas", 15, 975, 525, 1305);
  etiqueta(Label4, "Hasta:", 2400, 570);
  caja(3, "CUENTA_hasta", "Ma_cuentas", 15, 2925, 525, 1305);
  etiqueta(Label5, "Nombre.....:", 150, 825);
  caja(4, "Nombre", "Ma_cuentas", 50, 975, 780, 3255);
  etiqueta(Label7, "Cpte..........:", 150, 1125);
  caja(6, "suc_origen", "Ma_cuentas", 15, 975, 1050, 480);
  caja(7, "numero_origen", "Ma_cuentas", 15, 1500, 1050, 1080);
  caja(8, "letra_origen", "Ma_cuentas", 15, 2625, 1050, 270);
  etiqueta(Label6, "TC", 3045, 1170);
  Label6.SetVisible(false);
  // Box 5 is created after 6 to 8 so that it follows the document parts in tab order, although its
  // index is lower.
  caja(5, "tc_origen", "Ma_cuentas", 15, 3435, 1140, 630);
  txtFields(5).SetVisible(false);

  Frame1.SetContainer(&frmEncabezado);
  Frame1.SetCaption(" Mostrar ");
  Frame1.Move(4755, 165, 2325, 1260);
  auto opcion = [this](ui::OptionButton& o, const char* caption, int32_t top) {
    o.SetContainer(&Frame1);
    o.SetCaption(caption);
    o.Move(120, top);
  };
  opcion(OptBloq, "NP Finalizadas", 300);
  opcion(OptDesb, "NP Pendientes", 585);
  opcion(OptTodas, "Todas las NP", 870);
  // "Todas las NP" starts selected, so the first load does not ask for pending notes only.
  OptTodas.SetValue(true);

  auto boton = [this](ui::CommandButton& b, const char* caption, const char* tip, int16_t style, int32_t left,
                      int32_t top, int32_t width, int32_t height) {
    b.SetContainer(&frmEncabezado);
    b.SetCaption(caption);
    b.SetToolTipText(tip);
    b.SetTag("1088");
    b.SetStyle(style);
    b.Move(left, top, width, height);
  };
  boton(CmdActualizar, "[F9] Cargar", "[F9] Cargar", 1, 7200, 480, 870, 810);
  boton(CmdAutorizar, "[F8] Autorizar", "[F8] Autorizar TODOS", 1, 8160, 480, 870, 810);
  boton(CmdCancela, "CANCELA", "CANCELAR", 0, 8520, 240, 870, 450);
  // Hidden until a walk starts; RecorrerNotas shows it and hides CmdAutorizar while the walk runs.
  CmdCancela.SetVisible(false);
  boton(CmdBloquear, "Finalizar", "Bloquear Todos", 1, 9120, 480, 870, 810);
  boton(cmdClose, "[Esc] Salir", "[Esc] Cerrar", 1, 10080, 480, 900, 810);

  chkForzar.SetContainer(&frmEncabezado);
  chkForzar.SetCaption("Bloquear y Finalizar");
  chkForzar.Move(11160, 1080, 2055, 195);

  LblMensaje.SetContainer(&frmEncabezado);
  LblMensaje.SetCaption("AUTORIZANDO...");
  LblMensaje.SetForeColor(ui::vbWhite);
  LblMensaje.SetBackColor(ui::vbBlack);
  LblMensaje.SetFont(ui::Font{"MS Sans Serif", 8.25, true});
  LblMensaje.SetAlignment(ui::vbCenter);
  LblMensaje.SetBorderStyle(1);
  LblMensaje.Move(120, 1440, 10935, 255);
  // Shown only while a walk runs, with the caption naming the note being updated.
  LblMensaje.SetVisible(false);

  wbExplorer.Move(0, 1695, 11085, 5760);
  StatusBar1.Panels().Add();

  // Button, key and box events are wrapped in informando; Load, Resize and Unload handle their own
  // failures.
  CmdAutorizar.OnClick = [this] { informando([this] { CmdAutorizar_Click(); }); };
  CmdBloquear.OnClick = [this] { informando([this] { CmdBloquear_Click(); }); };
  CmdCancela.OnClick = [this] { informando([this] { CmdCancela_Click(); }); };
  OnKeyDown = [this](int16_t& KeyCode, int16_t Shift) { informando([&] { Form_KeyDown(KeyCode, Shift); }); };
  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { Form_Resize(); };
  CmdActualizar.OnClick = [this] { informando([this] { CmdActualizar_Click(); }); };
  cmdClose.OnClick = [this] { informando([this] { cmdClose_Click(); }); };
  OnUnload = [this](int16_t& Cancel) { Form_Unload(Cancel); };
  txtFields.On(&ui::TextBox::OnGotFocus, [this](int16_t Index) { informando([&] { txtFields_GotFocus(Index); }); });
  txtFields.On(&ui::TextBox::OnKeyDown, [this](int16_t Index, int16_t& KeyCode, int16_t Shift) {
    informando([&] { txtFields_KeyDown(Index, KeyCode, Shift); });
  });
  txtFields.On(&ui::TextBox::OnLostFocus, [this](int16_t Index) { informando([&] { txtFields_LostFocus(Index); }); });
  txtFields.On(&ui::TextBox::OnKeyPress, [this](int16_t Index, int16_t& KeyAscii) {
    informando([&] { txtFields_KeyPress(Index, KeyAscii); });
  });
  wbExplorer.OnBeforeNavigate2 = [this](const std::string& URL, bool& Cancel) {
    informando([&] { wbExplorer_BeforeNavigate2(URL, Cancel); });
  };
}

FrmBloqueoOC::~FrmBloqueoOC() = default;

// --- Public methods -------------------------------------------------------------

// Every filter value is accepted as typed, so the focus always moves on.
void FrmBloqueoOC::CampoValida(ui::TextBox&) {}

void FrmBloqueoOC::ImprimirAsientos(std::string& TC, std::string& Sucursal, std::string& Numero, std::string& letra,
                                    std::string& Mes_Operativo, std::string& AsientoActual, vb::Variant& Periodo) {
  numbering::ImprimirAsientoContable(TC, Sucursal, Numero, letra, Mes_Operativo, AsientoActual, Periodo, 0, 1, 0);
}

// --- Bulk actions ---------------------------------------------------------------

void FrmBloqueoOC::CmdAutorizar_Click() { RecorrerNotas(false); }

// Both bulk buttons share RecorrerNotas; only the Finalizar path changes notes.
void FrmBloqueoOC::CmdBloquear_Click() { RecorrerNotas(true); }

void FrmBloqueoOC::RecorrerNotas(bool bloquear) {
  // The walk calls DoEvents after each note, so a second click can arrive mid-walk; it only beeps.
  if (ocupado_) {
    ui::Beep();
    return;
  }
  // Dates are checked before the flag is set, so a bad date leaves the window idle.
  if (!FechasValidas()) return;
  Ocupado ocupado(ocupado_);
  db::clsDatos& datos = core::gDatos();
  db::Recordset rs;
  std::string filtrosWhere;

  // Leaving on the report's answer hides the progress label and nothing else.
  auto reporta = [this](const vb::Error& e) -> int {
    const int respuesta = core::gUtil().ReportaErrorForm(e);
    if (respuesta != vb::AnswerRetry && respuesta != vb::AnswerNext) LblMensaje.SetVisible(false);
    return respuesta;
  };
  // The box is read through this lambda in the filter, in the selection condition and in every
  // note's statement, so ticking it during the walk changes the statement from the next note on.
  auto forzar = [this] { return chkForzar.Value() == ui::vbChecked; };

  // Runs one note's steps and moves to the next row; it returns false only when the report's
  // answer left the steps, which ends the walk.
  auto bloqueaFila = [&]() -> bool {
    std::string id;
    std::string sql;
    const vb::StepsEnd fin = vb::RunSteps(reporta, {
        [&] {
          id = core::gUtil().ValorCampo(rs("IdComprobante"));
          LblMensaje.SetCaption("BLOQUEANDO Nota de Pedido " + id);
        },
        [&] {
          // The check box is read again for every note.
          sql = forzar() ? "UPDATE V_MV_CPTE SET BLOQUEADA = 1,FINALIZADA=1 WHERE TC = 'NP' AND IDCOMPROBANTE = "
                         : "UPDATE V_MV_CPTE SET BLOQUEADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = ";
          int32_t afectadas = 0;
          // ValorSQL renders the id as the literal appended to the statement.
          datos.EjecutaSQL(sql + datos.ValorSQL(vb::Variant(id)), afectadas);
        },
        [&] {
          // Only the first error in the connection's error list is shown.
          if (datos.Conexion().Errors().Count() > 0) ui::MsgBox(datos.Conexion().Errors()(0).Description);
        },
        [&] { ui::DoEvents(); },
        [&] { rs.MoveNext(); },
    });
    return fin != vb::StepsEnd::Left;
  };

  // Set-up, selection, walk, close, list reload and button restore run in this order; each step's
  // failure goes to the report, whose answer decides whether the rest runs.
  vb::RunSteps(reporta, {
      [&] {
        LblMensaje.SetVisible(true);
        LblMensaje.SetWidth(Width() - 100);
        CmdCancela.SetVisible(true);
        CmdAutorizar.SetVisible(false);
        // Reset on every walk, so a Cancel from an earlier one cannot stop this one.
        cancelar_ = false;
      },
      [&] {
        // The last argument is true only for Finalizar with the box ticked.
        listaHTM_->ArmarFiltrosWhere(filtrosWhere, Filtro("Fecha_desde"), Filtro("fecha_hasta"),
                                     Filtro("Cuenta_desde"), Filtro("Cuenta_hasta"), Filtro("nombre"),
                                     Filtro("tc_origen"), Filtro("suc_origen"), Filtro("numero_origen"),
                                     Filtro("letra_origen"), vb::Variant(bloquear && forzar()));
      },
      [&] {
        std::string condicion;
        // Authorising takes blocked notes not yet finalised; Finalizar with the box takes every
        // unfinalised note; without it, only unblocked unfinalised ones. A blocked, unfinalised
        // note is thus walked by Autorizar and by a ticked Finalizar, but not by a plain one.
        if (!bloquear)
          condicion = " and (bloqueada = 1 and finalizada = 0)";
        else if (forzar())
          condicion = " and (finalizada = 0)";
        else
          condicion = " and (bloqueada = 0 and finalizada = 0)";
        // Read forward only and read only, since each note is updated through a separate
        // statement.
        datos.AbreRecordset("select * from v_mv_cpte " + filtrosWhere + condicion, rs, nullptr,
                            db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
      },
      [&]() -> bool {
        while (!rs.Eof()) {
          if (bloquear) {
            if (!bloqueaFila()) return false;
          } else {
            // Authorising a note is not settled yet: the walk changes nothing.
            rs.MoveNext();
          }
          // The flag is checked after each note, so a Cancel stops the walk after the note in
          // hand.
          if (cancelar_) break;
        }
        return true;
      },
      [&] { rs.Close(); },
      [&] { LblMensaje.SetVisible(false); },
      [&] { CargarLista(); },
      [&] { CmdCancela.SetVisible(false); },
      [&] { CmdAutorizar.SetVisible(true); },
  });
}

// Only raises the flag; the walk sees it after its current note, reached thanks to its DoEvents.
void FrmBloqueoOC::CmdCancela_Click() { cancelar_ = true; }

// --- Keys and loading -------------------------------------------------------------

void FrmBloqueoOC::Form_KeyDown(int16_t& KeyCode, int16_t) {
  // KeyPreview lets the window see these keys before the focused box: F5 looks up the focused
  // box's value, F9 loads, Escape closes.
  switch (KeyCode) {
    case ui::vbKeyF5: ConsultarCampo(); break;
    case ui::vbKeyF9: CmdActualizar_Click(); break;
    case ui::vbKeyEscape: cmdClose_Click(); break;
    default: break;
  }
}

void FrmBloqueoOC::Form_Load() {
  try {
    bool usaArchivoIni = false;
    std::string parametros;
    std::string cadenaConexion;
    int32_t opcion = 3;
    // The same start-up call the detail window makes; a failure lands in the catch below.
    core::IniciaAplicacion(usaArchivoIni, parametros, cadenaConexion, opcion);

    // the skin is always the same one
    SkinFramework1.LoadSkin(vb::NormalizePath(core::gUtil().AgregaBarra(vb::App().Path) + "Styles\\Office2007.cjstyles"),
                            "NormalBlue.ini");
    SkinFramework1.ApplyWindow(hWnd());
    // Bit 1 is added to the skin's current options; the others are kept.
    SkinFramework1.SetApplyOptions(SkinFramework1.ApplyOptions() | 1);

    core::gUtil().PreparaFormulario(*this);
    core::InicializaForm(*this);

    std::string tabla = "Mv_asientos";
    // One row of the table is read to open the connection's first read; rs_ is then reused for the
    // period's dates.
    AbrirTabla(tabla);
    AsignarDatos();
    // An open read would keep the database locked against other programs' writes.
    rs_.Close();

    // the pages go to TEMP, or to the work folder when it is blank
    std::string carpeta = vb::Environ("TEMP");
    if (vb::Trim(carpeta).empty()) carpeta = core::gEntorno().CarpetaTrabajo();
    carpetaTemporal_ = core::gUtil().AgregaBarra(carpeta);
    // The list always goes to this one file name, so each load overwrites the last.
    archivoLista_ = carpetaTemporal_ + "ZiviZARE.htm";
    ui::AddAllowedPageFolder(carpetaTemporal_);

    listaHTM_ = std::make_unique<clsBloqueoNP_HTM>();
    // The style sheet is written once, beside the list file that refers to it.
    listaHTM_->writeStyleCSS(carpetaTemporal_);

    // The browser stays blank until the first load.
    wbExplorer.Navigate("about:blank");
  } catch (const std::exception& e) {
    // Without its style sheet or its session the window cannot work.
    core::MuestraError(vb::AsError(e), ui::vbOKOnly + ui::vbCritical, "Form_Load");
    // The program ends here rather than leaving a window without session or style sheet.
    ui::End();
  }
}

std::string FrmBloqueoOC::TituloLista() const { return "Bloqueo de Notas de Pedido"; }

// Fills the date boxes with the current period's range from MV_EJERCICIOS; a Null date leaves its
// box empty.
void FrmBloqueoOC::AsignarDatos() {
  auto reporta = [](const vb::Error& e) -> int {
    return core::gUtil().ReportaErrorForm(e, std::nullopt, "AsignarDatos");
  };
  vb::RunSteps(reporta, {
      [&] {
        core::gDatos().AbreRecordset(
            "select [FECHA DESDE] as FECHADESDE, [FECHA HASTA] as FECHAHASTA from MV_EJERCICIOS where periodo='" +
                std::to_string(core::gPeriodo) + "'",
            rs_, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
      },
      [&] {
        // Boxes are found by field name through the shared controls helper, not by fixed index.
        txtFields(core::gControles().IndiceCampo("Fecha_Desde", txtFields))
            .SetText(textoCampo(rs_("FECHADESDE").Value()));
      },
      [&] {
        txtFields(core::gControles().IndiceCampo("Fecha_Hasta", txtFields))
            .SetText(textoCampo(rs_("FECHAHASTA").Value()));
      },
  });
}

void FrmBloqueoOC::Form_Resize() {
  // Each layout step is independent; for example, with the header at top 0 and 1755 high, a window
  // 10290 high gives the browser top 1755 and height 10290 - 1755 - 700 = 7835.
  vb::RunSteps(saltaPaso, {
      [&] { wbExplorer.SetLeft(20); },
      [&] { wbExplorer.SetTop(frmEncabezado.Top() + frmEncabezado.Height()); },
      [&] { wbExplorer.SetHeight(Height() - wbExplorer.Top() - 700); },
      [&] { wbExplorer.SetWidth(Width() - wbExplorer.Left() - 200); },
      [&] { frmEncabezado.SetWidth(Width() - 200); },
      [&] { cmdClose.SetLeft(frmEncabezado.Width() - cmdClose.Width() - 300); },
      [&] { CmdActualizar.SetLeft(cmdClose.Left() - CmdActualizar.Width() - 300); },
      [&] {
        const int32_t ancho = StatusBar1.Width() - 150;
        // A negative width fails this step on purpose, so saltaPaso skips it and the panel keeps
        // its width.
        if (ancho < 0) vb::Raise(vb::err::InvalidPropertyValue);
        StatusBar1.Panels()(1).Width = ancho;
      },
  });
}

// --- The list -------------------------------------------------------------------

void FrmBloqueoOC::CmdActualizar_Click() {
  // F9 also comes here, so a key press during a walk only beeps too.
  if (ocupado_) {
    ui::Beep();
    return;
  }
  CargarLista();
}

void FrmBloqueoOC::CargarLista() {
  // Dates are checked before the flag is taken, so a bad date leaves the window idle.
  if (!FechasValidas()) return;
  Ocupado ocupado(ocupado_);
  const std::string titulo = TituloLista();
  const std::string fechaDesde = Filtro("Fecha_desde");
  const std::string fechaHasta = Filtro("fecha_hasta");
  const std::string cuentaDesde = Filtro("Cuenta_desde");
  const std::string cuentaHasta = Filtro("Cuenta_hasta");
  const std::string nombre = Filtro("nombre");
  const std::string tcOrigen = Filtro("tc_origen");
  const std::string sucOrigen = Filtro("suc_origen");
  const std::string numeroOrigen = Filtro("numero_origen");
  const std::string letraOrigen = Filtro("letra_origen");

  // The writer is made here when Form_Load failed before making it.
  if (!listaHTM_) listaHTM_ = std::make_unique<clsBloqueoNP_HTM>();
  vb::Variant archivo(archivoLista_);
  // Only "NP Pendientes" changes what is asked for; the other two options both leave this false.
  bool pendientes = OptDesb.Value();
  listaHTM_->writeHTML(archivo, vb::Variant(titulo), vb::Variant(" encabezado generico "), fechaDesde, fechaHasta,
                       cuentaDesde, cuentaHasta, nombre, tcOrigen, sucOrigen, numeroOrigen, letraOrigen, {},
                       pendientes);
  MostrarHTML(archivoLista_);
}

std::string FrmBloqueoOC::Filtro(const std::string& campo) {
  // Values are trimmed, so a box holding only spaces counts as empty.
  return vb::Trim(txtFields(core::gControles().IndiceCampo(campo, txtFields)).Text());
}

bool FrmBloqueoOC::FechasValidas() {
  for (const char* campo : {"Fecha_desde", "fecha_hasta"}) {
    const std::string fecha = Filtro(campo);
    // An empty date means no bound and passes; the first invalid date shows one message and stops
    // the check, "desde" before "hasta".
    if (fecha.empty() || db::ParseDateLiteral(fecha)) continue;
    ui::MsgBox("La fecha \"" + fecha + "\" no es válida. Escríbala como dd/mm/aaaa.", ui::vbExclamation,
               "Aviso al Usuario");
    return false;
  }
  return true;
}

// Unloading runs Form_Unload, which ends the session and the program.
void FrmBloqueoOC::cmdClose_Click() { Unload(); }

void FrmBloqueoOC::AbrirTabla(std::string& Tabla) {
  auto reporta = [](const vb::Error& e) -> int {
    return core::gUtil().ReportaErrorForm(e, std::nullopt, "Generar");
  };
  db::clsDatos& datos = core::gDatos();
  vb::RunSteps(reporta, {
      [&] {
        // Only the first row is asked for; it serves to open a read on the connection.
        datos.AbreRecordset("SELECT top 1 * FROM " + Tabla, rs_, &datos.Conexion(), db::adOpenForwardOnly,
                            db::adLockReadOnly, -1, true);
      },
      [&] {
        // Moving first on an empty read would fail, so it is done only when a row exists.
        if (!rs_.Eof()) rs_.MoveFirst();
      },
  });
}

void FrmBloqueoOC::Form_Unload(int16_t&) {
  // The session ends first, then the read is closed and the window released; each failure is
  // skipped, and ui::End always follows.
  vb::RunSteps(saltaPaso, {
      [&] { core::FinalizaSesion(); },
      [&] { rs_.Close(); },
      [&] { Hide(); },
      [&] { ui::ReleaseDefaultInstance<FrmBloqueoOC>(); },
  });
  ui::End();
}

void FrmBloqueoOC::MostrarHTML(const std::string& Archivo) {
  // Each browser step runs even when the one before it failed.
  vb::RunSteps(saltaPaso, {
      [&] { wbExplorer.SetFullScreen(true); },
      [&] { wbExplorer.Navigate("file://" + Archivo); },
      [&] { wbExplorer.SetTheaterMode(false); },
  });
}

// --- Filter boxes ---------------------------------------------------------------

void FrmBloqueoOC::txtFields_GotFocus(int16_t Index) {
  ui::TextBox& caja = txtFields(Index);
  caja.SetBackColor(core::gColorFondoEdicion);
  caja.SetForeColor(core::gColorTextoEdicion);
  // Remembered so F5 knows which box to look up.
  campoActual_ = Index;
  caja.SetSelStart(0);
  // Selects the trimmed text's length, e.g. "ab  " selects two characters.
  caja.SetSelLength(vb::Len(vb::Trim(caja.Text())));
}

void FrmBloqueoOC::txtFields_KeyDown(int16_t Index, int16_t& KeyCode, int16_t) {
  // On an advance key the value is accepted as typed and the shared helper moves focus on.
  if (core::gControles().EsTeclaAvance(KeyCode)) {
    CampoValida(txtFields(Index));
    core::gControles().AvanzaFoco(vb::Variant(KeyCode));
  }
}

void FrmBloqueoOC::txtFields_LostFocus(int16_t Index) {
  ui::TextBox& caja = txtFields(Index);
  caja.SetBackColor(ui::vbWhite);
  caja.SetForeColor(ui::vbBlack);
}

void FrmBloqueoOC::txtFields_KeyPress(int16_t Index, int16_t& KeyAscii) {
  // Escape is left unfiltered so the window's own key handler can close it.
  if (KeyAscii == ui::vbKeyEscape) return;
  core::gControles().FiltraTecla(txtFields(Index), KeyAscii);
}

void FrmBloqueoOC::ConsultarCampo() {
  ui::TextBox& caja = txtFields(campoActual_);
  const std::string tag = vb::Trim(caja.Tag());
  if (tag.empty()) return;

  std::string valor;
  // The tag picks the lookup: the account list for "ma_cuentas", the date picker for "FECHA", else
  // a lookup on the table the tag names.
  if (vb::EqualsNoCase(tag, "ma_cuentas")) {
    valor = vb::Trim(caja.Text());
    core::gConsultas().CampoClave("codigo");
    core::gConsultas().MuestraLista("MA_CUENTAS");
    // An empty selection keeps what was typed.
    if (!core::gConsultas().Seleccion().empty()) valor = core::gConsultas().Seleccion();
  } else if (vb::EqualsNoCase(tag, "FECHA")) {
    core::gUtil().PideFecha(valor);
  } else {
    std::string tabla = tag;
    std::string camposMostrar;
    std::string campoDescripcion;
    core::ConsultaPorTabla(tabla, camposMostrar, valor, campoDescripcion, true, "");
  }

  caja.SetText(vb::Trim(valor));
  int16_t enter = ui::vbKeyReturn;
  // An Enter is replayed so the chosen value is accepted and focus moves on, as if typed.
  txtFields_KeyDown(campoActual_, enter, 0);
}

// --- Links of the list -------------------------------------------------------------

void FrmBloqueoOC::wbExplorer_BeforeNavigate2(const std::string& URL, bool& Cancel) {
  // Only these three marks are handled; any other address loads normally.
  const bool esComando = TieneMarca(URL, "_Bloquear_") || TieneMarca(URL, kMarcaCambiar) ||
                         TieneMarca(URL, kMarcaTcOrigen);
  if (!esComando) {
    Cancel = false;
    return;
  }
  Cancel = true;
  // The link is already cancelled, so a busy window just beeps.
  if (ocupado_) {
    ui::Beep();
    return;
  }

  if (TieneMarca(URL, "_Bloquear_")) {
    const std::optional<ComandoNota> comando = LeeComandoNota(URL);
    if (!comando) return;
    // A finalised note can no longer be blocked or unblocked.
    if (comando->Finalizada) {
      ui::MsgBox("La NP " + comando->IdComprobante + " se encuenta Finalizada." + vb::vbCrLf +
                     "Imposible cambiar su Estado.",
                 ui::vbInformation, "Aviso al Usuario");
      return;
    }
    // The window stays busy through both the change and the reload.
    Ocupado ocupado(ocupado_);
    CambiarEstadoBloqueo(comando->IdComprobante);
    CargarLista();
  } else if (TieneMarca(URL, kMarcaCambiar)) {
    // Modifying a note has no program behind it yet: the list is shown again.
    CargarLista();
  } else {
    std::optional<ComandoDocumento> documento = LeeComandoTcOrigen(URL);
    // Only order notes open the detail, always with the sales tables.
    if (!documento || !vb::EqualsNoCase(documento->Tc, "NP")) return;
    FrmBloqueoCBTEDetalle& detalle = ui::DefaultInstance<FrmBloqueoCBTEDetalle>();
    // The shared detail window is loaded before Mostrar writes its page and shown after.
    detalle.Load();
    detalle.Mostrar(documento->Tc, documento->Sucursal, documento->Numero, documento->Letra, true);
    detalle.Show();
  }
}

}  // namespace blocking
