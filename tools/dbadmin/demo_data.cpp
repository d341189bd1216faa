/*
 * Fills an open SQLite database with a year of interlinked demo business data, all inside one
 * transaction. FillDemoData creates a Generator whose Run writes, in order: configuration, fiscal
 * periods and exchange rates, the chart of accounts, masters, users, customers and suppliers,
 * articles with prices and stock, sales notes with the delivery notes, invoices and receipts that
 * follow them, purchases, and finally the numbering books. Every random value comes from the
 * single random_ seeded with options.seed. Documents point into customers_, suppliers_,
 * distributionCentre_ and the catalog lists, so those must stay unchanged once filled. The
 * document counters in lastNumber_ are filled while documents are written and read back by
 * NumberingBooks at the very end.
 */
#include "demo_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "demo_catalog.h"
#include "demo_support.h"
#include "platform/db/login.h"
#include "sql_insert.h"

namespace dbadmin {
namespace {

// Chart of accounts: six levels of 1, 1, 2, 2, 3 and 3 digits, so codes are 1,
// 2, 4, 6, 9 and 12 characters long and only 12-digit accounts take entries.
constexpr int kLevelDigits[6] = {1, 1, 2, 2, 3, 3};
// These 9-digit title accounts get a 3-digit suffix to form party accounts: customer i becomes
// kCustomersTitle + ZeroFill(i, 3), so customer 1 is "110301001001". The customer count is capped
// at 900, so customer codes can never reach the distribution-centre suffix 999.
const std::string kCustomersTitle = "110301001";
const std::string kSuppliersTitle = "210101001";
const std::string kBanksTitle = "110102001";
const std::string kDeferredBanksTitle = "110102002";
// This code sits under the customers title. Notes written to it are internal moves rather than
// sales to a real customer.
const std::string kDistributionCentre = "110301001999";
const std::string kCash = "110101001001";
const std::string kChequesToDeposit = "110101001002";
const std::string kVatCredit = "110401001001";
const std::string kRetainedIncomeTax = "110401001003";
const std::string kGoods = "110501001001";
const std::string kVatDebit = "210201001001";
const std::string kSales = "410101001001";
const std::string kDiscountsGranted = "410101001002";
const std::string kCostOfSales = "510101001001";
const std::string kFreight = "520101001001";
const std::string kDiscountsObtained = "530101001001";

// The company's name and CUIT are written into both the configuration and the business-unit rows.
const std::string kCompanyName = "Distribuidora del Litoral S.A.";
const std::string kProgram = "KD220VX";
// The pesos currency code, already padded to width 4. The TA_MONEDAS row for pesos uses it, and so
// does every document and entry that records its currency.
const std::string kPesos = "   1";

// Unit blank-fills a number to width 4 for master-table codes. Branch zero-fills it, giving the
// "0001"-style branch prefix of a document number.
std::string Unit(int unit) { return BlankFill(std::to_string(unit), 4); }
std::string Branch(int unit) { return ZeroFill(unit, 4); }
std::string Padded(const std::string& code, size_t width) { return BlankFill(code, width); }

// Cents of an amount times a rate given in tenths of a percent (210 = 21 %).
int64_t Rate(int64_t cents, int tenthsOfPercent) {
  // Works through a double and rounds with llround, so halves round away from zero. Example:
  // Rate(1615000, 210) = 1615000 × 210 / 1000 = 339150 cents, which is 21 % of 16150.00.
  return static_cast<int64_t>(std::llround(static_cast<double>(cents) * tenthsOfPercent / 1000.0));
}

// Only the listed UTF-8 sequences are folded, to their base letter. Upper-case ASCII is lowered.
// Every other byte is dropped, including spaces, dots and apostrophes. Each fold is tried at the
// current byte before the byte is looked at alone, so multi-byte letters are never split. Example:
// "Núñez" becomes "nunez".
std::string AsciiLower(const std::string& text) {
  static const std::vector<std::pair<std::string, char>> folds = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ñ", 'n'}, {"Á", 'a'},
      {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ñ", 'n'}, {"ü", 'u'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool folded = false;
    for (const auto& [from, to] : folds) {
      if (text.compare(i, from.size(), from) == 0) {
        out += to;
        i += from.size();
        folded = true;
        break;
      }
    }
    if (folded) continue;
    const char c = text[i++];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A customer, supplier or distribution-centre account, with the fiscal and contact data written to
// the account tables.
struct Party {
  std::string code;  // account code
  std::string name;
  std::string cuit;
  int vat = 1;  // VAT condition: 1 registered, 4 exempt, 5 small taxpayer, 6 final consumer
  std::string street;
  // Points into catalog::Cities(), which lives for the whole program. It is never null once
  // NewParty has returned.
  const catalog::City* city = nullptr;
  std::string phone;
  std::string contact;
  std::string mail;
  // Copied from the city, and used as the business unit of the notes written for this party.
  int unit = 1;
};

// One item on a document. Amounts are cents before VAT, and quantity may be a half for weighed
// articles.
struct Line {
  const catalog::Article* article = nullptr;
  double quantity = 0;
  int64_t unitCents = 0;
  int discountPercent = 0;

  // Example: 850000 cents × 2 gives a gross of 1700000. A 5 % discount becomes Rate(1700000, 50) =
  // 85000, which leaves a net of 1615000.
  int64_t Gross() const { return std::llround(static_cast<double>(unitCents) * quantity); }
  int64_t Discount() const { return Rate(Gross(), discountPercent * 10); }
  int64_t Net() const { return Gross() - Discount(); }
};

struct Totals {
  int64_t netBeforeDiscount = 0;
  int64_t discount = 0;  // header discount
  int64_t net = 0;       // after the header discount
  int64_t vat21 = 0;
  int64_t vat105 = 0;
  int64_t total = 0;
};

// Line nets are split by VAT rate: an article with vatTenths 105 goes to the 10.5 % base, and any
// other goes to the 21 % base. The header discount is taken from each base separately, so VAT is
// charged on the discounted base. Example: net21 1000000, net105 200000 and a 5 % discount give
// discounts of 50000 and 10000, a net of 1140000, vat21 = Rate(950000, 210) = 199500, vat105 =
// 19950, and a total of 1359450.
Totals ComputeTotals(const std::vector<Line>& lines, int headerDiscountPercent) {
  Totals t;
  int64_t net21 = 0, net105 = 0;
  for (const Line& line : lines) (line.article->vatTenths == 105 ? net105 : net21) += line.Net();
  t.netBeforeDiscount = net21 + net105;
  const int64_t discount21 = Rate(net21, headerDiscountPercent * 10);
  const int64_t discount105 = Rate(net105, headerDiscountPercent * 10);
  t.discount = discount21 + discount105;
  t.net = t.netBeforeDiscount - t.discount;
  t.vat21 = Rate(net21 - discount21, 210);
  t.vat105 = Rate(net105 - discount105, 105);
  t.total = t.net + t.vat21 + t.vat105;
  return t;
}

// A sales document as the tables hold it.
struct SalesDocument {
  // The document-type code, such as NP, RM, FC or CB. It picks the numbering counter and decides
  // which optional columns get filled.
  std::string tc;
  std::string branch;
  std::string number;
  std::string letter;
  Day date;
  const Party* customer = nullptr;
  int unit = 1;
  std::vector<Line> lines;
  int headerDiscountPercent = 0;
  Totals totals;
  std::string comment;
  std::optional<std::string> observation;
  bool blocked = false;
  // Has three states that are all written out: 0 for open, nullopt for an unset flag (written as
  // NULL) and 1 for finalised. Notes are only fully delivered when it holds 1.
  std::optional<int> finalised = 0;
  std::string seller;
  std::string condition;
  std::string originTc;
  std::string originId;
  std::string user;

  // Branch, number and letter joined together, for example "0001" + "00000042" + "X". Purchases
  // split an id back apart at offsets 4 and 8, so branch must be 4 characters and number 8.
  std::string Id() const { return branch + number + letter; }
};

// Side is 'D' for debit or 'H' for credit. bankDocument, bank and due are only set on cheque and
// transfer lines, and are written as NULL when empty.
struct EntryLine {
  EntryLine(std::string account_, char side_, int64_t cents_, std::string bankDocument_ = {},
            std::string bank_ = {}, std::optional<Day> due_ = std::nullopt)
      : account(std::move(account_)), side(side_), cents(cents_), bankDocument(std::move(bankDocument_)),
        bank(std::move(bank_)), due(due_) {}

  std::string account;
  char side;
  int64_t cents;
  std::string bankDocument;  // cheque or transfer number
  std::string bank;
  std::optional<Day> due;
};

struct Entry {
  std::string tc, branch, number, letter;
  Day date;
  // The sub-journal code, such as VTAS, COBR, COMP or DIAR. Together with the entry's year and
  // month it picks the entry-number counter.
  std::string registration;  // sub-journal
  std::string detail;
  const Party* party = nullptr;
  int unit = 1;
  std::string user;
  std::string originTc, originId;
  std::optional<int> state;
  std::vector<EntryLine> lines;
};

// Writes all the demo rows through Insert writers bound to handle_. Tables written from more than
// one method are members, so every method adds to the same prepared writer.
class Generator {
 public:
  // random_ is seeded here, and every table's column list is fixed here. The order of values in
  // each Row call must match these lists exactly.
  Generator(sqlite3* handle, const DemoOptions& options)
      : handle_(handle), options_(options), random_(options.seed),
        salesDocuments_(handle, "V_MV_CPTE",
                        {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SUCURSAL", "NUMERO", "LETRA", "FECHA", "CUENTA",
                         "NOMBRE", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "TELEFONO", "CONDICIONIVA",
                         "COMENTARIOS", "UNEGOCIO", "IDCAJA", "IDDEPOSITO", "IDCOND_CPRA_VTA", "MONEDA",
                         "COTIZACION", "IMPORTE", "IMPORTE_S_IVA", "PORCDESCUENTO1", "IMPDESCUENTO1", "ALICIVA",
                         "ALICIVA2", "IMPORTEIVA", "IMPORTEIVA2", "ANULADA", "TCORIGEN", "COMPROBANTEORIGEN",
                         "COMPLEMENTOORIGEN", "OBSERVACIONES", "FECHAESTINICIO", "FECHAESTFIN", "IDVENDEDOR",
                         "IDMOTIVOVTA", "BLOQUEADA", "FINALIZADA", "CERRADA", "RETIVA_IMPORTE", "RETGAN_IMPORTE",
                         "RETIBR_IMPORTE"}),
        salesLines_(handle, "V_MV_CPTEINSUMOS",
                    {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO", "DESCRIPCION", "IDUNIDAD",
                     "IDUNIDADBASE", "EQUIV_UDBASE", "CANTIDAD", "CANTIDADUD", "CANTIDADAFACTURAR", "IMPORTE",
                     "IMPORTE_S_IVA", "IMPORTEDTO", "PORCDTO", "ALICIVA", "TOTAL", "COSTO", "IDDEPOSITO", "IDLISTA",
                     "EXENTO", "IMPUESTOS"}),
        actions_(handle, "V_MV_CPTEACCIONES",
                 {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "USUARIO", "PC", "SYSTEMUSER",
                  "NUMEROASIENTO", "TIPO_REG", "MES_OPERATIVO"}),
        applications_(handle, "MV_APLICACION",
                      {"TC", "SUCURSAL", "NUMERO", "LETRA", "IDCOMPROBANTE", "TCO_ORIGEN", "SUCURSAL_ORIGEN",
                       "NUMERO_ORIGEN", "LETRA_ORIGEN", "IDCOMPROBANTE_ORIGEN", "IMPORTE", "CUENTA"}),
        stock_(handle, "V_MV_STOCK",
               {"TC", "IdComprobante", "IdComplemento", "Secuencia", "Fecha", "IdCaja", "IdDeposito", "IdArticulo",
                "Descripcion", "IdUnidad", "Cantidad", "CantidadUD", "IdUnidadBase", "CuentaProveedor",
                "IdMotivoStock", "PrecioVenta", "Importe_S_Iva", "Costo", "Tc_Origen", "IdComprobante_Origen",
                "EQUIV_UDBASE", "IdVendedor", "UNEGOCIO", "ARTMONEDA", "ARTCOTIZACION", "Anulado"}),
        entries_(handle, "MV_ASIENTOS",
                 {"Cuenta", "Secuencia", "Mes_Operativo", "[Numero Asiento]", "Fecha", "FechaSubDiario", "Detalle",
                  "TC", "SUCURSAL", "NUMERO", "LETRA", "PERIODO", "Tipo_Reg", "[DEBE-HABER]", "FechaHora_Grabacion",
                  "USUARIO_LOGEADO", "Importe", "Moneda", "Cotizacion", "CABImporte", "CABCuenta", "CABNombre",
                  "Unegocio", "IdCajas", "TC_ORIGEN", "CPTE_ORIGEN", "Estado", "Conciliado",
                  "NroComprobanteBancario", "IdBanco", "TJ_Cuotas", "Vencimiento"}),
        accounts_(handle, "MA_CUENTAS",
                  {"Codigo", "CodigoOpcional", "Descripcion", "Titulo", "MedioDePago", "TipoVista", "CC_DIST"}),
        config_(handle, "TA_CONFIGURACION", {"Grupo", "Clave", "Valor", "ValorAux", "PoliticaNegocio"}) {}

  // The order matters. Customers and suppliers must exist before ArticleMasters, Notes and
  // Purchases point into them. ChartOfAccounts and Masters read ownBanks_. NumberingBooks runs
  // last because it reads the counters that the document steps have advanced.
  void Run() {
    Configuration();
    Periods();
    ChartOfAccounts();
    Masters();
    Users();
    Customers();
    SupplierAccounts();
    ArticleMasters();
    Notes();
    Purchases();
    NumberingBooks();
  }

 private:
  // ---- small writers -------------------------------------------------------

  void Config(const std::string& key, const std::string& value, const std::string& group = "DATOS") {
    // The last two columns, ValorAux and PoliticaNegocio, are always NULL and 0.
    config_.Row({group, key, value, nullptr, 0});
  }

  void Account(const std::string& code, const std::string& description, const char* optional = nullptr,
               const char* means = nullptr, const char* view = nullptr, const char* distribution = nullptr) {
    // Any code shorter than the 12-digit detail level is stored as a title account, so only
    // 12-digit codes are flagged as accounts that can take entries.
    const bool title = code.size() < 12;
    accounts_.Row({code, optional ? Value(optional) : Value(nullptr), description, title ? 1 : 0,
                   means ? Value(means) : Value(nullptr), view ? Value(view) : Value(nullptr),
                   distribution ? Value(distribution) : Value(nullptr)});
  }

  std::string NextNumber(const std::string& tc, const std::string& branch, const std::string& letter) {
    // Each (type, branch, letter) triple has its own counter that starts at zero, so the first
    // call returns "00000001". NumberingBooks later turns the last value into the next number to
    // issue.
    return ZeroFill(++lastNumber_[{tc, branch, letter}], 8);
  }

  Day RandomDayOfYear(int year) {
    // Dates fall between 2 January and 20 December. A day whose Weekday() is 0 is moved one day
    // later, which keeps it within the year.
    const Day first{year, 1, 2};
    const int span = static_cast<int>(Day{year, 12, 20}.Serial() - first.Serial());
    Day d = first.Plus(random_.Int(0, span));
    if (d.Weekday() == 0) d = d.Plus(1);
    return d;
  }

  // Keeps derived documents inside the period. For example, a note dated 29 December with a
  // delivery 5 days later is written on 31 December.
  Day CapToYear(Day d) const { return Day{options_.year, 12, 31} < d ? Day{options_.year, 12, 31} : d; }

  // The time of day is drawn between 08:00:00 and 19:59:59.
  std::string Stamp(const Day& d) { return d.Iso(random_.Int(8, 19), random_.Int(0, 59), random_.Int(0, 59)); }

  // ---- configuration, periods, chart of accounts --------------------------

  void Configuration() {
    // The digit counts come from kLevelDigits, so the configuration always agrees with the code
    // lengths used in ChartOfAccounts. FECHAOPERHASTA is written in dd/mm/yyyy form, unlike the
    // ISO dates in the other tables.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"NOMBRE", kCompanyName},
        {"CUIT", companyCuit_},
        {"DIGITOS_CAPITULO", std::to_string(kLevelDigits[0])},
        {"DIGITOS_SUBCAPITULO", std::to_string(kLevelDigits[1])},
        {"DIGITOS_RUBRO", std::to_string(kLevelDigits[2])},
        {"DIGITOS_SUBRUBRO", std::to_string(kLevelDigits[3])},
        {"DIGITOS_CUENTA", std::to_string(kLevelDigits[4])},
        {"DIGITOS_SUBCUENTA", std::to_string(kLevelDigits[5])},
        {"PERIODO", std::to_string(options_.year)},
        {"CUENTACTRODIST", kDistributionCentre},
        {"CANTIDADDECIMALES", "2"},
        {"CONDIVA", "1"},
        {"CONDIVAEMPRESA", "1"},
        {"TOP_DEFAULT", "1000"},
        {"THEME", "1"},
        {"TITULOCLIENTES", kCustomersTitle},
        {"TITULOPROVEEDORES", kSuppliersTitle},
        {"TITULOBANCOS", kBanksTitle},
        {"TITULOBANCOSDIFERIDO", kDeferredBanksTitle},
        {"CUENTADESCUENTOSOTORGADOS", kDiscountsGranted},
        {"CUENTADESCUENTOSOBTENIDOS", kDiscountsObtained},
        {"CUENTADESCUENTOSRECIBIDOS", kDiscountsObtained},
        {"UNIDADDEMEDIDA_KG", "KG"},
        {"UNIDADDEMEDIDA_M3", "M3"},
        {"MOSTRARSTOCKENCONSULTAS", "SI"},
        {"USACCOSTO", "SI"},
        {"ASIENTOSXSTOCK", "NO"},
        {"MOTIVOSTOCKREMITO", Unit(1)},
        {"MOTIVOSTOCKRECEPCIONOC", Unit(2)},
        {"ENTREGAPARCIALREMITO", "SI"},
        {"SEPARADORHORA", ":"},
        {"MAXDTO", "15"},
        {"SS_BLOQUEOACTIVO", "NO"},
        {"UTILIZARFECHADIA", "NO"},
        {"MODULOORDENDETRABAJO", "NO"},
        {"MADERERA", "NO"},
        {"NUM_TKFC", "FC"},
        {"FECHAOPERHASTA", "31/12/" + std::to_string(options_.year)},
    };
    for (const auto& [key, value] : keys) Config(key, value);
  }

  void Periods() {
    // Writes three fiscal periods: the demo year and the two years before it, each running from 1
    // January to 31 December.
    Insert periods(handle_, "MV_EJERCICIOS", {"Periodo", "Descripcion", "[FECHA DESDE]", "[FECHA HASTA]"});
    for (int year = options_.year - 2; year <= options_.year; ++year)
      periods.Row({year, "Ejercicio " + std::to_string(year), Day{year, 1, 1}.Iso(), Day{year, 12, 31}.Iso()});

    Insert rates(handle_, "TA_COTIZACION", {"Fecha_Hora", "Moneda1", "Moneda2", "Moneda3", "Moneda4", "Moneda5"});
    double dollar = 1040.0;
    // Rates cover every day from 1 December of the previous year to 31 December of the demo year,
    // skipping days whose Weekday() is 0 or 6.
    for (Day d{options_.year - 1, 12, 1}; d < Day{options_.year + 1, 1, 1}; d = d.Plus(1)) {
      if (d.Weekday() == 0 || d.Weekday() == 6) continue;
      // A random walk that starts at 1040.0 and moves between -3.0 and +4.5 on each day written.
      dollar += random_.Int(-30, 45) / 10.0;
      // Currency 1 is always 1.0. Currency 2 is the walk rounded to two decimals. Currency 3 is
      // the walk times 1.085, also rounded to two decimals. The last two currency columns are left
      // NULL.
      rates.Row({d.Iso(16, 0, 0), 1.0, std::round(dollar * 100) / 100, std::round(dollar * 108.5) / 100, nullptr,
                 nullptr});
    }
    Insert currencies(handle_, "TA_MONEDAS", {"Codigo", "Descripcion", "Simbolo"});
    currencies.Row({kPesos, "Pesos", "$"});
    currencies.Row({Unit(2), "Dólar estadounidense", "U$S"});
    currencies.Row({Unit(3), "Euro", "€"});
  }

  void ChartOfAccounts() {
    Account("1", "ACTIVO");
    Account("11", "ACTIVO CORRIENTE");
    Account("1101", "CAJA Y BANCOS");
    Account("110101", "CAJA");
    Account("110101001", "Caja");
    Account(kCash, "Caja en pesos", "EF", "EF");
    Account(kChequesToDeposit, "Valores a depositar", "CH", "CH");
    Account("110102", "BANCOS");
    Account(kBanksTitle, "Bancos cuenta corriente");
    Account(kDeferredBanksTitle, "Bancos cheques de pago diferido");
    // Each own bank gets a current account and a deferred-cheque account. The suffix is the bank
    // code padded to 3 digits, so bank "7" gives "110102001007", a 12-digit detail account.
    for (const std::string& bank : ownBanks_) {
      const std::string& name = BankName(bank);
      Account(kBanksTitle + ZeroFill(std::stoi(bank), 3), name + " c/c", nullptr, "CH", "BC");
      Account(kDeferredBanksTitle + ZeroFill(std::stoi(bank), 3), name + " cheques diferidos", nullptr, "CH");
    }
    Account("1103", "CREDITOS POR VENTAS");
    Account("110301", "DEUDORES POR VENTAS");
    Account(kCustomersTitle, "Clientes");
    Account("110302", "TARJETAS DE CREDITO");
    Account("110302001", "Tarjetas a cobrar");
    Account("110302001001", "Tarjeta Visa a cobrar", "VISA", "TJ");
    Account("110302001002", "Tarjeta Mastercard a cobrar", "MAST", "TJ");
    Account("1104", "OTROS CREDITOS");
    Account("110401", "CREDITOS FISCALES");
    Account("110401001", "Impuestos a favor");
    Account(kVatCredit, "IVA Crédito Fiscal");
    Account("110401001002", "Retenciones de IVA sufridas", "RIVA", "RI");
    Account(kRetainedIncomeTax, "Retenciones de Ganancias sufridas", "RGAN", "RG");
    Account("110401001004", "Retenciones de Ingresos Brutos sufridas", "RIB", "RB");
    Account("1105", "BIENES DE CAMBIO");
    Account("110501", "MERCADERIAS");
    Account("110501001", "Mercaderías");
    Account(kGoods, "Mercaderías de reventa");
    Account("12", "ACTIVO NO CORRIENTE");
    Account("1201", "BIENES DE USO");
    Account("120101", "RODADOS");
    Account("120101001", "Rodados");
    Account("120101001001", "Camiones de reparto");
    Account("2", "PASIVO");
    Account("21", "PASIVO CORRIENTE");
    Account("2101", "DEUDAS COMERCIALES");
    Account("210101", "PROVEEDORES");
    Account(kSuppliersTitle, "Proveedores");
    Account("2102", "DEUDAS FISCALES");
    Account("210201", "IVA A PAGAR");
    Account("210201001", "IVA");
    Account(kVatDebit, "IVA Débito Fiscal");
    Account("210201001002", "Percepciones de IVA a depositar");
    Account("3", "PATRIMONIO NETO");
    Account("31", "CAPITAL");
    Account("3101", "CAPITAL SOCIAL");
    Account("310101", "CAPITAL SUSCRIPTO");
    Account("310101001", "Capital");
    Account("310101001001", "Capital suscripto");
    Account("4", "INGRESOS");
    Account("41", "INGRESOS OPERATIVOS");
    Account("4101", "VENTAS");
    Account("410101", "VENTAS DE MERCADERIAS");
    Account("410101001", "Ventas");
    Account(kSales, "Ventas mercado interno");
    Account(kDiscountsGranted, "Descuentos otorgados");
    Account("5", "EGRESOS");
    Account("51", "COSTOS");
    Account("5101", "COSTO DE VENTAS");
    Account("510101", "COSTO DE MERCADERIAS VENDIDAS");
    Account("510101001", "Costo de mercaderías vendidas");
    Account(kCostOfSales, "CMV mercaderías de reventa");
    Account("52", "GASTOS");
    Account("5201", "GASTOS COMERCIALES");
    Account("520101", "FLETES");
    Account("520101001", "Fletes");
    Account(kFreight, "Fletes y acarreos", nullptr, nullptr, nullptr, "FLET");
    Account("53", "RESULTADOS FINANCIEROS");
    Account("5301", "DESCUENTOS");
    Account("530101", "DESCUENTOS OBTENIDOS");
    Account("530101001", "Descuentos obtenidos");
    Account(kDiscountsObtained, "Descuentos obtenidos de proveedores");

    Insert subJournals(handle_, "MA_SUBDIARIOS", {"CODIGO", "DESCRIPCION"});
    subJournals.Row({"VTAS", "Subdiario de Ventas"});
    subJournals.Row({"COBR", "Subdiario de Cobranzas"});
    subJournals.Row({"COMP", "Subdiario de Compras"});
    subJournals.Row({"DIAR", "Libro Diario"});
    subJournals.Row({"STK", "Subdiario de Stock"});
    Insert byKind(handle_, "MA_SUBDIARIOSCOMPROBANTES", {"TC", "Subdiario"});
    // Links each document type to its sub-journal. The registration codes used by WriteEntry
    // (VTAS, COBR, COMP, DIAR) come from this same set.
    for (const auto& [tc, journal] : std::vector<std::pair<const char*, const char*>>{
             {"FC", "VTAS"}, {"NC", "VTAS"}, {"ND", "VTAS"}, {"CB", "COBR"}, {"FCC", "COMP"},
             {"NCC", "COMP"}, {"PG", "COMP"}, {"NCPE", "DIAR"}, {"CMV", "STK"}})
      byKind.Row({tc, journal});

    Insert taxAccounts(handle_, "TA_CUENTASIVA",
                       {"CFI_IVARI", "CFI_IVARI1", "CFI_IVARI2", "CFI_IVARI3", "C_CFI_PERCIVA", "C_CFI_PERCIB",
                        "C_CFI_PERCGAN", "C_CFI_IMPINT", "C_CFI_DESCUENTO", "CFI_RETPERC", "CFI_RETIGAN",
                        "CFI_RETIBTOS", "CB_RETIVA", "CB_RETGAN", "CB_RETIB", "CB_DESCUENTO", "PG_RETIVA",
                        "PG_RETGAN", "PG_RETIB", "PG_DESCUENTO"});
    // A single row naming the accounts used for purchase VAT, receipt and payment withholdings,
    // and discounts. The positions must follow the column list above.
    taxAccounts.Row({kVatCredit, kVatCredit, kVatCredit, kVatCredit, "110401001002", "110401001004",
                     kRetainedIncomeTax, nullptr, kDiscountsObtained, "110401001002", kRetainedIncomeTax,
                     "110401001004", "110401001002", kRetainedIncomeTax, "110401001004", kDiscountsGranted,
                     "210201001002", nullptr, nullptr, kDiscountsObtained});

    Insert costCentres(handle_, "TA_CCOSTO", {"Codigo", "Descripcion", "Titulo"});
    costCentres.Row({"ADM", "Administración", 0});
    costCentres.Row({"VTA", "Ventas", 0});
    costCentres.Row({"LOG", "Logística y reparto", 0});
    Insert distribution(handle_, "MA_CUENTAS_CCDIST",
                        {"CODIGO", "NOMBRE", "CONCEPTO", "CCosto", "Porcentaje", "PIDECONFIRMACION"});
    // The two FLET rows split 70 % and 30 %, adding up to 100. The freight account is linked to
    // this split through its "FLET" distribution code.
    distribution.Row({"FLET", "Distribución de fletes", "Fletes", "LOG", 70.0, 1});
    distribution.Row({"FLET", "Distribución de fletes", "Fletes", "VTA", 30.0, 1});

    Insert plans(handle_, "TA_MONEDAS_BILLETE", {"Cuenta", "Denominacion", "Recargo"});
    // Each card account gets plans of 1, 3 and 6 with surcharges of 0, 9.5 and 19.
    for (const char* card : {"110302001001", "110302001002"}) {
      plans.Row({card, 1, 0.0});
      plans.Row({card, 3, 9.5});
      plans.Row({card, 6, 19.0});
    }
  }

  const std::string& BankName(const std::string& code) const {
    for (const catalog::Named& bank : catalog::Banks())
      if (bank.code == code) return bank.name;
    // When the code has no catalog entry, the code itself is used as the name.
    return code;
  }

  // ---- masters ------------------------------------------------------------

  void Masters() {
    // The business units are Unit(1) and Unit(2), matching City::unit and the unit numbers
    // documents are written with. Both carry the company name and CUIT.
    Insert units(handle_, "V_TA_UNIDADNEGOCIO", {"Codigo", "Descripcion", "Razon_Social", "Cuit", "PDV", "UsaEFC"});
    units.Row({Unit(1), "Casa Central Rosario", kCompanyName, companyCuit_, Branch(1), 0});
    units.Row({Unit(2), "Sucursal Córdoba", kCompanyName, companyCuit_, Branch(2), 0});

    Insert boxes(handle_, "V_TA_CAJAS", {"IdCajas", "Descripcion"});
    boxes.Row({Unit(1), "CAJA 1"});
    boxes.Row({Unit(2), "CAJA 2"});

    Insert deposits(handle_, "V_TA_DEPOSITO", {"IdDeposito", "Descripcion"});
    deposits.Row({Unit(1), "Depósito Central Rosario"});
    deposits.Row({Unit(2), "Depósito Sucursal Córdoba"});

    // Unit(1) and Unit(2) are the reasons the configuration names for delivery notes and receiving
    // reports. The stock rows written later use the same codes: Unit(1) for stock leaving on
    // delivery and Unit(2) for receipts.
    Insert reasons(handle_, "V_TA_MOTIVOSTOCK", {"IdMotivoStock", "Descripcion", "CuentaContable"});
    reasons.Row({Unit(1), "Remito de venta", kGoods});
    reasons.Row({Unit(2), "Recepción de orden de compra", kGoods});
    reasons.Row({Unit(3), "Ajuste de inventario", kCostOfSales});
    Insert saleReasons(handle_, "V_TA_MOTIVOVTA", {"IdMotivoVta", "Descripcion"});
    saleReasons.Row({Unit(1), "Venta de mercadería"});
    Insert saleInputs(handle_, "V_TA_INPUT_VENTAS", {"IdMotivoVta", "COSTO_MERCADERIA"});
    saleInputs.Row({Unit(1), kCostOfSales});
    Insert purchaseReasons(handle_, "V_TA_MOTIVOCPRA", {"IdMotivoCpra", "Descripcion"});
    purchaseReasons.Row({Unit(1), "Compra de mercadería de reventa"});
    Insert purchaseInputs(handle_, "V_TA_INPUT_COMPRAS", {"IDMOTIVOCPRA", "CONDIVA", "CFI_IVARI", "C_CFI_DESCUENTO"});
    purchaseInputs.Row({Unit(1), Unit(1), kVatCredit, kDiscountsObtained});

    Insert sellers(handle_, "V_TA_VENDEDORES", {"IdVendedor", "Nombre"});
    for (const auto& [code, name] : std::vector<std::pair<int, const char*>>{
             {1, "Marcelo Gutiérrez"}, {2, "Laura Benítez"}, {3, "Sergio Molina"}, {4, "Paula Ferreyra"}})
      sellers.Row({Unit(code), name});
    // Notes draw their condition from Unit(1) to Unit(4), so every code used here must exist in
    // this table.
    Insert conditions(handle_, "V_TA_CPRA_VTA", {"IdCond_Cpra_Vta", "Descripcion", "PorcRecargo", "Dias"});
    conditions.Row({Unit(1), "Contado", 0.0, 0});
    conditions.Row({Unit(2), "Cuenta corriente 30 días", 0.0, 30});
    conditions.Row({Unit(3), "Cuenta corriente 60 días", 3.0, 60});
    conditions.Row({Unit(4), "Cheque a 30 días", 1.5, 30});

    Insert technicians(handle_, "V_TA_TECNICOS", {"IdTecnico", "Nombre"});
    technicians.Row({Unit(1), "Ramón Aguirre"});
    technicians.Row({Unit(2), "Walter Ledesma"});
    Insert tasks(handle_, "V_TA_TAREAS", {"IdTarea", "Descripcion", "ValorHora"});
    tasks.Row({"FLETE", "Flete a domicilio", Value::Cents(2800000)});
    tasks.Row({"ARMADO", "Armado y embalaje de pedido", Value::Cents(1200000)});
    tasks.Row({"CORTE", "Corte a medida", Value::Cents(1500000)});

    Insert banks(handle_, "V_TA_BANCOS", {"IdBanco", "Descripcion"});
    for (const catalog::Named& bank : catalog::Banks()) banks.Row({Padded(bank.code, 4), bank.name});
    Insert chequeBooks(handle_, "V_TA_CTRL_CHEQUERAS",
                       {"IdBanco", "SERIE", "Numero_Desde", "Numero_Hasta", "CuentaBanco", "CuentaBancoDiferido"});
    // One chequebook per own bank, series "A", numbers 10000001 to 10000500. It is linked to the
    // two bank accounts that ChartOfAccounts created with the same 3-digit suffix.
    for (const std::string& bank : ownBanks_) {
      const std::string suffix = ZeroFill(std::stoi(bank), 3);
      chequeBooks.Row({Padded(bank, 4), "A", 10000001, 10000500, kBanksTitle + suffix, kDeferredBanksTitle + suffix});
    }

    Insert perceptions(handle_, "V_TA_PERCEPCION", {"IdPercepcion", "Descripcion", "Percepcion", "MinimoNoImponible"});
    perceptions.Row({Unit(1), "Percepción IVA RG 2408", 3.0, "3000"});
    perceptions.Row({Unit(2), "Percepción Ingresos Brutos Santa Fe", 2.5, "0"});
    perceptions.Row({Unit(3), "Percepción Ingresos Brutos Córdoba", 3.0, "0"});
    Insert withholdings(handle_, "V_TA_RETENCIONES", {"IdRetencion", "Descripcion"});
    withholdings.Row({Unit(1), "Retención de IVA"});
    withholdings.Row({Unit(2), "Retención de Ganancias"});
    withholdings.Row({Unit(3), "Retención de Ingresos Brutos"});

    Insert printers(handle_, "TA_CONFIG_IMP_CPTE",
                    {"TC", "LETRA", "USUARIO", "Impresora", "CantCopias", "CantLineas", "DestinoDefault"});
    printers.Row({"NP", "X", nullptr, "PDF", "1", "40", "Pantalla"});
    printers.Row({"FC", "A", nullptr, "PDF", "2", "25", "Impresora"});
    printers.Row({"FC", "B", nullptr, "PDF", "2", "25", "Impresora"});
    printers.Row({"RM", "R", nullptr, "PDF", "3", "30", "Impresora"});
    Insert reports(handle_, "TA_REPORTES", {"NOMBRE", "Archivo"});
    for (const char* name : {"Asientos", "Asientos_80mm", "AsientoCCosto", "NotaDePedido", "Factura", "Remito", "Recibo"})
      reports.Row({name, std::string(name) + ".rpt"});
  }

  void Users() {
    Insert users(handle_, "TA_USUARIOS",
                 {"Nombre", "ID", "NombreCompleto", "Grupo", "AdminCentral", "UNegocio", "VerProforma",
                  "Email_Usuario", "SucOT", "LetOT", "IdCaja", "Activo"});
    struct User {
      const char* name;
      const char* full;
      const char* group;
      int admin;
      int unit;
    };
    const User list[] = {{"DEMO", "Usuario de demostración", "ADMINISTRACION", 1, 1},
                         {"OPERADOR", "Operador de ventas", "VENTAS", 0, 1},
                         {"SUPERVISOR", "Supervisor comercial", "SUPERVISORES", 1, 1},
                         {"CORDOBA", "Ventas Sucursal Córdoba", "VENTAS", 0, 2},
                         {"DEPOSITO", "Encargado de depósito", "DEPOSITO", 0, 1},
                         {"CONTADOR", "Estudio contable", "ADMINISTRACION", 0, 1}};
    // IDs are assigned as "1", "2", … in list order. Each user's mail is their name folded by
    // AsciiLower, and their cash box matches their business unit.
    int id = 1;
    for (const User& u : list) {
      users.Row({u.name, std::to_string(id++), u.full, u.group, u.admin, Unit(u.unit), 0,
                 AsciiLower(u.name) + "@litoral-distribuidora.com.ar", nullptr, nullptr, Unit(u.unit), 1});
    }
    Insert menu(handle_, "TA_MENU", {"Clave", "Nombre", "Proceso"});
    menu.Row({"0101", "Bloqueo de Notas de Pedido", "zivizare"});
    menu.Row({"0102", "Facturación", "ventas"});
    menu.Row({"0201", "Compras", "compras"});
    Insert tasks(handle_, "TA_TAREAS", {"Usuario", "Tarea"});
    for (const auto& [user, task] : std::vector<std::pair<const char*, const char*>>{
             {"DEMO", "0101"}, {"DEMO", "0102"}, {"OPERADOR", "0102"}, {"SUPERVISOR", "0101"}, {"CORDOBA", "0102"}})
      tasks.Row({user, task});

    // The demo login is set last, inside the same transaction as all the other rows.
    db::SetLogin(handle_, kDemoUser, kDemoPassword);
  }

  // ---- customers, suppliers, articles ---------------------------------------

  Party NewParty(const std::string& code, bool company, int unitHint) {
    Party p;
    p.code = code;
    // The surname is drawn once and used in both the name and the mail address, so the two always
    // match.
    const std::string surname = random_.Pick(catalog::Surnames());
    if (company) {
      p.name = random_.Pick(catalog::BusinessKinds()) + " " + surname + random_.Pick(catalog::CompanySuffixes());
      const int r = random_.Int(1, 100);
      // Companies get VAT condition 1 when the draw is 1–80, 4 when it is 81–90, and 5 otherwise.
      // People get 5 or 6.
      p.vat = r <= 80 ? 1 : r <= 90 ? 4 : 5;
    } else {
      p.name = random_.Pick(catalog::FirstNames()) + " " + surname;
      p.vat = random_.Chance(50) ? 5 : 6;
    }
    // The CUIT is drawn again for as long as Cuit returns an empty string. The prefix and number
    // ranges differ for companies and people.
    do {
      p.cuit = company ? Cuit(random_.Chance(80) ? 30 : 33, random_.Int(50000000, 71999999))
                       : Cuit(random_.Chance(50) ? 20 : 27, random_.Int(14000000, 45999999));
    } while (p.cuit.empty());
    // When unitHint is set, a city from the other unit is redrawn only when Chance(70) also holds,
    // so some parties still land outside the hinted unit.
    do {
      p.city = &random_.Pick(catalog::Cities());
    } while (unitHint != 0 && p.city->unit != unitHint && random_.Chance(70));
    p.unit = p.city->unit;
    // The house number is drawn as a multiple of 50 plus 0–49. For example, 12 × 50 + 7 gives
    // "607".
    p.street = random_.Pick(catalog::Streets()) + " " + std::to_string(random_.Int(2, 49) * 50 + random_.Int(0, 49));
    // The format is "(area code) 4xx-nnnn", with the last block zero-padded to 4 digits.
    p.phone = "(" + p.city->areaCode + ") " + std::to_string(random_.Int(400, 499)) + "-" + ZeroFill(random_.Int(0, 9999), 4);
    p.contact = random_.Pick(catalog::FirstNames()) + " " + random_.Pick(catalog::Surnames());
    // Companies get "compras@<surname>.com.ar" and people get "<surname>@correo.com.ar", with the
    // surname folded by AsciiLower.
    p.mail = (company ? "compras@" : AsciiLower(surname) + "@") +
             (company ? AsciiLower(surname) + ".com.ar" : "correo.com.ar");
    return p;
  }

  // Writes the account, its fiscal data and one contact row. The account code is also used as the
  // contact code. kind is "C" for a customer and "P" for a supplier.
  void WriteParty(Insert& additional, Insert& contacts, const Party& p, const char* kind) {
    Account(p.code, p.name);
    additional.Row({p.code, kind, p.cuit, p.vat, p.street, p.city->name, p.city->province, p.city->postalCode,
                    p.phone, p.contact, p.mail});
    contacts.Row({p.code, p.code, p.contact, p.street, p.city->name, p.phone, p.mail});
  }

  void Customers() {
    Insert additional(handle_, "MA_CUENTASADIC",
                      {"CODIGO", "TipoCuenta", "CUIT", "IVA", "DomicilioFiscal", "LocalidadFiscal", "ProvinciaFiscal",
                       "CodigoPostalFiscal", "Telefonos", "Contacto", "Mail"});
    Insert contacts(handle_, "MA_CONTACTOS",
                    {"Codigo", "Cuenta", "Nombre_y_Apellido", "Domicilio", "Localidad", "Telefono", "Email"});
    // The count follows the number of notes and stays between 80 and 900. For example, 2000 notes
    // give 500 customers, 100 notes give 80, and 10000 notes give 900.
    const int count = std::clamp(options_.notes / 4, 80, 900);
    // Reserved so the vector never reallocates. Notes keep pointers to these elements, so nothing
    // may be added after this method ends.
    customers_.reserve(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
      customers_.push_back(NewParty(kCustomersTitle + ZeroFill(i, 3), random_.Chance(70), 0));
      WriteParty(additional, contacts, customers_.back(), "C");
    }
    // Drawn like a company in unit 1, which still uses up random draws. The name, CUIT and VAT
    // condition are then replaced with the company's own.
    Party centre = NewParty(kDistributionCentre, true, 1);
    centre.name = "Centro de Distribución (movimientos internos)";
    centre.cuit = companyCuit_;
    centre.vat = 1;
    distributionCentre_ = centre;
    WriteParty(additional, contacts, distributionCentre_, "C");
  }

  void SupplierAccounts() {
    Insert additional(handle_, "MA_CUENTASADIC",
                      {"CODIGO", "TipoCuenta", "CUIT", "IVA", "DomicilioFiscal", "LocalidadFiscal", "ProvinciaFiscal",
                       "CodigoPostalFiscal", "Telefonos", "Contacto", "Mail"});
    Insert contacts(handle_, "MA_CONTACTOS",
                    {"Codigo", "Cuenta", "Nombre_y_Apellido", "Domicilio", "Localidad", "Telefono", "Email"});
    int i = 1;
    for (const std::string& name : catalog::Suppliers()) {
      // Suppliers are numbered in catalog order, so suppliers_[i] belongs to Suppliers()[i] and
      // Article::supplier can index suppliers_ directly.
      Party p = NewParty(kSuppliersTitle + ZeroFill(i++, 3), true, 0);
      p.name = name;
      p.vat = 1;
      suppliers_.push_back(p);
      WriteParty(additional, contacts, p, "P");
    }
  }

  // Appends the EAN-13 check digit, weighting the 12 digits 1, 3, 1, 3, …. Example: "779451000001"
  // gives a sum of 60 and a check digit of (10 − 0) % 10 = 0, so the result is "7794510000010".
  static std::string Ean13(const std::string& twelve) {
    int sum = 0;
    for (size_t i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
    return twelve + std::to_string((10 - sum % 10) % 10);
  }

  void ArticleMasters() {
    Insert units(handle_, "V_TA_UNIDAD", {"IdUnidad", "Descripcion"});
    for (const catalog::Named& u : catalog::Units()) units.Row({Padded(u.code, 4), u.name});
    Insert families(handle_, "V_TA_FAMILIAS", {"IdFamilia", "Descripcion"});
    Insert groups(handle_, "V_TA_RUBROS", {"IdRubro", "Descripcion"});
    for (const catalog::Named& f : catalog::Families()) {
      families.Row({f.code, f.name});
      groups.Row({f.code, f.name});
    }
    Insert types(handle_, "V_TA_TIPOARTICULO", {"IdTipo", "Descripcion"});
    types.Row({"MERC", "Mercadería de reventa"});
    Insert lists(handle_, "V_MA_PRECIOSCAB", {"IdLista", "Nombre", "TipoLista"});
    lists.Row({Unit(1), "Lista minorista", "V"});
    lists.Row({Unit(2), "Lista mayorista", "V"});

    Insert articles(handle_, "V_MA_ARTICULOS",
                    {"IDARTICULO", "DESCRIPCION", "DESCRIPABREV", "PRESENTACION", "IDUNIDAD", "IDTIPO", "IDRUBRO",
                     "IDFAMILIA", "PROCEDENCIA", "CUENTAPROVEEDOR", "CODIGOARTPROVEEDOR", "CUENTACONTABLE",
                     "CUENTACONTABLEC", "MONEDA", "COSTO", "FHULTIMOCOSTO", "PRECIO1", "PRECIO2", "TASAIVA",
                     "USALOTE", "PESABLE", "CODIGOBARRA", "SUSPENDIDO", "SUSPENDIDOV"});
    Insert prices(handle_, "V_MA_PRECIOS", {"IdLista", "IdArticulo", "ConIVA", "Precio1"});
    Insert balances(handle_, "STK_SALDOS_UNIDADES", {"IDARTICULO", "EQUIVALENCIA", "IDDEPOSITO", "STOCK"});
    Insert lotBalances(handle_, "STK_SERIES_Y_LOTES", {"IDARTICULO", "IdDeposito", "NroLote", "NroSerie", "IdPosicion", "CANTIDAD"});
    int n = 0;
    for (const catalog::Article& a : catalog::Articles()) {
      const std::string code = Padded(a.code, 25);
      // The cost is 62–74 % of list price, truncated by integer division.
      const int64_t cost = a.priceCents * random_.Int(62, 74) / 100;
      // n still holds the count of articles already processed here, so every other paint article
      // sold by the unit is tracked by lot.
      const bool byLot = a.family == "PINT" && a.unit == "UN" && n % 2 == 0;
      // The 5-digit part is the article's position starting at 1, so each barcode is different.
      // For example, the first article gets "779451000001" plus its check digit.
      const std::string barcode = Ean13("779" + ZeroFill(4510, 4) + ZeroFill(++n, 5));
      articles.Row({code, a.description, a.description.substr(0, 30), a.unit == "UN" ? "Unidad" : a.unit,
                    Padded(a.unit, 4), "MERC", a.family, a.family, "Nacional", suppliers_[static_cast<size_t>(a.supplier)].code,
                    "P-" + a.code, kSales, kGoods, kPesos, Value::Cents(cost),
                    Day{options_.year - 1, 11, random_.Int(1, 28)}.Iso(), Value::Cents(a.priceCents),
                    Value::Cents(a.priceCents * 90 / 100), a.vatTenths / 10.0, byLot ? 1 : 0, a.weighed ? 1 : 0,
                    barcode, 0, 0});
      prices.Row({Unit(1), code, 0, Value::Cents(a.priceCents)});
      // List 2, the wholesale list, is 90 % of list price, truncated. Córdoba notes use the same
      // figure.
      prices.Row({Unit(2), code, 0, Value::Cents(a.priceCents * 90 / 100)});
      for (int deposit = 1; deposit <= 2; ++deposit) {
        const int stock = random_.Int(20, 400);
        balances.Row({code, Padded(a.unit, 4), Unit(deposit), stock});
        if (byLot) {
          // Stock is split into two lots that add up to the balance. For example, 301 becomes 150
          // and 151.
          const int first = stock / 2;
          lotBalances.Row({code, Unit(deposit), "L" + ZeroFill(options_.year % 100, 2) + "01-" + ZeroFill(n, 3), nullptr,
                    nullptr, first});
          lotBalances.Row({code, Unit(deposit), "L" + ZeroFill(options_.year % 100, 2) + "05-" + ZeroFill(n, 3), nullptr,
                    nullptr, stock - first});
        }
      }
    }
  }

  // ---- documents ------------------------------------------------------------

  std::vector<Line> NewLines(int count, int unit) {
    // Draws distinct articles until count is reached. count must not exceed the catalog size,
    // because repeated indices are skipped and the loop has no other exit.
    std::vector<Line> lines;
    std::vector<size_t> used;
    const auto& articles = catalog::Articles();
    while (static_cast<int>(lines.size()) < count) {
      const size_t index = static_cast<size_t>(random_.Int(0, static_cast<int>(articles.size()) - 1));
      if (std::find(used.begin(), used.end(), index) != used.end()) continue;
      used.push_back(index);
      Line line;
      line.article = &articles[index];
      const std::string& u = line.article->unit;
      // Weighed articles come in halves from 0.5 to 20. Other units get whole quantities, with the
      // range depending on the unit.
      if (line.article->weighed) line.quantity = random_.Int(1, 40) / 2.0;
      else if (u == "M3") line.quantity = random_.Int(1, 6);
      else if (u == "MT") line.quantity = random_.Int(5, 150);
      else if (u == "BOL") line.quantity = random_.Int(2, 60);
      else line.quantity = random_.Int(1, 24);
      // the Córdoba branch sells at the wholesale list
      line.unitCents = unit == 2 ? line.article->priceCents * 90 / 100 : line.article->priceCents;
      // Each line gets either no discount or 3, 5 or 10 %.
      line.discountPercent = random_.Chance(15) ? random_.Pick(std::vector<int>{3, 5, 10}) : 0;
      lines.push_back(line);
    }
    return lines;
  }

  void WriteSalesDocument(const SalesDocument& d) {
    const Party& c = *d.customer;
    const Totals& t = d.totals;
    // Only notes get planned start and end dates (2 and 10 days after the note's date) and a
    // quantity still to be invoiced.
    const bool note = d.tc == "NP";
    // Both rates are written as 21.0 except on documents without lines, such as receipts. The
    // second rate is 10.5 only when there is 10.5 % VAT. The three withholding amounts are written
    // as zero on receipts and NULL on every other type.
    salesDocuments_.Row(
        {d.tc, d.Id(), 0, d.branch, d.number, d.letter, d.date.Iso(), c.code, c.name, c.street, c.city->name,
         c.city->postalCode, c.phone, c.vat, d.comment, Unit(d.unit), Unit(d.unit), Unit(d.unit), d.condition, kPesos,
         1.0, Value::Cents(t.total), Value::Cents(t.net), d.headerDiscountPercent * 1.0, Value::Cents(t.discount),
         d.lines.empty() ? 0.0 : 21.0, t.vat105 ? Value(10.5) : Value(0.0), Value::Cents(t.vat21), Value::Cents(t.vat105), 0,
         d.originTc.empty() ? Value(nullptr) : Value(d.originTc), d.originId.empty() ? Value(nullptr) : Value(d.originId),
         d.originTc.empty() ? Value(nullptr) : Value(0), d.observation ? Value(*d.observation) : Value(nullptr),
         note ? Value(d.date.Plus(2).Iso()) : Value(nullptr), note ? Value(d.date.Plus(10).Iso()) : Value(nullptr),
         d.seller, Unit(1), d.blocked ? 1 : 0, d.finalised ? Value(*d.finalised) : Value(nullptr),
         d.finalised.value_or(0), d.tc == "CB" ? Value::Cents(0) : Value(nullptr),
         d.tc == "CB" ? Value::Cents(0) : Value(nullptr), d.tc == "CB" ? Value::Cents(0) : Value(nullptr)});
    // Line sequence numbers start at 1 on each document. The stored cost is 68 % of list price,
    // the same figure used for stock and purchases.
    int sequence = 0;
    for (const Line& line : d.lines) {
      const catalog::Article& a = *line.article;
      const std::string unit = Padded(a.unit, 4);
      salesLines_.Row({d.tc, d.Id(), 0, ++sequence, Padded(a.code, 25), a.description, unit, unit, 1.0,
                       line.quantity, line.quantity, note ? line.quantity : 0.0, Value::Cents(line.unitCents),
                       Value::Cents(line.unitCents), Value::Cents(line.Discount()), line.discountPercent * 1.0,
                       a.vatTenths / 10.0, Value::Cents(line.Net()), Value::Cents(a.priceCents * 68 / 100),
                       Unit(d.unit), Unit(d.unit == 2 ? 2 : 1), 0, Value::Cents(0)});
    }
    // Every written document gets an "A" action stamped on its own date.
    Action(d.tc, d.Id(), "A", Stamp(d.date), d.user);
  }

  void Action(const std::string& tc, const std::string& id, const char* kind, const std::string& when,
              const std::string& user, int entry = 0, const char* journal = nullptr, int month = 0) {
    // The PC name is built from the user. The entry number defaults to 0, and the journal and
    // month default to NULL.
    actions_.Row({tc, id, 0, kind, when, user, "PC-" + user, kProgram, entry,
                  journal ? Value(journal) : Value(nullptr), month ? Value(month) : Value(nullptr)});
  }

  void Apply(const SalesDocument& by, const SalesDocument& applied, int64_t cents) {
    // Records that document `by` settles `applied`. Both ids are written as well as their parts.
    // The account column is always an empty string.
    applications_.Row({by.tc, by.branch, by.number, by.letter, by.Id(), applied.tc, applied.branch, applied.number,
                       applied.letter, applied.Id(), Value::Cents(cents), ""});
  }

  int WriteEntry(const Entry& e) {
    // Entry numbers restart for each year, month and sub-journal, so the first VTAS entry of March
    // is 1 whatever came before it.
    const int number = ++entryNumbers_[{e.date.year, e.date.month, e.registration}];
    int64_t total = 0;
    // Only the debit side is summed. On a balanced entry this equals the credits, and it is
    // written on every row as the header amount.
    for (const EntryLine& l : e.lines)
      if (l.side == 'D') total += l.cents;
    const std::string stamp = Stamp(e.date);
    int sequence = 0;
    // One row per line, with line sequences starting at 1. All rows of an entry share its number,
    // detail, stamp and party.
    for (const EntryLine& l : e.lines) {
      entries_.Row({l.account, ++sequence, e.date.month, number, e.date.Iso(), e.date.Iso(), e.detail, e.tc,
                    e.branch, e.number, e.letter, e.date.year, e.registration, std::string(1, l.side), stamp, e.user,
                    Value::Cents(l.cents), kPesos, 1.0, Value::Cents(total), e.party->code, e.party->name,
                    Unit(e.unit), Unit(e.unit), e.originTc.empty() ? Value(nullptr) : Value(e.originTc),
                    e.originId.empty() ? Value(nullptr) : Value(e.originId), e.state ? Value(*e.state) : Value(nullptr),
                    0, l.bankDocument.empty() ? Value(nullptr) : Value(l.bankDocument),
                    l.bank.empty() ? Value(nullptr) : Value(Padded(l.bank, 4)), nullptr,
                    l.due ? Value(l.due->Iso()) : Value(nullptr)});
    }
    return number;
  }

  // Quantities are negated because goods leave the deposit. Every row names the note as its origin
  // and Unit(1) as the stock reason.
  void WriteStockOut(const SalesDocument& delivery, const SalesDocument& note) {
    int sequence = 0;
    for (const Line& line : delivery.lines) {
      const catalog::Article& a = *line.article;
      const std::string unit = Padded(a.unit, 4);
      stock_.Row({delivery.tc, delivery.Id(), 0, ++sequence, delivery.date.Iso(), Unit(delivery.unit),
                  Unit(delivery.unit), Padded(a.code, 25), a.description, unit, -line.quantity, -line.quantity, unit,
                  suppliers_[static_cast<size_t>(a.supplier)].code, Unit(1), Value::Cents(line.unitCents),
                  Value::Cents(line.unitCents), Value::Cents(a.priceCents * 68 / 100), note.tc, note.Id(), 1.0,
                  delivery.seller, Unit(delivery.unit), kPesos, 1.0, 0});
    }
  }

  std::string Observation(const std::string& user, bool unblocked) {
    const std::string text = unblocked ? random_.Pick(catalog::UnblockComments()) : random_.Pick(catalog::BlockComments());
    // An unblock text starts with a line break so it can follow an earlier block text. Example
    // result: "SUPERVISOR:Regularizó la deuda".
    return (unblocked ? "\r\n" : "") + user + ":" + text;
  }

  void Notes() {
    struct Planned {
      Day date;
      int unit;
      bool special;  // branch 9990
    };
    std::vector<Planned> plan;
    plan.reserve(static_cast<size_t>(options_.notes));
    // At least 3 notes are special, or one per hundred notes when that is more. For example, 500
    // notes give 5.
    const int special = std::max(3, options_.notes / 100);
    for (int i = 0; i < options_.notes; ++i) {
      // a few notes come from the last quarter of the previous period
      const Day date = random_.Chance(8) ? Day{options_.year - 1, 10, 1}.Plus(random_.Int(0, 90))
                                         : RandomDayOfYear(options_.year);
      plan.push_back({date, random_.Chance(75) ? 1 : 2, i < special});
    }
    // Notes are numbered only after this sort, so numbers rise with date within each branch. The
    // stable sort keeps generation order among notes with the same date.
    std::stable_sort(plan.begin(), plan.end(), [](const Planned& a, const Planned& b) { return a.date < b.date; });

    const std::vector<std::string> users = {"DEMO", "OPERADOR", "OPERADOR", "CORDOBA", "SUPERVISOR"};
    for (const Planned& p : plan) {
      SalesDocument note;
      note.tc = "NP";
      note.unit = p.unit;
      // Special notes use branch "9990", which has its own counter. NumberingBooks only reads the
      // regular branches, so this counter never appears in the books.
      note.branch = p.special ? "9990" : Branch(p.unit);
      note.letter = "X";
      note.number = NextNumber("NP", note.branch, note.letter);
      note.date = p.date;
      // The distribution centre is picked only on the rarest draw, Chance(2). Every other note
      // goes to a customer drawn at random.
      note.customer = random_.Chance(2) ? &distributionCentre_ : &customers_[static_cast<size_t>(
                                                                    random_.Int(0, static_cast<int>(customers_.size()) - 1))];
      // Córdoba notes always belong to the CORDOBA user, whose unit is 2.
      note.user = p.unit == 2 ? "CORDOBA" : random_.Pick(users);
      note.lines = NewLines(random_.Int(1, 6), p.unit);
      note.headerDiscountPercent = random_.Chance(10) ? 5 : 0;
      note.totals = ComputeTotals(note.lines, note.headerDiscountPercent);
      note.comment = random_.Pick(catalog::NoteComments());
      // Córdoba notes use seller 4. Other notes get sellers 1–3.
      note.seller = Unit(p.unit == 2 ? 4 : random_.Int(1, 3));
      note.condition = Unit(random_.Int(1, 4));

      // state: open, open with an unset "finalised" flag, blocked, or blocked and finalised
      const int r = p.special ? 1 : random_.Int(1, 100);
      if (r <= 50) {
        if (random_.Chance(15)) note.observation = Observation("SUPERVISOR", true);
      } else if (r <= 58) {
        note.finalised = std::nullopt;
      } else if (r <= 74) {
        note.blocked = true;
        note.observation = Observation(random_.Chance(70) ? "SUPERVISOR" : "DEMO", false);
      } else {
        note.blocked = true;
        note.finalised = 1;
        if (random_.Chance(40)) note.observation = Observation("SUPERVISOR", false);
      }
      WriteSalesDocument(note);
      // A blocked note gets a second action, "M", by SUPERVISOR a day after its own date.
      if (note.blocked) Action("NP", note.Id(), "M", Stamp(note.date.Plus(1)), "SUPERVISOR");
      NoteExtras(note);

      // Finalised notes are delivered in full. Some open, regular notes get a partial delivery.
      // Blocked notes without the finalised flag are never delivered.
      if (note.finalised.value_or(0) == 1) Fulfil(note, true);
      else if (!note.blocked && !p.special && random_.Chance(10)) Fulfil(note, false);
    }
  }

  // Tasks and other concepts on a few notes.
  void NoteExtras(const SalesDocument& note) {
    static const std::vector<std::string> columnsTasks = {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDTAREA",
                                                          "DESCRIPCION", "IDTECNICO", "HORAS", "VALORHORA", "TOTAL"};
    if (random_.Chance(8)) {
      // The writer is created on first use, so the table is only prepared when a task row is
      // actually written.
      if (!tasks_) tasks_.emplace(handle_, "V_MV_CPTETAREAS", columnsTasks);
      const int minutes = random_.Pick(std::vector<int>{30, 60, 90, 120});
      // The same hourly value as the FLETE task in V_TA_TAREAS. For example, 90 minutes gives
      // 2800000 × 90 / 60 = 4200000 cents.
      const int64_t rate = 2800000;
      tasks_->Row({note.tc, note.Id(), 0, 1, "FLETE", "Flete a domicilio", Unit(1), minutes, Value::Cents(rate),
                   Value::Cents(rate * minutes / 60)});
    }
    if (random_.Chance(6)) {
      if (!observations_)
        observations_.emplace(handle_, "V_MV_CPTE_OBSERV",
                              std::vector<std::string>{"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "TIPO_OBS",
                                                       "OBSERVACION", "IMPORTE", "IMPORTE_S_IVA", "NROVIAJE"});
      // The net is a whole multiple of 100000 cents. The amount column adds 21 % VAT to it.
      const int64_t net = random_.Int(15, 60) * 100000;
      observations_->Row({note.tc, note.Id(), 0, 1, "OC", "Flete a obra", Value::Cents(net + Rate(net, 210)),
                          Value::Cents(net), nullptr});
    }
  }

  SalesDocument Derived(const SalesDocument& from, const std::string& tc, const std::string& letter, Day date) {
    // Copies the lines, totals, customer, unit, seller and user from the source. It then takes a
    // fresh number in the unit's regular branch, so documents derived from a "9990" note still go
    // to branch 0001 or 0002. Origin fields point back to the source.
    SalesDocument d = from;
    d.tc = tc;
    d.letter = letter;
    d.branch = Branch(from.unit);
    d.number = NextNumber(tc, d.branch, letter);
    d.date = CapToYear(date);
    d.observation.reset();
    d.blocked = false;
    d.finalised = 0;
    d.originTc = from.tc;
    d.originId = from.Id();
    d.comment.clear();
    return d;
  }

  // The documents that follow a note: its delivery note with the stock that leaves
  // and, for a whole delivery, the invoice with its journal entry and the receipt.
  void Fulfil(const SalesDocument& note, bool whole) {
    SalesDocument delivery = Derived(note, "RM", "R", note.date.Plus(random_.Int(1, 5)));
    if (!whole) {
      // A partial delivery halves each quantity, rounds down and keeps at least 1. For example, 7
      // becomes 3, 1 stays 1, and 2.5 becomes 1.
      for (Line& line : delivery.lines) line.quantity = std::max(1.0, std::floor(line.quantity / 2));
    }
    // The totals are recomputed because quantities may have changed. A whole delivery gets the
    // same figures as the note.
    delivery.totals = ComputeTotals(delivery.lines, delivery.headerDiscountPercent);
    WriteSalesDocument(delivery);
    Apply(delivery, note, delivery.totals.total);
    WriteStockOut(delivery, note);
    // Partial deliveries stop here. About one in five whole deliveries also stops without an
    // invoice.
    if (!whole || !random_.Chance(80)) return;

    const int vat = note.customer->vat;
    // Letter A goes to customers with VAT condition 1 or 5, and letter B to everyone else. The
    // invoice keeps the note's lines and totals, because the delivery was whole.
    SalesDocument invoice = Derived(note, "FC", vat == 1 || vat == 5 ? "A" : "B", delivery.date.Plus(random_.Int(0, 3)));
    WriteSalesDocument(invoice);
    Apply(invoice, note, invoice.totals.total);
    const Totals& t = invoice.totals;
    // Debits the customer with the total and credits sales with the net. The VAT credit below
    // makes up the difference, so the entry balances.
    Entry sale{invoice.tc, invoice.branch, invoice.number, invoice.letter, invoice.date, "VTAS",
               "Factura " + invoice.letter + " " + invoice.branch + "-" + invoice.number + " " + note.customer->name,
               note.customer, invoice.unit, invoice.user, "", "", std::nullopt,
               {{note.customer->code, 'D', t.total}, {kSales, 'H', t.net}}};
    // The VAT line is added only when there is VAT, so no zero-amount row is ever written.
    if (t.vat21 + t.vat105) sale.lines.push_back({kVatDebit, 'H', t.vat21 + t.vat105});
    const int number = WriteEntry(sale);
    // The action carries the entry number, the VTAS journal and the month, which links the invoice
    // to its entry.
    Action(invoice.tc, invoice.Id(), "M", Stamp(invoice.date), invoice.user, number, "VTAS", invoice.date.month);

    if (!random_.Chance(70)) return;
    // Derived from the invoice, so the receipt's origin is the invoice rather than the note.
    SalesDocument receipt = Derived(invoice, "CB", "X", invoice.date.Plus(random_.Int(0, 40)));
    // A receipt has no lines. Only its total and net are set, both to the invoice total.
    receipt.lines.clear();
    receipt.headerDiscountPercent = 0;
    receipt.totals = Totals{};
    receipt.totals.total = t.total;
    receipt.totals.net = t.total;
    receipt.comment = "Cancelación de factura " + invoice.branch + "-" + invoice.number;
    WriteSalesDocument(receipt);
    Apply(receipt, invoice, t.total);
    Collect(receipt, *note.customer, t.total);
  }

  // The journal entry of a receipt: its payment means against the customer.
  void Collect(const SalesDocument& receipt, const Party& customer, int64_t total) {
    Entry e{receipt.tc, receipt.branch, receipt.number, receipt.letter, receipt.date, "COBR",
            "Recibo " + receipt.branch + "-" + receipt.number + " " + customer.name, &customer, receipt.unit,
            receipt.user, "", "", std::nullopt, {}};
    int64_t left = total;
    // Withholding applies only to customers with VAT condition 1, totals above 50000000 cents, and
    // a Chance(50) draw. It is Rate(total, 20), which is 2 %: 60000000 gives 1200000 withheld,
    // leaving 58800000 for the payment.
    if (customer.vat == 1 && total > 50000000 && random_.Chance(50)) {
      const int64_t withheld = Rate(total, 20);
      e.lines.push_back({kRetainedIncomeTax, 'D', withheld});
      left -= withheld;
    }
    // A draw of 1–35 pays in cash, 36–75 pays by a customer cheque dated 0, 30 or 60 days ahead,
    // and the rest is a transfer into one of the own bank accounts.
    const int how = random_.Int(1, 100);
    if (how <= 35) {
      e.lines.push_back({kCash, 'D', left});
    } else if (how <= 75) {
      const catalog::Named& bank = random_.Pick(catalog::Banks());
      const std::string number = "A-" + ZeroFill(random_.Int(1000000, 99999999), 8);
      const Day due = receipt.date.Plus(random_.Pick(std::vector<int>{0, 30, 60}));
      e.lines.push_back({kChequesToDeposit, 'D', left, number, bank.code, due});
      if (!cheques_)
        cheques_.emplace(handle_, "V_ChequesEnCartera",
                         std::vector<std::string>{"IdBanco", "NroComprobanteBancario", "Importe", "Vencimiento",
                                                  "Clearing", "Cuenta", "CuentaOrigen", "ChPropio"});
      // The cheque is also added to the cheques held on hand, with the customer as its origin.
      cheques_->Row({Padded(bank.code, 4), number, Value::Cents(left), due.Iso(), 48, kChequesToDeposit,
                     customer.code, 0});
    } else {
      const std::string& bank = ownBanks_[static_cast<size_t>(random_.Int(0, static_cast<int>(ownBanks_.size()) - 1))];
      e.lines.push_back({kBanksTitle + ZeroFill(std::stoi(bank), 3), 'D', left,
                         "TRF-" + ZeroFill(random_.Int(1, 999999), 6), bank, std::nullopt});
    }
    // The credit is the full total, so the debits (withholding plus payment) balance it.
    e.lines.push_back({customer.code, 'H', total});
    const int number = WriteEntry(e);
    Action(receipt.tc, receipt.Id(), "M", Stamp(receipt.date), receipt.user, number, "COBR", receipt.date.month);
  }

  // Purchase orders, their receiving reports, supplier invoices and the pending
  // price differences between them.
  void Purchases() {
    Insert headers(handle_, "C_MV_CPTE",
                   {"TC", "IDCOMPROBANTE", "SUCURSAL", "NUMERO", "LETRA", "FECHA", "CUENTA", "NOMBRE", "DOMICILIO",
                    "LOCALIDAD", "CODIGOPOSTAL", "TELEFONO", "CONDICIONIVA", "COMENTARIOS", "UNEGOCIO", "IDDEPOSITO",
                    "IDCOND_CPRA_VTA", "MONEDA", "COTIZACION", "IMPORTE", "IMPORTE_S_IVA", "ALICIVA", "ALICIVA2",
                    "IMPORTEIVA", "IMPORTEIVA2", "TCORIGEN", "COMPROBANTEORIGEN", "IDMOTIVOCPRA"});
    Insert lines(handle_, "C_MV_CPTEINSUMOS",
                 {"TC", "IDCOMPROBANTE", "CUENTA", "SECUENCIA", "IDARTICULO", "DESCRIPCION", "IDUNIDAD", "CANTIDAD",
                  "IMPORTE", "IMPORTE_S_IVA", "ALICIVA", "TOTAL", "IDDEPOSITO"});
    Insert used(handle_, "V_MV_CTROL_CPTE", {"TC", "SUCURSAL", "NUMERO", "LETRA"});

    // There are 10 orders plus one per hundred notes. Orders are skipped when they find no
    // articles.
    const int orders = 10 + options_.notes / 100;
    int written = 0;
    for (int i = 0; i < orders; ++i) {
      const Party& supplier = suppliers_[static_cast<size_t>(random_.Int(0, static_cast<int>(suppliers_.size()) - 1))];
      const int unit = random_.Chance(75) ? 1 : 2;
      const Day date = RandomDayOfYear(options_.year);
      std::vector<Line> items;
      for (const catalog::Article& a : catalog::Articles()) {
        // Only articles of this supplier are taken, compared by address in suppliers_. Each
        // article must also pass a Chance(70) draw, and at most 4 are taken.
        if (&suppliers_[static_cast<size_t>(a.supplier)] != &supplier || items.size() >= 4 || !random_.Chance(70)) continue;
        // Orders use multiples of 10 as quantities and 68 % of list price as unit cost.
        items.push_back(Line{&a, static_cast<double>(random_.Int(2, 20) * 10), a.priceCents * 68 / 100, 0});
      }
      // An empty order is skipped before any number is taken, so order numbers have no gaps.
      if (items.empty()) continue;
      const Totals t = ComputeTotals(items, 0);
      const std::string branch = Branch(unit);
      const std::string number = NextNumber("OC", branch, "X");
      const std::string order = branch + number + "X";
      auto header = [&](const std::string& tc, const std::string& id, const std::string& letter, const Day& day,
                        const std::vector<Line>& docLines, const Totals& totals, const std::string& originTc,
                        const std::string& originId) {
        // Rebuilds branch and number from the 4 + 8 layout of the id. The stored condition is
        // always Unit(2) and the purchase reason is Unit(1).
        headers.Row({tc, id, id.substr(0, 4), id.substr(4, 8), letter, day.Iso(), supplier.code, supplier.name,
                     supplier.street, supplier.city->name, supplier.city->postalCode, supplier.phone, supplier.vat, "",
                     Unit(unit), Unit(unit), Unit(2), kPesos, 1.0, Value::Cents(totals.total),
                     Value::Cents(totals.net), 21.0, totals.vat105 ? Value(10.5) : Value(0.0),
                     Value::Cents(totals.vat21), Value::Cents(totals.vat105),
                     originTc.empty() ? Value(nullptr) : Value(originTc),
                     originId.empty() ? Value(nullptr) : Value(originId), Unit(1)});
        int sequence = 0;
        for (const Line& l : docLines)
          lines.Row({tc, id, supplier.code, ++sequence, Padded(l.article->code, 25), l.article->description,
                     Padded(l.article->unit, 4), l.quantity, Value::Cents(l.unitCents), Value::Cents(l.unitCents),
                     l.article->vatTenths / 10.0, Value::Cents(l.Net()), Unit(unit)});
      };
      header("OC", order, "X", date, items, t, "", "");
      used.Row({"OC", branch, number, "X"});
      Action("OC", order, "A", Stamp(date), "DEMO");
      // the first orders always go the whole way, so every demo has each case
      const bool example = written++ < 2;
      if (!example && !random_.Chance(80)) continue;

      // receiving report: the goods enter the deposit
      const Day received = CapToYear(date.Plus(random_.Int(3, 15)));
      const std::string reportNumber = NextNumber("IR", branch, "X");
      const std::string report = branch + reportNumber + "X";
      int sequence = 0;
      for (const Line& l : items) {
        const std::string u = Padded(l.article->unit, 4);
        // Quantities are positive here because goods are coming in. The rows use stock reason
        // Unit(2) and name the order as their origin.
        stock_.Row({"IR", report, 0, ++sequence, received.Iso(), Unit(unit), Unit(unit), Padded(l.article->code, 25),
                    l.article->description, u, l.quantity, l.quantity, u, supplier.code, Unit(2), nullptr,
                    Value::Cents(l.unitCents), Value::Cents(l.unitCents), "OC", order, 1.0, nullptr, Unit(unit),
                    kPesos, 1.0, 0});
      }
      Action("IR", report, "A", Stamp(received), "DEPOSITO");
      if (!example && !random_.Chance(60)) continue;

      // supplier invoice, sometimes at a higher price than ordered
      const bool difference = example || random_.Chance(35);
      std::vector<Line> invoiced = items;
      // When there is a price difference, every invoiced line is 4 % dearer than ordered,
      // truncated.
      if (difference)
        for (Line& l : invoiced) l.unitCents = l.unitCents * 104 / 100;
      const Totals ti = ComputeTotals(invoiced, 0);
      const Day invoiceDate = CapToYear(received.Plus(random_.Int(0, 5)));
      // The supplier's own branch and number are drawn at random rather than taken from a counter,
      // so the FCC books never advance.
      const std::string invoiceBranch = ZeroFill(random_.Int(1, 12), 4);
      const std::string invoiceNumber = ZeroFill(random_.Int(1000, 90000), 8);
      const std::string invoice = invoiceBranch + invoiceNumber + "A";
      header("FCC", invoice, "A", invoiceDate, invoiced, ti, "OC", order);
      applications_.Row({"FCC", invoiceBranch, invoiceNumber, "A", invoice, "OC", branch, number, "X", order,
                         Value::Cents(ti.total), ""});
      // Debits goods with the net and VAT credit with the VAT, and credits the supplier with the
      // total. Since total = net + VAT, the entry balances.
      Entry purchase{"FCC", invoiceBranch, invoiceNumber, "A", invoiceDate, "COMP",
                     "Factura de compra A " + invoiceBranch + "-" + invoiceNumber + " " + supplier.name, &supplier,
                     unit, "CONTADOR", "", "", std::nullopt,
                     {{kGoods, 'D', ti.net}, {kVatCredit, 'D', ti.vat21 + ti.vat105}, {supplier.code, 'H', ti.total}}};
      WriteEntry(purchase);
      if (!difference) continue;

      // pending difference between the invoice and its order, not yet reconciled
      const int64_t diff = ti.total - t.total;
      const std::string pendingNumber = NextNumber("NCPE", branch, "X");
      Entry pending{"NCPE", branch, pendingNumber, "X", invoiceDate, "DIAR",
                    "Diferencia de precio pendiente " + invoiceBranch + "-" + invoiceNumber, &supplier, unit,
                    "CONTADOR", "FCC", invoice, random_.Chance(70) ? 0 : 1,
                    {{supplier.code, 'D', diff}, {kGoods, 'H', ti.net - t.net}, {kVatCredit, 'H', diff - (ti.net - t.net)}}};
      WriteEntry(pending);
      used.Row({"NCPE", branch, pendingNumber, "X"});
    }
  }

  // ---- numbering books -------------------------------------------------------

  void NumberingBooks() {
    struct Kind {
      const char* code;
      const char* description;
      const char* letters;
      const char* system;
      const char* es;
      int sign;
      const char* side;
    };
    const Kind kinds[] = {
        {"NP", "Nota de Pedido", "X", "Ventas", "", 0, "D"},
        {"FC", "Factura", "A,B", "Ventas", "S", 1, "D"},
        {"NC", "Nota de Crédito", "A,B", "Ventas", "E", -1, "H"},
        {"ND", "Nota de Débito", "A,B", "Ventas", "", 1, "D"},
        {"RM", "Remito", "R", "Ventas", "S", 0, "D"},
        {"CB", "Recibo de Cobranza", "X", "Ventas", "", 0, "H"},
        {"OC", "Orden de Compra", "X", "Compras", "", 0, "H"},
        {"FCC", "Factura de Compra", "A,B,C", "Compras", "E", 1, "H"},
        {"PG", "Orden de Pago", "X", "Compras", "", 0, "D"},
        {"IR", "Informe de Recepción", "X", "Stock", "E", 0, "D"},
        {"NCPE", "Nota de Crédito Pendiente", "X", "Contable", "", 0, "D"},
        {"CMV", "Costo de Mercadería Vendida", "X", "Contable", "", 0, "D"},
    };
    std::vector<std::string> columns = {"CODIGO", "TALONARIO", "DESCRIPCION", "UNEGOCIO", "LETRAS", "SISTEMA",
                                        "ES", "SIGNO", "DEBEHABER", "MODIFICANUMERACION", "EXTERNO"};
    // Each letter adds a last-number column and a default-branch column, in this order.
    const std::string letters = "ABCERXM";
    for (char l : letters) {
      columns.push_back(std::string(1, l) + "_ULTIMO_NRO");
      columns.push_back(std::string(1, l) + "_SUC_DEFAULT");
    }
    // one book per kind and business unit; the counters hold the next number to issue
    for (const char* table : {"V_TA_CPTE", "TA_COMPROBANTES"}) {
      Insert books(handle_, table, columns);
      for (const Kind& k : kinds) {
        for (int unit = 1; unit <= 2; ++unit) {
          // TALONARIO is the unit number. Only FCC is written with 1 in the EXTERNO column.
          std::vector<Value> row = {k.code, unit, k.description, Unit(unit), k.letters, k.system, k.es, k.sign,
                                    k.side, 0, std::string(k.code) == "FCC" ? 1 : 0};
          for (char l : letters) {
            const auto it = lastNumber_.find({k.code, Branch(unit), std::string(1, l)});
            // Holds the next number to issue, or 0 when nothing was issued. For example, 412 NP
            // notes issued in branch "0001" with letter X give 413.
            row.emplace_back(it == lastNumber_.end() ? int64_t{0} : it->second + 1);
            row.emplace_back(unit);
          }
          books.Row(row);
        }
      }
    }
  }

  sqlite3* handle_;
  DemoOptions options_;
  Random random_;
  Insert salesDocuments_;
  Insert salesLines_;
  Insert actions_;
  Insert applications_;
  Insert stock_;
  Insert entries_;
  Insert accounts_;
  Insert config_;
  // The three optional writers are created only when their first row is written.
  std::optional<Insert> tasks_;
  std::optional<Insert> observations_;
  std::optional<Insert> cheques_;

  // The company's own CUIT. Configuration, the business units and the distribution centre all use
  // it.
  const std::string companyCuit_ = Cuit(30, 71458962);
  // Codes that must exist in catalog::Banks(). They decide the own bank accounts, the chequebooks
  // and the transfer targets.
  const std::vector<std::string> ownBanks_ = {"7", "11", "72"};
  std::vector<Party> customers_;
  Party distributionCentre_;
  std::vector<Party> suppliers_;
  // The last number used for each (type, branch, letter). NextNumber advances it and
  // NumberingBooks reads it.
  std::map<std::tuple<std::string, std::string, std::string>, int64_t> lastNumber_;
  // The last entry number for each (year, month, sub-journal).
  std::map<std::tuple<int, int, std::string>, int> entryNumbers_;
};

}  // namespace

// All rows are written in one transaction. Any exception rolls the whole transaction back and is
// then rethrown, so the caller sees either every row or none.
void FillDemoData(sqlite3* handle, const DemoOptions& options) {
  Exec(handle, "BEGIN");
  try {
    Generator(handle, options).Run();
    Exec(handle, "COMMIT");
  } catch (...) {
    Exec(handle, "ROLLBACK");
    throw;
  }
}

// Writes the statistics database's time-out setting and its login in one transaction, rolling back
// and rethrowing on any failure.
void FillStatisticsData(sqlite3* handle) {
  Exec(handle, "BEGIN");
  try {
    Insert config(handle, "TA_CONFIGURACION", {"Grupo", "Clave", "Valor", "ValorAux", "PoliticaNegocio"});
    config.Row({"BaseDeDatos", "TimeOut", "90", nullptr, 0});
    db::SetLogin(handle, kStatisticsDatabase, kStatisticsDatabase);
    Exec(handle, "COMMIT");
  } catch (...) {
    Exec(handle, "ROLLBACK");
    throw;
  }
}

}  // namespace dbadmin
