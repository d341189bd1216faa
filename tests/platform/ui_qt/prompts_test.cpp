// Message boxes, input boxes, modal forms and the common dialogs through the
// Qt backend. The answers come from the event loop while the prompt waits,
// as a person's would.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ui/buttons.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/text_box.h"
#include "qt_fixture.h"

namespace zz_qt_test {
namespace {

namespace probe = ui::qt::probe;

using PromptsTest = QtTest;

// One MsgBox case: the style sum, the button captions in order, the icon name, the default
// button's caption, the button to press and the value MsgBox should return.
struct BoxCase {
  const char* name;
  int style;
  std::vector<std::string> buttons;
  const char* icon;
  const char* defaultButton;
  const char* press;
  int answer;
};

TEST_F(PromptsTest, MessageBoxesShowTheButtonSetsInSpanishAndAnswerAsPressed) {
  // Each style adds a button set, an icon and a default button; vbAbortRetryIgnore + vbCritical +
  // vbDefaultButton2 expects "Reintentar", the second of three captions, as the default.
  const BoxCase cases[] = {
      {"ok", ui::vbOKOnly, {"Aceptar"}, "", "Aceptar", "Aceptar", ui::vbOK},
      {"ok_cancel", ui::vbOKCancel + ui::vbExclamation, {"Aceptar", "Cancelar"}, "Warning", "Aceptar", "Cancelar",
       ui::vbCancel},
      {"abort_retry_ignore", ui::vbAbortRetryIgnore + ui::vbCritical + ui::vbDefaultButton2,
       {"Anular", "Reintentar", "Omitir"}, "Critical", "Reintentar", "Omitir", ui::vbIgnore},
      {"yes_no_cancel", ui::vbYesNoCancel + ui::vbQuestion + ui::vbDefaultButton3, {"Sí", "No", "Cancelar"},
       "Question", "Cancelar", "Sí", ui::vbYes},
      {"yes_no", ui::vbYesNo + ui::vbQuestion, {"Sí", "No"}, "Question", "Sí", "No", ui::vbNo},
      {"retry_cancel", ui::vbRetryCancel + ui::vbInformation, {"Reintentar", "Cancelar"}, "Information",
       "Reintentar", "Reintentar", ui::vbRetry},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so a case where no dialog opens can't pass on the previous case's
    // record.
    probe::Dialog seen;
    // Set up before MsgBox, which blocks; the callback runs while the box is open, records it,
    // saves a screenshot and presses the button.
    probe::WhenDialogOpens([&] {
      seen = probe::ActiveDialog();
      probe::SaveDialogScreenshot(Shot(std::string("msgbox_") + c.name));
      probe::PressDialogButton(c.press);
    });
    // The prompt's "\r\n" shows as a single "\n" in the box's text.
    const int answer = ui::MsgBox("¿Bloquea la nota de pedido?\r\nSegunda línea", c.style, "Aviso al operador...");
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen.kind, "MessageBox");
    EXPECT_EQ(seen.title, "Aviso al operador...");
    EXPECT_EQ(seen.text, "¿Bloquea la nota de pedido?\nSegunda línea");
    EXPECT_EQ(seen.icon, std::string(c.icon));
    EXPECT_EQ(seen.defaultButton, std::string(c.defaultButton));
    EXPECT_EQ(seen.buttons, c.buttons);
  }
}

TEST_F(PromptsTest, InputBoxesReturnTheTextOrNothingWhenCancelled) {
  probe::Dialog seen;
  probe::WhenDialogOpens([&] {
    seen = probe::ActiveDialog();
    probe::SaveDialogScreenshot(Shot("inputbox"));
    probe::SetDialogText("Falta de pago");
    probe::PressDialogButton("Aceptar");
  });
  // The typed text replaces the default "sin comentario".
  EXPECT_EQ(ui::InputBox("Comentario:", "Bloqueo", "sin comentario"), "Falta de pago");
  EXPECT_EQ(seen.kind, "InputBox");
  EXPECT_EQ(seen.text, "Comentario:");
  EXPECT_EQ(seen.title, "Bloqueo");

  probe::WhenDialogOpens([] { probe::PressDialogButton("Cancelar"); });
  // Cancelling returns an empty string, not the default "algo".
  EXPECT_EQ(ui::InputBox("Comentario:", "Bloqueo", "algo"), "");
}

// A dialog form: Aceptar stores the text and hides the form, which lets a modal Show return; Salir
// calls End.
class FrmComentario : public ui::Form {
 public:
  ui::TextBox txtComentario{*this, "txtComentario"};
  ui::CommandButton cmdAceptar{*this, "cmdAceptar"};
  ui::CommandButton cmdSalir{*this, "cmdSalir"};
  bool pAcepto = false;
  std::string pComentario;

  FrmComentario() : Form("FrmComentario") {
    SetCaption("Comentario");
    SetDesignSize(5400, 2100);
    SetBorderStyle(ui::vbFixedDialog);
    SetStartUpPosition(1);
    txtComentario.Move(120, 120, 5040, 285);
    cmdAceptar.SetCaption("&Aceptar");
    cmdAceptar.Move(2760, 1080, 1095, 375);
    // As the default button it answers Return, which the modal test uses to accept.
    cmdAceptar.SetDefault(true);
    cmdSalir.SetCaption("&Salir");
    cmdSalir.Move(3960, 1080, 1095, 375);
    cmdAceptar.OnClick = [this] {
      pAcepto = true;
      pComentario = txtComentario.Text();
      // Hide, not Unload, so the caller can still read pAcepto and pComentario after Show returns;
      // the caller unloads it afterwards.
      Hide();
    };
    // The suite's programs end from any window.
    cmdSalir.OnClick = [] { ui::End(); };
  }
};

// A form whose button opens FrmComentario modally as a local object and logs one line before Show
// and one after it.
class FrmPrincipal : public ui::Form {
 public:
  ui::CommandButton cmdBloquear{*this, "cmdBloquear"};
  std::vector<std::string> log;
  FrmPrincipal() : Form("FrmPrincipal") {
    SetCaption("Principal");
    SetDesignSize(6000, 3000);
    cmdBloquear.SetCaption("Bloquear");
    cmdBloquear.Move(120, 120, 1500, 375);
    cmdBloquear.OnClick = [this] {
      FrmComentario dialog;
      log.push_back("before Show");
      // Does not return until the dialog hides; after an End, the line after it never runs.
      dialog.Show(ui::vbModal);
      log.push_back("after Show " + std::string(dialog.pAcepto ? "accepted " : "cancelled ") + dialog.pComentario);
      dialog.Unload();
    };
  }
};

TEST_F(PromptsTest, AModalFormRunsItsOwnLoopUntilItHides) {
  FrmPrincipal main;
  Show(main);
  probe::Dialog seen;
  bool mainBlocked = false;
  probe::WhenDialogOpens([&] {
    seen = probe::ActiveDialog();
    auto* dialog = dynamic_cast<FrmComentario*>(ui::ActiveForm());
    ASSERT_NE(dialog, nullptr);
    probe::TypeText(*dialog, "Sin stock");
    probe::SaveScreenshot(*dialog, Shot("modal_form"));
    // The window beneath takes no clicks meanwhile.
    probe::Click(main.cmdBloquear);
    mainBlocked = main.log.size() == 1;
    // Return presses the default cmdAceptar, which hides the dialog and ends the modal loop.
    probe::PressKeys(*dialog, "Return");
  });
  probe::Click(main.cmdBloquear);
  EXPECT_EQ(seen.kind, "Form");
  EXPECT_EQ(seen.title, "Comentario");
  EXPECT_TRUE(mainBlocked);
  EXPECT_EQ(main.log, (std::vector<std::string>{"before Show", "after Show accepted Sin stock"}));
  // The main form is still shown after the modal form closes.
  EXPECT_TRUE(probe::StateOf(main).visible);
}

TEST_F(PromptsTest, EndInAModalFormStopsEverythingUpToTheEventLoop) {
  FrmPrincipal main;
  Show(main);
  probe::WhenDialogOpens([] {
    auto* dialog = dynamic_cast<FrmComentario*>(ui::ActiveForm());
    ASSERT_NE(dialog, nullptr);
    probe::Click(dialog->cmdSalir);
  });
  probe::Click(main.cmdBloquear);
  // The code after Show never ran: End left it.
  EXPECT_EQ(main.log, (std::vector<std::string>{"before Show"}));
  // End is recorded; the fixture clears that mark for the next test.
  EXPECT_TRUE(ui::ProgramEnded());
}

TEST_F(PromptsTest, FileDialogsTakeTheChosenName) {
  FrmPrincipal main;
  ui::CommonDialog dlg(main, "cdlArchivo");
  Show(main);
  // A folder named after the process id under the temp directory, so separate runs don't share it;
  // it is removed at the end.
  const std::string folder = std::filesystem::temp_directory_path().string() + "/zz_qt_files_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  // The filter lists description and pattern pairs; FilterIndex 1 picks the first pair and is
  // still 1 after saving.
  dlg.Filter = "Planillas (*.xls)|*.xls|Todos (*.*)|*.*";
  dlg.FilterIndex = 1;
  dlg.InitDir = folder;
  dlg.DialogTitle = "Exportar";
  probe::Dialog seen;
  probe::WhenDialogOpens([&] {
    seen = probe::ActiveDialog();
    probe::SetDialogText(folder + "/notas.xls");
    probe::PressDialogButton("Guardar");
  });
  // The callback typed the full path and pressed Guardar; FileName gets that path and FileTitle
  // only "notas.xls".
  dlg.ShowSave();
  EXPECT_EQ(seen.title, "Exportar");
  EXPECT_EQ(dlg.FileName, folder + "/notas.xls");
  EXPECT_EQ(dlg.FileTitle, "notas.xls");
  EXPECT_EQ(dlg.FilterIndex, 1);

  // With CancelError set, Cancelar makes ShowOpen throw a vb::Error; ADD_FAILURE runs only if
  // nothing is thrown.
  dlg.CancelError = true;
  probe::WhenDialogOpens([] { probe::PressDialogButton("Cancelar"); });
  try {
    dlg.ShowOpen();
    ADD_FAILURE() << "a cancelled dialog with CancelError raises 32755";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), 32755);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zz_qt_test
