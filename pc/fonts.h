// The glyph data of the two built-in fonts. Called by the text procedures whenever text is drawn
// or measured, and by the font registration at start-up.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Eight rows of one 8 x 8 character, the most significant bit leftmost.
const uint8_t* Glyph8x8(unsigned char code);

// Stroked glyphs in font units: x grows rightwards, y downwards.
struct StrokePoint {
  int x, y;
};
struct StrokeGlyph {
  int left = 0, right = 0;  // bounds; the pen advances by right - left
  std::vector<std::vector<StrokePoint>> strokes;
};

constexpr int strokeFirstCode = 32;
constexpr int strokeGlyphCount = 96;  // codes 32..127

struct StrokeFont {
  std::array<StrokeGlyph, strokeGlyphCount> glyphs;
  int capTop = 0;    // top of the capitals
  int baseline = 0;  // foot of the capitals
};

// Reads Hershey JHF text holding one glyph for each code 32..127; false when it does not.
bool ParseJhf(std::string_view text, StrokeFont& font);
// The embedded Gothic font, parsed on first use; null when its data could not be read.
const StrokeFont* Gothic();
// False when the embedded stroked font could not be read.
bool GothicFontValid();
