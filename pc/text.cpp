// Text in the 8 x 8 bitmap font and the stroked Gothic font, placed by the justification.
#include "pc/text.h"

#include <algorithm>
#include <cmath>

#include "pc/fonts.h"
#include "pc/graphics.h"

namespace {

// Where a string's own coordinates land: u runs along the text, v down across it from the top
// of its line; vertical text runs up the screen with its tops to the left.
struct Frame {
  double left, top, height;
  bool vertical;

  void Map(double u, double v, double& x, double& y) const {
    x = vertical ? left + v : left + u;
    y = vertical ? top + height - u : top + v;
  }
};

Frame Place(int x, int y, double length, double thickness) {
  bool vertical = textSettings.direction == VertDir;
  double width = vertical ? thickness : length, height = vertical ? length : thickness;
  const double leftOfX[3] = {0, 0.5, 1};  // left, centre, right
  const double aboveY[3] = {1, 0.5, 0};   // bottom, centre, top
  return {x - width * leftOfX[textSettings.horizontal], y - height * aboveY[textSettings.vertical], height,
          vertical};
}

int BitmapCell() { return 8 * textSettings.size; }

// Each font pixel becomes a size x size block; its centre decides where it falls.
void PlotBlock(const Frame& frame, int u, int v) {
  int colour = GetColor();
  for (int du = 0; du < textSettings.size; ++du) {
    for (int dv = 0; dv < textSettings.size; ++dv) {
      double x, y;
      frame.Map(u + du + 0.5, v + dv + 0.5, x, y);
      PutPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), colour);
    }
  }
}

void DrawBitmapText(int x, int y, const std::string& s) {
  Frame frame = Place(x, y, BitmapCell() * static_cast<double>(s.size()), BitmapCell());
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t* rows = Glyph8x8(static_cast<unsigned char>(s[i]));
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        if ((rows[row] >> (7 - col)) & 1) {
          PlotBlock(frame, BitmapCell() * static_cast<int>(i) + col * textSettings.size, row * textSettings.size);
        }
      }
    }
  }
}

// Pixels per font unit grow with the size; at 0.35 a size step the size-5 title fills the
// panel right of the board. Pixels are shown 480/350 times as tall as wide, so the letters
// are that much flatter in the picture to keep their shape on the screen.
struct StrokeScale {
  double x, y;
};

StrokeScale ScaleFor(int size) {
  double x = 0.35 * size;
  return {x, x * 350.0 / 480.0};
}

// Codes the font lacks take the place of a blank.
const StrokeGlyph& GlyphFor(const StrokeFont& font, unsigned char code) {
  int index = code - strokeFirstCode;
  return font.glyphs[index >= 0 && index < strokeGlyphCount ? index : 0];
}

int UnitsWide(const StrokeFont& font, const std::string& s) {
  int units = 0;
  for (unsigned char code : s) units += GlyphFor(font, code).right - GlyphFor(font, code).left;
  return units;
}

void DrawStroke(const Frame& frame, const std::vector<StrokePoint>& stroke, int originX,
                int capTop) {
  StrokeScale scale = ScaleFor(textSettings.size);
  int lastX = 0, lastY = 0;
  for (size_t i = 0; i < stroke.size(); ++i) {
    double x, y;
    frame.Map((originX + stroke[i].x) * scale.x, (stroke[i].y - capTop) * scale.y, x, y);
    int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    Line(i == 0 ? px : lastX, i == 0 ? py : lastY, px, py);
    lastX = px;
    lastY = py;
  }
}

void DrawStrokeText(int x, int y, const std::string& s) {
  const StrokeFont* font = Gothic();
  if (!font) return;
  StrokeScale scale = ScaleFor(textSettings.size);
  Frame frame =
      Place(x, y, UnitsWide(*font, s) * scale.x, (font->baseline - font->capTop) * scale.y);
  int pen = 0;
  for (unsigned char code : s) {
    const StrokeGlyph& glyph = GlyphFor(*font, code);
    for (const auto& stroke : glyph.strokes) {
      DrawStroke(frame, stroke, pen - glyph.left, font->capTop);
    }
    pen += glyph.right - glyph.left;
  }
}

}  // namespace

void SetTextStyle(int font, int direction, int size) {
  textSettings.font = font == GothicFont ? GothicFont : DefaultFont;
  textSettings.direction = direction == VertDir ? VertDir : HorizDir;
  textSettings.size = std::clamp(size, 1, 10);
}

void SetTextJustify(int horizontal, int vertical) {
  textSettings.horizontal = std::clamp(horizontal, LeftText, RightText);
  textSettings.vertical = std::clamp(vertical, BottomText, TopText);
}

void OutTextXY(int x, int y, const std::string& s) {
  if (textSettings.font == GothicFont) {
    DrawStrokeText(x, y, s);
  } else {
    DrawBitmapText(x, y, s);
  }
}

// Measured along the text and across it, whatever the direction.
int TextHeight(const std::string&) {
  if (textSettings.font != GothicFont) return BitmapCell();
  const StrokeFont* font = Gothic();
  if (!font) return 0;
  return static_cast<int>(std::lround((font->baseline - font->capTop) * ScaleFor(textSettings.size).y));
}

int TextWidth(const std::string& s) {
  if (textSettings.font != GothicFont) return BitmapCell() * static_cast<int>(s.size());
  const StrokeFont* font = Gothic();
  if (!font) return 0;
  return static_cast<int>(std::lround(UnitsWide(*font, s) * ScaleFor(textSettings.size).x));
}

