/*
 * Turns a T-SQL script into SQLite statements. The text is tokenized with its spaces and comments
 * kept, split into statements at ';' and before words that open a statement, and each IF has its
 * condition lifted into a SELECT CASE of its own. Each statement is then classified, and queries
 * and commands go through passes over the token list in a fixed order: names and hints,
 * CONVERT/CAST and date parts, TOP to LIMIT, DELETE/INSERT/UPDATE heads, '+' between texts, and
 * date literals checked against the schema. Later passes rely on tokens that earlier ones produce,
 * such as zz_convert calls and getdate().
 */
#include "platform/db/tsql_translator.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/db/db_errors.h"
#include "platform/db/schema_info.h"
#include "platform/db/sql_dates.h"

namespace db {
namespace {

// Space and Comment tokens are kept so that joining the token texts gives back the source; the
// passes look past them through significant, nextSig and prevSig.
enum class Tok { Space, Comment, String, QIdent, Number, Word, Var, SysVar, Punct };

struct Token {
  Tok kind;
  std::string text;
};

using Tokens = std::vector<Token>;

// '#' starts temporary-table names, and bytes from 0x80 up keep UTF-8 letters inside one word.
// '$', '@' and digits may continue a word but not start one.
bool isWordStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '#' || c >= 0x80;
}
bool isWordChar(unsigned char c) {
  return isWordStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '@';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ASCII-only upper case, used for keyword and name comparisons; other bytes are left as they are.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// ---- tokens -----------------------------------------------------------------

Tokens tokenize(const std::string& s) {
  // Each branch advances i by at least one byte and each token keeps its exact source text, so the
  // joined tokens reproduce the input except for the dropped N of national literals. An
  // unterminated string, comment or quoted name runs to the end of the text.
  Tokens out;
  size_t i = 0, n = s.size();
  auto push = [&](Tok kind, size_t from, size_t to) { out.push_back({kind, s.substr(from, to - from)}); };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t start = i;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\f' || s[i] == '\v')) ++i;
      push(Tok::Space, start, i);
    } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\r' && s[i] != '\n') ++i;
      push(Tok::Comment, start, i);
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
      push(Tok::Comment, start, i);
    } else if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'')) {
      // a national literal loses its N: SQLite's texts are all Unicode
      size_t q = c == '\'' ? i : i + 1;
      size_t j = q + 1;
      while (j < n) {
        // A doubled quote is part of the text, so 'O''Neil' stays one token.
        if (s[j] == '\'') {
          if (j + 1 < n && s[j + 1] == '\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      i = j < n ? j + 1 : n;
      out.push_back({Tok::String, s.substr(q, i - q)});
    } else if (c == '[') {
      size_t j = i + 1;
      while (j < n) {
        if (s[j] == ']') {
          if (j + 1 < n && s[j + 1] == ']') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      i = j < n ? j + 1 : n;
      push(Tok::QIdent, start, i);
    } else if (c == '"') {
      size_t j = i + 1;
      while (j < n && s[j] != '"') ++j;
      i = j < n ? j + 1 : n;
      push(Tok::QIdent, start, i);
    } else if (isDigit(static_cast<char>(c)) || (c == '.' && i + 1 < n && isDigit(s[i + 1]))) {
      while (i < n && (isDigit(s[i]) || s[i] == '.')) ++i;
      // An exponent is taken only when a digit, or a sign and a digit, follows the e: 1e5 and 1e-5
      // are numbers, while in 1e the e becomes a separate word.
      if (i < n && (s[i] == 'e' || s[i] == 'E') && i + 1 < n &&
          (isDigit(s[i + 1]) || ((s[i + 1] == '-' || s[i + 1] == '+') && i + 2 < n && isDigit(s[i + 2])))) {
        i += 2;
        while (i < n && isDigit(s[i])) ++i;
      }
      push(Tok::Number, start, i);
    } else if (c == '@') {
      bool system = i + 1 < n && s[i + 1] == '@';
      i += system ? 2 : 1;
      while (i < n && isWordChar(static_cast<unsigned char>(s[i]))) ++i;
      push(system ? Tok::SysVar : Tok::Var, start, i);
    } else if (isWordStart(c)) {
      while (i < n && isWordChar(static_cast<unsigned char>(s[i]))) ++i;
      push(Tok::Word, start, i);
    } else {
      // Two-character operators are tried first; anything else is a one-character Punct, so each
      // '(' and ')' is a token of its own.
      static const char* const twoChar[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||", "=="};
      bool done = false;
      if (i + 1 < n) {
        for (const char* op : twoChar) {
          if (s[i] == op[0] && s[i + 1] == op[1]) {
            i += 2;
            done = true;
            break;
          }
        }
      }
      if (!done) ++i;
      push(Tok::Punct, start, i);
    }
  }
  return out;
}

bool significant(const Token& t) { return t.kind != Tok::Space && t.kind != Tok::Comment; }
bool isWord(const Token& t, std::string_view w) { return t.kind == Tok::Word && upper(t.text) == w; }
bool isPunct(const Token& t, std::string_view p) { return t.kind == Tok::Punct && t.text == p; }
bool isName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::QIdent; }

// Index of the next/previous significant token, or -1.
int nextSig(const Tokens& t, int i) {
  for (int k = i + 1; k < static_cast<int>(t.size()); ++k)
    if (significant(t[k])) return k;
  return -1;
}
int prevSig(const Tokens& t, int i) {
  for (int k = i - 1; k >= 0; --k)
    if (significant(t[k])) return k;
  return -1;
}

// The ")" that closes the "(" at open, or -1.
int matchingClose(const Tokens& t, int open) {
  // Counting starts at open itself, so open must hold '(' (and close must hold ')' in
  // matchingOpen). Parentheses inside string or quoted-name tokens are never counted.
  int depth = 0;
  for (int k = open; k < static_cast<int>(t.size()); ++k) {
    if (isPunct(t[k], "(")) ++depth;
    if (isPunct(t[k], ")") && --depth == 0) return k;
  }
  return -1;
}
int matchingOpen(const Tokens& t, int close) {
  int depth = 0;
  for (int k = close; k >= 0; --k) {
    if (isPunct(t[k], ")")) ++depth;
    if (isPunct(t[k], "(") && --depth == 0) return k;
  }
  return -1;
}

std::string join(const Tokens& t, int from, int to) {
  std::string out;
  for (int k = from; k < to; ++k) out += t[k].text;
  return out;
}

// Drops the outer quotes and halves doubled quotes, so 'O''Neil' gives O'Neil; quoteString does
// the reverse.
std::string stringValue(const Token& t) {
  std::string v;
  std::string_view body(t.text);
  if (body.size() >= 2) body = body.substr(1, body.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    v += body[i];
    if (body[i] == '\'' && i + 1 < body.size() && body[i + 1] == '\'') ++i;
  }
  return v;
}

std::string quoteString(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

Token word(std::string text) { return {Tok::Word, std::move(text)}; }
Token space() { return {Tok::Space, " "}; }

// ---- splitting a script -------------------------------------------------------

bool startsStatement(const std::string& w) {
  static const char* const words[] = {"INSERT", "UPDATE",   "DELETE", "BEGIN", "COMMIT", "ROLLBACK",
                                      "SAVE",   "CREATE",   "DROP",   "ALTER", "TRUNCATE", "EXEC",
                                      "EXECUTE", "DECLARE", "SELECT", "SET",   "GO",     "USE"};
  return std::find(std::begin(words), std::end(words), w) != std::end(words);
}

// A statement ends at a ';' outside parentheses, or before a statement-opening word that follows
// whitespace at depth 0 once the statement has its first word; the rules below decide which of
// those words really open a new statement.
std::vector<Tokens> splitStatements(const Tokens& all) {
  std::vector<Tokens> statements;
  Tokens current;
  // Clamped at 0 so that a stray ')' cannot stop later ';' from splitting.
  int depth = 0;
  std::string firstWord;
  // Set by VALUES: INSERT ... VALUES (...) followed by a SELECT on a new line makes two
  // statements, while INSERT ... SELECT stays one.
  bool sawValues = false;
  bool ifAwaitingBody = false;
  // A run of only spaces and comments yields no statement, so blank lines and comments between
  // statements disappear.
  auto flush = [&]() {
    bool any = std::any_of(current.begin(), current.end(), significant);
    if (any) statements.push_back(std::move(current));
    current.clear();
    firstWord.clear();
    sawValues = false;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const Token& t = all[i];
    if (isPunct(t, "(")) ++depth;
    if (isPunct(t, ")")) depth = std::max(0, depth - 1);
    if (isPunct(t, ";") && depth == 0) {
      flush();
      continue;
    }
    if (t.kind == Tok::Space && depth == 0 && firstWord.size() > 0) {
      int next = nextSig(all, static_cast<int>(i));
      if (next >= 0 && all[next].kind == Tok::Word) {
        std::string w = upper(all[next].text);
        bool lineBreak = t.text.find_first_of("\r\n") != std::string::npos;
        int prev = prevSig(all, static_cast<int>(i));
        std::string prevWord = prev >= 0 && all[prev].kind == Tok::Word ? upper(all[prev].text) : "";
        bool split = false;
        if (startsStatement(w)) {
          if (w == "SELECT") {
            // a SELECT feeding an INSERT or closing a UNION belongs to its statement
            split = lineBreak && !(firstWord == "INSERT" && !sawValues) && prevWord != "UNION" &&
                    prevWord != "ALL" && prevWord != "EXCEPT" && prevWord != "INTERSECT" &&
                    !(prev >= 0 && isPunct(all[prev], "("));
          } else if (w == "SET") {
            split = lineBreak && firstWord != "UPDATE";
          } else if (w == "INSERT" || w == "UPDATE" || w == "DELETE") {
            // DML words split even in mid-line, unless they follow a trigger-clause word or OR, as
            // in AFTER INSERT OR UPDATE.
            split = prevWord != "ON" && prevWord != "FOR" && prevWord != "OF" && prevWord != "AFTER" &&
                    prevWord != "BEFORE" && prevWord != "INSTEAD" && prevWord != "OR";
          } else if (w == "BEGIN" || w == "COMMIT" || w == "ROLLBACK") {
            // Inside a CREATE, such as a trigger or procedure body, BEGIN, COMMIT and ROLLBACK
            // stay with it.
            split = firstWord != "CREATE";
          } else {
            split = lineBreak;
          }
        }
        if (startsStatement(w) && ifAwaitingBody) {
          // the statement an IF runs belongs to it
          ifAwaitingBody = false;
          split = false;
        }
        if (split) {
          flush();
          continue;
        }
      }
    }
    if (significant(t)) {
      if (firstWord.empty() && t.kind == Tok::Word) {
        firstWord = upper(t.text);
        // Set only when a statement's first word is read, and cleared by the first
        // statement-opening word after it. So IF @x = 1 DELETE FROM T stays one statement, and a
        // following line UPDATE U ... splits off.
        ifAwaitingBody = firstWord == "IF";
      }
      if (isWord(t, "VALUES")) sawValues = true;
    }
    current.push_back(t);
  }
  flush();
  return statements;
}

// ---- rewrites -----------------------------------------------------------------

bool isHint(const std::string& w) {
  static const char* const hints[] = {"NOLOCK",   "READUNCOMMITTED", "ROWLOCK",      "UPDLOCK",
                                      "HOLDLOCK", "TABLOCK",         "TABLOCKX",     "PAGLOCK",
                                      "NOWAIT",   "READPAST",        "XLOCK",        "INDEX",
                                      "READCOMMITTED", "REPEATABLEREAD", "SERIALIZABLE", "FASTFIRSTROW"};
  return std::find(std::begin(hints), std::end(hints), w) != std::end(hints);
}

// Simple one-token rewrites and the removal of table hints.
Tokens rewriteNames(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (int i = 0; i < static_cast<int>(in.size()); ++i) {
    const Token& t = in[i];
    int next = nextSig(in, i);
    // callFollows needs the next significant token to be '(', so LEFT JOIN, and a column named
    // Left, are untouched.
    bool callFollows = next >= 0 && isPunct(in[next], "(");
    if (t.kind == Tok::Word || t.kind == Tok::QIdent) {
      std::string u = upper(t.kind == Tok::QIdent ? t.text.substr(1, t.text.size() - 2) : t.text);
      // owner prefix "dbo." (and "database.dbo.")
      if (u == "DBO" && next == i + 1 && isPunct(in[next], ".")) {
        int prev = static_cast<int>(out.size()) - 1;
        if (prev >= 1 && isPunct(out[prev], ".") && isName(out[prev - 1])) out.resize(prev - 1);
        ++i;
        continue;
      }
    }
    if (t.kind == Tok::Word) {
      std::string u = upper(t.text);
      // WITH ( is dropped up to its ')' only when its first inner word is a hint; a CTE such as
      // WITH x AS ( never has '(' right after WITH.
      if (u == "WITH" && callFollows) {
        int inner = nextSig(in, next);
        if (inner >= 0 && in[inner].kind == Tok::Word && isHint(upper(in[inner].text))) {
          int close = matchingClose(in, next);
          if (close > 0) {
            i = close;
            continue;
          }
        }
      }
      if (u == "ISNULL" && callFollows) {
        out.push_back(word("ifnull"));
        continue;
      }
      if ((u == "LEFT" || u == "RIGHT") && callFollows) {
        out.push_back(word(u == "LEFT" ? "zz_left" : "zz_right"));
        continue;
      }
      if (u == "SCOPE_IDENTITY" && callFollows) {
        out.push_back(word("last_insert_rowid"));
        continue;
      }
      if (u == "CURRENT_TIMESTAMP") {
        // The replacement is the single Word token getdate(), which isDateCall recognizes by that
        // exact text.
        out.push_back(word("getdate()"));
        continue;
      }
      if (u == "SYSTEM_USER" || u == "CURRENT_USER" || u == "SESSION_USER") {
        out.push_back(word("suser_sname()"));
        continue;
      }
    }
    // the server's collation names become the connection's
    if (t.kind == Tok::Word && upper(t.text) == "COLLATE" && next >= 0 && in[next].kind == Tok::Word) {
      std::string name = upper(in[next].text);
      // A name containing _CI_AI maps to NOCASE_AI, one containing _CS_ or BIN maps to BINARY, and
      // any other server name, such as one ending in _CI_AS, maps to NOCASE; the connection's own
      // names pass through.
      std::string mapped = name == "NOCASE" || name == "BINARY" || name == "RTRIM" || name == "NOCASE_AI" ? name
                           : name.find("_CI_AI") != std::string::npos                                    ? "NOCASE_AI"
                           : name.find("_CS_") != std::string::npos || name.find("BIN") != std::string::npos
                               ? "BINARY"
                               : "NOCASE";
      out.push_back(t);
      out.push_back(space());
      out.push_back(word(mapped));
      // i jumps to the name, so whatever lies between COLLATE and the name is replaced by the
      // single space pushed above.
      i = next;
      continue;
    }
    // old-style hint "table (nolock)"
    if (isPunct(t, "(")) {
      int inner = nextSig(in, i);
      int prev = prevSig(in, i);
      // Only a parenthesis right after a name, whose first inner word is NOLOCK, is removed, so a
      // NOLOCK hint after a table name goes while other parenthesized text stays.
      if (inner >= 0 && in[inner].kind == Tok::Word && upper(in[inner].text) == "NOLOCK" && prev >= 0 &&
          isName(in[prev])) {
        int close = matchingClose(in, i);
        if (close > 0) {
          i = close;
          continue;
        }
      }
    }
    // rfind at position 0 is a prefix test: @admin_Users becomes the word Users, and a bare
    // @admin_ is left as it is.
    if (t.kind == Tok::Var && upper(t.text).rfind("@ADMIN_", 0) == 0 && t.text.size() > 7) {
      // the administration tables live in the same file under their bare names
      out.push_back(word(t.text.substr(7)));
      continue;
    }
    // @@ERROR and @@SPID read as 0, and any other system variable not listed here reads as NULL.
    if (t.kind == Tok::SysVar) {
      std::string u = upper(t.text);
      if (u == "@@TRANCOUNT") out.push_back(word("zz_trancount()"));
      else if (u == "@@IDENTITY") out.push_back(word("last_insert_rowid()"));
      else if (u == "@@ROWCOUNT") out.push_back(word("changes()"));
      else if (u == "@@ERROR" || u == "@@SPID") out.push_back(word("0"));
      else out.push_back(word("NULL"));
      continue;
    }
    out.push_back(t);
  }
  return out;
}

// The source kind of an expression that is one column reference, for CONVERT.
std::string sourceKind(const Tokens& t, int from, int to, const SchemaInfo& schema) {
  // Accepts only name(.name)*, an odd count of alternating names and dots: o.Fecha qualifies, but
  // o.Fecha + 1 and (Fecha) do not. The kind is looked up by the last name alone across the whole
  // schema, so the qualifier plays no part.
  std::vector<int> sig;
  for (int k = from; k < to; ++k)
    if (significant(t[k])) sig.push_back(k);
  if (sig.empty()) return {};
  for (size_t k = 0; k < sig.size(); ++k) {
    bool ok = (k % 2 == 0) ? isName(t[sig[k]]) : isPunct(t[sig[k]], ".");
    if (!ok) return {};
  }
  if (sig.size() % 2 == 0) return {};
  const std::string& name = t[sig.back()].text;
  if (schema.IsDateColumnName(name)) return "date";
  ColumnType type = schema.TypeOfColumnName(name);
  switch (type.kind) {
    case ColumnKind::Money: return "money";
    case ColumnKind::Decimal: return "decimal:" + std::to_string(type.scale);
    case ColumnKind::Bit: return "bit";
    default: return {};
  }
}

// Splits the arguments between open and its close at top-level commas.
std::vector<std::pair<int, int>> arguments(const Tokens& t, int open, int close) {
  // Returns half-open token ranges, one per argument. The last range is always added, so '()'
  // yields one empty argument.
  std::vector<std::pair<int, int>> args;
  int depth = 0, start = open + 1;
  for (int k = open + 1; k < close; ++k) {
    if (isPunct(t[k], "(")) ++depth;
    if (isPunct(t[k], ")")) --depth;
    if (depth == 0 && isPunct(t[k], ",")) {
      args.emplace_back(start, k);
      start = k + 1;
    }
  }
  args.emplace_back(start, close);
  return args;
}

std::string trimmed(std::string s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// CONVERT(type, x[, style]), CAST(x AS type) and the date-part names of
// DATEADD and friends. Processed right to left so that inner calls are done first.
Tokens rewriteCalls(Tokens t, const SchemaInfo& schema) {
  // Replacing tokens [i, close] shifts only indexes from i on, so the tokens still to be visited,
  // all below i, keep their positions.
  for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i) {
    if (t[i].kind != Tok::Word) continue;
    std::string u = upper(t[i].text);
    int open = nextSig(t, i);
    if (open < 0 || !isPunct(t[open], "(")) continue;
    int close = matchingClose(t, open);
    if (close < 0) continue;
    if (u == "CONVERT") {
      auto args = arguments(t, open, close);
      if (args.size() < 2) continue;
      std::string type;
      for (int k = args[0].first; k < args[0].second; ++k)
        if (significant(t[k])) type += t[k].text;
      std::string expr = join(t, args[1].first, args[1].second);
      std::string style = args.size() >= 3 ? trimmed(join(t, args[2].first, args[2].second)) : "NULL";
      std::string src = sourceKind(t, args[1].first, args[1].second, schema);
      // CONVERT(varchar(10), o.Fecha, 103) becomes zz_convert('varchar(10)', o.Fecha, 103, 'date')
      // when Fecha is a date column. The type is glued from significant tokens, and a missing
      // style or an unknown source becomes NULL.
      std::string text = "zz_convert(" + quoteString(type) + ", " + trimmed(expr) + ", " + style + ", " +
                         (src.empty() ? "NULL" : quoteString(src)) + ")";
      // Re-tokenized so that later passes, such as classifyCall and isDateCall, see ordinary
      // tokens.
      Tokens replacement = tokenize(text);
      t.erase(t.begin() + i, t.begin() + close + 1);
      t.insert(t.begin() + i, replacement.begin(), replacement.end());
    } else if (u == "CAST") {
      int depth = 0, as = -1;
      for (int k = open + 1; k < close; ++k) {
        if (isPunct(t[k], "(")) ++depth;
        if (isPunct(t[k], ")")) --depth;
        // Only an AS outside nested parentheses counts, and with several the last one is used.
        if (depth == 0 && isWord(t[k], "AS")) as = k;
      }
      if (as < 0) continue;
      std::string type;
      for (int k = as + 1; k < close; ++k)
        if (significant(t[k])) type += t[k].text;
      std::string src = sourceKind(t, open + 1, as, schema);
      std::string text = "zz_convert(" + quoteString(type) + ", " + trimmed(join(t, open + 1, as)) + ", NULL, " +
                         (src.empty() ? "NULL" : quoteString(src)) + ")";
      Tokens replacement = tokenize(text);
      t.erase(t.begin() + i, t.begin() + close + 1);
      t.insert(t.begin() + i, replacement.begin(), replacement.end());
    } else if (u == "DATEADD" || u == "DATEDIFF" || u == "DATEPART" || u == "DATENAME") {
      int part = nextSig(t, open);
      // The date-part name becomes a text literal: DATEADD(day, 1, x) turns into DATEADD('day', 1,
      // x).
      if (part >= 0 && t[part].kind == Tok::Word) t[part] = {Tok::String, quoteString(t[part].text)};
    }
  }
  return t;
}

// TOP n becomes LIMIT n at the end of its SELECT.
Tokens rewriteTop(Tokens t) {
  // Both the insert and the erase below touch only indexes above i, so SELECTs still to be visited
  // on the left keep their positions.
  for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i) {
    if (!isWord(t[i], "SELECT")) continue;
    int k = nextSig(t, i);
    if (k >= 0 && (isWord(t[k], "DISTINCT") || isWord(t[k], "ALL"))) k = nextSig(t, k);
    if (k < 0 || !isWord(t[k], "TOP")) continue;
    int n = nextSig(t, k);
    if (n < 0) continue;
    std::string count;
    int last = n;
    // TOP (expr) takes the text of the expression; TOP n takes the single token after TOP.
    if (isPunct(t[n], "(")) {
      int close = matchingClose(t, n);
      if (close < 0) continue;
      count = trimmed(join(t, n + 1, close));
      last = close;
    } else {
      count = t[n].text;
    }
    bool percent = false;
    int after = nextSig(t, last);
    if (after >= 0 && isWord(t[after], "PERCENT")) {
      percent = true;
      last = after;
    }
    // the end of this SELECT: the parenthesis that encloses it, or the end
    int depth = 0, end = static_cast<int>(t.size());
    for (int j = last + 1; j < static_cast<int>(t.size()); ++j) {
      if (isPunct(t[j], "(")) ++depth;
      if (isPunct(t[j], ")") && --depth < 0) {
        end = j;
        break;
      }
    }
    // TOP n PERCENT has no LIMIT form, so only TOP and its count are removed.
    if (!percent) {
      Tokens limit = {space(), word("LIMIT"), space(), {Tok::Number, count}, space()};
      t.insert(t.begin() + end, limit.begin(), limit.end());
    }
    // The LIMIT was inserted at end, after last, so this erase range kept its indexes: SELECT TOP
    // 5 * FROM T renders as SELECT  * FROM T LIMIT 5.
    t.erase(t.begin() + k, t.begin() + last + 1);
  }
  return t;
}

// DELETE t WHERE, INSERT t (...), and qualified names in UPDATE's SET list.
Tokens rewriteStatementHead(Tokens t) {
  int first = nextSig(t, -1);
  if (first < 0) return t;
  int second = nextSig(t, first);
  // DELETE T WHERE ... becomes DELETE FROM T WHERE ..., and INSERT T (...) becomes INSERT INTO T
  // (...).
  if (isWord(t[first], "DELETE") && second >= 0 && !isWord(t[second], "FROM")) {
    t.insert(t.begin() + second, {word("FROM"), space()});
  } else if (isWord(t[first], "INSERT") && second >= 0 && !isWord(t[second], "INTO")) {
    t.insert(t.begin() + second, {word("INTO"), space()});
  } else if (isWord(t[first], "UPDATE")) {
    int depth = 0;
    bool inSet = false;
    // Only top-level tokens count; SET opens the list, and WHERE or FROM closes it.
    for (int k = first; k < static_cast<int>(t.size()); ++k) {
      if (isPunct(t[k], "(")) ++depth;
      if (isPunct(t[k], ")")) --depth;
      if (depth != 0 || !significant(t[k])) continue;
      if (isWord(t[k], "SET")) {
        inSet = true;
      } else if (isWord(t[k], "WHERE") || isWord(t[k], "FROM")) {
        inSet = false;
      } else if (inSet && isName(t[k])) {
        int prev = prevSig(t, k);
        int dot = nextSig(t, k);
        int column = dot >= 0 ? nextSig(t, dot) : -1;
        int eq = column >= 0 ? nextSig(t, column) : -1;
        // Only a name that opens a SET item (after SET or a comma) and reads name . name = loses
        // its qualifier: SET o.Total = 5 becomes SET Total = 5, since SQLite's SET takes bare
        // column names.
        bool listStart = prev >= 0 && (isWord(t[prev], "SET") || isPunct(t[prev], ","));
        if (listStart && dot >= 0 && isPunct(t[dot], ".") && column >= 0 && isName(t[column]) && eq >= 0 &&
            isPunct(t[eq], "=")) {
          t.erase(t.begin() + k, t.begin() + column);
        }
      }
    }
  }
  return t;
}

// ---- "+" between texts ----------------------------------------------------------

enum class Operand { Text, TextColumn, Number, Unknown };

bool isTextFunction(const std::string& u) {
  static const char* const names[] = {"LTRIM",   "RTRIM",   "TRIM",  "SUBSTRING", "ZZ_LEFT", "ZZ_RIGHT",
                                      "UPPER",   "LOWER",   "REPLACE", "SPACE",   "REPLICATE", "STR",
                                      "STUFF",   "REVERSE", "CHAR",  "NCHAR",     "SUSER_SNAME", "DB_NAME",
                                      "HOST_NAME", "NEWID"};
  return std::find(std::begin(names), std::end(names), u) != std::end(names);
}

Operand classifyRange(const Tokens& t, int from, int to, const SchemaInfo& schema);

// A zz_convert call is judged by its quoted target type. IFNULL-like calls are Text if any
// argument is Text, else TextColumn if any argument is one, else Unknown; any other call counts as
// Number.
Operand classifyCall(const Tokens& t, int nameAt, int open, int close, const SchemaInfo& schema) {
  std::string u = upper(t[nameAt].text);
  if (isTextFunction(u)) return Operand::Text;
  if (u == "ZZ_CONVERT") {
    int first = nextSig(t, open);
    if (first >= 0 && t[first].kind == Tok::String) {
      ColumnType type = ColumnType::FromDeclared(stringValue(t[first]));
      return type.IsText() ? Operand::Text : Operand::Number;
    }
    return Operand::Unknown;
  }
  if (u == "IFNULL" || u == "COALESCE" || u == "MAX" || u == "MIN" || u == "NULLIF") {
    Operand best = Operand::Unknown;
    for (auto [a, b] : arguments(t, open, close)) {
      Operand o = classifyRange(t, a, b, schema);
      if (o == Operand::Text) return Operand::Text;
      if (o == Operand::TextColumn) best = Operand::TextColumn;
    }
    return best;
  }
  return Operand::Number;
}

// A top-level string literal or '||' anywhere makes the range Text, and a lone number is Number. A
// call or parenthesis that spans the range is judged by its inside, and a possibly qualified name
// is TextColumn only when some schema column of that name is text.
Operand classifyRange(const Tokens& t, int from, int to, const SchemaInfo& schema) {
  std::vector<int> sig;
  int depth = 0;
  for (int k = from; k < to; ++k) {
    if (!significant(t[k])) continue;
    if (depth == 0) {
      if (t[k].kind == Tok::String || isPunct(t[k], "||")) return Operand::Text;
      sig.push_back(k);
    }
    if (isPunct(t[k], "(")) ++depth;
    if (isPunct(t[k], ")")) --depth;
  }
  if (sig.empty()) return Operand::Unknown;
  const Token& head = t[sig[0]];
  if (head.kind == Tok::Number) return sig.size() == 1 ? Operand::Number : Operand::Unknown;
  if (head.kind == Tok::Word && sig.size() >= 2 && isPunct(t[sig[1]], "(")) {
    int close = matchingClose(t, sig[1]);
    // close == to - 1 requires the call to end the range, so f(x) * 2 is Unknown.
    if (close > 0 && close == to - 1) return classifyCall(t, sig[0], sig[1], close, schema);
    return Operand::Unknown;
  }
  if (isPunct(head, "(")) {
    int close = matchingClose(t, sig[0]);
    if (close > 0) return classifyRange(t, sig[0] + 1, close, schema);
  }
  // a (qualified) column name
  for (size_t k = 0; k < sig.size(); ++k) {
    bool ok = (k % 2 == 0) ? isName(t[sig[k]]) : isPunct(t[sig[k]], ".");
    if (!ok) return Operand::Unknown;
  }
  return schema.IsTextColumnName(t[sig.back()].text) ? Operand::TextColumn : Operand::Unknown;
}

// The operand that ends at token end (inclusive): its first token.
int operandStart(const Tokens& t, int end) {
  // For ')' the operand reaches back to its '(' and the function name before it; otherwise it
  // reaches back over a dotted chain, from Nombre in c.Nombre to c.
  int k = end;
  if (isPunct(t[k], ")")) {
    int open = matchingOpen(t, k);
    if (open < 0) return k;
    int before = prevSig(t, open);
    return before >= 0 && t[before].kind == Tok::Word ? before : open;
  }
  while (true) {
    int dot = prevSig(t, k);
    if (dot < 0 || !isPunct(t[dot], ".")) return k;
    int name = prevSig(t, dot);
    if (name < 0 || !isName(t[name])) return k;
    k = name;
  }
}

// The operand that starts at token start: one past its last token.
int operandEnd(const Tokens& t, int start) {
  int k = start;
  if (isPunct(t[k], "(")) {
    int close = matchingClose(t, k);
    return close < 0 ? k + 1 : close + 1;
  }
  int next = nextSig(t, k);
  if (t[k].kind == Tok::Word && next >= 0 && isPunct(t[next], "(")) {
    int close = matchingClose(t, next);
    return close < 0 ? k + 1 : close + 1;
  }
  while (true) {
    int dot = nextSig(t, k);
    if (dot < 0 || !isPunct(t[dot], ".")) return k + 1;
    int name = nextSig(t, dot);
    if (name < 0 || !isName(t[name])) return k + 1;
    k = name;
  }
}

// Words that cannot end an operand make a following '+' unary, so SELECT +1 or THEN +x are left
// alone.
bool endsOperand(const Token& t) {
  return t.kind == Tok::String || t.kind == Tok::Number || t.kind == Tok::QIdent || isPunct(t, ")") ||
         (t.kind == Tok::Word && !isWord(t, "SELECT") && !isWord(t, "WHERE") && !isWord(t, "AND") &&
          !isWord(t, "OR") && !isWord(t, "NOT") && !isWord(t, "THEN") && !isWord(t, "ELSE") &&
          !isWord(t, "WHEN") && !isWord(t, "SET") && !isWord(t, "ON") && !isWord(t, "BY") &&
          !isWord(t, "RETURN") && !isWord(t, "IN") && !isWord(t, "LIKE") && !isWord(t, "CASE") &&
          !isWord(t, "BETWEEN") && !isWord(t, "IS") && !isWord(t, "AS") && !isWord(t, "VALUES"));
}

// A '+' becomes '||' when either side is Text or both sides are text columns: 'A' + x and Nombre +
// Apellido are joined, while Nombre + 1 stays an addition. A single text column is not enough,
// because columns are known only by name.
Tokens rewriteConcatenation(Tokens t, const SchemaInfo& schema) {
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    if (!isPunct(t[i], "+")) continue;
    int left = prevSig(t, i);
    int right = nextSig(t, i);
    if (left < 0 || right < 0 || !endsOperand(t[left])) continue;
    Operand a = classifyRange(t, operandStart(t, left), left + 1, schema);
    Operand b = classifyRange(t, right, operandEnd(t, right), schema);
    bool text = a == Operand::Text || b == Operand::Text || (a == Operand::TextColumn && b == Operand::TextColumn);
    if (text) t[i].text = "||";
  }
  return t;
}

// ---- date literals ----------------------------------------------------------------

bool isComparison(const Token& t) {
  return t.kind == Tok::Punct &&
         (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "<" || t.text == ">" ||
          t.text == "<=" || t.text == ">=" || t.text == "!<" || t.text == "!>" || t.text == "==");
}

// The column named by the reference that ends at end, or "".
std::string columnEndingAt(const Tokens& t, int end) {
  // Only the last token of a dotted name is needed, so o.Fecha yields Fecha; anything that is not
  // a name gives "".
  if (end < 0 || !isName(t[end])) return {};
  return t[end].text;
}

std::string columnStartingAt(const Tokens& t, int start) {
  if (start < 0 || !isName(t[start])) return {};
  int k = start;
  while (true) {
    int dot = nextSig(t, k);
    if (dot < 0 || !isPunct(t[dot], ".")) break;
    int name = nextSig(t, dot);
    if (name < 0 || !isName(t[name])) break;
    k = name;
  }
  int after = nextSig(t, k);
  // A name followed by '(' is a function, not a column.
  if (after >= 0 && isPunct(t[after], "(")) return {};
  return t[k].text;
}

// Column names of the literals that an INSERT writes: token index -> column.
void insertTargets(const Tokens& t, const SchemaInfo& schema, std::vector<std::pair<int, std::string>>& out,
                   std::vector<std::pair<int, const TableInfo*>>& tables) {
  // Pairs each value of INSERT ... VALUES that is a lone string literal with its column by
  // position, one row group after another. Without a column list the table's declared columns are
  // used in order, and with neither nothing is paired. tables receives the same token index with
  // the table, null when unknown.
  int first = nextSig(t, -1);
  if (first < 0 || !isWord(t[first], "INSERT")) return;
  int k = nextSig(t, first);
  if (k >= 0 && isWord(t[k], "INTO")) k = nextSig(t, k);
  if (k < 0 || !isName(t[k])) return;
  int nameEnd = k;
  while (true) {
    int dot = nextSig(t, nameEnd);
    if (dot < 0 || !isPunct(t[dot], ".")) break;
    int name = nextSig(t, dot);
    if (name < 0 || !isName(t[name])) break;
    nameEnd = name;
  }
  const TableInfo* table = schema.Table(t[nameEnd].text);
  std::vector<std::string> columns;
  int next = nextSig(t, nameEnd);
  if (next >= 0 && isPunct(t[next], "(")) {
    int close = matchingClose(t, next);
    if (close < 0) return;
    for (auto [a, b] : arguments(t, next, close)) {
      std::string name;
      for (int j = a; j < b; ++j)
        if (significant(t[j])) name = t[j].text;
      columns.push_back(name);
    }
    next = nextSig(t, close);
  } else if (table) {
    for (const ColumnInfo& c : table->columns) columns.push_back(c.name);
  }
  if (next < 0 || !isWord(t[next], "VALUES")) return;
  for (int g = nextSig(t, next); g >= 0 && isPunct(t[g], "(");) {
    int close = matchingClose(t, g);
    if (close < 0) return;
    auto values = arguments(t, g, close);
    // Values beyond the column count are ignored, and a value that is an expression rather than a
    // lone literal is never paired.
    for (size_t v = 0; v < values.size() && v < columns.size(); ++v) {
      int only = -1, count = 0;
      for (int j = values[v].first; j < values[v].second; ++j)
        if (significant(t[j])) {
          only = j;
          ++count;
        }
      if (count == 1 && t[only].kind == Tok::String) {
        out.emplace_back(only, columns[v]);
        tables.emplace_back(only, table);
      }
    }
    int comma = nextSig(t, close);
    if (comma < 0 || !isPunct(t[comma], ",")) break;
    g = nextSig(t, comma);
  }
}

// A column the table declares is judged by its declared type; otherwise it is a date if any schema
// column of that name is.
bool isDateColumn(const std::string& column, const TableInfo* table, const SchemaInfo& schema) {
  if (column.empty()) return false;
  if (table) {
    int c = table->ColumnIndex(column);
    if (c >= 0) return table->columns[c].type.kind == ColumnKind::Date;
  }
  return schema.IsDateColumnName(column);
}

// The column a literal at i is compared with, or "".
std::string comparedColumn(const Tokens& t, int i) {
  // Tried in order: the column before the operator (Fecha >= 'x'), the column after it ('x' <
  // Fecha), the BETWEEN bounds, then an IN list.
  int prev = prevSig(t, i);
  if (prev >= 0 && isComparison(t[prev])) {
    std::string c = columnEndingAt(t, prevSig(t, prev));
    if (!c.empty()) return c;
  }
  int next = nextSig(t, i);
  if (next >= 0 && isComparison(t[next])) {
    std::string c = columnStartingAt(t, nextSig(t, next));
    if (!c.empty()) return c;
  }
  // x BETWEEN 'a' AND 'b'
  int between = -1;
  if (prev >= 0 && isWord(t[prev], "BETWEEN")) {
    between = prev;
  } else if (prev >= 0 && isWord(t[prev], "AND")) {
    // For the upper bound, the lower bound is taken to be a single token before AND.
    int low = prevSig(t, prev);
    int before = low >= 0 ? prevSig(t, low) : -1;
    if (before >= 0 && isWord(t[before], "BETWEEN")) between = before;
  }
  if (between >= 0) {
    int col = prevSig(t, between);
    if (col >= 0 && isWord(t[col], "NOT")) col = prevSig(t, col);
    return columnEndingAt(t, col);
  }
  // x IN ('a', 'b')
  int depth = 0;
  // Scans left to the '(' that encloses the literal; the column is found only if IN precedes it,
  // and the first enclosing '(' ends the search either way.
  for (int k = i - 1; k >= 0; --k) {
    if (isPunct(t[k], ")")) ++depth;
    if (isPunct(t[k], "(")) {
      if (depth-- > 0) continue;
      int in = prevSig(t, k);
      if (in >= 0 && isWord(t[in], "IN")) {
        int col = prevSig(t, in);
        if (col >= 0 && isWord(t[col], "NOT")) col = prevSig(t, col);
        return columnEndingAt(t, col);
      }
      break;
    }
  }
  return {};
}

// A call that gives a date: CONVERT/CAST to a date type, GETDATE, DATEADD.
bool isDateCall(const Tokens& t, int name) {
  if (name < 0 || t[name].kind != Tok::Word) return false;
  std::string u = upper(t[name].text);
  // GETDATE() as one word is what rewriteNames leaves for CURRENT_TIMESTAMP.
  if (u == "GETDATE" || u == "DATEADD" || u == "GETDATE()") return true;
  if (u != "ZZ_CONVERT") return false;
  int open = nextSig(t, name);
  int type = open >= 0 ? nextSig(t, open) : -1;
  return type >= 0 && t[type].kind == Tok::String &&
         ColumnType::FromDeclared(stringValue(t[type])).kind == ColumnKind::Date;
}

// Whether the literal at i is compared with such a call.
bool comparedWithDateCall(const Tokens& t, int i) {
  int prev = prevSig(t, i);
  if (prev >= 0 && isComparison(t[prev])) {
    int end = prevSig(t, prev);
    // A call on the left ends in ')', so its name is found before the matching '('. On the right,
    // as in 'x' > GETDATE(), the name token right after the operator is judged.
    if (end >= 0 && isPunct(t[end], ")")) {
      int open = matchingOpen(t, end);
      if (open >= 0 && isDateCall(t, prevSig(t, open))) return true;
    } else if (end >= 0 && isDateCall(t, end)) {
      return true;
    }
  }
  int next = nextSig(t, i);
  if (next >= 0 && isComparison(t[next])) return isDateCall(t, nextSig(t, next));
  return false;
}

// A string literal bound for, or compared with, a date column, or compared with a date call, is
// parsed and rewritten in the stored date form. Other literals in a comparison get COLLATE NOCASE
// unless a COLLATE already follows them.
Tokens rewriteDateLiterals(Tokens t, const SchemaInfo& schema) {
  std::vector<std::pair<int, std::string>> targets;
  std::vector<std::pair<int, const TableInfo*>> tables;
  insertTargets(t, schema, targets, tables);
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    if (t[i].kind != Tok::String) continue;
    const TableInfo* table = nullptr;
    std::string column;
    for (size_t k = 0; k < targets.size(); ++k)
      if (targets[k].first == i) {
        column = targets[k].second;
        table = tables[k].second;
      }
    if (column.empty()) column = comparedColumn(t, i);
    if (!isDateColumn(column, table, schema) && !comparedWithDateCall(t, i)) {
      // a text compared with a function's result keeps the server's folding
      int prev = prevSig(t, i), next = nextSig(t, i);
      bool compared = (prev >= 0 && isComparison(t[prev])) || (next >= 0 && isComparison(t[next]));
      bool collated = next >= 0 && isWord(t[next], "COLLATE");
      if (compared && !collated) {
        // The collation goes into the literal's own text; in SQLite an explicit COLLATE on either
        // operand takes precedence, so the comparison uses the connection's NOCASE folding
        // whatever the other side is.
        t[i].text += " COLLATE NOCASE";
        // a word written right after the literal ('x'and) must stay apart
        bool glued = i + 1 < static_cast<int>(t.size()) && t[i + 1].kind != Tok::Space &&
                     t[i + 1].kind != Tok::Punct;
        if (glued) t[i].text += " ";
      }
      continue;
    }
    std::string value = stringValue(t[i]);
    std::optional<DateParts> d;
    // Blank text becomes a default-constructed DateParts instead of an error; text that does not
    // parse raises the conversion error below.
    if (value.find_first_not_of(' ') == std::string::npos) d = DateParts{};
    else d = ParseDateLiteral(value);
    if (!d)
      throw DatabaseError(err::ProviderConversion, err::NativeDateConversion,
                          "Error de conversión al convertir una fecha u hora a partir de una cadena de "
                          "caracteres ('" + value + "').");
    t[i].text = quoteString(FormatStoredDate(*d));
  }
  return t;
}

StatementKind classify(const Tokens& t) {
  int first = nextSig(t, -1);
  if (first < 0) return StatementKind::Ignored;
  std::string w = t[first].kind == Tok::Word ? upper(t[first].text) : "";
  int second = nextSig(t, first);
  std::string w2 = second >= 0 && t[second].kind == Tok::Word ? upper(t[second].text) : "";
  // A leading '(' is taken as a parenthesized query.
  if (w == "SELECT" || w == "WITH" || w == "VALUES" || w == "PRAGMA") return StatementKind::Query;
  if (isPunct(t[first], "(")) return StatementKind::Query;
  // BEGIN alone, or followed by TRAN, TRANSACTION or DISTRIBUTED, opens a transaction; BEGIN
  // followed by anything else falls through to Command.
  if (w == "BEGIN" && (w2.empty() || w2 == "TRAN" || w2 == "TRANSACTION" || w2 == "DISTRIBUTED"))
    return StatementKind::BeginTran;
  if (w == "COMMIT") return StatementKind::CommitTran;
  if (w == "ROLLBACK") return StatementKind::RollbackTran;
  if (w == "SAVE" || w == "GO" || w == "USE") return StatementKind::Ignored;
  // SET of a listed session option is Ignored; any other SET, such as an assignment to a variable,
  // is a Command.
  if (w == "SET") {
    static const char* const options[] = {"NOCOUNT", "ANSI_NULLS", "ANSI_WARNINGS", "ANSI_PADDING",
                                          "DATEFORMAT", "XACT_ABORT", "LANGUAGE", "QUOTED_IDENTIFIER",
                                          "ARITHABORT", "CONCAT_NULL_YIELDS_NULL", "TRANSACTION",
                                          "LOCK_TIMEOUT", "DEADLOCK_PRIORITY", "DATEFIRST", "ROWCOUNT",
                                          "NUMERIC_ROUNDABORT", "IMPLICIT_TRANSACTIONS", "ANSI_NULL_DFLT_ON"};
    if (std::find(std::begin(options), std::end(options), w2) != std::end(options)) return StatementKind::Ignored;
  }
  if (w == "CREATE" || w == "ALTER" || w == "DROP") return StatementKind::Ddl;
  return StatementKind::Command;
}

std::string render(const Tokens& t) { return trimmed(join(t, 0, static_cast<int>(t.size()))); }

}  // namespace

std::vector<TranslatedStatement> TranslateScript(const std::string& tsql, const SchemaInfo& schema) {
  std::vector<TranslatedStatement> out;
  for (Tokens& whole : splitStatements(tokenize(tsql))) {
    TranslatedStatement s;
    // original keeps the trimmed source of the whole statement, IF included.
    s.original = render(whole);
    Tokens statement = std::move(whole);
    int first = nextSig(statement, -1);
    if (first >= 0 && isWord(statement[first], "IF")) {
      // IF <condition> <statement>: the condition becomes a SELECT of its own
      int depth = 0, body = -1;
      for (int k = first + 1; k < static_cast<int>(statement.size()) && body < 0; ++k) {
        if (isPunct(statement[k], "(")) ++depth;
        if (isPunct(statement[k], ")")) --depth;
        if (depth == 0 && statement[k].kind == Tok::Word && startsStatement(upper(statement[k].text)) && k > first + 1)
          body = k;
      }
      if (body > 0) {
        Tokens condition(statement.begin() + first + 1, statement.begin() + body);
        condition = rewriteNames(condition);
        condition = rewriteCalls(std::move(condition), schema);
        condition = rewriteTop(std::move(condition));
        condition = rewriteConcatenation(std::move(condition), schema);
        condition = rewriteDateLiterals(std::move(condition), schema);
        // The condition gets the same passes as a statement except rewriteStatementHead. IF
        // @@TRANCOUNT > 0 COMMIT gives SELECT CASE WHEN zz_trancount() > 0 THEN 1 ELSE 0 END as
        // the condition and a CommitTran statement.
        s.condition = "SELECT CASE WHEN " + render(condition) + " THEN 1 ELSE 0 END";
        // IF and its condition are erased, leaving the body to be classified. With no body found,
        // the whole IF is classified and ends up a Command.
        statement.erase(statement.begin(), statement.begin() + body);
      }
    }
    s.kind = classify(statement);
    if (s.kind == StatementKind::Query || s.kind == StatementKind::Command) {
      // rewriteNames runs first so that zz_left, zz_right and getdate() exist for isTextFunction
      // and isDateCall. rewriteCalls runs before the concatenation and date passes because both
      // read the zz_convert calls it makes.
      Tokens t = rewriteNames(statement);
      t = rewriteCalls(std::move(t), schema);
      t = rewriteTop(std::move(t));
      t = rewriteStatementHead(std::move(t));
      t = rewriteConcatenation(std::move(t), schema);
      t = rewriteDateLiterals(std::move(t), schema);
      s.sql = render(t);
    } else if (s.kind == StatementKind::Ddl) {
      // DDL gets only the name rewrites (dbo prefixes, hints, collation names); transaction and
      // ignored statements carry no sql.
      s.sql = render(rewriteNames(statement));
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace db
