// Script lines and screen readings shared by the tests of the settings and help pages.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "hosts/script/script.h"
#include "pc/graphics.h"

// A press of button b at (x, y) and its release there.
inline std::string Click(int x, int y, int b = 1) {
  std::string at = "mouse " + std::to_string(x) + " " + std::to_string(y) + " ";
  return at + std::to_string(b) + "\n" + at + "0\n";
}

// A dealt board with the pointer at rest, then the buttons that open and leave the pages.
const std::string board = "seed 11\nmouse 300 200 0\n";
const std::string openSettings = Click(490, 344);
const std::string openHelp = Click(440, 344);
const std::string pressContinue = Click(600, 344);

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The colour numbers drawn (anything but the table colour 0) in a rectangle of the screen.
inline std::set<int> LitColours(int x1, int y1, int x2, int y2) {
  std::set<int> colours;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (screen[y][x] != 0) colours.insert(screen[y][x]);
  return colours;
}

// Calls f at every poll of the mouse while it lives.
struct PollHook {
  explicit PollHook(void (*f)()) { scriptPollHook = f; }
  ~PollHook() { scriptPollHook = nullptr; }
};
