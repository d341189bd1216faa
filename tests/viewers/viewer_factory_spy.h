#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "viewers/viewer_factory.h"

namespace viewers_test {

// One opening of a viewer as the spy saw it.
struct ViewerOpening {
  std::string Viewer;  // "stock", "document", "receipt" or "journal"
  std::string Tc;
  std::string Sucursal;
  std::string Numero;
  std::string Letra;
  bool EsVenta = false;  // false for the journal viewer, which takes none
  std::string Cuenta;    // document and journal viewers

  friend bool operator==(const ViewerOpening&, const ViewerOpening&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const ViewerOpening& o) {
  return os << o.Viewer << "(" << o.Tc << "," << o.Sucursal << "," << o.Numero << "," << o.Letra << ","
            << (o.EsVenta ? "true" : "false") << "," << o.Cuenta << ")";
}

// Records every viewer opening instead of opening windows, for as long as it
// lives; the factory installed before comes back at its end.
class ViewerFactorySpy : public viewers::ViewerFactory {
 public:
  ViewerFactorySpy() : previous_(viewers::setViewerFactory(this)) {}
  ~ViewerFactorySpy() override { viewers::setViewerFactory(previous_); }
  ViewerFactorySpy(const ViewerFactorySpy&) = delete;
  ViewerFactorySpy& operator=(const ViewerFactorySpy&) = delete;

  void openStockViewer(const std::string& tc, const std::string& suc, const std::string& num,
                       const std::string& letra, bool esVenta) override {
    openings.push_back({"stock", tc, suc, num, letra, esVenta, ""});
  }
  void openDocumentViewer(const std::string& tc, const std::string& suc, const std::string& num,
                          const std::string& letra, bool esVenta, const std::string& cuenta) override {
    openings.push_back({"document", tc, suc, num, letra, esVenta, cuenta});
  }
  void openReceiptViewer(const std::string& tc, const std::string& suc, const std::string& num,
                         const std::string& letra, bool esVenta) override {
    openings.push_back({"receipt", tc, suc, num, letra, esVenta, ""});
  }
  void openJournalViewer(const std::string& tc, const std::string& suc, const std::string& num,
                         const std::string& letra, const std::string& cuenta) override {
    openings.push_back({"journal", tc, suc, num, letra, false, cuenta});
  }

  std::vector<ViewerOpening> openings;

 private:
  viewers::ViewerFactory* previous_;
};

}  // namespace viewers_test
