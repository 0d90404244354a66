// The page's buttons under the picture follow the game's row: the k-th presses the k-th stop of
// the row that Tab goes through (parvenna.js), so each is named as the button under that stop,
// in the row's order; and the page's template leaves the row to the build.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "display/layout.h"
#include "pc/stops.h"
#include "shell/stops.h"
#include "support/reset.h"
#include "tools/page_buttons.h"

namespace {

std::vector<std::string> Labels(const std::string& html) {
  std::vector<std::string> labels;
  std::regex button("<button type=\"button\" disabled>([^<]*)</button>");
  for (std::sregex_iterator m(html.begin(), html.end(), button), end; m != end; ++m) {
    labels.push_back((*m)[1]);
  }
  return labels;
}

// The buttons of the row whose boxes hold the row's stops, in the stops' order.
std::vector<std::string> PressedByTheRowStops() {
  ResetGame();
  BoardStops();
  const MouseStop* stops = nullptr;
  int count = GivenStops(stops);
  std::vector<std::string> pressed;
  for (int i = 0; i < count; ++i) {
    if (!stops[i].row) continue;
    for (const Button& b : buttonRow) {
      if (Inside(b.box, stops[i].x, stops[i].y)) pressed.push_back(b.label);
    }
  }
  return pressed;
}

TEST(PageButtons, NameTheRowStopsTheyPress) {
  std::vector<std::string> pressed = PressedByTheRowStops();
  ASSERT_FALSE(pressed.empty());
  EXPECT_EQ(Labels(PageButtons()), pressed);
}

TEST(PageButtons, TheTemplateLeavesTheRowToTheBuild) {
  std::ifstream in(std::string(PARVENNA_SOURCE_DIR) + "/hosts/web/index.html");
  std::ostringstream text;
  text << in.rdbuf();
  std::smatch controls;
  std::string page = text.str();
  ASSERT_TRUE(std::regex_search(page, controls, std::regex("<div id=\"controls\">([^]*?)</div>")));
  EXPECT_EQ(controls[1], "@PARVENNA_BUTTONS@");
}

}  // namespace
