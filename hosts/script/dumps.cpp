#include <cerrno>
#include <csignal>
#include <cstdint>
#include <vector>

#include "hosts/common/png.h"
#include "hosts/native/replace.h"
#include "hosts/native/temporary.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"

namespace {

// A stop takes the half-written dump away with it.
void StopWriting(int signal) {
  RemovePendingReplacement();
  raise(signal);  // the default action, restored on entry
}

}  // namespace

void CatchDumpStops() {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // left ignored, as by nohup
    struct sigaction action {};
    action.sa_handler = StopWriting;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// The settings file's way, but for what a dump makes: no folders, and a new file's mode whatever
// the old one's, so that no other user's file lends its mode to one of ours.
int WriteDumpFile(const std::string& path, const std::string& bytes) {
  return ReplaceWhole(path, bytes, {false, false, EINVAL});
}

int WriteScreenPGM(const std::string& path) {
  std::string file = "P5\n640 350\n15\n";
  file.append(reinterpret_cast<const char*>(screen), sizeof screen);
  return WriteDumpFile(path, file);
}

int WriteScreenPNG(const std::string& path) {
  std::vector<uint8_t> rgb;
  rgb.reserve(screenHeight * screenWidth * 3);
  for (auto& row : screen) {
    for (uint8_t colour : row) {
      uint32_t value = PaletteToRGB(palette[colour & 15]);
      rgb.push_back(static_cast<uint8_t>(value >> 16));
      rgb.push_back(static_cast<uint8_t>(value >> 8));
      rgb.push_back(static_cast<uint8_t>(value));
    }
  }
  std::string file = EncodePNG(screenWidth, screenHeight, 3, rgb);
  return file.empty() ? ENOMEM : WriteDumpFile(path, file);
}
