/*
 * Decides where the settings file lives. A file in the working folder wins, then XDG_CONFIG_HOME,
 * then .config under HOME; a variable that is unset or not absolute is passed over, and with
 * neither usable the bare file name remains.
 */
#include "shell/settings_path.h"

#include <sys/stat.h>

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
  // lstat looks at the entry itself, so even a link whose target is gone counts as a local file.
  bool localExists = lstat(settingsFileName, &entry) == 0;
  settingsPath = DesktopSettingsPath(localExists, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}
