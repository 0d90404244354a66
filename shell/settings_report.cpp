/*
 * Turns a failed read or write of the settings file into one console line: IoErrorNumber folds the
 * errno into a few classic numbers, and IoErrorReport words the number with the path.
 */
#include "shell/settings_report.h"

#include <cerrno>
#include <cstring>

#include "pc/system.h"
#include "shell/settings_file.h"

namespace {

const char* ErrorName(int number) {
  switch (number) {
    case 2: return "file not found";
    case 3: return "path not found";
    case 5: return "access denied";
    case 100: return "disk read error";
    case 101: return "disk write error";
    case invalidNumericFormat: return "invalid numeric format";
    default: return "input/output error";
  }
}

// Whether the error number's own text already says what errnoValue does.
bool SaysTheCause(int errnoValue) {
  // EPERM, EROFS and EISDIR are left out although they also map to 5: "access denied" would hide
  // which one occurred, so IoErrorReport adds the strerror text for them, as it does for the
  // errnos behind 100 and 101.
  return errnoValue == 0 || errnoValue == ENOENT || errnoValue == ENOTDIR || errnoValue == EACCES;
}

}  // namespace

int IoErrorNumber(int errnoValue, bool writing) {
  switch (errnoValue) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    default: return writing ? 101 : 100;
  }
}

std::string IoErrorReport(int number, bool writing, const std::string& path, int errnoValue) {
  std::string report = "Runtime error " + std::to_string(number) + ": cannot " +
                       (writing ? "write " : "read ") + PrintableText(path) + " (" +
                       ErrorName(number);
  if (!SaysTheCause(errnoValue)) report += std::string(": ") + std::strerror(errnoValue);
  return report + ")";
}
