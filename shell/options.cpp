/*
 * Turns the command line into an Options record and supplies the help and version texts.
 * ParseOptions walks the arguments once and stops at the first one it cannot use, leaving the
 * reason in error; options set before that point keep their values.
 */
#include "shell/options.h"

#include <cstring>

bool ParseDealNumber(const std::string& text, uint32_t& deal) {
  // Ten digits hold the largest deal number and keep value far from overflowing 64 bits. Leading
  // zeros count towards the ten.
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  // Ten digits can still be too many: 4294967295 passes, 4294967296 is refused.
  if (value > UINT32_MAX) return false;
  deal = static_cast<uint32_t>(value);
  return true;
}

static bool ParseDeal(const char* text, Options& options, std::string& error) {
  // The null test comes first because a std::string cannot be built from null.
  if (text == nullptr || !ParseDealNumber(text, options.deal)) {
    error = "--deal takes a deal number from 0 to 4294967295";
    return false;
  }
  options.hasDeal = true;
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      options.help = true;
    } else if (std::strcmp(arg, "--version") == 0) {
      options.version = true;
    } else if (std::strcmp(arg, "--winnable") == 0) {
      options.winnable = true;
    } else if (std::strcmp(arg, "--deal") == 0) {
      // The number is the next argument, so i steps past it; a closing --deal passes null and
      // fails.
      if (!ParseDeal(i + 1 < argc ? argv[++i] : nullptr, options, error)) return false;
    } else if (std::strncmp(arg, "--deal=", 7) == 0) {
      if (!ParseDeal(arg + 7, options, error)) return false;
    } else {
      error = std::string("unknown option: ") + arg;
      return false;
    }
  }
  return true;
}

std::string UsageText() {
  return "usage: parvenna [--deal N] [--winnable] [--help] [--version]\n"
         "Klondike patience, played with the mouse.\n"
         "  --deal N    start with deal number N (0..4294967295)\n"
         "  --winnable  deal only deals that can be won under the dealing rule in force\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n";
}

std::string VersionText() { return std::string("parvenna ") + PARVENNA_VERSION + "\n"; }
