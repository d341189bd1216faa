/*
 * Builds one animation frame as an in-memory 8-bit bitmap file and turns it into a picture. The
 * headers and a 256-entry palette are written little-endian, byte by byte. Then each pixel inside
 * the ring is coloured if it lies on a spoke, with the lit spoke in a different colour from the
 * rest.
 */
#include "core/animation_frames.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace core {
namespace {

void putLE16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}
void putLE32(std::string& b, uint32_t v) {
  putLE16(b, static_cast<uint16_t>(v & 0xFFFF));
  putLE16(b, static_cast<uint16_t>(v >> 16));
}

// Palette indices of the drawing.
constexpr uint8_t kWhite = 0;
constexpr uint8_t kGrey = 1;
constexpr uint8_t kBlue = 2;

}  // namespace

ui::Picture AnimationFrame(int16_t index, int16_t count, int32_t size) {
  // Each bitmap row is padded to a multiple of four bytes: size 30 gives rows of 32 bytes and an
  // image of 960 bytes.
  const int32_t rowBytes = (size + 3) / 4 * 4;
  const uint32_t paletteBytes = 256 * 4;
  // Pixels start after the 14-byte file header, the 40-byte info header and 1024 palette bytes, at
  // offset 1078.
  const uint32_t pixelOffset = 14 + 40 + paletteBytes;
  const uint32_t imageBytes = static_cast<uint32_t>(rowBytes * size);

  std::string b;
  b += "BM";
  putLE32(b, pixelOffset + imageBytes);
  putLE32(b, 0);
  putLE32(b, pixelOffset);
  putLE32(b, 40);
  putLE32(b, static_cast<uint32_t>(size));
  putLE32(b, static_cast<uint32_t>(size));
  putLE16(b, 1);
  putLE16(b, 8);
  putLE32(b, 0);
  putLE32(b, imageBytes);
  putLE32(b, 3780);
  putLE32(b, 3780);
  putLE32(b, 256);
  putLE32(b, 0);
  // Palette entries are blue, green, red, reserved.
  for (int i = 0; i < 256; ++i) {
    switch (i) {
      case kWhite: b += std::string("\xFF\xFF\xFF\x00", 4); break;
      case kGrey: b += std::string("\xC0\xC0\xC0\x00", 4); break;
      case kBlue: b += std::string("\xC0\x60\x10\x00", 4); break;
      default: b += std::string(4, '\0');
    }
  }

  const double centre = (size - 1) / 2.0;
  const double inner = size * 0.22;
  const double outer = size * 0.46;
  const double pi = std::acos(-1.0);
  // Every pixel that is not drawn keeps palette index kWhite.
  std::string pixels(imageBytes, static_cast<char>(kWhite));
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const double dx = x - centre;
      const double dy = centre - y;
      const double r = std::hypot(dx, dy);
      if (r < inner || r > outer) continue;
      // Spoke 1 points up; the ring turns clockwise.
      double angle = std::atan2(dx, dy);
      if (angle < 0) angle += 2 * pi;
      const double step = 2 * pi / count;
      // Picks the nearest spoke by angle. Rounding up to count wraps to spoke 1, so with 8 spokes
      // an angle just short of a full turn belongs to spoke 1.
      const int spoke = static_cast<int>(std::lround(angle / step)) % count + 1;
      const double offset = std::fabs(angle - (spoke - 1) * step);
      // The angular distance, taken the short way round, times the radius gives the distance
      // across the spoke in pixels, so each spoke keeps one width from its inner edge to its outer
      // edge.
      if (std::min(offset, 2 * pi - offset) * r > size * 0.05) continue;
      // Bitmap rows run bottom-up.
      pixels[static_cast<size_t>((size - 1 - y) * rowBytes + x)] =
          static_cast<char>(spoke == index ? kBlue : kGrey);
    }
  }
  b += pixels;
  return ui::PictureFromBytes(std::move(b), "frame " + std::to_string(index));
}

}  // namespace core
