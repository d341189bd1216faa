#include "platform/components/clsConfiguracion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/components/user_folders.h"
#include "platform/vb/encoding.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace components {
namespace {

// One line of the file as bytes, and the bytes that ended it ("" on a last
// line without an end).
struct Line {
  std::string text;
  std::string end;
};

std::vector<Line> SplitLines(const std::string& bytes) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t stop = bytes.find_first_of("\r\n", start);
    if (stop == std::string::npos) {
      lines.push_back({bytes.substr(start), ""});
      break;
    }
    size_t endLength = (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') ? 2 : 1;
    lines.push_back({bytes.substr(start, stop - start), bytes.substr(stop, endLength)});
    start = stop + endLength;
  }
  return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line.text + line.end;
  return bytes;
}

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The section name of a "[name]" line.
std::optional<std::string> SectionName(const std::string& text) {
  const std::string t = TrimBlanks(text);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const auto close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return TrimBlanks(t.substr(1, close - 1));
}

// The key of a "key=value" line (not a comment, not a section).
std::optional<std::string> KeyName(const std::string& text) {
  const std::string t = TrimBlanks(text);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return TrimBlanks(t.substr(0, eq));
}

bool SameName(const std::string& fileBytes, const std::string& utf8) {
  return vb::EqualsNoCase(vb::Cp1252ToUtf8(fileBytes), utf8);
}

// Where a section and its key stand in the lines.
struct Place {
  std::optional<size_t> header;    // the section's "[...]" line
  size_t lastContent = 0;          // last non-blank line of the section
  std::optional<size_t> keyLine;   // the key's line
};

Place Find(const std::vector<Line>& lines, const std::string& section, const std::string& key) {
  Place place;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto name = SectionName(lines[i].text)) {
      if (place.header) break;  // the section ended; later copies are ignored
      if (SameName(*name, section)) {
        place.header = i;
        place.lastContent = i;
      }
      continue;
    }
    if (!place.header) continue;
    if (!TrimBlanks(lines[i].text).empty()) place.lastContent = i;
    if (!place.keyLine) {
      if (auto name = KeyName(lines[i].text); name && SameName(*name, key)) place.keyLine = i;
    }
  }
  return place;
}

std::string ValueOf(const std::string& text) {
  std::string value = TrimBlanks(text.substr(text.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// The line end of the file: CR LF unless the file uses bare LF only.
std::string LineEndOf(const std::vector<Line>& lines) {
  bool sawLf = false;
  for (const auto& line : lines) {
    if (line.end == "\r\n") return "\r\n";
    if (line.end == "\n") sawLf = true;
  }
  return sawLf ? "\n" : "\r\n";
}

void RefuseLineBreaks(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) {
    vb::Raise(vb::err::InvalidCall, "Un valor de configuración no puede tener saltos de línea");
  }
}

// Writes the bytes beside the file and renames them over it, so a failure
// never leaves half a settings file; the file keeps its permissions.
void ReplaceFile(const std::string& path, const std::string& bytes) {
  struct stat st {};
  const bool existed = stat(path.c_str(), &st) == 0;
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) vb::Raise(vb::err::PermissionDenied, "No se pudo grabar " + path);
  bool ok = fchmod(fd, existed ? (st.st_mode & 07777) : 0600) == 0;
  size_t written = 0;
  while (ok && written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  ok = (fsync(fd) == 0) && ok;
  ok = (close(fd) == 0) && ok;
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    vb::Raise(vb::err::PermissionDenied, "No se pudo grabar " + path);
  }
}

// The entry of folder whose name matches name without regard to case, else name.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  std::string found = name;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name == name) {
        found = name;
        break;
      }
      if (vb::EqualsNoCase(entry->d_name, name)) found = entry->d_name;
    }
    closedir(dir);
  }
  return folder + "/" + found;
}

}  // namespace

std::string clsConfiguracion::RutaArchivo(const std::string& archivo) const {
  std::string name = vb::NormalizePath(vb::Trim(archivo));
  // Only the name counts: every store lives in the configuration folder.
  if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    vb::Raise(vb::err::BadFileName, "Nombre de archivo de configuración no válido: " + archivo);
  }
  if (name.find('.') == std::string::npos) name += ".ini";
  return MatchInFolder(ConfigFolder(false), name);
}

std::string clsConfiguracion::LeeValor(const std::string& archivo, const std::string& seccion,
                                       const std::string& clave, const std::string& defecto) const {
  const std::string path = RutaArchivo(archivo);
  if (!vb::FileExists(path)) return defecto;
  const auto lines = SplitLines(vb::ReadAllBytes(path));
  const Place place = Find(lines, seccion, clave);
  if (!place.keyLine) return defecto;
  return vb::Cp1252ToUtf8(ValueOf(lines[*place.keyLine].text));
}

void clsConfiguracion::GrabaValor(const std::string& archivo, const std::string& seccion,
                                  const std::string& clave, const std::string& valor) {
  RefuseLineBreaks(seccion);
  RefuseLineBreaks(clave);
  RefuseLineBreaks(valor);
  if (vb::Trim(seccion).empty() || vb::Trim(clave).empty() || clave.find('=') != std::string::npos) {
    vb::Raise(vb::err::InvalidCall, "Sección o clave de configuración no válida");
  }
  const std::string path = RutaArchivo(archivo);
  ConfigFolder(true);  // made owner-only when missing
  auto lines = vb::FileExists(path) ? SplitLines(vb::ReadAllBytes(path)) : std::vector<Line>{};
  const std::string eol = LineEndOf(lines);
  const std::string bytesValue = vb::Utf8ToCp1252(valor);
  const Place place = Find(lines, seccion, clave);

  if (place.keyLine) {
    // Keep the key as spelled in the file, and the blanks up to the value.
    std::string& text = lines[*place.keyLine].text;
    size_t valueStart = text.find('=') + 1;
    while (valueStart < text.size() && (text[valueStart] == ' ' || text[valueStart] == '\t')) ++valueStart;
    text = text.substr(0, valueStart) + bytesValue;
  } else {
    const Line keyLine{vb::Utf8ToCp1252(vb::Trim(clave)) + "=" + bytesValue, eol};
    if (place.header) {
      Line& after = lines[place.lastContent];
      if (after.end.empty()) after.end = eol;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.lastContent) + 1, keyLine);
    } else {
      if (!lines.empty() && lines.back().end.empty()) lines.back().end = eol;
      lines.push_back({"[" + vb::Utf8ToCp1252(vb::Trim(seccion)) + "]", eol});
      lines.push_back(keyLine);
    }
  }
  ReplaceFile(path, JoinLines(lines));
}

}  // namespace components
