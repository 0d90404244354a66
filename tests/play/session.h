// Mouse sessions for runs of the whole program, and the check that runs at every poll.
#pragma once
#include <cstdint>
#include <string>

#include "game/records.h"

std::string Seed(uint32_t seed);
std::string Mouse(int x, int y, int buttons, int polls = 1);
std::string Left(int x, int y);   // press and release in place
std::string Right(int x, int y);  // the same with the right button
// Press on one place, carry the cards to another and release there.
std::string DragTo(int fromX, int fromY, int toX, int toY);

// Button-row presses at the middle of each button's hit range.
constexpr int buttonY = 343;
constexpr int selfX = 243;
constexpr int hintX = 293;
constexpr int autoX = 342;

// The deal the program makes from this seed under the starting rule, left in records otherwise
// as the program starts them.
void LookAtDeal(uint32_t seed);
// The first seed from 1 on whose deal passes the test, 0 when none up to a few thousand does.
uint32_t FindSeed(bool (*test)());
// The top card of a column and the card shown on the waste, 0 for none.
CardRef TopCard(int col);
CardRef WasteCard();
// A card goes onto a column's top card: one rank lower and the other colour.
bool Builds(CardRef card, CardRef onto);
// A point on the top card of a tableau column as it is now.
int ColumnX(int col);
int TopY(int col);

// Runs the script with BoardFault checked at every poll, and with the check that nothing on the
// board changes while cards stay in hand; the first fault ends the run and is kept here.
int RunChecked(const std::string& script);
extern std::string runFault;
extern int mostHeld;  // the most cards seen in hand at a poll of the last checked run
