#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "hosts/script/script.h"
#include "pc/host.h"
#include "pc/system.h"

namespace {

enum class Op { Seed, Mouse, State, Screen, Png };

struct Line {
  int number;
  Op op;
  long long a = 0, b = 0, c = 0, n = 1;
  std::string path;
};

std::vector<Line> lines;
size_t next = 0;
bool mouseMissing = false;
uint32_t seed = 0;
HostMouse current{320, 175, 0};
long long remaining = 0;

bool ParseInt(const std::string& word, long long low, long long high, long long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

bool ParseLine(const std::string& text, int number, Line& line, std::string& why) {
  std::istringstream in(text);
  std::string verb;
  in >> verb;
  line.number = number;
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (verb == "seed") {
    line.op = Op::Seed;
    if (words.size() == 1 && ParseInt(words[0], 0, 0xFFFFFFFFLL, line.a)) return true;
    why = "seed takes one number 0..4294967295";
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
  bool ok = true;
  if (line.op == Op::State) {
    ok = scriptStateWriter == nullptr || scriptStateWriter(line.path);
  } else if (line.op == Op::Screen) {
    ok = WriteScreenPGM(line.path);
  } else {
    ok = WriteScreenPNG(line.path);
  }
  if (!ok) {
    std::fprintf(stderr, "line %d: cannot write %s\n", line.number, PrintableText(line.path).c_str());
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

// Carries out the lines before the next mouse line; false when no mouse line is left.
bool AdvanceToMouse() {
  while (next < lines.size() && lines[next].op != Op::Mouse) CarryOut(lines[next++]);
  if (next == lines.size()) return false;
  const Line& line = lines[next++];
  current = HostMouse{static_cast<int>(line.a), static_cast<int>(line.b), static_cast<int>(line.c)};
  remaining = line.n;
  return true;
}

}  // namespace

bool (*scriptStateWriter)(const std::string& path) = nullptr;
void (*scriptPollHook)() = nullptr;
int scriptBeeps = 0;
std::string scriptTitle;

bool ScriptLoad(const std::string& text, bool noMouse, std::string& error) {
  lines.clear();
  next = 0;
  remaining = 0;
  seed = 0;
  scriptBeeps = 0;
  scriptTitle.clear();
  current = HostMouse{320, 175, 0};
  mouseMissing = noMouse;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // The words are read as C strings, which would end at the NUL and hide the rest.
    if (raw.find('\0') != std::string::npos) {
      error = "line " + std::to_string(number) + ": holds a NUL byte";
      return false;
    }
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    Line line;
    std::string why;
    if (!ParseLine(raw.substr(start), number, line, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    lines.push_back(line);
  }
  return true;
}

void ScriptStart() {
  // The first mouse line is left for the first poll.
  while (next < lines.size() && lines[next].op != Op::Mouse) CarryOut(lines[next++]);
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
void HostShowFatal(const std::string&) {}
uint32_t HostClockSeed() { return seed; }
void HostSetTitle(const std::string& title) { scriptTitle = title; }
void HostWake() {}
