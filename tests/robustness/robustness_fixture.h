#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "blocking/blocking_fixture.h"
#include "platform/ui/keys.h"

namespace robustness_test {

// The order-note window on a fresh suite database, with helpers to see
// everything a hostile input could have touched.
class RobustnessFixture : public blocking_test::BlockingFixture {
 protected:
  // Every order-note column of every row, in key order: what no statement
  // may change unless it is meant to.
  std::vector<std::string> AllNotes() {
    return Rows(MainFile(),
                "SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, IMPORTE, BLOQUEADA, FINALIZADA, "
                "CERRADA, OBSERVACIONES FROM V_MV_CPTE ORDER BY TC, IDCOMPROBANTE, IDCOMPLEMENTO");
  }

  std::string Page() { return FileBytes(ListFile()); }

  // The identities the page lists, in its order: one block link per note.
  static std::vector<std::string> ListedIds(const std::string& page) {
    static const std::regex id(R"(<A HREF=_BLOQUEAR_[A-Za-z]{1,4}_CpteOrigen_([^>]{12,13})@[01]>)");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), id); it != std::sregex_iterator(); ++it)
      ids.push_back((*it)[1]);
    return ids;
  }

  // "" when the list page is well-formed: the head, the caption row, one
  // "<TR>" line and one row line of ten cells per note, the foot; no markup
  // in any cell but the list's own links. Otherwise what is wrong.
  static std::string PageProblems(const std::string& page) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < page.size();) {
      const size_t end = page.find("\r\n", at);
      if (end == std::string::npos) return "a line without CR LF at the end";
      lines.push_back(page.substr(at, end - at));
      at = end + 2;
    }
    const std::vector<std::string> foot = {"</TABLE>", "<BR><BR><BR>",
                                           "Para Bloquear o desbloquear un pedido, haga clic en la columna Bloqueo",
                                           "</body></html>"};
    const size_t head = 15;  // head, title table, table, caption row of twelve lines
    if (lines.size() < head + foot.size()) return "too few lines";
    if (lines[0].rfind("<HTML><HEAD>", 0) != 0 || lines[0].size() < 6 ||
        lines[0].substr(lines[0].size() - 6) != "<BODY>")
      return "the head is not the page's";
    if (lines[head - 1] != "</TR>") return "the caption row does not end where it should";
    for (size_t i = 0; i < foot.size(); ++i)
      if (lines[lines.size() - foot.size() + i] != foot[i]) return "the foot is not the page's";
    static const std::regex cell(R"(<TD CLASS=TableRow2?( align=right)?>(<A HREF=[^ <>"']+>)?([^<>]*)</TD>)");
    for (size_t i = head; i < lines.size() - foot.size(); i += 2) {
      if (lines[i] != "<TR>") return "line " + std::to_string(i + 1) + " should open a row";
      if (i + 1 >= lines.size() - foot.size()) return "a row without its cells";
      const std::string& row = lines[i + 1];
      if (row.size() < 5 || row.substr(row.size() - 5) != "</TR>") return "row line " + std::to_string(i + 2);
      const std::string cells = row.substr(0, row.size() - 5);
      size_t count = 0;
      size_t matched = 0;
      for (auto it = std::sregex_iterator(cells.begin(), cells.end(), cell); it != std::sregex_iterator(); ++it) {
        if (static_cast<size_t>(it->position()) != matched) return "markup between cells in line " + std::to_string(i + 2);
        matched += it->length();
        ++count;
      }
      if (count != 10 || matched != cells.size()) return "line " + std::to_string(i + 2) + " is not ten plain cells";
    }
    return "";
  }

  // Types into a filter box as the user does (the box keeps at most its
  // maximum length and refuses what its kind refuses).
  void TypeFilter(blocking::FrmBloqueoOC& w, int16_t index, const std::string& text) {
    w.txtFields(index).SetText("");
    driver.Type(w.txtFields(index), text);
  }

  void ClearFilters(blocking::FrmBloqueoOC& w) {
    for (int16_t i = 0; i <= 8; ++i) w.txtFields(i).SetText("");
  }
};

}  // namespace robustness_test
