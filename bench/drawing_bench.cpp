// What one frame of play costs: following the pointer with cards in hand, redrawing the whole
// board after a deal, and saving and restoring the screen around a full-screen page.
#include <benchmark/benchmark.h>

#include "display/panel.h"
#include "display/piles.h"
#include "game/deal.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "pc/text.h"
#include "play/drag.h"
#include "shell/pages.h"

namespace {

void NewBoard() {
  int16_t driver = 3;
  int16_t mode = 1;
  InitGraph(driver, mode, "");
  RegisterBGIfont(gothicFont);
  randSeed = 7;
  Shuffle();
  Deal();
  DrawPanel();
  for (int k = 1; k <= 12; ++k) DrawPile(k);
}

void DragFollowsPointer(benchmark::State& state) {
  NewBoard();
  AllocateDragImages();
  StartDrag(340, 100);  // column 7's face-up card
  int step = 0;
  for (auto _ : state) {
    MoveDragImage(100 + step % 400, 40 + step % 250);
    ++step;
  }
  benchmark::DoNotOptimize(screen);
}
BENCHMARK(DragFollowsPointer);

void DrawWholeBoard(benchmark::State& state) {
  NewBoard();
  for (auto _ : state) {
    ClearDevice();
    DrawPanel();
    for (int k = 1; k <= 12; ++k) DrawPile(k);
  }
  benchmark::DoNotOptimize(screen);
}
BENCHMARK(DrawWholeBoard);

void SaveAndRestoreScreen(benchmark::State& state) {
  NewBoard();
  for (auto _ : state) {
    CopyScreenPage(0);
    CopyScreenPage(1);
  }
  benchmark::DoNotOptimize(screen);
}
BENCHMARK(SaveAndRestoreScreen);

}  // namespace

BENCHMARK_MAIN();
