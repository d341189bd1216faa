#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/picture.h"

namespace ui::qt {

// Twips to device-independent pixels (15 twips a pixel) and back.
inline int px(int32_t twips) { return static_cast<int>((twips + (twips >= 0 ? 7 : -7)) / 15); }
inline int32_t twips(int pixels) { return static_cast<int32_t>(pixels) * 15; }

inline QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }
inline std::string us(const QString& s) { return s.toUtf8().toStdString(); }

// A colour as the runtime stores it (&H00BBGGRR&, system colours with the high
// bit set) as the palette shows it.
QColor ToQColor(int32_t vbColor);
int32_t FromQColor(const QColor& color);
bool IsSystemColor(int32_t vbColor);

// The font a design names, with the families this system has for it.
QFont ToQFont(const ui::Font& font);

// A picture's pixels (empty pixmap for an empty or unreadable picture);
// decoded once per picture.
QPixmap ToPixmap(const ui::Picture& picture);

// A caption with "&" access keys as Qt writes it: "&" stays the marker, "&&"
// a literal ampersand. Without mnemonics every "&" is literal.
QString Caption(const std::string& caption, bool mnemonic = true);

}  // namespace ui::qt
