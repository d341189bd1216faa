/*
 * Finds a picture's pixel size by reading its file header, without decoding any pixels. The bytes
 * go into one shared, read-only buffer, so copies of a Picture share a handle. LoadPicture checks
 * and reads the file, PictureFromBytes finds the format, and ScaleLength converts lengths through
 * units per inch; Picture's HIMETRIC size uses the same conversion.
 */
#include "platform/ui/picture.h"

#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace ui {
namespace {

// These read 16- and 32-bit integers at byte offset i; each caller checks the buffer's length
// first.
uint32_t be16(const std::string& b, size_t i) {
  return (static_cast<uint8_t>(b[i]) << 8) | static_cast<uint8_t>(b[i + 1]);
}
uint32_t le16(const std::string& b, size_t i) {
  return static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8);
}
uint32_t be32(const std::string& b, size_t i) { return (be16(b, i) << 16) | be16(b, i + 2); }
int32_t le32(const std::string& b, size_t i) {
  return static_cast<int32_t>(le16(b, i) | (le16(b, i + 2) << 16));
}

// Width and height in pixels from the header; false when the format is unknown.
bool headerSize(const std::string& b, int32_t& w, int32_t& h) {
  // PNG stores width and height as big-endian 32-bit values at offsets 16 and 20, inside its first
  // chunk, which is why at least 24 bytes are required.
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    w = static_cast<int32_t>(be32(b, 16));
    h = static_cast<int32_t>(be32(b, 20));
    return true;
  }
  if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
    w = static_cast<int32_t>(le16(b, 6));
    h = static_cast<int32_t>(le16(b, 8));
    return true;
  }
  if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
    w = le32(b, 18);
    h = le32(b, 22);
    if (h < 0) h = -h;  // top-down bitmap
    return true;
  }
  // An icon directory gives one byte each for the width and height of its first image, and 0 in
  // that byte means 256.
  if (b.size() >= 22 && b.compare(0, 4, std::string("\0\0\1\0", 4)) == 0) {
    w = static_cast<uint8_t>(b[6]) ? static_cast<uint8_t>(b[6]) : 256;
    h = static_cast<uint8_t>(b[7]) ? static_cast<uint8_t>(b[7]) : 256;
    return true;
  }
  if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8) {
    // Walk the JPEG segments to the first start-of-frame marker.
    size_t i = 2;
    // The test i + 9 < size keeps the frame header's height and width, read from i+5 to i+8,
    // inside the buffer; a file that ends first is refused.
    while (i + 9 < b.size()) {
      if (static_cast<uint8_t>(b[i]) != 0xFF) return false;
      uint8_t marker = static_cast<uint8_t>(b[i + 1]);
      // Markers that have no length field are skipped by their two bytes alone.
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        i += 2;
        continue;
      }
      bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                 marker != 0xCC;
      if (sof) {
        h = static_cast<int32_t>(be16(b, i + 5));
        w = static_cast<int32_t>(be16(b, i + 7));
        return true;
      }
      // Any other segment is skipped by its big-endian length, which counts its own two bytes but
      // not the marker.
      i += 2 + be16(b, i + 2);
    }
  }
  return false;
}

// Characters are 120 twips wide and 240 high, so there are 12 per inch across and 6 down. Any
// other mode, vbUser included, raises InvalidCall.
double unitsPerInch(int mode, bool horizontal) {
  switch (mode) {
    case vbTwips: return 1440;
    case vbPoints: return 72;
    case vbPixels: return 96;
    case vbCharacters: return horizontal ? 1440.0 / 120 : 1440.0 / 240;
    case vbInches: return 1;
    case vbMillimeters: return 25.4;
    case vbCentimeters: return 2.54;
    case vbHimetric: return 2540;
    default: vb::Raise(vb::err::InvalidCall);
  }
}

}  // namespace

Picture::Picture(std::string source, std::shared_ptr<const std::string> bytes,
                 int32_t widthPixels, int32_t heightPixels)
    : source_(std::move(source)), bytes_(std::move(bytes)), widthPx_(widthPixels),
      heightPx_(heightPixels) {}

int64_t Picture::Handle() const {
  // The handle is the buffer's address: copies share it, and an empty picture gives 0.
  return bytes_ ? static_cast<int64_t>(reinterpret_cast<intptr_t>(bytes_.get())) : 0;
}

double Picture::Width() const { return ScaleLength(widthPx_, vbPixels, vbHimetric); }
double Picture::Height() const { return ScaleLength(heightPx_, vbPixels, vbHimetric, false); }

const std::string& Picture::Bytes() const {
  static const std::string none;
  return bytes_ ? *bytes_ : none;
}

Picture PictureFromBytes(std::string bytes, std::string source) {
  int32_t w = 0, h = 0;
  if (!headerSize(bytes, w, h)) vb::Raise(481, "Invalid picture");
  return Picture(std::move(source), std::make_shared<const std::string>(std::move(bytes)), w, h);
}

Picture LoadPicture(const std::string& path) {
  if (path.empty()) return {};
  std::string file = vb::NormalizePath(path);
  if (!vb::FileExists(file)) vb::Raise(vb::err::FileNotFound);
  return PictureFromBytes(vb::ReadAllBytes(file), file);
}

// Conversion goes through inches: 1 pixel is 1 / 96 * 1440 = 15 twips, and 100 pixels is 100 / 96
// * 2540, about 2645.8 HIMETRIC.
double ScaleLength(double value, int fromMode, int toMode, bool horizontal) {
  return value / unitsPerInch(fromMode, horizontal) * unitsPerInch(toMode, horizontal);
}

}  // namespace ui
