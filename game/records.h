// The game records and the flags that several subsystems share. Read and changed in place by
// the rules, the drawing, the play and the shell.
#pragma once
#include <cstdint>

using CardRef = int16_t;  // a position in deck, 1..52; 0 is no card

struct CardInfo {
  int16_t id;  // creation number 1..52; 0 marks a free position while Shuffle runs
  int16_t suit;
  int16_t rank;
  int16_t colour;
};

struct PileSlot {
  CardRef card;
  int16_t face;  // 0 empty, 1 face up, 2 face down
};

struct Pile {
  int16_t firstUp;
  int16_t count;
  PileSlot slot[31];  // slots 1..30; slot[0] is unused
};

constexpr int16_t faceEmpty = 0;
constexpr int16_t faceUp = 1;
constexpr int16_t faceDown = 2;
constexpr int bgIndex = 0;  // the table is always colour number 0

// Pile numbers: the columns 1..7 from the left, the foundations (suit s on lastColumn + s), and
// one number for the stock and the waste together where they are drawn.
constexpr int lastColumn = 7;
constexpr int firstFoundation = 8;
constexpr int lastFoundation = 11;
constexpr int stockPile = 12;
constexpr int16_t king = 13;
// A foundation's firstUp counts the cards on it; a whole suit is there at this count.
constexpr int16_t fullFoundation = king;

// The dealing rules by the numbers the settings file gives them; the page shows each one's
// number plus one, as RuleNumeral makes it.
enum DealRule : int16_t { dealOneCard, dealOnceThrough, dealEveryThird, dealRuleCount };
constexpr char RuleNumeral(int rule) { return static_cast<char>('1' + rule); }

// What a dealing rule is: the cards a press turns, and whether the turning may start again from
// the top of the stock or goes through it once. game/stock_turn.h turns by it.
struct StockRule {
  int16_t turned;
  bool unlimitedPasses;
};
constexpr StockRule stockRules[dealRuleCount] = {{1, true}, {1, false}, {3, true}};

extern CardInfo deck[53];   // positions 1..52
extern Pile piles[lastFoundation + 1];
extern int16_t stock[53];   // stock[0] cards left; stock[1..24] in turning order
extern int16_t stockPos;    // the waste cursor

extern int16_t dealRule;    // a DealRule
extern int16_t passCount;
extern bool gameWon;
extern bool hintUsed;

// The hand: drag[0] is dragCount, drag[1] the deepest card of the run.
extern int16_t drag[14];
inline int16_t& dragCount = drag[0];
extern int16_t dragFrom;  // 0 the waste, 1..7 a column
extern int16_t dragFromFirstUp;
extern int16_t dragFromCount;
extern int16_t dragStockPos;

// Settings, read from the settings file and changed on the settings page.
extern int16_t bgColour;  // palette value of the table
extern bool beepOn;

// Flags of the main loop that the drawing reads.
extern bool selfPlay;
extern bool showCounts;

void LookupCard(CardRef ref, int16_t& suit, int16_t& rank, int16_t& colour, int16_t& refOut);
