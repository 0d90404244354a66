#include "shell/main_loop.h"

#include <cstring>
#include <string>

#include "display/layout.h"
#include "display/panel.h"
#include "display/piles.h"
#include "game/deal.h"
#include "game/foundation.h"
#include "game/records.h"
#include "game/stock.h"
#include "pc/graph_mode.h"
#include "pc/graphics.h"
#include "pc/host.h"
#include "pc/mouse.h"
#include "pc/speaker.h"
#include "pc/system.h"
#include "pc/text.h"
#include "play/drag.h"
#include "play/hint.h"
#include "shell/info.h"
#include "shell/kept_game.h"
#include "shell/settings.h"
#include "shell/solver_position.h"
#include "shell/stops.h"
#include "shell/title.h"
#include "shell/verdict.h"

// Stock turns self-play has made since the hint last found a move.
int16_t selfIdle;
bool winShown;

static bool playAgain;
static bool gameOver;
static bool replay;
static uint32_t replaySeed;
static int16_t buttons;
static int16_t mouseX;
static int16_t mouseY;
static bool hintFound;
static bool hasFirstDeal;
static uint32_t firstDeal;
static bool winnableOnly;
static bool firstDealt;
static KeptGame kept;  // the game as last given the host to keep; all zero for none

// Long enough to follow each turn of the stock at any refresh rate.
constexpr int selfPlayPause = 120;

static void StartUp() {
  bgColour = 0;
  beepOn = true;
  dealRule = dealEveryThird;
  ReadSettings();
  if (RegisterBGIdriver(egaDriver) < 0) FatalRegisterError("EGA/VGA");
  if (RegisterBGIfont(gothicFont) < 0) FatalRegisterError("Gothic");
  if (!MousePresent()) {
    ConsoleLine("This program requires a mouse.");
    Halt(1);
  }
  playAgain = true;
  replay = false;
  randSeed = ClockSeed();
  OpenGraphics();
  int16_t mouseStatus = 0;
  int16_t mouseButtons = 0;
  MouseReset(mouseStatus, mouseButtons);
  MouseSetCursor();
  AllocateDragImages();
  replaySeed = 0;
  selfPlay = false;
  selfIdle = 0;
  firstDealt = false;
  std::memset(&kept, 0, sizeof kept);
}

void SetFirstDeal(uint32_t seed) {
  hasFirstDeal = true;
  firstDeal = seed;
}

void SetWinnableOnly(bool on) { winnableOnly = on; }

// Seeds from the clock until the solver proves one's deal winnable under the rule in force.
// While the clock reads the same, the seeds after its reading are tried in turn.
static uint32_t WinnableSeed() {
  uint32_t reading = ClockSeed();
  uint32_t seed = reading;
  // An unknown verdict is refused like a lost one, and no limit ends the search. If 500 fails and
  // the clock still reads 500, then 501 and 502 follow; once the clock reads 507, seed is 507.
  for (;;) {
    AskVerdict(PositionFromDeal(seed, dealRule));
    if (AwaitVerdict() == Verdict::winnable) return seed;
    uint32_t next = ClockSeed();
    seed = next == reading ? seed + 1 : next;
    reading = next;
  }
}

static uint32_t FreshSeed() {
  if (!hasFirstDeal) return winnableOnly ? WinnableSeed() : ClockSeed();
  // The chosen deal serves once and skips the solver; later fresh deals go by winnableOnly.
  hasFirstDeal = false;
  return firstDeal;
}

// What the host kept of a game in play, for the first deal: the deal asked for, if any, alone.
static bool KeptToResume(KeptGame& game) {
  if (firstDealt) return false;
  firstDealt = true;
  if (!ReadKeptGame(HostKeptGame(), game)) return false;
  if (hasFirstDeal && game.seed != firstDeal) return false;
  hasFirstDeal = false;
  return true;
}

// Whatever the host kept goes, but for the game in play now: nothing once it is won. The text
// is made only when the records changed.
static void KeepGame() {
  bool over = gameWon || winShown;
  KeptGame now = GameNow(replaySeed);
  if (over) std::memset(&now, 0, sizeof now);
  if (std::memcmp(&now, &kept, sizeof now) == 0) return;
  std::memcpy(&kept, &now, sizeof now);
  HostKeepGame(over ? std::string() : KeptGameText(now));
}

static void NewDeal() {
  KeptGame game;
  bool resume = KeptToResume(game);
  if (resume) dealRule = game.rule;
  randSeed = resume ? game.seed : replay ? replaySeed : FreshSeed();
  replaySeed = randSeed;
  ReopenGraphics(bgColour);
  DrawPanel();
  dragCount = 0;
  passCount = 0;
  gameOver = gameWon = hintUsed = showCounts = winShown = replay = false;
  Shuffle();
  Deal();
  NoteDeal(replaySeed);
  if (resume) PutKeptGame(game);
  KeepGame();
  for (int k = 1; k <= stockPile; ++k) DrawPile(k);
  MouseLimits(boardLimits.left, boardLimits.top, boardLimits.right, boardLimits.bottom);
  MouseShow();
}

// The button of the row whose press columns hold x, or -1.
static int ButtonUnder(int x) {
  for (int id = 0; id < rowButtonCount; ++id) {
    if (x >= buttonRow[id].pressLeft && x <= buttonRow[id].pressRight) return id;
  }
  return -1;
}

static void PressButton() {
  switch (ButtonUnder(mouseX)) {
    case exitButton:
      gameOver = true;
      playAgain = false;
      // Without this wait, a button still held would count as a new press on the next pass.
      MouseWaitRelease(1);
      break;
    case shuffleButton:
      gameOver = playAgain = true;
      MouseWaitRelease(1);
      break;
    case rulesButton: SettingsScreen(); break;
    case infoButton: InfoScreen(); break;
    case showButton: ShowHidden(); break;
    case autoButton:
      AutoPlay();
      MouseWaitRelease(1);
      break;
    case hintButton:
      Hint(selfPlay, hintFound);
      MouseWaitRelease(1);
      break;
    case selfButton: selfPlay = true; break;
    case replayButton:
      gameOver = replay = playAgain = true;
      MouseWaitRelease(1);
      break;
    default:
      if (mouseX <= countersRight) showCounts = true;
  }
}

static void PressBoard() {
  // No button down while cards are in hand means the player has let go. EventPass calls this for a
  // pointer above the button row, so cards released over the row stay in hand until the pointer
  // moves up.
  if (buttons == 0 && dragCount != 0) {
    Drop(mouseX, mouseY);
  } else if (buttons == 2 && dragCount == 0) {
    int16_t moves = 0;
    ToFoundation(mouseX, mouseY, moves);
    MouseWaitRelease(2);
  } else if (buttons == 1) {
    if (Inside(nextReach, mouseX, mouseY)) {
      NextCard();
    } else if (dragCount == 0) {
      StartDrag(mouseX, mouseY);
    }
  }
}

static void SelfPlayPass() {
  do {
    Hint(selfPlay, hintFound);
    if (hintFound) selfIdle = 0;
  } while (hintFound);
  if (stock[0] > 0) {
    NextCard();
    Delay(selfPlayPause);
    ++selfIdle;
  }
  // With stock[0] at 24, self-play stops after the 49th turn in a row without a move, since 48 is
  // not yet more than 2 * 24.
  if (selfIdle > 2 * stock[0]) {
    selfPlay = false;
    selfIdle = 0;
  }
}

static void EventPass() {
  UpdateTitle();
  BoardStops();
  MouseCarrying(dragCount > 0);
  MousePoll(buttons, mouseX, mouseY);
  while (dragCount > 0 && buttons == 1) {
    if (dragX != mouseX || dragY != mouseY - handAbove) MoveDragImage(mouseX, mouseY - handAbove);
    MousePoll(buttons, mouseX, mouseY);
  }
  if (!Inside(selfRest, mouseX, mouseY)) selfPlay = false;
  if (buttons == 1 && mouseY >= buttonRowTop) PressButton();
  if (mouseY < buttonRowTop && !winShown) PressBoard();
  // Cards in hand rely on the board staying as it was; a move now would lose them.
  if (selfPlay && !winShown && dragCount == 0) SelfPlayPass();
  if (gameWon && !winShown) {
    ShowWin();
    winShown = true;
  }
  if (dragCount == 0) KeepGame();
}

void RunParvenna() {
  StartUp();
  while (playAgain) {
    NewDeal();
    do {
      EventPass();
    } while (!gameOver);
  }
  HostKeepGame(std::string());
  ReleaseDragImages();
  CloseGraph();
  int16_t mouseStatus = 0;
  int16_t mouseButtons = 0;
  MouseReset(mouseStatus, mouseButtons);
  Halt(0);
}
