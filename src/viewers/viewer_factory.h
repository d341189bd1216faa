#pragma once

#include <string>

// How other windows open the viewer windows. Every opening goes through the
// installed factory, so that a test can put a spy in its place and watch which
// viewer opens with which document, without windows or pages.

namespace viewers {

class ViewerFactory {
 public:
  virtual ~ViewerFactory() = default;

  // A new stock-document viewer: Mostrar, then shown modeless.
  virtual void openStockViewer(const std::string& iTc, const std::string& iSucursal,
                               const std::string& iNumero, const std::string& iLetra,
                               bool EsVenta) = 0;
  // A new commercial-document viewer; EsVenta picks the sales (true) or the
  // purchase tables; Cuenta may be empty.
  virtual void openDocumentViewer(const std::string& iTc, const std::string& iSucursal,
                                  const std::string& iNumero, const std::string& iLetra,
                                  bool EsVenta, const std::string& Cuenta) = 0;
  // A new receipt viewer.
  virtual void openReceiptViewer(const std::string& iTc, const std::string& iSucursal,
                                 const std::string& iNumero, const std::string& iLetra,
                                 bool EsVenta) = 0;
  // The one shared journal-entry viewer (created when there is none): its
  // content is replaced and it is shown. An empty account shows the whole entry.
  virtual void openJournalViewer(const std::string& iTc, const std::string& iSucursal,
                                 const std::string& iNumero, const std::string& iLetra,
                                 const std::string& iCuenta) = 0;
};

// The factory in use: the installed one, else the one that opens the real windows.
ViewerFactory& viewerFactory();

// Installs a factory (not owned; nullptr puts the real windows back) and
// returns the one installed before, nullptr for the default.
ViewerFactory* setViewerFactory(ViewerFactory* factory);

}  // namespace viewers
