/*
 * Drives the colour and font pickers of clsDialogos through the headless driver, whose handlers
 * act as the user and return true to accept. Accepted choices are stored, and cancelled dialogs
 * leave the stored colour and font as they were.
 */
#include <gtest/gtest.h>

#include "platform/components/clsDialogos.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/headless/driver.h"

namespace {

using components::clsDialogos;
using ui::headless::Driver;

TEST(ColourAndFontDialogs, ReturnTheChoiceAndKeepTheValuesWhenCancelled) {
  Driver driver;
  clsDialogos dialogs;
  dialogs.Color(0x00FF00);
  driver.OnCommonDialog([](ui::CommonDialog& d, ui::DialogKind kind) {
    EXPECT_EQ(kind, ui::DialogKind::Color);
    EXPECT_EQ(d.Color, 0x00FF00);  // starts from the current colour
    d.Color = 0x123456;
    return true;
  });
  dialogs.MuestraColor();
  EXPECT_EQ(dialogs.Color(), 0x123456);

  driver.OnCommonDialog([](ui::CommonDialog& d, ui::DialogKind kind) {
    EXPECT_EQ(kind, ui::DialogKind::Font);
    d.FontName = "Arial";
    d.FontSize = 11.5;
    return true;
  });
  dialogs.MuestraFuente();
  EXPECT_EQ(dialogs.NombreFuente(), "Arial");
  // The chosen 11.5 point size is read back as 12.
  EXPECT_EQ(dialogs.TamanioFuente(), 12);

  // Queues two cancels, one for each dialog that follows; PendingSteps of zero confirms both were
  // used.
  driver.CancelCommonDialog().CancelCommonDialog();
  dialogs.MuestraColor();
  dialogs.MuestraFuente();
  EXPECT_EQ(dialogs.Color(), 0x123456);
  EXPECT_EQ(dialogs.NombreFuente(), "Arial");
  EXPECT_EQ(driver.PendingSteps(), 0u);
}

}  // namespace
