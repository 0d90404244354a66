/*
 * Turns one script line into a ScriptLine in a single pass from left to right. ParseScriptLine
 * takes the first word, looks it up in a table of verbs and hands the same word cursor to that
 * row's parser, which takes the arguments from where the verb ended. A parser stores its arguments
 * only once all of them have passed and no word is left over; otherwise the row's usage text
 * becomes the reason. Words are views into the caller's text, so nothing is copied on the way to
 * the record.
 */
#include "hosts/script/script_line.h"

#include <charconv>

#include "pc/system.h"

namespace {

// The words of a line, taken one at a time so that a line of many words costs nothing more.
struct Words {
  std::string_view rest;

  bool Next(std::string_view& word) {
    constexpr std::string_view blanks = " \t\v\f\r";
    size_t start = rest.find_first_not_of(blanks);
    if (start == std::string_view::npos) {
      rest = {};
      return false;
    }
    size_t end = rest.find_first_of(blanks, start);
    if (end == std::string_view::npos) end = rest.size();
    word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return true;
  }

  // Takes a word off when there is one, so it must be the last question asked, or be asked of a
  // copy.
  bool AtEnd() {
    std::string_view word;
    return !Next(word);
  }
};

// A '+' is dropped because from_chars refuses it, but not before '-': "+-5" would otherwise pass
// as -5.
bool Number(Words& words, long long low, long long high, long long& out) {
  std::string_view word;
  if (!words.Next(word)) return false;
  // A sign of its own, as strtoll takes it.
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
  const char* end = word.data() + word.size();
  long long value = 0;
  auto [stop, error] = std::from_chars(word.data(), end, value);
  // The stop check refuses a number with a tail, such as "12x"; error also covers digits too large
  // for long long.
  if (error != std::errc() || stop != end || value < low || value > high) return false;
  out = value;
  return true;
}

bool Seed(Words& words, ScriptLine& line) {
  long long value = 0;
  if (!Number(words, 0, 0xFFFFFFFFLL, value) || !words.AtEnd()) return false;
  line.seed.value = static_cast<uint32_t>(value);
  return true;
}

bool Mouse(Words& words, ScriptLine& line) {
  long long x = 0, y = 0, buttons = 0, polls = 1;
  if (!Number(words, -32768, 32767, x) || !Number(words, -32768, 32767, y) ||
      !Number(words, 0, 3, buttons)) {
    return false;
  }
  // The copy looks ahead without using up the optional count: "10 20 1" keeps one poll, while "10
  // 20 1 5" still has the 5 for Number to read.
  Words after = words;
  if (!after.AtEnd() && (!Number(words, 1, 1000000000, polls) || !words.AtEnd())) return false;
  line.mouse = MouseArgs{static_cast<int>(x), static_cast<int>(y), static_cast<int>(buttons), polls};
  return true;
}

struct KeyName {
  std::string_view name;
  HostKey key;
};

constexpr KeyName keyNames[] = {{"left", HostKey::left},   {"right", HostKey::right},
                                {"up", HostKey::up},       {"down", HostKey::down},
                                {"space", HostKey::space}, {"return", HostKey::enter},
                                {"tab", HostKey::tab},     {"shift", HostKey::shift}};

bool Key(Words& words, ScriptLine& line) {
  std::string_view name, change;
  if (!words.Next(name) || !words.Next(change) || !words.AtEnd()) return false;
  if (change != "down" && change != "up") return false;
  for (const KeyName& k : keyNames) {
    if (k.name != name) continue;
    line.key = KeyArgs{k.key, change == "down"};
    return true;
  }
  return false;
}

bool Dump(Words& words, ScriptLine& line) {
  std::string_view path;
  if (!words.Next(path) || !words.AtEnd()) return false;
  line.dump.path = path;
  return true;
}

struct VerbRule {
  std::string_view name;
  Verb verb;
  bool (*parse)(Words& words, ScriptLine& line);
  const char* usage;  // said when the arguments do not parse
};

constexpr VerbRule verbs[] = {
    {"seed", Verb::seed, Seed, "seed takes one number 0..4294967295"},
    {"mouse", Verb::mouse, Mouse, "mouse takes X Y B [N] with B 0..3 and N at least 1"},
    {"key", Verb::key, Key,
     "key takes NAME down|up with NAME one of left right up down space return tab shift"},
    {"state", Verb::state, Dump, "state takes one path"},
    {"screen", Verb::screen, Dump, "screen takes one path"},
    {"png", Verb::png, Dump, "png takes one path"},
};

// Enough to recognise what was meant; the rest is counted.
constexpr size_t quotedBytes = 64;

}  // namespace

bool ParseScriptLine(std::string_view text, ScriptLine& line, std::string& why) {
  Words words{text};
  std::string_view name;
  // Without a word, name stays empty and matches no row, which ends in the unknown command
  // message.
  words.Next(name);
  for (const VerbRule& rule : verbs) {
    if (rule.name != name) continue;
    line.verb = rule.verb;
    if (rule.parse(words, line)) return true;
    why = rule.usage;
    return false;
  }
  why = "unknown command '" + QuotedText(name) + "'";
  return false;
}

std::string QuotedText(std::string_view text) {
  // Cut before escaping, so the limit counts script bytes: 100 bytes show 64 and "36 more bytes".
  std::string shown = PrintableText(std::string(text.substr(0, quotedBytes)));
  if (text.size() > quotedBytes) {
    shown += "... (" + std::to_string(text.size() - quotedBytes) + " more bytes)";
  }
  return shown;
}
