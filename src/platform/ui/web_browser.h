#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// Commands of ExecWB.
constexpr int32_t OLECMDID_PRINT = 6;
constexpr int32_t OLECMDID_PRINTPREVIEW = 7;
constexpr int32_t OLECMDID_PAGESETUP = 8;
constexpr int32_t OLECMDID_FIND = 32;
constexpr int32_t OLECMDEXECOPT_DODEFAULT = 0;
constexpr int32_t OLECMDEXECOPT_PROMPTUSER = 1;
constexpr int32_t OLECMDEXECOPT_DONTPROMPTUSER = 2;

// The page a browser shows: its text as written (decoded to UTF-8), the
// text a reader sees, and the addresses of its images.
class HtmlDocument {
 public:
  HtmlDocument(std::string url, std::string source);

  const std::string& URL() const { return url_; }
  const std::string& Source() const { return source_; }
  const std::string& Title() const { return title_; }
  // The body's text without tags, as the page shows it: entities decoded,
  // blanks collapsed, CR LF for line and block breaks, a tab between cells.
  const std::string& BodyText() const { return bodyText_; }
  // The image addresses (src) made absolute: "file://" + folder + "/" + name
  // for a relative one.
  const std::vector<std::string>& Images() const { return images_; }

 private:
  std::string url_;
  std::string source_;
  std::string title_;
  std::string bodyText_;
  std::vector<std::string> images_;
};

// The embedded web browser. It shows only about:blank and files under the
// allowed page folders; any other address is cancelled by the layer after
// BeforeNavigate2 has run. Addresses reach handlers and LocationURL as
// "file://" + path with "/" separators. Pages load at once (Busy stays
// false), and a navigation started from a BeforeNavigate2 handler raises its
// own, nested BeforeNavigate2.
class WebBrowser : public Control {
 public:
  WebBrowser(Form& form, std::string name);

  void Navigate(const std::string& url);
  void Navigate2(const std::string& url) { Navigate(url); }
  const std::string& LocationURL() const { return locationUrl_; }
  std::string LocationName() const;
  bool Busy() const { return false; }
  // The page shown; nullptr before the first page.
  const HtmlDocument* Document() const { return document_.get(); }
  // A link of the page: resolved against the page's address and navigated.
  void UserClickLink(const std::string& href);
  std::string ResolveUrl(const std::string& href) const;
  // Print (6), preview (7), page set-up (8), find (32): handed to the backend.
  void ExecWB(int32_t command, int32_t option, const std::string& in = {});
  // Addresses the layer refused, for tests.
  const std::vector<std::string>& Refused() const { return refused_; }

  bool Focusable() const override { return true; }

  Event<const std::string&, bool&> OnBeforeNavigate2;  // URL, Cancel
  Event<const std::string&> OnNavigateComplete2;       // URL
  Event<const std::string&> OnDocumentComplete;        // URL

  UI_PROPERTY(bool, FullScreen, fullScreen_) = false;
  UI_PROPERTY(bool, TheaterMode, theaterMode_) = false;
  UI_PROPERTY(bool, Silent, silent_) = false;
  UI_PROPERTY(bool, Offline, offline_) = false;

 private:
  std::string locationUrl_;
  std::shared_ptr<HtmlDocument> document_;
  std::vector<std::string> refused_;
};

// The folders whose files the browser may show (the program's page folders;
// tests set a temporary folder).
void SetAllowedPageFolders(std::vector<std::string> folders);
void AddAllowedPageFolder(const std::string& folder);
const std::vector<std::string>& AllowedPageFolders();
// The address as handlers see it: "\" becomes "/", a bare path gets "file://".
std::string NormalizeUrl(const std::string& url);
// The file an allowed "file://" address names, "" when it is not allowed.
std::string AllowedPagePath(const std::string& url);

}  // namespace ui
