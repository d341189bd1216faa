#include "platform/ui/rich_text_box.h"

#include <cctype>
#include <string_view>

#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace ui {

RichTextBox::RichTextBox(Form& form, std::string name)
    : TextBox(form, std::move(name), "RichTextBox") {
  SetMultiLine(true);
}

std::string RichTextBox::TextRTF() const {
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 " + Font().Name + ";}}\\f0 ";
  for (char32_t c : vb::Utf8Decode(Text())) {
    // CR is dropped and LF alone becomes \par, so a CR LF pair gives a single paragraph break.
    if (c == U'\r') continue;
    if (c == U'\n') out += "\\par\r\n";
    else if (c == U'\\' || c == U'{' || c == U'}') out += '\\', out += static_cast<char>(c);
    else if (c < 0x80) out += static_cast<char>(c);
    else {
      // A negative result means the character has no Windows-1252 byte; for example é gives 0xE9,
      // which is written \'e9.
      int b = vb::CodePointToCp1252(c);
      if (b >= 0) {
        static const char* hex = "0123456789abcdef";
        out += "\\'";
        out += hex[b >> 4];
        out += hex[b & 15];
      } else {
        // The code point is written in decimal with ? as the fallback character, which SetTextRTF
        // skips when it reads the text back.
        out += "\\u" + std::to_string(static_cast<int32_t>(c)) + "?";
      }
    }
  }
  return out + "}";
}

void RichTextBox::SetTextRTF(const std::string& rtf) {
  // Keeps the text runs of the document: groups such as the font table,
  // control words and their parameters are dropped; \par and \line break lines.
  std::string text;
  // depth counts open braces; skipDepth is the depth of the group being dropped, or -1 when none,
  // so groups nested inside it are dropped too.
  int depth = 0, skipDepth = -1;
  for (size_t i = 0; i < rtf.size();) {
    char c = rtf[i];
    if (c == '{') {
      ++depth;
      ++i;
      auto at = [&](std::string_view word) { return rtf.compare(i, word.size(), word) == 0; };
      // A skip can start only while nothing is being skipped; for example {\fonttbl{\f0 Arial;}}
      // sets skipDepth to the outer group's depth, and the inner group stays skipped.
      if (skipDepth < 0 && (at("\\*") || at("\\fonttbl") || at("\\colortbl") ||
                            at("\\stylesheet") || at("\\info")))
        skipDepth = depth;
      continue;
    }
    if (c == '}') {
      // Only the closing brace of the skipped group itself ends the skip.
      if (depth == skipDepth) skipDepth = -1;
      --depth;
      ++i;
      continue;
    }
    bool skip = skipDepth >= 0;
    if (c == '\\' && i + 1 < rtf.size()) {
      char n = rtf[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (!skip) text += n;
        i += 2;
        continue;
      }
      // \'hh takes two hex digits as a Windows-1252 byte and appends its UTF-8 form.
      if (n == '\'' && i + 3 < rtf.size()) {
        int b = std::stoi(rtf.substr(i + 2, 2), nullptr, 16);
        if (!skip) vb::Utf8Append(text, vb::Cp1252ToCodePoint(static_cast<unsigned char>(b)));
        i += 4;
        continue;
      }
      // A control word is a run of letters followed by an optional signed number, which ends at k.
      size_t j = i + 1;
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
      std::string word = rtf.substr(i + 1, j - i - 1);
      size_t k = j;
      if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
        ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
      }
      if (!skip && (word == "par" || word == "line")) text += "\r\n";
      if (!skip && word == "tab") text += "\t";
      if (!skip && word == "u" && k > j) {
        vb::Utf8Append(text, static_cast<char32_t>(std::stoi(rtf.substr(j, k - j)) & 0xFFFF));
        if (k < rtf.size() && rtf[k] == '?') ++k;  // the fallback character
        else if (k < rtf.size() && rtf[k] == ' ' && k + 1 < rtf.size() && rtf[k + 1] == '?') k += 2;
      }
      // A single space after a control word only ends the word and is not text.
      if (k < rtf.size() && rtf[k] == ' ') ++k;
      // An empty word is a control symbol such as \~, and both of its characters are skipped.
      i = word.empty() ? i + 2 : k;
      continue;
    }
    // Raw line breaks in RTF are layout only; line breaks in the text come from \par and \line.
    if (c != '\r' && c != '\n' && !skip) text += c;
    ++i;
  }
  SetText(text);
}

void RichTextBox::LoadFile(const std::string& path, int16_t fileType) {
  std::string bytes = vb::ReadAllBytes(path);
  // Bytes that do not start with {\rtf are read as plain text even when RTF was asked for.
  if (fileType == rtfText || bytes.rfind("{\\rtf", 0) != 0)
    SetText(vb::Cp1252ToUtf8(bytes));
  else
    SetTextRTF(bytes);
}

void RichTextBox::SaveFile(const std::string& path, int16_t fileType) const {
  vb::WriteAllBytes(path, fileType == rtfText ? vb::Utf8ToCp1252(Text()) : TextRTF());
}

int32_t RichTextBox::Find(const std::string& text, int32_t start) {
  // InStr counts from 1, so start is shifted up and the result shifted down; 0 means no match.
  int32_t at = vb::InStr(start + 1, Text(), text, vb::CompareMethod::Text);
  if (at == 0) return -1;
  SetSelStart(at - 1);
  SetSelLength(vb::Len(text));
  return at - 1;
}

}  // namespace ui
