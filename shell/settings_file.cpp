#include "shell/settings_file.h"

#include <algorithm>

#include "game/records.h"

namespace {

constexpr char endOfFile = 26;  // Ctrl-Z, as editors of the time ended text files

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

// The next run of bytes above 32, or an empty view when the file ends first.
std::string_view NextToken(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && IsSeparator(rest[start])) ++start;
  size_t end = start;
  while (end < rest.size() && !IsSeparator(rest[end])) ++end;
  std::string_view token = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return token;
}

// Numbers beyond 16 bits are taken as the nearest 16-bit value: the file is short and written
// by the program, so such a number is a slip of a hand edit, and saturating keeps its sign.
bool ParseNumber(std::string_view token, int16_t& value) {
  bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
  if (token.empty()) return false;
  long magnitude = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    magnitude = std::min(magnitude * 10 + (c - '0'), 32768L);
  }
  value = static_cast<int16_t>(std::clamp(negative ? -magnitude : magnitude, -32768L, 32767L));
  return true;
}

// The palette register keeps the low six bits of whatever it is given, so any number still
// names one of the 64 colours; an unknown rule gives the standard game, every third card.
SettingsValues InRange(const int16_t (&number)[3]) {
  SettingsValues values;
  values.colour = static_cast<int16_t>(number[0] & 63);
  values.rule = number[1] >= 0 && number[1] < dealRuleCount ? number[1] : int16_t{dealEveryThird};
  values.beepOn = number[2] == 0;
  return values;
}

}  // namespace

int ParseSettings(std::string_view bytes, SettingsValues& values) {
  bytes = bytes.substr(0, bytes.find(endOfFile));
  int16_t number[3] = {0, 0, 0};
  for (int16_t& n : number) {
    std::string_view token = NextToken(bytes);
    if (!token.empty() && !ParseNumber(token, n)) return invalidNumericFormat;
  }
  values = InRange(number);
  return 0;
}

std::string FormatSettings(const SettingsValues& values) {
  return std::to_string(values.colour) + " " + std::to_string(values.rule) + " " +
         (values.beepOn ? "0" : "1") + "\r\n";
}
