#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/script/script.h"
#include "pc/host.h"
#include "pc/system.h"

namespace {

enum class Op { Seed, Mouse, Key, State, Screen, Png };

struct Line {
  int number;
  Op op;
  long long a = 0, b = 0, c = 0, n = 1;
  std::string path;
};

// The script stays as text, read a line at a time as the run reaches it: a script of short lines
// parsed ahead into records would take many times its own size.
std::string script;
size_t cursor = 0;   // where the next line starts
int lineNumber = 0;  // the number of the line read last
bool mouseMissing = false;
uint32_t seed = 0;
HostMouse current{320, 175, 0};
long long remaining = 0;
std::optional<Line> heldMouse;  // the first mouse or key line, read by ScriptStart

bool ParseInt(const std::string& word, long long low, long long high, long long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

// The words of a line: the runs of bytes between blanks.
std::vector<std::string> Words(std::string_view text) {
  constexpr std::string_view blanks = " \t\v\f\r";
  std::vector<std::string> words;
  for (size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
    size_t end = std::min(text.find_first_of(blanks, start), text.size());
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(blanks, end);
  }
  return words;
}

const char* const keyNames[] = {"left", "right", "up", "down", "space", "return", "tab", "shift"};
const HostKey keys[] = {HostKey::left,  HostKey::right, HostKey::up,  HostKey::down,
                        HostKey::space, HostKey::enter, HostKey::tab, HostKey::shift};

bool ParseKey(const std::string& name, const std::string& change, Line& line) {
  if (change != "down" && change != "up") return false;
  line.b = change == "down";
  for (int k = 0; k < 8; ++k) {
    if (name != keyNames[k]) continue;
    line.a = k;
    return true;
  }
  return false;
}

bool ParseLine(std::string_view text, int number, Line& line, std::string& why) {
  std::vector<std::string> words = Words(text);
  std::string verb;
  if (!words.empty()) {
    verb = words.front();
    words.erase(words.begin());
  }
  line.number = number;
  if (verb == "seed") {
    line.op = Op::Seed;
    if (words.size() == 1 && ParseInt(words[0], 0, 0xFFFFFFFFLL, line.a)) return true;
    why = "seed takes one number 0..4294967295";
    return false;
  }
  if (verb == "key") {
    line.op = Op::Key;
    if (words.size() == 2 && ParseKey(words[0], words[1], line)) return true;
    why = "key takes NAME down|up with NAME one of left right up down space return tab shift";
    return false;
  }
  if (verb == "mouse") {
    line.op = Op::Mouse;
    bool ok = (words.size() == 3 || words.size() == 4) &&
              ParseInt(words[0], -32768, 32767, line.a) &&
              ParseInt(words[1], -32768, 32767, line.b) && ParseInt(words[2], 0, 3, line.c) &&
              (words.size() == 3 || ParseInt(words[3], 1, 1000000000, line.n));
    if (ok) return true;
    why = "mouse takes X Y B [N] with B 0..3 and N at least 1";
    return false;
  }
  Op op;
  if (verb == "state") {
    op = Op::State;
  } else if (verb == "screen") {
    op = Op::Screen;
  } else if (verb == "png") {
    op = Op::Png;
  } else {
    why = "unknown command '" + PrintableText(verb) + "'";
    return false;
  }
  line.op = op;
  if (words.size() != 1) {
    why = verb + " takes one path";
    return false;
  }
  line.path = words[0];
  return true;
}

void Dump(const Line& line) {
  int error = 0;
  if (line.op == Op::State) {
    if (scriptStateText != nullptr) error = WriteDumpFile(line.path, scriptStateText());
  } else if (line.op == Op::Screen) {
    error = WriteScreenPGM(line.path);
  } else {
    error = WriteScreenPNG(line.path);
  }
  if (error != 0) {
    std::fprintf(stderr, "line %d: cannot write %s: %s\n", line.number,
                 PrintableText(line.path).c_str(), std::strerror(error));
    Halt(2);
  }
}

void CarryOut(const Line& line) {
  if (line.op == Op::Seed) {
    seed = static_cast<uint32_t>(line.a);
  } else {
    Dump(line);
  }
}

// The next line that is not blank or a comment; false at the end of the script or, with a
// message naming the line, at a malformed one.
bool ReadLine(Line& line, std::string& error) {
  while (cursor < script.size()) {
    size_t end = std::min(script.find('\n', cursor), script.size());
    std::string_view raw(script.data() + cursor, end - cursor);
    cursor = end + 1;
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // The words are read as C strings, which would end at the NUL and hide the rest.
    if (raw.find('\0') != std::string_view::npos) {
      error = "line " + std::to_string(lineNumber) + ": holds a NUL byte";
      return false;
    }
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string_view::npos || raw[start] == '#') continue;
    std::string why;
    if (ParseLine(raw.substr(start), lineNumber, line, why)) return true;
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  }
  return false;
}

void Rewind() {
  cursor = 0;
  lineNumber = 0;
}

// Carries out the lines up to the next mouse or key line and returns that one in line; false
// when none is left. The script was checked whole when it was loaded.
bool RunToMouse(Line& line) {
  std::string unused;
  while (ReadLine(line, unused)) {
    if (line.op == Op::Mouse || line.op == Op::Key) return true;
    CarryOut(line);
  }
  return false;
}

// Takes up the next mouse or key line; false when none is left. A key line is one poll, with
// the mouse as the last mouse line left it.
bool AdvanceToMouse() {
  Line line;
  if (heldMouse) {
    line = *heldMouse;
    heldMouse.reset();
  } else if (!RunToMouse(line)) {
    return false;
  }
  if (line.op == Op::Key) {
    current.key = keys[line.a];
    current.down = line.b != 0;
    remaining = 1;
    return true;
  }
  current = HostMouse{static_cast<int>(line.a), static_cast<int>(line.b), static_cast<int>(line.c)};
  remaining = line.n;
  return true;
}

}  // namespace

std::string (*scriptStateText)() = nullptr;
void (*scriptPollHook)() = nullptr;
int scriptBeeps = 0;
std::string scriptTitle;

bool ScriptLoad(std::string text, bool noMouse, std::string& error) {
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
  Line line;
  while (ReadLine(line, error)) {
  }
  Rewind();
  return error.empty();
}

// The first mouse or key line is left for the first poll.
void ScriptStart() {
  Line line;
  if (RunToMouse(line)) heldMouse = line;
}

// The headless host never waits, so only SIGPIPE needs an answer: the exit code must survive
// a reader that went away.
void HostStart() { std::signal(SIGPIPE, SIG_IGN); }
bool HostMousePresent() { return !mouseMissing; }
bool HostOpen(std::string&) { return true; }
void HostClose() {}

HostMouse HostNextMouse() {
  if (scriptPollHook) scriptPollHook();
  if (remaining == 0 && !AdvanceToMouse()) {
    std::fputs("script ended\n", stderr);
    Halt(3);
  }
  --remaining;
  return current;
}

void HostTone(int hz) {
  if (hz > 0) ++scriptBeeps;
}

void HostDelay(int) {}
// The next mouse line says where the mouse is.
void HostPlacePointer(int, int) {}
void HostShowFatal(const std::string&) {}
uint32_t HostClockSeed() { return seed; }
void HostSetTitle(const std::string& title) { scriptTitle = title; }
void HostWake() {}
