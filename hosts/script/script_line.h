// One line of a script as a record, and the parser of each verb. Used by the script reader when
// it checks a script and when it reaches each line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/host.h"

enum class Verb { seed, mouse, key, state, screen, png };

struct SeedArgs {
  uint32_t value = 0;  // the fresh seed from now on
};

struct MouseArgs {
  int x = 0, y = 0, buttons = 0;
  long long polls = 1;  // the polls that report this state
};

struct KeyArgs {
  HostKey key = HostKey::none;
  bool down = false;
};

struct DumpArgs {
  std::string_view path;  // within the script's text, which outlives the line
};

// The arguments of the line's verb are filled in; the others stay as they are.
struct ScriptLine {
  Verb verb = Verb::seed;
  SeedArgs seed;
  MouseArgs mouse;
  KeyArgs key;
  DumpArgs dump;
};

// text: a line without its end, neither blank nor a comment. False with the reason, which quotes
// the line's bytes only as QuotedText shows them.
bool ParseScriptLine(std::string_view text, ScriptLine& line, std::string& why);

// Script text fit for a message: bytes that do not print escaped, and a long text cut short with
// the count of the bytes left out.
std::string QuotedText(std::string_view text);
