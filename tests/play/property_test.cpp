#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "play/session.h"
#include "support/run.h"

namespace {

class Sessions {
 public:
  explicit Sessions(uint32_t seed) : random_(seed) {}

  // Deals one after another, each new one by SHUFFLE, with random mouse work on each.
  std::string Script(int deals, int linesPerDeal) {
    std::string script;
    for (int deal = 0; deal < deals; ++deal) {
      script += Seed(Below(1u << 31));
      if (deal > 0) script += Mouse(560, 343, 1) + Mouse(560, 343, 0);
      // Self-play first, now and then, for positions deep into a game.
      if (Chance(0.3)) script += Mouse(243, 343, 1) + Mouse(243, 343, 0, Between(20, 400));
      for (int line = 0; line < linesPerDeal; ++line) script += Line();
      if (Chance(0.1)) script += Mouse(390, 343, 1) + Mouse(390, 343, 0);  // SHOW ends the deal
    }
    return script;
  }

 private:
  std::mt19937 random_;

  uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  struct Point {
    int x, y;
  };

  // Mostly on the cards: columns at any height, the waste, the stock and the foundations.
  Point OnBoard() {
    int roll = Between(1, 100);
    if (roll <= 55) return {Between(0, 384), Between(20, 280)};
    if (roll <= 70) return {Between(495, 560), Between(20, 105)};
    if (roll <= 80) return {Between(435, 495), Between(20, 100)};
    if (roll <= 92) return {Between(385, 639), Between(170, 240)};
    return {Between(23, 616), Between(20, 336)};
  }

  std::string At(Point p, int buttons, int polls) { return Mouse(p.x, p.y, buttons, polls); }

  // Press, carry and release, now and then on the same column.
  std::string Carry() {
    Point from = OnBoard();
    Point to = Chance(0.3) ? Point{from.x / 55 * 55 + Between(0, 54), Between(20, 300)} : OnBoard();
    return At(from, 1, 1) + At(to, 1, Between(1, 3)) + At(to, 0, Between(1, 3));
  }

  // The pointer, no button down, over every column and the waste in a random order: a hand
  // goes down at the first place that takes it, its own at the latest.
  std::string Sweep() {
    int places[] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::shuffle(std::begin(places), std::end(places), random_);
    std::string lines;
    for (int place : places) {
      lines += place == 8 ? Mouse(520, 50, 0) : Mouse(55 * place - 30, Between(20, 300), 0);
    }
    return lines;
  }

  // The buttons that act on the game, SELF with the pointer resting on it for a while, and the
  // edge of SELF where a press counts as one on the board.
  std::string Button() {
    const Point buttons[] = {{195, 343}, {243, 343}, {293, 343}, {342, 343}, {30, 343}};
    if (Chance(0.2)) return Mouse(Between(224, 265), 336, Between(0, 2), Between(1, 5));
    Point p = buttons[Between(0, 4)];
    return At(p, 1, 1) + At(p, 0, Between(1, 30));
  }

  std::string Line() {
    int roll = Between(1, 100);
    if (roll <= 15) return Sweep();
    if (roll <= 50) return Carry();
    if (roll <= 65) return At(OnBoard(), Between(1, 2), Between(1, 2)) + At(OnBoard(), 0, 1);
    if (roll <= 85) return At(OnBoard(), Between(0, 3), Between(1, 4));
    if (roll <= 93) return Mouse(Between(440, 490), Between(20, 92), 1) + Mouse(460, 50, 0);
    return Button();
  }
};

std::string Keep(const std::string& script) {
  auto path = FreshDir("failed") / "session.script";
  std::ofstream(path) << script;
  return path.string();
}

TEST(PropertyRandomSessions, EveryCardStaysInOnePlace) {
  Sessions sessions(20240611);
  for (int run = 0; run < 160; ++run) {
    std::string script = sessions.Script(10, 40);
    int code = RunChecked(script);
    ASSERT_EQ(code, 3) << runFault << "; replay with parvenna-script " << Keep(script);
  }
}

}  // namespace
