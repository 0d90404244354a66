/*
 * Writes the screen to a file, either as a PGM of bare colour numbers or as a PNG with the palette
 * applied. The PNG is put together in memory, rows first, then compressed, then framed into
 * chunks. Stream errors stick, so the one test after the final flush covers the opening and every
 * write.
 */
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/graphics.h"
#include "platform/script/script.h"

bool WriteScreenPGM(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n640 350\n15\n";
  out.write(reinterpret_cast<const char*>(screen), sizeof screen);
  return static_cast<bool>(out.flush());
}

static void PutBig(std::vector<uint8_t>& out, uint32_t value) {
  // Most significant byte first, as PNG requires: 640 goes out as 0, 0, 2, 128.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

static void PutChunk(std::ofstream& out, const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> chunk;
  PutBig(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The length counts the data alone, but the checksum covers type and data, so it skips just the
  // four length bytes.
  uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  PutBig(chunk, static_cast<uint32_t>(crc));
  out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

bool WriteScreenPNG(const std::string& path) {
  std::vector<uint8_t> raw;
  raw.reserve(screenHeight * (1 + screenWidth * 3));
  for (auto& row : screen) {
    raw.push_back(0);  // no filter
    for (uint8_t colour : row) {
      uint32_t rgb = PaletteToRGB(palette[colour & 15]);
      raw.push_back(static_cast<uint8_t>(rgb >> 16));
      raw.push_back(static_cast<uint8_t>(rgb >> 8));
      raw.push_back(static_cast<uint8_t>(rgb));
    }
  }
  // compressBound gives the worst case; compress2 then overwrites packedSize with the real length,
  // and the resize drops the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutBig(header, screenWidth);
  PutBig(header, screenHeight);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  std::ofstream out(path, std::ios::binary);
  out.write("\x89PNG\r\n\x1a\n", 8);
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return static_cast<bool>(out.flush());
}
