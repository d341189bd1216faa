/*
 * Lets the browser control show only about:blank and files inside a process-wide list of allowed
 * folders, and turns each loaded file into an HtmlDocument. Navigate normalizes the address and
 * raises BeforeNavigate2. It then maps a "file:" address to a canonical path checked against the
 * folder list and reads the bytes, either after a UTF-8 byte-order mark or through Cp1252ToUtf8.
 * Finally it stores the page and raises NavigateComplete2 and DocumentComplete; a refused address
 * is only recorded. The folder list must be filled before any file can load.
 */
#include "platform/ui/web_browser.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "platform/ui/backend.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Function-local static shared by every WebBrowser in the process; it holds folders already
// canonical, with no trailing '/'.
std::vector<std::string>& allowed() {
  static std::vector<std::string> folders;
  return folders;
}

bool startsNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && vb::EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Casts to unsigned char because std::tolower is undefined for negative char values.
std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Each '%' followed by two hex digits becomes the byte they spell; any other '%' is kept as
// written.
std::string percentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The path part of a file address, without "#..." or "?...".
std::string filePathOf(const std::string& url) {
  std::string rest = url.substr(5);  // after "file:"
  size_t cut = rest.find_first_of("#?");
  if (cut != std::string::npos) rest.erase(cut);
  if (rest.rfind("//", 0) == 0) rest.erase(0, 2);
  return percentDecode(rest);
}

std::string canonical(const std::string& path) {
  std::error_code ec;
  // weakly_canonical resolves ".", ".." and symlinks for the part of the path that exists; on
  // error the path is only tidied lexically. generic_string writes "/" separators.
  fs::path p = fs::weakly_canonical(fs::path(path), ec);
  if (ec) p = fs::path(path).lexically_normal();
  return p.generic_string();
}

// --- Reading a page.

std::string decodeEntity(const std::string& name) {
  static const std::pair<const char*, char32_t> named[] = {
      {"amp", U'&'},     {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},
      {"apos", U'\''},   {"nbsp", U' '},     {"aacute", 0xE1},   {"eacute", 0xE9},
      {"iacute", 0xED},  {"oacute", 0xF3},   {"uacute", 0xFA},   {"Aacute", 0xC1},
      {"Eacute", 0xC9},  {"Iacute", 0xCD},   {"Oacute", 0xD3},   {"Uacute", 0xDA},
      {"ntilde", 0xF1},  {"Ntilde", 0xD1},   {"uuml", 0xFC},     {"Uuml", 0xDC},
      {"iquest", 0xBF},  {"iexcl", 0xA1},    {"ordm", 0xBA},     {"ordf", 0xAA},
      {"deg", 0xB0},     {"copy", 0xA9},     {"euro", 0x20AC},
  };
  std::string out;
  // A numeric reference: "#x" or "#X" reads hexadecimal, otherwise decimal.
  if (!name.empty() && name[0] == '#') {
    char32_t cp = name.size() > 1 && (name[1] == 'x' || name[1] == 'X')
                      ? static_cast<char32_t>(std::stoul(name.substr(2), nullptr, 16))
                      : static_cast<char32_t>(std::stoul(name.substr(1)));
    vb::Utf8Append(out, cp);
    return out;
  }
  // Names match case-sensitively; an unknown name comes back as the original "&name;".
  for (const auto& [n, cp] : named)
    if (name == n) {
      vb::Utf8Append(out, cp);
      return out;
    }
  return "&" + name + ";";
}

// The name is sought in a lowercased copy, so it must be given in lower case and matches any case,
// while the value is cut from the original tag and keeps its case. A match needs a blank before
// the name and "=" after optional blanks, so "data-src" is not "src". Example: tag img
// SRC='Pic.png' gives "Pic.png"; a missing attribute gives "".
std::string attribute(const std::string& tag, const std::string& name) {
  std::string low = lower(tag);
  size_t at = 0;
  while ((at = low.find(name, at)) != std::string::npos) {
    bool startOk = at > 0 && std::isspace(static_cast<unsigned char>(low[at - 1]));
    size_t i = at + name.size();
    while (i < low.size() && std::isspace(static_cast<unsigned char>(low[i]))) ++i;
    if (!startOk || i >= low.size() || low[i] != '=') {
      at += name.size();
      continue;
    }
    ++i;
    while (i < low.size() && std::isspace(static_cast<unsigned char>(low[i]))) ++i;
    // A quoted value runs to the matching quote, or to the end if unclosed; an unquoted one to a
    // blank or '>'.
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      size_t end = tag.find(tag[i], i + 1);
      return tag.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    }
    size_t end = i;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>')
      ++end;
    return tag.substr(i, end - i);
  }
  return {};
}

std::string folderOfUrl(const std::string& url) {
  size_t cut = url.find_first_of("#?");
  std::string base = url.substr(0, cut);
  size_t slash = base.find_last_of('/');
  return slash == std::string::npos ? base : base.substr(0, slash);
}

std::string resolve(const std::string& base, std::string href) {
  for (char& c : href)
    if (c == '\\') c = '/';
  size_t colon = href.find(':');
  size_t slash = href.find('/');
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
    // "C:/..." is a path of the design's own machine: a file address.
    if (colon == 1) return "file://" + href;
    return href;
  }
  if (!href.empty() && href[0] == '/') return "file://" + href;
  if (!href.empty() && href[0] == '#') return base.substr(0, base.find('#')) + href;
  return folderOfUrl(base) + "/" + href;
}

}  // namespace

HtmlDocument::HtmlDocument(std::string url, std::string source)
    : url_(std::move(url)), source_(std::move(source)) {
  static const char* blockEnds[] = {"br", "/p", "p", "/tr", "/div", "/h1", "/h2", "/h3", "/h4",
                                    "/h5", "/h6", "/li", "/table", "hr", "/title"};
  std::string text;
  // A page with neither "<body" nor "<BODY" is read as all body.
  bool inBody = source_.find("<body") == std::string::npos && source_.find("<BODY") == std::string::npos;
  auto addBreak = [&text] {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (!text.empty()) text += "\r\n";
  };
  for (size_t i = 0; i < source_.size();) {
    char c = source_[i];
    if (c == '<') {
      size_t end = source_.find('>', i);
      if (end == std::string::npos) break;
      std::string tag = source_.substr(i + 1, end - i - 1);
      // The name runs to the first blank or '/' after an optional leading '/': "</P>" gives "/p"
      // and "<br/>" gives "br".
      std::string name = lower(tag.substr(0, tag.find_first_of(" \t\r\n/", tag[0] == '/' ? 1 : 0)));
      // Their content is skipped up to the closing tag; a title's raw text becomes the page title.
      if (name == "script" || name == "style" || name == "title") {
        size_t close = lower(source_).find("</" + name, end);
        if (name == "title" && close != std::string::npos) title_ = source_.substr(end + 1, close - end - 1);
        i = close == std::string::npos ? source_.size() : source_.find('>', close) + 1;
        continue;
      }
      if (name == "body") inBody = true;
      // Images are collected both in and out of the body.
      if (name == "img") images_.push_back(resolve(url_, attribute(tag, "src")));
      if (inBody) {
        // A break first trims trailing blanks and is never added to empty text, so the text never
        // starts with CR LF.
        for (const char* b : blockEnds)
          if (name == b) {
            addBreak();
            break;
          }
        if (name == "/td" || name == "/th") text += "\t";
      }
      i = end + 1;
      continue;
    }
    if (!inBody) {
      ++i;
      continue;
    }
    if (c == '&') {
      size_t semi = source_.find(';', i);
      // An '&' with no ';' within ten characters stays a literal character.
      if (semi != std::string::npos && semi - i <= 10) {
        text += decodeEntity(source_.substr(i + 1, semi - i - 1));
        i = semi + 1;
        continue;
      }
    }
    // A run of white space becomes one blank, none at the start or after a break or tab. Example:
    // body "<p>A  &amp;\n B</p>" gives "A & B".
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!text.empty() && text.back() != ' ' && text.back() != '\n' && text.back() != '\t')
        text += ' ';
      ++i;
      continue;
    }
    text += c;
    ++i;
  }
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.pop_back();
  bodyText_ = std::move(text);
}

void SetAllowedPageFolders(std::vector<std::string> folders) {
  allowed().clear();
  for (auto& f : folders) AddAllowedPageFolder(f);
}

void AddAllowedPageFolder(const std::string& folder) {
  // Made canonical so that AllowedPagePath compares like with like; trailing '/' is cut except for
  // the root, and an empty result is skipped.
  std::string f = canonical(vb::NormalizePath(folder));
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  if (!f.empty()) allowed().push_back(f);
}

const std::vector<std::string>& AllowedPageFolders() { return allowed(); }

std::string NormalizeUrl(const std::string& url) {
  std::string u = vb::Trim(url);
  if (startsNoCase(u, "about:")) return u;
  if (startsNoCase(u, "file:")) {
    // In a file address only the separators change; case and escapes stay.
    for (char& c : u)
      if (c == '\\') c = '/';
    return u;
  }
  bool hasScheme = u.find("://") != std::string::npos;
  if (!hasScheme && (u.rfind('/', 0) == 0 || u.rfind('\\', 0) == 0 || (u.size() > 1 && u[1] == ':')))
    return "file://" + vb::NormalizePath(u);
  return u;
}

std::string AllowedPagePath(const std::string& url) {
  if (!startsNoCase(url, "file:")) return {};
  std::string path = canonical(filePathOf(url));
  // The path must be longer than the folder and continue with '/' right after it, so folder
  // "/srv/p" admits "/srv/p/a.html" but neither "/srv/p2/a.html" nor "/srv/p" itself; the root "/"
  // already ends with a separator. The test runs on the resolved path.
  for (const auto& folder : allowed())
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        (folder == "/" || path[folder.size()] == '/'))
      return path;
  return {};
}

WebBrowser::WebBrowser(Form& form, std::string name)
    : Control(form, std::move(name), "WebBrowser") {}

std::string WebBrowser::LocationName() const {
  if (!document_) return locationUrl_;
  return document_->Title().empty() ? locationUrl_ : document_->Title();
}

void WebBrowser::Navigate(const std::string& url) {
  detail::DispatchScope scope;
  std::string target = NormalizeUrl(url);
  bool cancel = false;
  // Handlers get the normalized address and can only cancel; a cancel leaves page, location and
  // events untouched.
  OnBeforeNavigate2(target, cancel);
  if (cancel) return;

  std::shared_ptr<HtmlDocument> page;
  // about:blank, in any case, loads as an empty page without the folder check.
  if (vb::EqualsNoCase(target, "about:blank")) {
    page = std::make_shared<HtmlDocument>(target, "");
  } else {
    std::string path = AllowedPagePath(target);
    // A refused or missing file is recorded; page and LocationURL keep their old values and no
    // completion event runs.
    if (path.empty() || !vb::FileExists(path)) {
      refused_.push_back(target);
      return;
    }
    std::string bytes = vb::ReadAllBytes(path);
    std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : vb::Cp1252ToUtf8(bytes);
    page = std::make_shared<HtmlDocument>(target, std::move(text));
  }
  // Page and location are stored before Changed and the events, so handlers read the new state.
  document_ = std::move(page);
  locationUrl_ = target;
  Changed("LocationURL");
  OnNavigateComplete2(target);
  OnDocumentComplete(target);
}

std::string WebBrowser::ResolveUrl(const std::string& href) const {
  return resolve(locationUrl_, href);
}

void WebBrowser::UserClickLink(const std::string& href) { Navigate(ResolveUrl(href)); }

// The third argument is not used; command and option go to the backend as given.
void WebBrowser::ExecWB(int32_t command, int32_t option, const std::string&) {
  detail::DispatchScope scope;
  CurrentBackend().ExecWB(*this, command, option);
}

}  // namespace ui
