/*
 * Word lists and master records that the demo generator draws its customers, suppliers, articles
 * and comments from. Each accessor builds its list once, as a function-local static on the first
 * call, and returns a const reference to it. The generator keeps raw pointers into Cities() and
 * Articles(), and that works because these lists live until the program ends and are never
 * changed. Several fields link the lists to each other: an article's supplier is an index into
 * Suppliers(), and its unit and family codes match entries in Units() and Families().
 */
#include "demo_catalog.h"

namespace dbadmin::catalog {

// The unit field (1 or 2) matches the business-unit numbers the generator uses. When a party is
// drawn with a unit hint, cities of the other unit are mostly redrawn, and the party's unit is
// copied from the city it ends up with. The area code becomes the bracketed prefix of the
// generated phone number.
const std::vector<City>& Cities() {
  static const std::vector<City> cities = {
      {"Rosario", "Santa Fe", "S2000", "0341", 1},
      {"Santa Fe", "Santa Fe", "S3000", "0342", 1},
      {"Rafaela", "Santa Fe", "S2300", "03492", 1},
      {"Venado Tuerto", "Santa Fe", "S2600", "03462", 1},
      {"Villa Constitución", "Santa Fe", "S2919", "03400", 1},
      {"San Lorenzo", "Santa Fe", "S2200", "03476", 1},
      {"Paraná", "Entre Ríos", "E3100", "0343", 1},
      {"San Nicolás de los Arroyos", "Buenos Aires", "B2900", "0336", 1},
      {"Pergamino", "Buenos Aires", "B2700", "02477", 1},
      {"Córdoba", "Córdoba", "X5000", "0351", 2},
      {"Villa María", "Córdoba", "X5900", "0353", 2},
      {"Río Cuarto", "Córdoba", "X5800", "0358", 2},
      {"San Francisco", "Córdoba", "X2400", "03564", 2},
      {"Villa Carlos Paz", "Córdoba", "X5152", "03541", 2},
      {"Alta Gracia", "Córdoba", "X5186", "03547", 2},
      {"San Luis", "San Luis", "D5700", "0266", 2},
      {"Mendoza", "Mendoza", "M5500", "0261", 2},
      {"San Miguel de Tucumán", "Tucumán", "T4000", "0381", 2},
  };
  // Returned by reference, so callers may hold a City* for as long as the program runs.
  return cities;
}

// A random house number is appended after a space, so an entry such as "Ruta Nacional 9 km" ends
// up reading as a kilometre mark.
const std::vector<std::string>& Streets() {
  static const std::vector<std::string> streets = {
      "Av. San Martín", "Belgrano", "Av. Pellegrini", "Córdoba", "Mitre", "Sarmiento", "9 de Julio",
      "Rivadavia", "Urquiza", "Av. Colón", "Moreno", "Bv. Oroño", "Entre Ríos", "Av. Francia",
      "Tucumán", "Dorrego", "Av. Vélez Sarsfield", "Lavalle", "Santa Fe", "Av. Alberdi", "Jujuy",
      "25 de Mayo", "Av. Circunvalación", "Ruta Nacional 9 km", "Italia", "España", "Alvear"};
  return streets;
}

// Accented letters and the apostrophe matter here. The generator folds surnames to lower-case
// ASCII when it builds mail addresses, so "Núñez" becomes "nunez" and "D'Alessandro" becomes
// "dalessandro".
const std::vector<std::string>& Surnames() {
  static const std::vector<std::string> surnames = {
      "Gómez", "Fernández", "Rodríguez", "López", "Martínez", "González", "Pérez", "Sánchez", "Romero",
      "Sosa", "Álvarez", "Torres", "Ruiz", "Ramírez", "Flores", "Benítez", "Acosta", "Medina",
      "Herrera", "Suárez", "Aguirre", "Giménez", "Gutiérrez", "Pereyra", "Rojas", "Molina", "Castro",
      "Ortiz", "Silva", "Núñez", "Luna", "Juárez", "Cabrera", "Ríos", "Ferreyra", "Godoy", "Morales",
      "Domínguez", "Moreno", "Peralta", "Vega", "Carrizo", "Quiroga", "Castillo", "Ledesma", "Muñoz",
      "Ojeda", "Ponce", "Vera", "Villalba", "Bianchi", "Rossi", "Ferrari", "Colombo", "Romano",
      "Bruno", "Greco", "Costa", "Marino", "Ricci", "D'Alessandro", "Bertolotti", "Zanetti"};
  return surnames;
}

// Some entries are two words long. A person's name is a first name, a space and a surname, and a
// contact name is built the same way.
const std::vector<std::string>& FirstNames() {
  static const std::vector<std::string> names = {
      "Juan Carlos", "María Laura", "Jorge", "Silvia", "Roberto", "Graciela", "Marcelo", "Claudia",
      "Daniel", "Mónica", "Gustavo", "Patricia", "Sergio", "Andrea", "Diego", "Valeria", "Pablo",
      "Carolina", "Martín", "Lucía", "Hernán", "Soledad", "Ramiro", "Verónica", "Ezequiel", "Noelia"};
  return names;
}

// Put before the surname in a company name, as kind + " " + surname + suffix.
const std::vector<std::string>& BusinessKinds() {
  static const std::vector<std::string> kinds = {
      "Ferretería", "Corralón", "Materiales", "Sanitarios", "Pinturería", "Electricidad",
      "Construcciones", "Agropecuaria", "Distribuidora", "Maderera", "Bulonera", "Herrajes",
      "Corralón y Ferretería", "Instalaciones"};
  return kinds;
}

// Each suffix already starts with its own space because it is appended straight after the surname.
// The empty entry lets some company names end at the surname.
const std::vector<std::string>& CompanySuffixes() {
  static const std::vector<std::string> suffixes = {" S.A.", " S.R.L.", " e Hijos", " Hnos.", " S.A.S.", ""};
  return suffixes;
}

// The order is significant: Article::supplier indexes this list, and the generator creates
// supplier accounts in this same order, so index 0 maps to the first supplier account. The highest
// index used by the articles is 11, which is the last entry.
const std::vector<std::string>& Suppliers() {
  static const std::vector<std::string> suppliers = {
      "Bulonera Pacífico S.A.",       "Cementera del Centro S.A.",   "Pinturas Andinas S.R.L.",
      "Conductores del Plata S.A.",   "Herramientas Tandil S.A.",    "Plásticos Santafesinos S.R.L.",
      "Aceros del Paraná S.A.",       "Sanitarios Cuyo S.A.",        "Maderas del Litoral S.R.L.",
      "Iluminación Rosarina S.A.",    "Transportes Ruta 34 S.R.L.",  "Áridos San Lorenzo S.A."};
  return suppliers;
}

// Each row gives code, description, unit code, family code, list price in cents without VAT, VAT
// rate in tenths of a percent, supplier index and the weighed flag. For example, 850000 cents is
// 8500.00. Only the two AGR articles use 105; every other row uses 210. Only the nail and wire
// rows are weighed, and those are sold in half-kilo steps.
const std::vector<Article>& Articles() {
  static const std::vector<Article> articles = {
      {"TOR-0001", "Tornillo autoperforante 8 x 1/2\" punta mecha (caja x 100)", "CJ", "TORN", 850000, 210, 0, false},
      {"TOR-0002", "Tornillo autoperforante 10 x 1\" cabeza hexagonal (caja x 100)", "CJ", "TORN", 1240000, 210, 0, false},
      {"TOR-0003", "Tornillo para madera 6 x 1 1/2\" (caja x 200)", "CJ", "TORN", 980000, 210, 0, false},
      {"BUL-0001", "Bulón hexagonal 3/8\" x 2\" galvanizado", "UN", "TORN", 38000, 210, 0, false},
      {"BUL-0002", "Bulón cabeza tanque 1/4\" x 1\" con tuerca", "UN", "TORN", 14500, 210, 0, false},
      {"BUL-0003", "Varilla roscada 1/2\" x 1 m", "UN", "TORN", 420000, 210, 0, false},
      {"TAR-0001", "Tarugo de nylon Nº 8 (bolsa x 100)", "CJ", "TORN", 360000, 210, 5, false},
      {"CLA-0001", "Clavo punta París 2\"", "KG", "TORN", 520000, 210, 6, true},
      {"ALA-0001", "Alambre negro recocido Nº 16", "KG", "TORN", 610000, 210, 6, true},
      {"CEM-0001", "Cemento Portland normal (bolsa 50 kg)", "BOL", "CONS", 1190000, 210, 1, false},
      {"CEM-0002", "Cal hidratada (bolsa 25 kg)", "BOL", "CONS", 540000, 210, 1, false},
      {"CEM-0003", "Plasticor (bolsa 40 kg)", "BOL", "CONS", 890000, 210, 1, false},
      {"CEM-0004", "Pegamento para cerámicos (bolsa 30 kg)", "BOL", "CONS", 760000, 210, 1, false},
      {"ARI-0001", "Arena gruesa (m³)", "M3", "CONS", 3450000, 210, 11, false},
      {"ARI-0002", "Piedra partida 6-20 (m³)", "M3", "CONS", 4800000, 210, 11, false},
      {"HIE-0001", "Hierro aletado 8 mm x 12 m", "UN", "CONS", 1150000, 210, 6, false},
      {"HIE-0002", "Hierro aletado 10 mm x 12 m", "UN", "CONS", 1790000, 210, 6, false},
      {"HIE-0003", "Malla sima 15 x 15 cm 4,2 mm (2 x 6 m)", "UN", "CONS", 3290000, 210, 6, false},
      {"LAD-0001", "Ladrillo hueco 12 x 18 x 33", "UN", "CONS", 82000, 210, 1, false},
      {"LAD-0002", "Ladrillo común de campo", "UN", "CONS", 21000, 210, 1, false},
      {"PVC-0001", "Caño PVC 110 mm x 4 m junta elástica", "UN", "PLOM", 1820000, 210, 5, false},
      {"PVC-0002", "Caño PVC 40 mm x 4 m", "UN", "PLOM", 640000, 210, 5, false},
      {"PVC-0003", "Codo PVC 110 mm a 90º", "UN", "PLOM", 310000, 210, 5, false},
      {"PVC-0004", "Ramal PVC 110 x 63 mm a 45º", "UN", "PLOM", 420000, 210, 5, false},
      {"FUS-0001", "Caño termofusión 20 mm x 4 m", "UN", "PLOM", 590000, 210, 5, false},
      {"FUS-0002", "Codo termofusión 20 mm a 90º", "UN", "PLOM", 45000, 210, 5, false},
      {"SAN-0001", "Canilla esférica 1/2\" bronce", "UN", "PLOM", 980000, 210, 7, false},
      {"SAN-0002", "Flexible mallado 1/2\" x 40 cm", "UN", "PLOM", 290000, 210, 7, false},
      {"SAN-0003", "Tanque de agua tricapa 1000 L", "UN", "PLOM", 22500000, 210, 7, false},
      {"SAN-0004", "Inodoro largo blanco con mochila", "UN", "PLOM", 18900000, 210, 7, false},
      {"PIN-0001", "Látex interior blanco mate 20 L", "UN", "PINT", 9490000, 210, 2, false},
      {"PIN-0002", "Látex exterior blanco 10 L", "UN", "PINT", 7890000, 210, 2, false},
      {"PIN-0003", "Esmalte sintético negro brillante 4 L", "UN", "PINT", 4290000, 210, 2, false},
      {"PIN-0004", "Convertidor de óxido gris 1 L", "UN", "PINT", 1180000, 210, 2, false},
      {"PIN-0005", "Impermeabilizante para techos 20 kg", "UN", "PINT", 8650000, 210, 2, false},
      {"PIN-0006", "Rodillo lana 22 cm con mango", "UN", "PINT", 720000, 210, 2, false},
      {"PIN-0007", "Pincel cerda blanca Nº 20", "UN", "PINT", 310000, 210, 2, false},
      {"PIN-0008", "Diluyente para esmalte sintético 1 L", "LT", "PINT", 420000, 210, 2, false},
      {"ELE-0001", "Cable unipolar 2,5 mm² (rollo 100 m)", "RLL", "ELEC", 6490000, 210, 3, false},
      {"ELE-0002", "Cable unipolar 1,5 mm² (rollo 100 m)", "RLL", "ELEC", 4190000, 210, 3, false},
      {"ELE-0003", "Cable subterráneo 3 x 2,5 mm²", "MT", "ELEC", 310000, 210, 3, false},
      {"ELE-0004", "Llave térmica bipolar 25 A", "UN", "ELEC", 1250000, 210, 9, false},
      {"ELE-0005", "Disyuntor diferencial bipolar 40 A 30 mA", "UN", "ELEC", 3890000, 210, 9, false},
      {"ELE-0006", "Caño corrugado 3/4\" (rollo 25 m)", "RLL", "ELEC", 820000, 210, 5, false},
      {"ELE-0007", "Lámpara LED 12 W luz fría", "UN", "ELEC", 190000, 210, 9, false},
      {"ELE-0008", "Tomacorriente doble 10 A con bastidor", "UN", "ELEC", 410000, 210, 9, false},
      {"HER-0001", "Martillo carpintero 27 mm mango de madera", "UN", "HERR", 1490000, 210, 4, false},
      {"HER-0002", "Destornillador Phillips PH2 x 150 mm", "UN", "HERR", 420000, 210, 4, false},
      {"HER-0003", "Pala ancha con cabo de madera", "UN", "HERR", 2150000, 210, 4, false},
      {"HER-0004", "Carretilla reforzada 90 L rueda maciza", "UN", "HERR", 9850000, 210, 4, false},
      {"HER-0005", "Cinta métrica 5 m", "UN", "HERR", 560000, 210, 4, false},
      {"HER-0006", "Disco de corte para metal 115 mm", "UN", "HERR", 130000, 210, 4, false},
      {"HER-0007", "Nivel de aluminio 60 cm", "UN", "HERR", 1390000, 210, 4, false},
      {"MAD-0001", "Tirante de pino 2\" x 4\" x 3,05 m", "UN", "MADE", 1290000, 210, 8, false},
      {"MAD-0002", "Placa fenólica 18 mm 1,22 x 2,44 m", "UN", "MADE", 4690000, 210, 8, false},
      {"MAD-0003", "Machimbre de pino 1/2\" x 4\"", "MT", "MADE", 240000, 210, 8, false},
      {"AGR-0001", "Semilla de alfalfa (bolsa 25 kg)", "BOL", "AGRO", 9900000, 105, 10, false},
      {"AGR-0002", "Postes de quebracho 3 m", "UN", "AGRO", 1650000, 105, 8, false},
  };
  // The generator stores Article pointers in its document lines, so this vector must not be
  // changed after the first call.
  return articles;
}

// The codes match Article::family. The same list fills both the family table and the group table.
const std::vector<Named>& Families() {
  static const std::vector<Named> families = {
      {"TORN", "Tornillería y bulonería"}, {"CONS", "Materiales de construcción"}, {"PLOM", "Plomería y sanitarios"},
      {"PINT", "Pinturas y accesorios"},   {"ELEC", "Electricidad"},               {"HERR", "Herramientas"},
      {"MADE", "Maderas"},                 {"AGRO", "Agro"}};
  return families;
}

// The codes cover every unit used in Articles(). The generator blank-pads them to width 4 when it
// writes them.
const std::vector<Named>& Units() {
  static const std::vector<Named> units = {{"UN", "Unidad"},  {"KG", "Kilogramo"}, {"MT", "Metro"},
                                           {"LT", "Litro"},   {"BOL", "Bolsa"},    {"CJ", "Caja"},
                                           {"M3", "Metro cúbico"}, {"RLL", "Rollo"}};
  return units;
}

// The code strings are turned into integers with std::stoi when account and chequebook suffixes
// are built, so each one must be a plain decimal number. The generator's own-bank codes must
// appear here, or the bank name falls back to the code itself.
const std::vector<Named>& Banks() {
  static const std::vector<Named> banks = {
      {"7", "Banco de Galicia y Buenos Aires"}, {"11", "Banco de la Nación Argentina"},
      {"14", "Banco de la Provincia de Buenos Aires"}, {"17", "BBVA Argentina"},
      {"72", "Banco Santander Argentina"}, {"191", "Banco Credicoop Cooperativo Limitado"},
      {"330", "Nuevo Banco de Santa Fe"}, {"20", "Banco de la Provincia de Córdoba"}};
  return banks;
}

// Four of the twelve entries are empty strings, so a random pick leaves the note comment blank a
// third of the time if picks are uniform.
const std::vector<std::string>& NoteComments() {
  static const std::vector<std::string> comments = {
      "Entregar por la mañana", "Retira el cliente por mostrador", "Llamar antes de entregar",
      "Entrega en obra", "Coordinar la descarga con el encargado de obra", "Urgente",
      "Facturar a nombre de la empresa", "Entregar en el depósito de calle trasera", "", "", "", ""};
  return comments;
}

// Written after "USER:" in the observation of a blocked note.
const std::vector<std::string>& BlockComments() {
  static const std::vector<std::string> comments = {
      "Cliente con saldo vencido", "Excede el límite de crédito", "Falta confirmar precios",
      "A la espera de la seña", "Pedido duplicado, verificar", "Cheque rechazado pendiente de reposición"};
  return comments;
}

// Written after a leading line break and "USER:" when a note is marked as unblocked.
const std::vector<std::string>& UnblockComments() {
  static const std::vector<std::string> comments = {"Regularizó la deuda", "Autorizado por gerencia",
                                                    "Precios confirmados con el cliente"};
  return comments;
}

}  // namespace dbadmin::catalog
