// Draws the program's icon, a fan of the four aces, with the game's own card procedures and
// writes it at every size a desktop or a phone asks for, and once more as a maskable icon: on the
// black of the table, the fan within the middle circle that every launcher's mask keeps. The
// picture's pixels are shown 4:3, taller than wide, so the fan is stretched to look as it does in
// the window.
// Usage: make_icons OUT_DIR (writes OUT_DIR/parvenna-SIZE.png and parvenna-maskable-512.png)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "display/cards.h"
#include "hosts/common/png.h"
#include "pc/graphics.h"
#include "tools/deck_order.h"

namespace {

constexpr int sizes[] = {16, 32, 48, 64, 128, 256, 512};
constexpr int maskableSize = 512;
constexpr double pixelHeight = 480.0 / 350.0;  // of a picture pixel, its width being 1
constexpr double margin = 1.0 / 32;            // of the icon, left clear on each side
constexpr double maskableSafe = 0.8;           // the diameter of the circle a mask keeps

// Hearts, diamonds, clubs and spades fanned out, the ace of spades in front.
constexpr int fanCards[] = {1, 14, 27, 40};
constexpr int fanLeft = 10;
constexpr int fanTop = 10;
constexpr int fanStepX = 18;
constexpr int fanRise[] = {12, 4, 0, 4};

struct Box {
  int left, top, width, height;
};

// The fan on the table, which is colour 0 and is drawn by no card.
Box DrawFan() {
  for (int i = 0; i < 4; ++i) DrawCard(fanCards[i], fanLeft + fanStepX * i, fanTop + fanRise[i], false);
  Box box{screenWidth, screenHeight, 0, 0};
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      if (screen[y][x] == 0) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  box.width = right - box.left;
  box.height = bottom - box.top;
  return box;
}

struct Share {
  int source;
  double weight;
};

// The source pixels under each of count target pixels, with the part of the target each covers;
// target pixel t spans [start + t * step, start + (t + 1) * step) in source pixels.
std::vector<std::vector<Share>> Shares(int count, double start, double step, int sourceSize) {
  std::vector<std::vector<Share>> shares(count);
  for (int t = 0; t < count; ++t) {
    double from = start + t * step;
    double to = from + step;
    for (int s = std::max(0, static_cast<int>(std::floor(from))); s < sourceSize && s < to; ++s) {
      double covered = std::min(to, s + 1.0) - std::max(from, static_cast<double>(s));
      if (covered > 0) shares[t].push_back({s, covered / step});
    }
  }
  return shares;
}

// One target pixel: the covered source pixels averaged by area, the table counting as clear, or
// as black when the icon is opaque.
void Average(const Box& box, const std::vector<Share>& columns, const std::vector<Share>& rows,
             bool opaque, std::vector<uint8_t>& out) {
  double sum[4] = {0, 0, 0, 0};
  for (const Share& row : rows) {
    for (const Share& column : columns) {
      uint8_t colour = screen[box.top + row.source][box.left + column.source];
      if (colour == 0) continue;
      uint32_t rgb = PaletteToRGB(palette[colour]);
      double weight = row.weight * column.weight;
      sum[0] += weight * (rgb >> 16 & 255);
      sum[1] += weight * (rgb >> 8 & 255);
      sum[2] += weight * (rgb & 255);
      sum[3] += weight;
    }
  }
  for (int c = 0; c < 3; ++c) {
    double value = opaque ? sum[c] : sum[3] > 0 ? sum[c] / sum[3] : 0;
    out.push_back(static_cast<uint8_t>(std::lround(value)));
  }
  out.push_back(static_cast<uint8_t>(opaque ? 255 : std::lround(sum[3] * 255)));
}

// The fan centred in a square of size pixels: as large as the margins allow, or on an opaque
// square with its corners on the mask's circle.
std::vector<uint8_t> Icon(const Box& box, int size, bool maskable) {
  double shownHeight = box.height * pixelHeight;
  double scale = maskable ? size * maskableSafe / std::hypot(box.width, shownHeight)
                          : size * (1 - 2 * margin) / std::max<double>(box.width, shownHeight);
  double left = (size - box.width * scale) / 2;
  double top = (size - shownHeight * scale) / 2;
  auto columns = Shares(size, -left / scale, 1 / scale, box.width);
  auto rows = Shares(size, -top / (scale * pixelHeight), 1 / (scale * pixelHeight), box.height);
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) Average(box, columns[x], rows[y], maskable, rgba);
  }
  return rgba;
}

bool WriteIcon(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
  std::string file = EncodePNG(size, size, 4, rgba);
  std::ofstream out(path, std::ios::binary);
  out << file;
  return !file.empty() && out.flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  int16_t driver = 3;
  int16_t mode = 1;
  InitGraph(driver, mode, "");
  OrderDeck();
  Box box = DrawFan();
  std::string folder = argv[1];
  struct Made {
    std::string name;
    int size;
    bool maskable;
  };
  std::vector<Made> icons;
  for (int size : sizes) icons.push_back({"parvenna-" + std::to_string(size) + ".png", size, false});
  icons.push_back({"parvenna-maskable-" + std::to_string(maskableSize) + ".png", maskableSize, true});
  for (const Made& icon : icons) {
    std::string path = folder + "/" + icon.name;
    if (!WriteIcon(path, icon.size, Icon(box, icon.size, icon.maskable))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
