#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

// A picture as the runtime's picture object: a value that is either empty
// (Handle 0) or holds an image's bytes with its size. The model never decodes
// pixels; a backend that draws decodes Bytes().
class Picture {
 public:
  Picture() = default;
  // Pixel size as the file's header gives it.
  Picture(std::string source, std::shared_ptr<const std::string> bytes, int32_t widthPixels,
          int32_t heightPixels);

  // Non-zero while a picture is loaded; equal pictures share a handle.
  int64_t Handle() const;
  bool IsEmpty() const { return !bytes_; }
  // Size in HIMETRIC (hundredths of a millimetre), as the runtime reports it.
  double Width() const;
  double Height() const;
  int32_t WidthPixels() const { return widthPx_; }
  int32_t HeightPixels() const { return heightPx_; }
  // The file it came from, or a description ("ImageList1:3").
  const std::string& Source() const { return source_; }
  const std::string& Bytes() const;

  friend bool operator==(const Picture& a, const Picture& b) {
    return a.bytes_ == b.bytes_ && a.source_ == b.source_;
  }

 private:
  std::string source_;
  std::shared_ptr<const std::string> bytes_;
  int32_t widthPx_ = 0;
  int32_t heightPx_ = 0;
};

// LoadPicture: "" gives an empty picture; a missing file raises 53; a file
// that is not a BMP, GIF, PNG, JPEG or ICO picture raises 481.
Picture LoadPicture(const std::string& path = {});
// The same from bytes already in memory (a picture kept in a database).
Picture PictureFromBytes(std::string bytes, std::string source = {});

// Scale modes of ScaleX/ScaleY.
constexpr int vbUser = 0;
constexpr int vbTwips = 1;
constexpr int vbPoints = 2;
constexpr int vbPixels = 3;
constexpr int vbCharacters = 4;
constexpr int vbInches = 5;
constexpr int vbMillimeters = 6;
constexpr int vbCentimeters = 7;
constexpr int vbHimetric = 8;

// Converts a length between scale modes (96 dots per inch, 15 twips per pixel).
double ScaleLength(double value, int fromMode, int toMode, bool horizontal = true);

}  // namespace ui
