/*
 * Unit tests for the link grammar: writer functions build the href texts that the list and detail
 * pages carry, and reader functions cut them back out of a full navigated URL. Marker lookup
 * ignores case and finds a marker anywhere in the URL, so the readers are fed the page folder
 * followed by the command. A reader returns std::nullopt when a marker is missing or out of order,
 * or a part has the wrong width or characters or contains an apostrophe.
 */
#include "blocking/link_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace blocking;

// A folder prefix like the one a browser puts before a clicked relative link; its 20 characters
// fix the position checked below.
const std::string kPage = "file:///tmp/trabajo/";

TEST(LinkCommands, WritersFollowTheGrammar) {
  // The boolean becomes the suffix: false writes @0, true writes @1.
  EXPECT_EQ(EnlaceBloquear("NP", "000100001234A", false), "_BLOQUEAR_NP_CpteOrigen_000100001234A@0");
  EXPECT_EQ(EnlaceBloquear("NP", "000100001234A", true), "_BLOQUEAR_NP_CpteOrigen_000100001234A@1");
  EXPECT_EQ(EnlaceCambiar("NP", "000100001234A"), "_Cambiar_NP_CpteOrigen_000100001234A@0");
  EXPECT_EQ(EnlaceTcOrigen("NP", "000100001234A"), "_TCorigen_NP_CpteOrigen_000100001234A");
  EXPECT_EQ(EnlaceDocumento("FC", "0001", "00001234", "A"), "_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A");
  // The optional account adds _CUENTA_ and the account text.
  EXPECT_EQ(EnlaceDocumento("FC", "0001", "00001234", "A", std::string("1.1.01")),
            "_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CUENTA_1.1.01");
  EXPECT_EQ(EnlaceAsiento("NP", "0001", "00001234", "A"),
            "_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234_LETRA_A");
  // An empty but present account still writes the _CABCUENTA_ marker with nothing after it; an
  // omitted account writes no marker.
  EXPECT_EQ(EnlaceAsiento("NP", "0001", "00001234", "A", std::string()),
            "_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CABCUENTA_");
}

TEST(LinkCommands, MarkersAreFoundAnywhereWithoutRegardToCase) {
  const std::string url = kPage + "_BLOQUEAR_NP_CpteOrigen_000100001234A@0";
  EXPECT_TRUE(TieneMarca(url, "_Bloquear_"));
  // Positions are 1-based: the marker starts at index 20 of the URL, so PosicionMarca returns 21.
  EXPECT_EQ(PosicionMarca(url, "_bloquear_"), static_cast<int32_t>(kPage.size()) + 1);
  EXPECT_FALSE(TieneMarca(url, "_Cambiar_"));
  EXPECT_EQ(ValorEntre(url, "_bloquear_", "_cpteorigen_"), "NP");
  EXPECT_EQ(ValorHastaElFinal(url, "_CPTEORIGEN_"), "000100001234A@0");
  // A fixed width of 13 takes the identity and leaves out the @0 suffix.
  EXPECT_EQ(ValorDeAncho(url, "_CpteOrigen_", 13), "000100001234A");
  // A later marker missing, or found before the first one ends.
  EXPECT_EQ(ValorEntre(url, "_BLOQUEAR_", "_SUCURSAL_"), std::nullopt);
  // _BLOQUEAR_ lies before _CpteOrigen_ in the URL, so searching for it after the first marker
  // finds nothing.
  EXPECT_EQ(ValorEntre(url, "_CpteOrigen_", "_BLOQUEAR_"), std::nullopt);
  EXPECT_EQ(ValorHastaElFinal(url, "_LETRA_"), std::nullopt);
}

TEST(LinkCommands, BlockAndModifyCommandsCutTheIdentity) {
  struct Case {
    const char* name;
    std::string url;
    std::optional<std::string> id;
    bool finalizada;
  };
  const std::vector<Case> cases = {
      {"open note", kPage + "_BLOQUEAR_NP_CpteOrigen_000100001234A@0", "000100001234A", false},
      {"finalised note", kPage + "_BLOQUEAR_NP_CpteOrigen_000100001234A@1", "000100001234A", true},
      {"lower-case markers", kPage + "_bloquear_np_cpteorigen_000100001234b@1", "000100001234b", true},
      {"modify", kPage + "_Cambiar_NP_CpteOrigen_000200000007Z@0", "000200000007Z", false},
      // The blank letter ends the unquoted target, marker and all.
      {"blank letter lost", kPage + "_BLOQUEAR_NP_CpteOrigen_000100001234", "000100001234 ", false},
      {"apostrophe in the identity", kPage + "_BLOQUEAR_NP_CpteOrigen_0001000012'4A@0", std::nullopt, false},
      {"SQL in the identity", kPage + "_BLOQUEAR_NP_CpteOrigen_' OR 1=1 --@0", std::nullopt, false},
      {"letter missing", kPage + "_BLOQUEAR_NP_CpteOrigen_000100001234@0", std::nullopt, false},
      {"short identity", kPage + "_BLOQUEAR_NP_CpteOrigen_0001A@0", std::nullopt, false},
      {"no identity marker", kPage + "_BLOQUEAR_NP_000100001234A@0", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ComandoNota> comando = LeeComandoNota(c.url);
    ASSERT_EQ(comando.has_value(), c.id.has_value());
    // With no command there is no identity or flag to compare.
    if (!comando) continue;
    EXPECT_EQ(comando->IdComprobante, *c.id);
    EXPECT_EQ(comando->Finalizada, c.finalizada);
  }
}

TEST(LinkCommands, OpenDocumentSplitsTheIdentity) {
  // The 13-character identity is split as 4 branch digits, 8 number digits and 1 letter, and the
  // kind is the text between the two markers.
  const auto c = LeeComandoTcOrigen(kPage + "_TCorigen_NP_CpteOrigen_000100001234A");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Tc, "NP");
  EXPECT_EQ(c->Sucursal, "0001");
  EXPECT_EQ(c->Numero, "00001234");
  EXPECT_EQ(c->Letra, "A");

  const auto minusculas = LeeComandoTcOrigen(kPage + "_tcorigen_fc_cpteorigen_000300000042b");
  ASSERT_TRUE(minusculas);
  EXPECT_EQ(minusculas->Tc, "fc");
  EXPECT_EQ(minusculas->Letra, "b");

  // Rejected: an apostrophe in the kind, a kind as long as NPXYZ, a 14-character identity, a
  // non-digit in the number, and no identity at all.
  for (const std::string& malo : {kPage + "_TCorigen_N'P_CpteOrigen_000100001234A",
                                  kPage + "_TCorigen_NPXYZ_CpteOrigen_000100001234A",
                                  kPage + "_TCorigen_NP_CpteOrigen_000100001234AB",
                                  kPage + "_TCorigen_NP_CpteOrigen_0001000012x4A", kPage + "_TCorigen_NP"}) {
    SCOPED_TRACE(malo);
    EXPECT_FALSE(LeeComandoTcOrigen(malo));
  }
}

TEST(LinkCommands, DocumentAndJournalCommandsCutTheirParts) {
  // The default markers are _TC_ with no account, so Cuenta stays empty.
  const auto documento = LeeComandoDocumento(kPage + "_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A");
  ASSERT_TRUE(documento);
  EXPECT_EQ(documento->Tc, "FC");
  EXPECT_EQ(documento->Sucursal, "0001");
  EXPECT_EQ(documento->Numero, "00001234");
  EXPECT_EQ(documento->Letra, "A");
  EXPECT_FALSE(documento->Cuenta);

  // With an account, the letter is one character and the account runs to the end.
  const auto conCuenta = LeeComandoDocumento(kPage + "_tc_FC_sucursal_0001_numero_00001234_letra_B_cuenta_1.1.01",
                                             kMarcaTc, kMarcaCuenta);
  ASSERT_TRUE(conCuenta);
  EXPECT_EQ(conCuenta->Letra, "B");
  EXPECT_EQ(conCuenta->Cuenta, "1.1.01");

  // The journal marker with the head-account marker; the account is present but empty.
  const auto asiento = LeeComandoDocumento(kPage + "_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CABCUENTA_",
                                           kMarcaVerAsiento, kMarcaCabCuenta);
  ASSERT_TRUE(asiento);
  EXPECT_EQ(asiento->Tc, "NP");
  EXPECT_EQ(asiento->Cuenta, "");

  // Without the account variant, the letter runs to the end and must be one letter.
  EXPECT_FALSE(LeeComandoDocumento(kPage + "_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_AB"));
  // A two-digit branch is refused rather than padded.
  EXPECT_FALSE(LeeComandoDocumento(kPage + "_TC_FC_SUCURSAL_01_NUMERO_00001234_LETRA_A"));
  EXPECT_FALSE(LeeComandoDocumento(kPage + "_TC_FC_SUCURSAL_0001_NUMERO_00001234"));
}

TEST(LinkCommands, ArticleAndAccountFollowTheirSeparator) {
  // The value is everything after the separator, matched in any case and in Windows paths as well
  // as file URLs.
  EXPECT_EQ(LeeComandoArticulo("file:///tmp/trabajo/ARTICULO_AB-100"), "AB-100");
  EXPECT_EQ(LeeComandoArticulo("C:\\trabajo\\articulo_X1"), "X1");
  EXPECT_EQ(LeeComandoArticulo("file:///tmp/trabajo/pagina.htm"), std::nullopt);
  EXPECT_EQ(LeeComandoCuenta("file:///tmp/trabajo/CUENTA_1.1.01"), "1.1.01");
  // Found inside another command, but with no separator before it: nothing to cut.
  EXPECT_EQ(LeeComandoCuenta("file:///tmp/trabajo/_TC_FC_CUENTA_1"), std::nullopt);
}

}  // namespace
