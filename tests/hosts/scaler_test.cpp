#include "hosts/common/scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Every colour, on a one-pixel checkerboard, so any misplaced or wrongly blended pixel shows.
uint8_t picture[screenHeight][screenWidth];
const uint8_t egaPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

void PaintCheckerboard() {
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      picture[y][x] = static_cast<uint8_t>(((x ^ y) & 1) * 8 + ((x / 2 + y / 3) & 7));
    }
  }
}

// The slow way: the picture enlarged by whole numbers into a texture, then read with a linear
// filter at each pixel's centre.
struct Sample {
  int near, far;
  double weight;
};

Sample Reference(int source, int size, int i) {
  int multiple = std::max(1, static_cast<int>(std::ceil(static_cast<double>(size) / source)));
  int enlarged = multiple * source;
  double u = (i + 0.5) * enlarged / size - 0.5;
  int texel = static_cast<int>(std::floor(u));
  auto clamp = [&](int t) { return std::min(std::max(t, 0), enlarged - 1) / multiple; };
  return {clamp(texel), clamp(texel + 1), u - texel};
}

uint32_t ReferencePixel(const DirtyRect& frame, int x, int y) {
  Sample sx = Reference(screenWidth, frame.w, x - frame.x);
  Sample sy = Reference(screenHeight, frame.h, y - frame.y);
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    auto c = [&](int px, int py) { return (PaletteToRGB(egaPalette[picture[py][px]]) >> shift) & 0xFF; };
    double top = (1 - sx.weight) * c(sx.near, sy.near) + sx.weight * c(sx.far, sy.near);
    double bottom = (1 - sx.weight) * c(sx.near, sy.far) + sx.weight * c(sx.far, sy.far);
    out |= static_cast<uint32_t>(std::lround((1 - sy.weight) * top + sy.weight * bottom)) << shift;
  }
  return out;
}

int Difference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

std::vector<uint32_t> ScaleWhole(Scaler& scaler) {
  const DirtyRect& f = scaler.frame;
  std::vector<uint32_t> pixels(static_cast<size_t>(f.w) * f.h);
  ScaleInto(scaler, picture, f, pixels.data(), f.w);
  return pixels;
}

const struct Shape {
  const char* name;
  int windowW, windowH;
  DirtyRect frame;
} shapes[] = {
    {"whole multiple across", 1280, 960, {0, 0, 1280, 960}},
    {"fractional", 1000, 700, {33, 0, 933, 700}},
    {"wide full screen", 1920, 1080, {240, 0, 1440, 1080}},
    {"tall and small", 300, 500, {0, 137, 300, 225}},
};

// Within one level of the reference in each channel: the weights are kept in 256ths.
TEST(Scaler, MatchesTheSlowReference) {
  PaintCheckerboard();
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Scaler scaler;
    ScalerResize(scaler, shape.windowW, shape.windowH);
    ScalerColours(scaler, egaPalette);
    const DirtyRect& f = scaler.frame;
    ASSERT_EQ((std::vector<int>{f.x, f.y, f.w, f.h}),
              (std::vector<int>{shape.frame.x, shape.frame.y, shape.frame.w, shape.frame.h}));
    std::vector<uint32_t> pixels = ScaleWhole(scaler);
    for (int y = 0; y < f.h; ++y) {
      for (int x = 0; x < f.w; ++x) {
        ASSERT_LE(Difference(pixels[y * f.w + x], ReferencePixel(f, f.x + x, f.y + y)), 1)
            << "at " << x << "," << y;
      }
    }
  }
}

// At a whole multiple every pixel is one of the sixteen colours, repeated exactly.
TEST(Scaler, WholeMultiplesAreNearest) {
  PaintCheckerboard();
  Scaler scaler;
  ScalerResize(scaler, 1920, 1440);  // 3 x 640 across; down 1440 is not a multiple of 350
  ScalerColours(scaler, egaPalette);
  std::vector<uint32_t> pixels = ScaleWhole(scaler);
  for (int y = 0; y < scaler.frame.h; y += 17) {
    for (int x = 0; x < 1920; ++x) {
      ASSERT_EQ(pixels[y * 1920 + x], pixels[y * 1920 + x / 3 * 3]) << x << "," << y;
    }
  }
  Scaler square;
  ScalerResize(square, 640, 480);
  ScalerColours(square, egaPalette);
  EXPECT_EQ(square.across.weight, std::vector<uint16_t>(640, 0)) << "one to one across";
}

// A rectangle scaled alone gives the pixels the whole frame has there, and covers every window
// pixel that any of its picture pixels reaches.
TEST(Scaler, PartsMatchTheWhole) {
  PaintCheckerboard();
  const DirtyRect parts[] = {{0, 0, 8, 8}, {96, 96, 56, 56}, {632, 344, 8, 6}, {200, 0, 48, 350}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Scaler scaler;
    ScalerResize(scaler, shape.windowW, shape.windowH);
    ScalerColours(scaler, egaPalette);
    std::vector<uint32_t> whole = ScaleWhole(scaler);
    const DirtyRect& f = scaler.frame;
    for (const DirtyRect& part : parts) {
      DirtyRect out = ScaledRect(scaler, part);
      ASSERT_GT(out.w * out.h, 0);
      std::vector<uint32_t> pixels(static_cast<size_t>(out.w) * out.h);
      ScaleInto(scaler, picture, out, pixels.data(), out.w);
      for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
          ASSERT_EQ(pixels[y * out.w + x], whole[(out.y - f.y + y) * f.w + out.x - f.x + x]);
        }
      }
      // Outside the scaled rectangle no sample reads the part.
      for (int x = 0; x < f.w; ++x) {
        bool inside = f.x + x >= out.x && f.x + x < out.x + out.w;
        bool reads = (scaler.across.first[x] >= part.x && scaler.across.first[x] < part.x + part.w) ||
                     (scaler.across.weight[x] > 0 && scaler.across.second[x] >= part.x &&
                      scaler.across.second[x] < part.x + part.w);
        ASSERT_EQ(inside, reads) << "column " << x;
      }
    }
  }
}

}  // namespace
