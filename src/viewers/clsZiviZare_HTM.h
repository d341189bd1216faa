#pragma once

#include <string>

namespace viewers {

// The viewers' HTML writer: the frame every viewer page shares, that is the
// style sheet beside the pages and the head each page begins with. It keeps
// no state; each viewer window keeps one for its life.
class clsZiviZare_HTM {
 public:
  // Writes "Style_ZiviZARE.css" (29 lines, Windows-1252, CR LF) into the
  // folder, replacing any earlier one. Traps nothing.
  void writeStyleCSS(std::string strDirectorio);

  // The page head as one text without line breaks: "<HTML><HEAD>", the meta
  // lines, the title as given, the link to the style sheet and "</HEAD>",
  // followed by "<BODY>" unless blnWithFrames.
  std::string getCabeceraHTML(std::string Titulo, bool blnWithFrames = false);
};

}  // namespace viewers
