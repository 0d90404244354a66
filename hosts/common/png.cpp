/*
 * Writes pixels as a minimal PNG file and reads such files back, leaving the compression to zlib.
 * EncodePNG puts a filter byte before each row, compresses the rows as one stream and wraps it in
 * IHDR, IDAT and IEND chunks. DecodePNG goes the other way: it collects the chunks, checks the
 * header, inflates to exactly the size the header implies and strips the filter bytes. It takes
 * only 8-bit RGBA without interlacing or row filters.
 */
#include "hosts/common/png.h"

#include <zlib.h>


namespace {

const char signature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t signatureSize = 8;

void PutBig(std::string& out, uint32_t value) {
  // Most significant byte first, as PNG stores its numbers: 640 becomes 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

uint32_t GetBig(const std::string& in, size_t at) {
  uint32_t value = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended over the bits already gathered.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(in[at + i]);
  return value;
}

// The CRC covers the type and the data, while the length counts the data alone.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  std::string chunk(type, 4);
  chunk += data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
  PutBig(out, static_cast<uint32_t>(data.size()));
  out += chunk;
  PutBig(out, static_cast<uint32_t>(crc));
}

// The rows, each led by its filter type 0 (none).
std::string Rows(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  std::string raw;
  size_t rowBytes = static_cast<size_t>(width) * channels;
  raw.reserve(height * (1 + rowBytes));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.append(reinterpret_cast<const char*>(pixels.data()) + y * rowBytes, rowBytes);
  }
  return raw;
}

// The header and the joined data chunks; false when the file is not made of whole chunks.
bool ReadChunks(const std::string& file, std::string& header, std::string& data) {
  if (file.size() < signatureSize || file.compare(0, signatureSize, signature, signatureSize) != 0)
    return false;
  // Twelve bytes are the length, type and CRC around a body. Requiring them here also keeps the
  // unsigned subtraction in the length check from wrapping.
  for (size_t at = signatureSize; at + 12 <= file.size();) {
    uint32_t length = GetBig(file, at);
    if (length > file.size() - at - 12) return false;
    std::string type = file.substr(at + 4, 4);
    std::string body = file.substr(at + 8, length);
    if (type == "IHDR") header = body;
    if (type == "IDAT") data += body;
    // The header must be 13 bytes, as DecodePNG reads fixed offsets in it without checking again.
    if (type == "IEND") return header.size() == 13;
    at += 12 + length;
  }
  return false;
}

}  // namespace

std::string EncodePNG(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  std::string raw = Rows(width, height, channels, pixels);
  // The worst-case size, so the output fits; compress2 replaces it with the real size, to which
  // packed is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return {};
  packed.resize(packedSize);
  std::string header;
  PutBig(header, static_cast<uint32_t>(width));
  PutBig(header, static_cast<uint32_t>(height));
  const char colourType = channels == 4 ? 6 : 2;
  header += std::string{8, colourType, 0, 0, 0};  // 8 bits a channel, no interlacing
  std::string file(signature, signatureSize);
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

bool DecodePNG(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba) {
  std::string header;
  std::string packed;
  if (!ReadChunks(file, header, packed)) return false;
  uint32_t w = GetBig(header, 0);
  uint32_t h = GetBig(header, 4);
  if (header.compare(8, 5, std::string{8, 6, 0, 0, 0}) != 0 || w == 0 || h == 0 || w > 1024 ||
      h > 1024)
    return false;
  size_t rowBytes = 1 + w * 4;
  // The limit of 1024 each way keeps this buffer to at most 1024 * 4097 = 4195328 bytes.
  std::string raw(h * rowBytes, '\0');
  uLongf rawSize = raw.size();
  // The buffer's size caps the output, and a stream that ends short of it is refused as well.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                 reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;
  rgba.clear();
  for (uint32_t y = 0; y < h; ++y) {
    if (raw[y * rowBytes] != 0) return false;
    rgba.insert(rgba.end(), raw.begin() + y * rowBytes + 1, raw.begin() + (y + 1) * rowBytes);
  }
  // Set only on success, whereas rgba may already be cleared or partly filled when a row is
  // refused.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
