#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "blocking/clsBloqueoNP_HTM.h"
#include "platform/db/recordset.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/skin_framework.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text_box.h"
#include "platform/ui/web_browser.h"
#include "platform/vb/variant.h"

namespace blocking {

// The program's start-up and main window: the filters of the order-note list,
// the list itself as a page in the browser, and the buttons of the list's
// bulk actions. Loading it starts the session; unloading it ends the program.
// One instance exists: the shared default one.
class FrmBloqueoOC : public ui::Form {
 public:
  FrmBloqueoOC();
  ~FrmBloqueoOC() override;

  // --- The filter frame.
  ui::Frame frmEncabezado{*this, "frmEncabezado"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label7{*this, "Label7"};
  ui::Label Label6{*this, "Label6"};
  // Filter boxes, found by their DataField: Fecha_DESDE (0), Fecha_HASTA (1),
  // CUENTA_Desde (2), CUENTA_hasta (3), Nombre (4), tc_origen (5, hidden),
  // suc_origen (6), numero_origen (7), letra_origen (8).
  ui::ControlArray<ui::TextBox> txtFields{*this, "txtFields"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::OptionButton OptBloq{*this, "OptBloq"};
  ui::OptionButton OptDesb{*this, "OptDesb"};
  ui::OptionButton OptTodas{*this, "OptTodas"};
  ui::CommandButton CmdActualizar{*this, "CmdActualizar"};
  ui::CommandButton CmdAutorizar{*this, "CmdAutorizar"};
  ui::CommandButton CmdCancela{*this, "CmdCancela"};
  ui::CommandButton CmdBloquear{*this, "CmdBloquear"};
  ui::CommandButton cmdClose{*this, "cmdClose"};
  ui::CheckBox chkForzar{*this, "chkForzar"};
  ui::Label LblMensaje{*this, "LblMensaje"};

  ui::SkinFramework SkinFramework1{*this, "SkinFramework1"};

  // --- The window itself.
  ui::WebBrowser wbExplorer{*this, "wbExplorer"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};

  // The validation step of a filter box: every value is accepted.
  void CampoValida(ui::TextBox& Texto);

  // Shows on screen the journal-entry report of one entry of a document: kind,
  // branch, number and letter (trimmed), operating month and entry number
  // (written bare into the selection) and period. A period of 0 shows every
  // entry of the document. Traps nothing.
  void ImprimirAsientos(std::string& TC, std::string& Sucursal, std::string& Numero, std::string& letra,
                        std::string& Mes_Operativo, std::string& AsientoActual, vb::Variant& Periodo);

 private:
  void CmdAutorizar_Click();
  void CmdBloquear_Click();
  void CmdCancela_Click();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Form_Load();
  std::string TituloLista() const;
  void AsignarDatos();
  void Form_Resize();
  void CmdActualizar_Click();
  void cmdClose_Click();
  void AbrirTabla(std::string& Tabla);
  void Form_Unload(int16_t& Cancel);
  void MostrarHTML(const std::string& Archivo);
  void txtFields_GotFocus(int16_t Index);
  void txtFields_KeyDown(int16_t Index, int16_t& KeyCode, int16_t Shift);
  void txtFields_LostFocus(int16_t Index);
  void txtFields_KeyPress(int16_t Index, int16_t& KeyAscii);
  void ConsultarCampo();
  void wbExplorer_BeforeNavigate2(const std::string& URL, bool& Cancel);

  // The "[F9] Cargar" load without the busy check, for the actions that end
  // by showing the list again.
  void CargarLista();
  // The nine filter texts, trimmed, by field name.
  std::string Filtro(const std::string& campo);
  // False, after telling the user, when a date filter is not a date the
  // database can read: the list and the bulk actions then do nothing.
  bool FechasValidas();
  // The bulk block and the authorise walk share their frame.
  void RecorrerNotas(bool bloquear);

  std::unique_ptr<clsBloqueoNP_HTM> listaHTM_;
  std::string carpetaTemporal_;
  std::string archivoLista_;
  bool cancelar_ = false;
  int16_t campoActual_ = 0;
  db::Recordset rs_;
  // Set while the list is being written or a bulk action runs: the event loop
  // turns inside them must not start another one.
  bool ocupado_ = false;
};

}  // namespace blocking
