// The PNG files the dumps and the icons are written as, and the reading of the window icon.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "hosts/common/png.h"

namespace {

// Two rows of three pixels, every byte different.
std::vector<uint8_t> Pixels(int channels) {
  std::vector<uint8_t> pixels(static_cast<size_t>(6 * channels));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(11 * i + 3);
  return pixels;
}

struct Decoded {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

Decoded Decode(const std::string& file) {
  Decoded d;
  d.ok = DecodePNG(file, d.width, d.height, d.rgba);
  return d;
}

TEST(Png, RgbaComesBackAsWritten) {
  std::string file = EncodePNG(3, 2, 4, Pixels(4));
  ASSERT_EQ(file.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  Decoded d = Decode(file);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.rgba, Pixels(4));
}

TEST(Png, RefusesWhatItDidNotWriteAsRgba) {
  std::string good = EncodePNG(3, 2, 4, Pixels(4));
  std::string corrupt = good;
  corrupt[good.size() - 20] ^= 0x55;  // inside the compressed rows
  const std::pair<const char*, std::string> cases[] = {
      {"RGB", EncodePNG(3, 2, 3, Pixels(3))},
      {"cut before IEND", good.substr(0, good.size() - 12)},
      {"cut inside a chunk", good.substr(0, 40)},
      {"not a PNG", "GIF89a" + good.substr(6)},
      {"corrupt data", corrupt},
      {"empty", ""},
  };
  for (const auto& [what, file] : cases) {
    EXPECT_FALSE(Decode(file).ok) << what;
  }
}

// The icon the window shows: a fan on a clear square.
TEST(Png, TheWindowIconReads) {
  std::ifstream in(std::string(PARVENNA_SOURCE_DIR) + "/packaging/icons/parvenna-64.png", std::ios::binary);
  std::string file(std::istreambuf_iterator<char>(in), {});
  Decoded d = Decode(file);
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(d.width, 64);
  ASSERT_EQ(d.height, 64);
  EXPECT_EQ(d.rgba[3], 0) << "the corner is clear";
  EXPECT_EQ(d.rgba[(32 * 64 + 32) * 4 + 3], 255) << "the middle is card";
}

}  // namespace
