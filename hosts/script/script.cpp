#include "hosts/script/script.h"

#include <limits.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "hosts/script/script_line.h"
#include "pc/system.h"

namespace {

struct Numbered {
  int number;  // in the script, from 1
  ScriptLine line;
};

// The script stays as text, read a line at a time as the run reaches it: a script of short lines
// parsed ahead into records would take many times its own size.
ScriptText script;
size_t cursor = 0;   // where the next line starts
int lineNumber = 0;  // the number of the line read last
bool mouseMissing = false;
uint32_t seed = 0;
HostMouse current{320, 175, 0};
long long remaining = 0;
std::optional<Numbered> heldMouse;  // the first mouse or key line, read by ScriptStart

std::string LineError(int number, const std::string& why) {
  return "line " + std::to_string(number) + ": " + why;
}

void Dump(const Numbered& at) {
  std::string_view path = at.line.dump.path;
  // A path the system would refuse is not copied whole to be refused.
  int error = path.size() >= PATH_MAX ? ENAMETOOLONG : 0;
  if (error == 0) {
    std::string name(path);
    if (at.line.verb == Verb::state) {
      if (scriptStateText != nullptr) error = WriteDumpFile(name, scriptStateText());
    } else if (at.line.verb == Verb::screen) {
      error = WriteScreenPGM(name);
    } else {
      error = WriteScreenPNG(name);
    }
  }
  if (error != 0) {
    const char* reason = error == EINVAL ? "not a regular file" : std::strerror(error);
    std::fprintf(stderr, "%s\n", LineError(at.number, "cannot write " + QuotedText(path) + ": " + reason).c_str());
    Halt(2);
  }
}

void CarryOut(const Numbered& at) {
  if (at.line.verb == Verb::seed) {
    seed = at.line.seed.value;
  } else {
    Dump(at);
  }
}

// The next line that is not blank or a comment; false at the end of the script or, with a
// message naming the line, at a malformed one.
bool ReadLine(Numbered& at, std::string& error) {
  std::string_view all = script.View();
  while (cursor < all.size()) {
    size_t end = std::min(all.find('\n', cursor), all.size());
    std::string_view raw = all.substr(cursor, end - cursor);
    cursor = end + 1;
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // A path goes to the system as a C string, which would end at the NUL and hide the rest.
    if (raw.find('\0') != std::string_view::npos) {
      error = LineError(lineNumber, "holds a NUL byte");
      return false;
    }
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string_view::npos || raw[start] == '#') continue;
    std::string why;
    at.number = lineNumber;
    if (ParseScriptLine(raw.substr(start), at.line, why)) return true;
    error = LineError(lineNumber, why);
    return false;
  }
  return false;
}

void Rewind() {
  cursor = 0;
  lineNumber = 0;
}

bool IsPoll(Verb verb) { return verb == Verb::mouse || verb == Verb::key; }

// Carries out the lines up to the next mouse or key line and returns that one; false when none
// is left. The script was checked whole when it was loaded.
bool RunToMouse(Numbered& at) {
  std::string unused;
  while (ReadLine(at, unused)) {
    if (IsPoll(at.line.verb)) return true;
    CarryOut(at);
  }
  return false;
}

// Takes up the next mouse or key line; false when none is left. A key line is one poll, with
// the mouse as the last mouse line left it.
bool AdvanceToMouse() {
  Numbered at;
  if (heldMouse) {
    at = *heldMouse;
    heldMouse.reset();
  } else if (!RunToMouse(at)) {
    return false;
  }
  if (at.line.verb == Verb::key) {
    current.key = at.line.key.key;
    current.down = at.line.key.down;
    remaining = 1;
    return true;
  }
  const MouseArgs& m = at.line.mouse;
  current = HostMouse{m.x, m.y, m.buttons};
  remaining = m.polls;
  return true;
}

}  // namespace

bool ScriptLoad(ScriptText text, bool noMouse, std::string& error) {
  script = std::move(text);
  Rewind();
  remaining = 0;
  seed = 0;
  scriptBeeps = 0;
  scriptTitle.clear();
  current = HostMouse{320, 175, 0};
  mouseMissing = noMouse;
  heldMouse.reset();
  error.clear();
  Numbered at;
  while (ReadLine(at, error)) {
  }
  Rewind();
  return error.empty();
}

// The first mouse or key line is left for the first poll.
void ScriptStart() {
  Numbered at;
  if (RunToMouse(at)) heldMouse = at;
}

HostMouse ScriptNextMouse() {
  if (remaining == 0 && !AdvanceToMouse()) {
    std::fputs("script ended\n", stderr);
    Halt(3);
  }
  --remaining;
  return current;
}

uint32_t ScriptSeed() { return seed; }
bool ScriptMousePresent() { return !mouseMissing; }
