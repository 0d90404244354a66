#include "hosts/sdl/window_icon.h"

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/png.h"
#include "hosts/sdl/window.h"

namespace {

const uint8_t iconFile[] =
#include "window_icon.inc"
    ;

}  // namespace

// The file is the build's own; should it not read, the window keeps the desktop's default icon.
void ShowWindowIcon() {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  std::string file(reinterpret_cast<const char*>(iconFile), sizeof iconFile);
  if (DecodePNG(file, width, height, rgba)) WindowIcon(rgba.data(), width, height);
}
