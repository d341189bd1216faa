#include "core/form_setup.h"

#include <memory>

#include "core/globals.h"
#include "platform/components/clsConfiguracion.h"
#include "platform/components/clsEntorno.h"
#include "platform/components/clsUtil.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/buttons.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/kelbar.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture.h"
#include "platform/ui/screen.h"
#include "platform/ui/skin_framework.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text_box.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/encoding.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace core {

namespace {

constexpr int32_t kObjectDoesNotSupport = 438;

// The control of that name as the class the step needs; error 438 (or 91
// when there is none) as the runtime gives for a missing member.
template <class T>
T& controlAs(ui::Form& form, const std::string& name) {
  ui::Control* control = form.FindControl(name);
  if (!control) vb::Raise(vb::err::ObjectNotSet);
  auto* typed = dynamic_cast<T*>(control);
  if (!typed) vb::Raise(kObjectDoesNotSupport);
  return *typed;
}

// The skin of a skin number, relative to the program folder, with its colour
// scheme.
struct Skin {
  const char* path;
  const char* scheme;
};
Skin skinOf(int16_t number) {
  switch (number) {
    case 1: return {"Styles\\Vista.cjstyles", ""};
    case 2: return {"Styles\\WinXP.Luna.cjstyles", ""};
    case 3: return {"Styles\\WinXP.Royale.cjstyles", ""};
    case 4: return {"Styles\\iTunes", "Normalitunes.ini"};
    default: return {"Styles\\Office2007.cjstyles", ""};
  }
}

// The leading number of a text: blanks skipped, digits and one decimal point
// up to the first other character; 0 when there is none.
double leadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  std::string number;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  return vb::Val(number);
}

// The skin number kept between calls of AplicarSkin.
int16_t& skinNumber() {
  static int16_t number = 0;
  return number;
}

ui::Panel& panel(ui::StatusBar& bar, const std::string& key) { return bar.Panels()(key); }

// One 281-byte record of a form-state file.
std::string stateRecord(const std::string& name, const std::string& value) {
  return vb::Utf8ToCp1252(gUtil().AjustaTexto(name, 25) + gUtil().AjustaTexto(value, 254)) + "\r\n";
}

// The value a control of the four kinds stores; false for any other kind.
bool stateValue(const ui::Control& control, std::string& value) {
  const std::string type = vb::UCase(control.TypeName());
  if (type == "TEXTBOX") {
    value = dynamic_cast<const ui::TextBox&>(control).Text();
  } else if (type == "CHECKBOX") {
    value = vb::CStr(dynamic_cast<const ui::CheckBox&>(control).Value());
  } else if (type == "OPTIONBUTTON") {
    value = vb::CStr(dynamic_cast<const ui::OptionButton&>(control).Value());
  } else if (type == "COMBOBOX") {
    value = vb::CStr(dynamic_cast<const ui::ComboBox&>(control).ListIndex());
  } else {
    return false;
  }
  return true;
}

}  // namespace

void InicializaForm(ui::Form& Formulario) {
  // The program carries no icon resource "ICONTOLMEXA", so the window keeps
  // its design icon unless it has none.
  vb::ResumeNext([&] {
    if (Formulario.Icon().Handle() == 0) Formulario.SetIcon(ui::LoadPicture("tolmexa.ico"));
  });
  if (vb::EqualsNoCase(Formulario.Name(), "FRMMDI")) return;
  vb::ResumeNext([&] { gEntorno().AplicaEstilo(Formulario); });
  for (const char* toolbar : {"Kelbar1", "TBarRep1", "Util0011"})
    vb::ResumeNext([&] { controlAs<ui::Kelbar>(Formulario, toolbar).SetStyleBar(gFlatToolbars); });
  vb::ResumeNext([] { ui::DoEvents(); });
}

void AplicarSkin(ui::Form& Formulario) {
  vb::ResumeNext([&] {
    const std::string section = vb::UCase(gEntorno().NombreUsuario()) + "_" +
                                vb::UCase(gDatos().BaseDatos()) + "Styles";
    const std::string text = gSettings().LeeValor("kd220vx.ini", section, "Styles", "4");
    skinNumber() = vb::CInt(vb::Variant(leadingNumber(text)));
  });
  vb::ResumeNext([&] {
    const Skin skin = skinOf(skinNumber());
    controlAs<ui::SkinFramework>(Formulario, "SkinFramework1")
        .LoadSkin(vb::NormalizePath(gUtil().AgregaBarra(vb::App().Path) + skin.path), skin.scheme);
  });
  vb::ResumeNext([&] {
    controlAs<ui::SkinFramework>(Formulario, "SkinFramework1").ApplyWindow(Formulario.hWnd());
  });
  vb::ResumeNext([&] {
    auto& skin = controlAs<ui::SkinFramework>(Formulario, "SkinFramework1");
    skin.SetApplyOptions(skin.ApplyOptions() | 1);
  });
}

void ActualizaBarraEstado(ui::StatusBar& Barra, std::string& Mensaje) {
  vb::ResumeNext([&] { panel(Barra, "MENSAJE").Text = Mensaje; });
  bool filled = false;
  vb::ResumeNext([&] { filled = !panel(Barra, "SERVER").Text.empty(); });
  if (filled) return;

  vb::ResumeNext([&] { panel(Barra, "SERVER").Text = "Srv: " + gDatos().Servidor(); });
  vb::ResumeNext([&] { panel(Barra, "USUARIO").Text = "Uid: " + gDatos().Usuario(); });
  vb::ResumeNext([&] { panel(Barra, "BASEDEDATOS").Text = "Db: " + gDatos().BaseDatos(); });
  vb::ResumeNext([&] { panel(Barra, "BASEDEDATOS").ToolTipText = "Db: " + gDatos().BaseDatos(); });
  if (gCaja.empty()) gCaja = "1";

  // Cash boxes are registered under the code blank-filled to four characters,
  // so they are looked up by that code too: the bare "1" would never find the
  // row registered for it.
  std::string code;
  std::string description;
  vb::ResumeNext([&] { code = gUtil().RellenaEspacios(vb::Trim(gCaja), 4); });
  vb::ResumeNext([&] {
    description = gUtil().ValorCampo(
        gDatos().LeeCampo("@Admin_V_TA_Cajas", code, "Descripcion", "IdCajas", 8, ""));
  });
  vb::ResumeNext([&] {
    if (vb::Trim(description).empty())
      gDatos().EjecutaSQL("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(" +
                          gDatos().ValorSQL(code, "'") + "," +
                          gDatos().ValorSQL("CAJA " + gCaja, "'") + ")");
  });
  vb::ResumeNext([&] {
    panel(Barra, "CAJA").Text =
        gCaja + " " +
        gUtil().ValorCampo(gDatos().LeeCampo("V_TA_Cajas", code, "Descripcion", "IdCajas", 8, ""));
  });
  vb::ResumeNext([&] {
    panel(Barra, "VERSION").Text = "V." + std::to_string(vb::App().Major) + "." +
                                   std::to_string(vb::App().Minor) + "." +
                                   std::to_string(vb::App().Revision);
  });
  for (const char* key : {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA"})
    vb::ResumeNext([&] { panel(Barra, key).ToolTipText = panel(Barra, key).Text; });
}

void ParametrosForm(ui::Form& Formulario, const std::string& Sufijo) {
  try {
    const std::string path =
        gUtil().AgregaBarra(gEntorno().CarpetaTrabajo()) + Formulario.Name() + Sufijo + ".PRM";
    vb::WriteAllBytes(path, "");
    vb::RecordFile file(path, 281);
    int64_t record = 0;
    for (const ui::Control* control : Formulario.Controls()) {
      std::string value;
      if (!stateValue(*control, value)) continue;
      const std::string name = gUtil().EsArregloControl(*control)
                                   ? vb::Trim(control->Name()) + std::to_string(control->Index())
                                   : control->Name();
      file.Put(++record, stateRecord(name, value));
    }
    if (Sufijo.empty()) {
      file.Put(++record, stateRecord("Top", std::to_string(Formulario.Top())));
      file.Put(++record, stateRecord("Left", std::to_string(Formulario.Left())));
      file.Put(++record, stateRecord("Width", std::to_string(Formulario.Width())));
      file.Put(++record, stateRecord("Height", std::to_string(Formulario.Height())));
    }
    file.Close();
  } catch (const std::exception&) {
    // The form state is a convenience: a failure leaves what was written.
  }
}

void LimpiaFilaGrilla(ui::MSFlexGrid& Grilla, int32_t Fila, int32_t Columna) {
  const int32_t last = Grilla.Cols() - 1;
  for (int32_t col = Columna; col <= last; ++col) Grilla.SetTextMatrix(Fila, col, "");
}

}  // namespace core
