#include <cstdint>
#include <fstream>
#include <vector>

#include "hosts/common/png.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"

bool WriteScreenPGM(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n640 350\n15\n";
  out.write(reinterpret_cast<const char*>(screen), sizeof screen);
  return static_cast<bool>(out.flush());
}

bool WriteScreenPNG(const std::string& path) {
  std::vector<uint8_t> rgb;
  rgb.reserve(screenHeight * screenWidth * 3);
  for (auto& row : screen) {
    for (uint8_t colour : row) {
      uint32_t value = PaletteToRGB(palette[colour & 15]);
      rgb.push_back(static_cast<uint8_t>(value >> 16));
      rgb.push_back(static_cast<uint8_t>(value >> 8));
      rgb.push_back(static_cast<uint8_t>(value));
    }
  }
  std::string file = EncodePNG(screenWidth, screenHeight, 3, rgb);
  if (file.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out << file;
  return static_cast<bool>(out.flush());
}
