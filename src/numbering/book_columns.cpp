/*
 * Builds numbering-book column names from a letter and checks texts. isBookLetter accepts one
 * trimmed letter from kLetrasValidas. checkedLetter raises the not-found error for any other text.
 * The two builders join the upper-cased letter to a suffix or after a prefix.
 */
#include "numbering/book_columns.h"

#include "platform/db/db_errors.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace numbering {

namespace {

std::string checkedLetter(const std::string& letra) {
  if (!isBookLetter(letra))
    throw vb::Error(db::err::ItemNotFound,
                    "No se encontró el elemento en la colección que corresponde al nombre o al "
                    "ordinal solicitado.");
  // " a " becomes "A", so letterColumn(" a ", "_ULTIMO_NRO") gives "A_ULTIMO_NRO".
  return vb::UCase(vb::Trim(letra));
}

}  // namespace

bool isBookLetter(const std::string& letra) {
  const std::string l = vb::UCase(vb::Trim(letra));
  // Rejects the empty text and any text of two or more characters before the list is searched.
  if (l.size() != 1) return false;
  for (const auto& valid : vb::Split(kLetrasValidas, ","))
    if (l == valid) return true;
  return false;
}

std::string letterColumn(const std::string& letra, const std::string& suffix) {
  return checkedLetter(letra) + suffix;
}

std::string letterColumnAfter(const std::string& prefix, const std::string& letra) {
  return prefix + checkedLetter(letra);
}

bool isDigitsOnly(const std::string& texto) {
  const std::string t = vb::Trim(texto);
  if (t.empty()) return false;
  // " 012 " passes, while "1.5" and "-3" fail.
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace numbering
