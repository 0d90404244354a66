// The settings file's bytes both ways. Called by ReadSettings and SaveSettings, and by the fuzz
// target of the reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr const char* settingsFileName = "PARVENNA.SAV";
constexpr int invalidNumericFormat = 106;
// What is read of the file: its line of three numbers needs a few dozen bytes, and a file that
// holds more (a link to /dev/zero, a huge sparse file) is judged by its start.
constexpr size_t settingsReadLimit = 4096;

struct SettingsValues {
  int16_t colour = 0;  // palette value 0..63
  int16_t rule = 0;    // a DealRule
  bool beepOn = true;
};

// The three values the file holds, each brought into its range; missing values read as 0.
// Returns 0, or invalidNumericFormat when a value is not an optionally signed decimal integer.
int ParseSettings(std::string_view bytes, SettingsValues& values);
// The one line Save writes: palette value, rule and beep-off flag, then CR LF.
std::string FormatSettings(const SettingsValues& values);
