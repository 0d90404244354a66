#include "shell/settings_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "shell/settings_file.h"

std::string settingsPath = settingsFileName;

namespace {

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string DesktopSettingsPath(bool localExists, const char* configHome, const char* home) {
  if (localExists) return settingsFileName;
  std::string folder;
  if (Absolute(configHome)) {
    folder = configHome;
  } else if (Absolute(home)) {
    folder = std::string(home) + "/.config";
  } else {
    return settingsFileName;
  }
  return folder + "/parvenna/" + settingsFileName;
}

void ChooseDesktopSettingsPath() {
  struct stat entry;
  bool localExists = lstat(settingsFileName, &entry) == 0;
  settingsPath = DesktopSettingsPath(localExists, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

// Each folder from the top down, so that ~/.config is made too when a fresh account lacks it.
int MakeSettingsFolder() {
  for (size_t slash = settingsPath.find('/', 1); slash != std::string::npos;
       slash = settingsPath.find('/', slash + 1)) {
    std::string folder = settingsPath.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}
