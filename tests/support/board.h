// Positions for the rule tests, and a check of the records for the runs of the whole program.
#pragma once
#include <initializer_list>
#include <string>

#include "game/records.h"

// With the deck in creation order a card's CardRef is its id.
constexpr CardRef H(int rank) { return static_cast<CardRef>(rank); }
constexpr CardRef D(int rank) { return static_cast<CardRef>(13 + rank); }
constexpr CardRef C(int rank) { return static_cast<CardRef>(26 + rank); }
constexpr CardRef S(int rank) { return static_cast<CardRef>(39 + rank); }

// The game as the program starts it (ResetGame), with the deck in creation order: every pile, the
// stock and the hand empty, and a blank screen. Allocates the drag pictures and gives the mouse `polls` idle polls for procedures that wait.
void EmptyBoard(int polls = 50);
// Bottom to top; the last of `faceDown` lies under the first of `faceUp`.
void SetColumn(int col, std::initializer_list<CardRef> faceDown,
               std::initializer_list<CardRef> faceUp);
void SetFoundation(int f, int cards);  // ace up to rank `cards` of the foundation's suit
// stock[1..] in order, 0 for a hole; the cursor as given.
void SetStock(std::initializer_list<CardRef> entries, int cursor);

// Draws the panel and piles 1..12 on the blank screen, as a deal does.
void DrawBoard();
// Pixels that differ from a fresh drawing of the records; the screen itself is left as it was.
int PixelsOffRedraw();

// Where a card is: 1..11 a pile, 12 the stock array, 0 the hand, -1 nowhere.
int Where(CardRef card);
int PollsTaken();  // mouse polls since EmptyBoard

// Empty when every card is in exactly one place and every record keeps its invariants; the first
// fault found otherwise.
std::string BoardFault();
