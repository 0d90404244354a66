/*
 * Writes the game's global state into one string, piece by piece, with no JSON library. The
 * helpers write straight to the stream, and StateJson supplies the keys and commas between them.
 * Piles and Pointer end with a comma of their own, so neither can be the last member.
 */
#include "apps/state_json.h"

#include <sstream>

#include "game/records.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "shell/main_loop.h"
#include "shell/title.h"

static const char* Bool(bool value) { return value ? "true" : "false"; }

template <typename T>
static void IntArray(std::ostream& out, const T* values, int count) {
  out << '[';
  // The cast makes one-byte elements print as numbers; a stream would write them as characters.
  for (int i = 0; i < count; ++i) out << (i ? "," : "") << static_cast<long long>(values[i]);
  out << ']';
}

static void Piles(std::ostream& out) {
  out << "\"piles\":[";
  // Piles and slots count from 1. All 30 slots are written whatever the pile's count, so slots
  // beyond it appear too.
  for (int p = 1; p <= 11; ++p) {
    const Pile& pile = piles[p];
    out << (p > 1 ? "," : "") << "{\"firstUp\":" << pile.firstUp << ",\"count\":" << pile.count
        << ",\"slot\":[";
    for (int j = 1; j <= 30; ++j)
      out << (j > 1 ? "," : "") << '[' << pile.slot[j].card << ',' << pile.slot[j].face << ']';
    out << "]}";
  }
  out << "],";
}

static void String(std::ostream& out, const std::string& text) {
  out << '"';
  for (char c : text) {
    // Either character would otherwise end the string early or start an escape.
    if (c == '"' || c == '\\') out << '\\';
    out << c;
  }
  out << '"';
}

static void Pointer(std::ostream& out) {
  const MouseDriver& m = mouseDriver;
  // The driver's shown is 0 while the pointer is visible, hence the comparison.
  out << "\"pointer\":{\"x\":" << m.x << ",\"y\":" << m.y << ",\"buttons\":" << m.buttons
      << ",\"shown\":" << Bool(m.shown == 0) << ",\"limits\":[" << m.xMin << ',' << m.yMin << ','
      << m.xMax << ',' << m.yMax << "]},";
}

std::string StateJson() {
  // Comes before anything is read, so that the title and the rest of the state are taken after it
  // has run.
  SettleTitle();
  std::ostringstream out;
  out << "{\"deck\":[";
  for (int c = 1; c <= 52; ++c)
    out << (c > 1 ? "," : "") << '[' << deck[c].suit << ',' << deck[c].rank << ','
        << deck[c].colour << ']';
  out << "],";
  Piles(out);
  out << "\"stock\":";
  // Unlike the deck above, this array is written from index 0, so its 53 entries include that one.
  IntArray(out, stock, 53);
  out << ",\"stockPos\":" << stockPos << ",\"dealRule\":" << dealRule
      << ",\"passCount\":" << passCount << ",\"selfIdle\":" << selfIdle
      << ",\"dragFrom\":" << dragFrom << ",\"bgColour\":" << bgColour
      << ",\"gameWon\":" << Bool(gameWon) << ",\"hintUsed\":" << Bool(hintUsed)
      << ",\"selfPlay\":" << Bool(selfPlay) << ",\"winShown\":" << Bool(winShown)
      << ",\"showCounts\":" << Bool(showCounts) << ",\"beepOn\":" << Bool(beepOn) << ",\"drag\":";
  IntArray(out, drag, 14);
  out << ",\"beeps\":" << scriptBeeps << ',';
  Pointer(out);
  out << "\"palette\":";
  IntArray(out, palette, 16);
  out << ",\"title\":";
  String(out, scriptTitle);
  out << "}\n";
  return out.str();
}

