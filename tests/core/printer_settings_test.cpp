/*
 * Tests the two station-specific printer lookups. ObtieneImpresoraComprobante reads
 * TA_CONFIG_IMP_CPTE by document kind, letter and station key. EsEstacionComandera scans the
 * fixed-width Comanderas.cfg file and fills core::gEstacionComandera. The station key is the
 * computer name and user name joined by '|'. Document tests seed the table in SetUp and start
 * every output argument at a sentinel, so an untouched output shows. Kitchen tests point
 * vb::App().Path at a scratch folder, then restore it and reset the global record in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/printer_settings.h"
#include "core_fixture.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screen.h"
#include "platform/vb/app.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace {

// Same format the USUARIO column and the file's station field hold. The lookup is expected to
// write this back into an empty key argument.
std::string ThisStation() {
  return core::gEntorno().NombreEquipo() + "|" + core::gEntorno().NombreUsuario();
}

// --- Document printers -------------------------------------------------------

class DocumentPrinterTest : public core_test::CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    // The five rows cover these cases. FC/A appears twice: once for this station with padded text,
    // and once with NULL USUARIO for every station. FC/B has only the NULL row and a non-numeric
    // copy count. NC/A has an empty USUARIO. PE/A belongs to a different station.
    Exec(MainFile(),
         "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, Impresora, CantCopias, CantLineas, "
         "DestinoDefault) VALUES "
         "('FC', 'A', '" + ThisStation() + "', ' HP Laser ', '2.5', '66', ' PANTALLA '),"
         "('FC', 'A', NULL, 'Epson', '3.5', '40', 'IMPRESORA'),"
         "('FC', 'B', NULL, 'Generica', 'x', '10', NULL),"
         "('NC', 'A', '', 'Nadie', '1', '1', 'X'),"
         "('PE', 'A', 'OTRA|maquina', 'Otra', '1', '1', 'X')");
  }
};

// One row of the table-driven test: the inputs kind, letter and key, followed by what the lookup
// should leave in each output.
struct PrinterCase {
  const char* name;
  std::string kind;
  std::string letter;
  std::string key;
  std::string printer;
  int16_t copies;
  int16_t lines;
  std::string destination;
};

TEST_F(DocumentPrinterTest, ThisStationsRowWinsOverTheRowForEveryStation) {
  // Copies are expected rounded half to even: '2.5' gives 2 and '3.5' gives 4, while 'x' gives 0.
  // Padded printer and destination text is expected trimmed. The NC and PE cases expect the
  // printer blanked and copies zeroed, while lines and destination keep their sentinels 77 and
  // 'ANTES'.
  const std::vector<PrinterCase> cases = {
      {"this station", "FC", "A", "", "HP Laser", 2, 66, "PANTALLA"},
      {"another station", "FC", "A", "OTRA|maquina", "Epson", 4, 40, "IMPRESORA"},
      {"only the NULL row, copies not a number", "FC", "B", "", "Generica", 0, 10, ""},
      {"a blank USUARIO serves nobody", "NC", "A", "", "", 0, 77, "ANTES"},
      {"no fallback to other kinds", "PE", "A", "", "", 0, 77, "ANTES"},
      {"a quote in the key cannot widen the search", "FC", "A", "x' OR USUARIO <> '", "Epson",
       4, 40, "IMPRESORA"},
  };
  for (const PrinterCase& c : cases) {
    // Each sentinel differs from every expected value, so the test can tell which outputs the
    // lookup wrote.
    std::string printer = "ANTES";
    int16_t copies = 99;
    int16_t lines = 77;
    std::string destination = "ANTES";
    std::string key = c.key;
    core::ObtieneImpresoraComprobante(c.kind, c.letter, printer, copies, lines, destination, key);
    EXPECT_EQ(printer, c.printer) << c.name;
    EXPECT_EQ(copies, c.copies) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(destination, c.destination) << c.name;
    // An empty key is expected back filled with this station's key. A given key, even the quoted
    // one, is expected unchanged.
    EXPECT_EQ(key, c.key.empty() ? ThisStation() : c.key) << c.name;
  }
}

TEST_F(DocumentPrinterTest, AnErrorPutsThePointerBackAndAsksTheUser) {
  // With the data connection released, the query throws and the error path runs.
  core::releaseDatos();  // not connected: the query fails
  // A non-zero pointer set beforehand lets the test see the error path reset it to 0.
  ui::Screen().SetMousePointer(11);
  // Queues the answer the error prompt receives, so the call returns after a single box.
  driver.AnswerMsgBox(ui::vbAbort);
  std::string printer = "ANTES";
  int16_t copies = 9;
  int16_t lines = 9;
  std::string destination = "ANTES";
  std::string key;
  core::ObtieneImpresoraComprobante("FC", "A", printer, copies, lines, destination, key);

  EXPECT_EQ(ui::Screen().MousePointer(), 0);
  ASSERT_EQ(driver.Prompts().size(), 1u);
  // The error box title is expected to name the failing routine.
  EXPECT_NE(driver.Prompts()[0].Title.find("ObtieneImpresoraComprobante"), std::string::npos);
  // Outputs are expected unchanged because the query failed before a row was read.
  EXPECT_EQ(printer, "ANTES");
  EXPECT_EQ(copies, 9);
}

// --- Kitchen-printer stations ---------------------------------------------------

class KitchenStationTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The station file is located relative to vb::App().Path, so the path is redirected to a
    // folder under the fixture root and restored in TearDown.
    savedPath_ = vb::App().Path;
    vb::App().Path = Root() + "/prog";
    std::filesystem::create_directories(vb::App().Path);
  }
  void TearDown() override {
    // Clears the global record so a station loaded in one test cannot satisfy checks in the next.
    core::gEstacionComandera = {};
    vb::App().Path = savedPath_;
    CoreFixture::TearDown();
  }

  std::string StationFile() const { return vb::App().Path + "/Comanderas.cfg"; }

  // One 910-byte record: each field blank-filled to its width, Windows-1252.
  static std::string Record(const std::string& station, const std::string& printer,
                            const std::string& port = "COM2", const std::string& text1 = "") {
    // Converting to Windows-1252 before padding makes a character like Ñ count as one byte. resize
    // also cuts text longer than the width.
    auto field = [](const std::string& text, size_t width) {
      std::string bytes = vb::Utf8ToCp1252(text);
      bytes.resize(width, ' ');
      return bytes;
    };
    // The widths add up as 254+150+5+2+1+150+1+150+1+1+1+150+1+20+20+1+2 = 910. Station, printer,
    // port and first text fill the first, second, third and sixth fields.
    std::string record = field(station, 254) + field(printer, 150) + field(port, 5) + field("", 2) +
                         field("S", 1) + field(text1, 150) + field("N", 1) + field("", 150) +
                         field("S", 1) + field("S", 1) + field("", 1) + field("", 150) +
                         field("", 1) + field("", 20) + field("", 20) + field("S", 1) +
                         field("", 2);
    EXPECT_EQ(record.size(), 910u);
    return record;
  }

  // initial seeds the flag, so a test can see whether the lookup sets it false or leaves it as it
  // was.
  bool Ask(const std::string& printer, bool initial = false) {
    bool result = initial;
    core::EsEstacionComandera(result, printer);
    return result;
  }

 private:
  std::string savedPath_;
};

TEST_F(KitchenStationTest, ReadsWholeRecordsOnlyAndLoadsTheMatchingOne) {
  // One full record is followed by 90 bytes, less than a record. The expectations show that tail
  // is ignored rather than read as a partial record.
  vb::WriteAllBytes(StationFile(),
                    Record(ThisStation(), "COCINA", "COM3", "Cocina Ñandú") + std::string(90, 'Z'));
  EXPECT_TRUE(Ask(""));
  EXPECT_EQ(vb::RTrim(core::gEstacionComandera.Comandera), "COCINA");
  EXPECT_EQ(vb::RTrim(core::gEstacionComandera.Puerto), "COM3");
  // Non-ASCII text is expected to round-trip through the Windows-1252 bytes.
  EXPECT_EQ(vb::RTrim(core::gEstacionComandera.Texto1), "Cocina Ñandú");
  EXPECT_EQ(core::gEstacionComandera.ImprimeTexto1, "S");
  EXPECT_EQ(core::gEstacionComandera.ImprimeTexto2, "N");
  EXPECT_EQ(core::gEstacionComandera.ImprimeImportes, "S");
  EXPECT_FALSE(Ask("BARRA"));
}

TEST_F(KitchenStationTest, ThePrinterNamePicksAmongTheStationsRecords) {
  // The upper-cased first record has no printer, and another station owns a BARRA record on COM5.
  // Only the last two records are expected to match.
  vb::WriteAllBytes(StationFile(), Record(vb::UCase(ThisStation()), "", "COM1") +
                                       Record("OTRA|maquina", "BARRA", "COM5") +
                                       Record(ThisStation(), "COCINA", "COM2") +
                                       Record(ThisStation(), "BARRA", "COM4"));
  // Lower-case 'barra' is expected to pick this station's BARRA record on COM4. The printer
  // comparison therefore ignores case, and the other station's BARRA is passed over.
  EXPECT_TRUE(Ask("barra"));
  EXPECT_EQ(vb::RTrim(core::gEstacionComandera.Puerto), "COM4");
  // An empty printer name is expected to take the first of this station's records that has a
  // printer: COCINA on COM2. The record with no printer on COM1 is skipped.
  EXPECT_TRUE(Ask(""));
  EXPECT_EQ(vb::RTrim(core::gEstacionComandera.Puerto), "COM2");
  EXPECT_FALSE(Ask("PARRILLA"));
  EXPECT_EQ(vb::RTrim(core::gEstacionComandera.Puerto), "COM4");  // the last record read
}

TEST_F(KitchenStationTest, AStationWithoutPrinterNeverMatches) {
  vb::WriteAllBytes(StationFile(), Record(ThisStation(), ""));
  EXPECT_FALSE(Ask(""));
  EXPECT_TRUE(Ask("", true));  // never set to false
}

TEST_F(KitchenStationTest, AMissingFileIsCreatedEmptyAndMatchesNothing) {
  // With no file present, the lookup is expected to create it empty and report no match.
  EXPECT_FALSE(Ask(""));
  EXPECT_TRUE(vb::FileExists(StationFile()));
  EXPECT_EQ(FileBytes(StationFile()), "");
}

}  // namespace
