// Where the keys take the pointer: every arrow from every stop of a hand-built board, of the
// settings page and of the help page, the stops the pointer's limits leave out, and Tab.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "display/layout.h"
#include "game/records.h"
#include "pc/keys.h"
#include "pc/mouse.h"
#include "shell/stops.h"
#include "support/board.h"

namespace {

struct Named {
  std::string name;
  Point at;
};

// Names for the stops, from the places the screen has them.
std::vector<Named> BoardNames() {
  std::vector<Named> names;
  for (int n = 1; n <= 7; ++n) {
    int slot = dragCount > 0 ? piles[n].count + 1 : std::max<int>(piles[n].firstUp, 1);
    names.push_back({"col" + std::to_string(n), {ColumnX(n) + handOffset, SlotY(slot) + handAbove}});
  }
  names.push_back({"stock", stockPoint});
  names.push_back({"NEXT", Centre(buttonRow[nextButton].box)});
  names.push_back({"waste", wastePoint});
  for (int f = 8; f <= 11; ++f) {
    names.push_back({"aces" + std::to_string(f - 7), {FoundationX(f) + handOffset, foundationY + 25}});
  }
  const int rowX[] = {195, 243, 293, 342, 391, 440, 494, 559, 607};
  for (int id = 0; id < rowButtonCount; ++id) names.push_back({buttonRow[id].label, {rowX[id], 343}});
  return names;
}

std::vector<Named> SettingsNames() {
  std::vector<Named> names;
  for (int s = 1; s <= 8; ++s) names.push_back({"swatch" + std::to_string(s), Centre(Swatch(s))});
  names.push_back({"beep", Centre(beepSwitch)});
  for (int k = 0; k <= 2; ++k) names.push_back({"rule" + std::to_string(k + 1), Centre(RuleBox(k))});
  const int boxX[] = {482, 514, 534, 554, 591};
  const char* labels[] = {"Save", "1", "2", "3", "Continue"};
  for (int b = 0; b < 5; ++b) names.push_back({labels[b], {boxX[b], 343}});
  return names;
}

std::string NameAt(const std::vector<Named>& names, int x, int y) {
  for (const Named& n : names) {
    if (n.at.x == x && n.at.y == y) return n.name;
  }
  std::string place = "no stop at ";
  place += std::to_string(x);
  place += ",";
  place += std::to_string(y);
  return place;
}

// A key pressed and let go, as the driver takes it; true when it moved the pointer.
bool Key(HostKey key, bool up = true) {
  PointerLimits limits{mouseDriver.xMin, mouseDriver.yMin, mouseDriver.xMax, mouseDriver.yMax};
  bool moved = KeyChange(key, true, limits, mouseDriver.x, mouseDriver.y);
  if (up) KeyChange(key, false, limits, mouseDriver.x, mouseDriver.y);
  return moved;
}

// The stop a key leads to from the named one.
std::string After(const std::vector<Named>& names, const std::string& from, HostKey key) {
  for (const Named& n : names) {
    if (n.name != from) continue;
    mouseDriver.x = n.at.x;
    mouseDriver.y = n.at.y;
    Key(key);
    return NameAt(names, mouseDriver.x, mouseDriver.y);
  }
  return "no stop " + from;
}

void Limits(const Box& b) { MouseLimits(b.left, b.top, b.right, b.bottom); }

// Each row: a stop, then where left, right, up and down take the pointer from it.
using Moves = std::map<std::string, std::vector<std::string>>;

void ExpectMoves(const std::vector<Named>& names, const Moves& moves) {
  const HostKey arrows[] = {HostKey::left, HostKey::right, HostKey::up, HostKey::down};
  for (const auto& [from, to] : moves) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(After(names, from, arrows[k]), to[k]) << "from " << from << ", arrow " << k;
    }
  }
}

// Column 1 empty, runs of one to three cards, face-down cards under most.
void HandBuiltBoard() {
  EmptyBoard();
  SetColumn(2, {C(2)}, {H(9)});
  SetColumn(3, {}, {S(10), H(9), C(8)});
  SetColumn(4, {C(3), C(4), C(5)}, {D(12)});
  SetColumn(5, {}, {S(1)});
  SetColumn(6, {D(2), D(3), D(4), D(5), D(6)}, {S(7), D(6)});
  SetColumn(7, {H(2), H(3), H(4), H(5), H(6), H(7)}, {C(13)});
  int16_t status = 0, buttons = 0;
  MouseReset(status, buttons);
  Limits(boardLimits);
}

// From each stop: where left, right, up and down lead.
const Moves boardMoves = {
    {"col1", {"waste", "col2", "REPLAY", "REPLAY"}},
    {"col2", {"col1", "col3", "REPLAY", "REPLAY"}},
    {"col3", {"col2", "col4", "REPLAY", "REPLAY"}},
    {"col4", {"col3", "col5", "REPLAY", "REPLAY"}},
    {"col5", {"col4", "col6", "SELF", "SELF"}},
    {"col6", {"col5", "col7", "HINT", "HINT"}},
    {"col7", {"col6", "NEXT", "AUTO", "AUTO"}},
    {"stock", {"col7", "waste", "aces2", "NEXT"}},
    {"NEXT", {"col7", "waste", "stock", "aces2"}},
    {"waste", {"stock", "col1", "aces3", "aces3"}},
    {"aces1", {"col7", "aces2", "NEXT", "INFO"}},
    {"aces2", {"aces1", "aces3", "NEXT", "RULES"}},
    {"aces3", {"aces2", "aces4", "waste", "SHUFFLE"}},
    {"aces4", {"aces3", "col1", "waste", "SHUFFLE"}},
    {"REPLAY", {"EXIT", "SELF", "col4", "col4"}},
    {"SELF", {"REPLAY", "HINT", "col5", "col5"}},
    {"HINT", {"SELF", "AUTO", "col6", "col6"}},
    {"AUTO", {"HINT", "SHOW", "col7", "col7"}},
    {"SHOW", {"AUTO", "INFO", "col7", "col7"}},
    {"INFO", {"SHOW", "RULES", "aces1", "aces1"}},
    {"RULES", {"INFO", "SHUFFLE", "aces2", "aces2"}},
    {"SHUFFLE", {"RULES", "EXIT", "aces4", "waste"}},
    {"EXIT", {"SHUFFLE", "REPLAY", "aces4", "aces4"}},
};

const Moves settingsMoves = {
    {"swatch1", {"swatch8", "swatch2", "rule3", "beep"}},
    {"swatch2", {"swatch1", "swatch3", "rule3", "beep"}},
    {"swatch3", {"swatch2", "swatch4", "rule3", "rule1"}},
    {"swatch4", {"swatch3", "swatch5", "rule3", "rule1"}},
    {"swatch5", {"swatch4", "swatch6", "rule3", "rule1"}},
    {"swatch6", {"swatch5", "swatch7", "rule3", "rule1"}},
    {"swatch7", {"swatch6", "swatch8", "rule3", "rule1"}},
    {"swatch8", {"swatch7", "swatch1", "rule3", "rule1"}},
    {"beep", {"beep", "beep", "swatch2", "rule1"}},
    {"rule1", {"rule1", "rule1", "beep", "rule2"}},
    {"rule2", {"rule2", "rule2", "rule1", "rule3"}},
    {"rule3", {"rule3", "rule3", "rule2", "Save"}},
    {"Save", {"Continue", "1", "rule3", "rule1"}},
    {"1", {"Save", "2", "rule3", "rule1"}},
    {"2", {"1", "3", "rule3", "rule1"}},
    {"3", {"2", "Continue", "rule3", "rule1"}},
    {"Continue", {"3", "Save", "rule3", "rule1"}},
};

// After SHOW the row from INFO on is all there is, on the board and on the settings page.
const Moves shownMoves = {
    {"INFO", {"EXIT", "RULES", "INFO", "INFO"}},
    {"RULES", {"INFO", "SHUFFLE", "RULES", "RULES"}},
    {"SHUFFLE", {"RULES", "EXIT", "SHUFFLE", "SHUFFLE"}},
    {"EXIT", {"SHUFFLE", "INFO", "EXIT", "EXIT"}},
};

const Moves shownSettingsMoves = {
    {"Save", {"Continue", "1", "Save", "Save"}},
    {"1", {"Save", "2", "1", "1"}},
    {"2", {"1", "3", "2", "2"}},
    {"3", {"2", "Continue", "3", "3"}},
    {"Continue", {"3", "Save", "Continue", "Continue"}},
};

TEST(Stops, EveryArrowFromEveryStop) {
  HandBuiltBoard();
  BoardStops();
  ExpectMoves(BoardNames(), boardMoves);
  SettingsStops();
  ExpectMoves(SettingsNames(), settingsMoves);
}

TEST(Stops, OnlyThoseWithinThePointersLimits) {
  HandBuiltBoard();
  Limits(showLimits);
  BoardStops();
  ExpectMoves(BoardNames(), shownMoves);
  SettingsStops();
  ExpectMoves(SettingsNames(), shownSettingsMoves);
}

// The hand picks a run up where it lies, and carries cards to where they would land, so that the
// cards in hand hang just over that place.
TEST(Stops, ColumnsWhereRunsLieAndWhereCardsWouldLand) {
  HandBuiltBoard();
  BoardStops();
  std::vector<Named> names = BoardNames();
  EXPECT_EQ(NameAt(names, 78, SlotY(2) + handAbove), "col2");
  EXPECT_EQ(After(names, "col3", HostKey::right), "col4");
  EXPECT_EQ(mouseDriver.y, SlotY(4) + handAbove) << "column 4's one face-up card, in slot 4";
  dragCount = 1;
  BoardStops();
  names = BoardNames();
  EXPECT_EQ(After(names, "col3", HostKey::right), "col4");
  EXPECT_EQ(mouseDriver.y, SlotY(5) + handAbove) << "onto column 4's fourth card";
  EXPECT_EQ(After(names, "col2", HostKey::left), "col1");
  EXPECT_EQ(mouseDriver.y, SlotY(1) + handAbove) << "column 1 is empty";
}

TEST(Stops, TabGoesAlongTheRow) {
  HandBuiltBoard();
  BoardStops();
  std::vector<Named> names = BoardNames();
  EXPECT_EQ(After(names, "col3", HostKey::tab), "REPLAY");
  EXPECT_EQ(After(names, "REPLAY", HostKey::tab), "SELF");
  EXPECT_EQ(After(names, "EXIT", HostKey::tab), "REPLAY");
  Key(HostKey::shift, false);
  EXPECT_EQ(After(names, "col3", HostKey::tab), "EXIT");
  EXPECT_EQ(After(names, "SELF", HostKey::tab), "REPLAY");
  EXPECT_EQ(After(names, "REPLAY", HostKey::tab), "EXIT");
  Limits(showLimits);
  EXPECT_EQ(After(names, "INFO", HostKey::tab), "EXIT");
  Key(HostKey::shift);
  EXPECT_EQ(After(names, "EXIT", HostKey::tab), "INFO");
  SettingsStops();
  names = SettingsNames();
  EXPECT_EQ(After(names, "Continue", HostKey::tab), "Save");
}

// The help page has one stop: the keys find nowhere else to go, and leave the pointer as it was.
TEST(Stops, AKeyWithNowhereToGoChangesNothing) {
  HandBuiltBoard();
  HelpStops();
  std::vector<Named> names = {{"Continue", {591, 343}}};
  EXPECT_EQ(After(names, "Continue", HostKey::up), "Continue");
  for (HostKey key : {HostKey::left, HostKey::right, HostKey::up, HostKey::down, HostKey::tab}) {
    EXPECT_FALSE(Key(key));
  }
  EXPECT_EQ(NameAt(names, mouseDriver.x, mouseDriver.y), "Continue");
  mouseDriver.x = 300;
  mouseDriver.y = 100;
  EXPECT_EQ(After(names, "Continue", HostKey::tab), "Continue") << "Tab from elsewhere";
}

}  // namespace
