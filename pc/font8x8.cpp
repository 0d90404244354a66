// The 8 x 8 code page 437 table of SDL2_gfx, taken in at build time (zlib licence, see NOTICE).
#include "font8x8_data.inc"

#include "pc/fonts.h"

static_assert(sizeof gfxPrimitivesFontdata == 256 * 8, "one 8-byte glyph per character code");

const uint8_t* Glyph8x8(unsigned char code) { return &gfxPrimitivesFontdata[code * 8]; }
