#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "hosts/common/png.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"

int WriteDumpFile(const std::string& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  for (size_t done = 0; done < bytes.size() && error == 0;) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      done += static_cast<size_t>(put);
    } else if (put == 0 || errno != EINTR) {
      error = put == 0 ? EIO : errno;
    }
  }
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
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
