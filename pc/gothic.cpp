// The stroked Gothic font: Hershey's gothiceng.jhf, embedded at build time and read here.
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "pc/fonts.h"
#include "pc/graphics.h"

static const char gothicData[] =
#include "gothic_data.inc"
    ;

extern const void* const gothicFont = gothicData;

namespace {

struct Cursor {
  std::string_view text;
  size_t pos = 0;
};

bool IsLineEnd(char ch) { return ch == '\n' || ch == '\r'; }

// Columns 0-4 hold the glyph number, which nothing needs; columns 5-7 the vertex count.
bool ReadHeader(Cursor& in, int& count) {
  while (in.pos < in.text.size() && IsLineEnd(in.text[in.pos])) ++in.pos;
  if (in.text.size() - in.pos < 8) return false;
  std::string_view field = in.text.substr(in.pos + 5, 3);
  in.pos += 8;
  size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const char* end = field.data() + field.size();
  auto [stop, error] = std::from_chars(field.data() + first, end, count);
  return error == std::errc() && stop == end && count >= 1;
}

// Long glyphs run on over continuation lines, so line ends inside the pairs do not count.
bool ReadPairs(Cursor& in, int count, std::string& pairs) {
  pairs.clear();
  while (pairs.size() < 2u * count && in.pos < in.text.size()) {
    char ch = in.text[in.pos++];
    if (!IsLineEnd(ch)) pairs += ch;
  }
  while (in.pos < in.text.size() && in.text[in.pos] == ' ') ++in.pos;
  bool lineDone = in.pos == in.text.size() || IsLineEnd(in.text[in.pos]);
  return pairs.size() == 2u * count && lineDone;
}

bool IsCoordinate(char ch) { return ch >= ' ' && ch <= '~'; }

// The first pair is the left and right bound; " R" lifts the pen.
bool BuildGlyph(const std::string& pairs, StrokeGlyph& glyph) {
  glyph.left = pairs[0] - 'R';
  glyph.right = pairs[1] - 'R';
  glyph.strokes.clear();
  bool penDown = false;
  for (size_t i = 2; i < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      penDown = false;
      continue;
    }
    if (!IsCoordinate(pairs[i]) || !IsCoordinate(pairs[i + 1])) return false;
    if (!penDown) glyph.strokes.emplace_back();
    penDown = true;
    glyph.strokes.back().push_back({pairs[i] - 'R', pairs[i + 1] - 'R'});
  }
  return glyph.left <= glyph.right;
}

// Justification places text by its capitals, measured on "M".
bool MeasureCapitals(StrokeFont& font) {
  font.capTop = INT_MAX;
  font.baseline = INT_MIN;
  for (const auto& stroke : font.glyphs['M' - strokeFirstCode].strokes) {
    for (StrokePoint point : stroke) {
      font.capTop = std::min(font.capTop, point.y);
      font.baseline = std::max(font.baseline, point.y);
    }
  }
  return font.capTop < font.baseline;
}

}  // namespace

bool ParseJhf(std::string_view text, StrokeFont& font) {
  Cursor in{text};
  std::string pairs;
  for (StrokeGlyph& glyph : font.glyphs) {
    int count = 0;
    if (!ReadHeader(in, count) || !ReadPairs(in, count, pairs) || !BuildGlyph(pairs, glyph)) {
      return false;
    }
  }
  bool onlyBlankLeft = text.find_first_not_of(" \r\n", in.pos) == std::string_view::npos;
  return onlyBlankLeft && MeasureCapitals(font);
}

const StrokeFont* Gothic() {
  static StrokeFont font;
  static const bool valid = ParseJhf(gothicData, font);
  return valid ? &font : nullptr;
}

bool GothicFontValid() { return Gothic() != nullptr; }
