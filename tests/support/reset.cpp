#include "support/reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "game/deal.h"
#include "game/records.h"
#include "pc/damage.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "play/drag.h"
#include "shell/main_loop.h"
#include "shell/pages.h"
#include "shell/settings_path.h"
#include "shell/verdict.h"

namespace {

struct Global {
  void* at;
  size_t size;
};

template <typename T>
Global Kept(T& global) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {&global, sizeof global};
}

// Every global of the game that a test may change, each as the program defines it: the records,
// the generator, the hand's picture, the pages' pen, the main loop's flags, the verdicts' budgets
// and the platform's. The hand's images, the settings file's name and the changed tiles are not
// plain bytes and are put back by ResetGame itself.
std::vector<Global> Globals() {
  return {Kept(deck), Kept(piles), Kept(stock), Kept(stockPos), Kept(dealRule), Kept(passCount),
          Kept(gameWon), Kept(hintUsed), Kept(drag), Kept(dragFrom), Kept(dragFromFirstUp),
          Kept(dragFromCount), Kept(dragStockPos), Kept(bgColour), Kept(beepOn), Kept(selfPlay),
          Kept(showCounts), Kept(randSeed), Kept(dragHeight), Kept(dragX), Kept(dragY),
          Kept(dragShown), Kept(imageSize), Kept(lineX), Kept(lineY), Kept(selfIdle),
          Kept(winShown), Kept(verdictBudget), Kept(verdictDeepLimit), Kept(screen),
          Kept(palette), Kept(textSettings), Kept(mouseDriver)};
}

const std::string& StartSettingsPath() {
  static const std::string start = settingsPath;
  return start;
}

// Taken at the first reset, before any test has run, so from the program's own initialisers.
const std::vector<std::vector<char>>& StartValues() {
  static const std::vector<std::vector<char>> start = [] {
    std::vector<std::vector<char>> bytes;
    for (const Global& g : Globals()) {
      const char* from = static_cast<const char*>(g.at);
      bytes.emplace_back(from, from + g.size);
    }
    return bytes;
  }();
  return start;
}

struct ResetBeforeEachTest : testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ResetGame(); }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return true;
}();

}  // namespace

void ResetGame() {
  const auto& start = StartValues();
  std::vector<Global> globals = Globals();
  for (size_t i = 0; i < globals.size(); ++i) std::memcpy(globals[i].at, start[i].data(), globals[i].size);
  settingsPath = StartSettingsPath();
  ReleaseDragImages();
  TakeDirtyTiles();
}
