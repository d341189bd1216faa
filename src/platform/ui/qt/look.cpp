#include "platform/ui/qt/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QStringList>

namespace ui::qt {
namespace {

// The runtime's system colours by their low byte, as palette roles.
QColor systemColor(int index) {
  const QPalette p = QApplication::palette();
  switch (index) {
    case 0x00: return p.color(QPalette::Button);           // scroll bars
    case 0x01: return QColor(0x3A, 0x6E, 0xA5);            // desktop
    case 0x02: return p.color(QPalette::Highlight);        // active title bar
    case 0x03: return p.color(QPalette::Mid);              // inactive title bar
    case 0x04: return p.color(QPalette::Window);           // menu bar
    case 0x05: return p.color(QPalette::Base);             // window background
    case 0x06: return p.color(QPalette::Shadow);           // window frame
    case 0x07: return p.color(QPalette::WindowText);       // menu text
    case 0x08: return p.color(QPalette::Text);             // window text
    case 0x09: return p.color(QPalette::HighlightedText);  // active title text
    case 0x0A: case 0x0B: return p.color(QPalette::Mid);   // borders
    case 0x0C: return p.color(QPalette::Dark);             // MDI background
    case 0x0D: return p.color(QPalette::Highlight);
    case 0x0E: return p.color(QPalette::HighlightedText);
    case 0x0F: return p.color(QPalette::Button);           // button face
    case 0x10: return p.color(QPalette::Dark);             // button shadow
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return p.color(QPalette::ButtonText);
    case 0x13: return p.color(QPalette::WindowText);       // inactive title text
    case 0x14: return p.color(QPalette::Light);            // 3D highlight
    case 0x15: return p.color(QPalette::Shadow);           // 3D dark shadow
    case 0x16: return p.color(QPalette::Midlight);         // 3D light
    case 0x17: return p.color(QPalette::ToolTipText);
    case 0x18: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
  }
}

QStringList familiesFor(const std::string& name) {
  static const QStringList sans = {"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"};
  static const QStringList mono = {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Monospace"};
  static const QStringList serif = {"Liberation Serif", "Tinos", "DejaVu Serif", "Serif"};
  QString n = qs(name).trimmed();
  QString low = n.toLower();
  QStringList out;
  // The design's own families first, when this machine has them.
  if (!n.isEmpty() && QFontDatabase::hasFamily(n)) out << n;
  if (low.contains("courier") || low.contains("mono") || low.contains("console") ||
      low.contains("fixed") || low.contains("lucida console"))
    out << mono;
  else if (low.contains("times") || (low.contains("serif") && !low.contains("sans")) ||
           low.contains("roman") || low.contains("georgia"))
    out << serif;
  else
    out << sans;
  return out;
}

}  // namespace

bool IsSystemColor(int32_t vbColor) { return (static_cast<uint32_t>(vbColor) & 0x80000000u) != 0; }

QColor ToQColor(int32_t c) {
  if (IsSystemColor(c)) return systemColor(c & 0xFF);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t FromQColor(const QColor& color) {
  return static_cast<int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

QFont ToQFont(const ui::Font& font) {
  QFont f;
  f.setFamilies(familiesFor(font.Name));
  f.setPointSizeF(font.Size > 0 ? font.Size : 8.25);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  f.setStrikeOut(font.Strikethrough);
  return f;
}

QPixmap ToPixmap(const ui::Picture& picture) {
  if (picture.IsEmpty()) return {};
  // Keyed by content: a handle is an address, which a later picture may reuse.
  static QHash<QByteArray, QPixmap> cache;
  const std::string& bytes = picture.Bytes();
  const QByteArray key(bytes.data(), static_cast<qsizetype>(bytes.size()));
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  QPixmap pm;
  pm.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
  // Pictures are few and small (icons, frames, photos shown one at a time).
  if (cache.size() > 512) cache.clear();
  cache.insert(key, pm);
  return pm;
}

QString Caption(const std::string& caption, bool mnemonic) {
  QString c = qs(caption);
  if (!mnemonic) c.replace("&", "&&");
  return c;
}

}  // namespace ui::qt
