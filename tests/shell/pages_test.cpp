// The save area behind the full-screen pages.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/damage.h"
#include "pc/graphics.h"
#include "shell/pages.h"

namespace {

// Checks that CopyScreenPage(1) brings back, byte for byte, the picture CopyScreenPage(0) saved.
TEST(PagesCopy, EveryPixelSavedAndPutBack) {
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) screen[y][x] = static_cast<uint8_t>((x * 7 + y * 13) % 16);
  static uint8_t picture[screenHeight][screenWidth];
  std::memcpy(picture, screen, sizeof picture);
  CopyScreenPage(0);
  std::memset(screen, 9, sizeof screen);
  // Clears the marks left so far, so that a dirty tile found below comes from the restoring copy.
  TakeDirtyTiles();
  CopyScreenPage(1);
  EXPECT_EQ(std::memcmp(screen, picture, sizeof picture), 0);
  EXPECT_TRUE(AnyTileDirty()) << "the restored picture gets presented";
}

}  // namespace
