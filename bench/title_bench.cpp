// What the title's verdict costs the main loop at a poll, with the worker thread running: when
// nothing changed, and when a move has just been made and a new search is started.
#include <benchmark/benchmark.h>

#include "game/deal.h"
#include "game/records.h"
#include "shell/title.h"
#include "hosts/native/search.h"

namespace {

void DealForTitle() {
  dealRule = 2;
  randSeed = 21;
  Shuffle();
  Deal();
  NoteDeal(21);
}

void TitleUnchanged(benchmark::State& state) {
  StartSearchWorker();
  DealForTitle();
  for (auto _ : state) UpdateTitle();
  StopSearchWorker();
}
BENCHMARK(TitleUnchanged);

// Each pass turns the stock one way or the other, so every poll sees a new position.
void TitleAfterAMove(benchmark::State& state) {
  StartSearchWorker();
  DealForTitle();
  int16_t turns[2] = {3, 6};
  int step = 0;
  for (auto _ : state) {
    stockPos = turns[++step % 2];
    UpdateTitle();
  }
  StopSearchWorker();
}
BENCHMARK(TitleAfterAMove);

}  // namespace
