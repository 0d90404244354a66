// The page's side of the browser host, written in JavaScript (parvenna.js). Called only by the
// browser host's own files in this folder.
#pragma once
#include <cstdint>

extern "C" {
void web_open();   // shows the canvas and starts taking input
void web_close();  // silences the page, gives the page its pointer back, says the game ended
// Shows the w x h rectangle at (x, y) of pixels, 640 RGBA pixels a row.
void web_put(const uint32_t* pixels, int x, int y, int w, int h);
int web_input_pending();  // a button or key change or a move not yet taken
// Writes the oldest button or key change not yet taken, else the pointer as it is, as x, y,
// buttons, key (a HostKey, 0 for none) and down; returns 0 when the page has not seen the
// pointer yet (x and y are then meaningless).
int web_take_mouse(int* state);
// The keys put the hand at (x, y): the mouse moves it on from there.
void web_place_pointer(int x, int y);
int web_pointer(int* at);  // the pointer as it is now, x and y; 0 when not seen yet
void web_wait_input(int ms);  // returns on input or after ms; only on input when ms < 0
void web_wake();              // the wait returns at once, or the next one does, as on input
// The stops the program gives now, 8 ints each: x, y, left, top, right, bottom, then 1 for a
// stop of the row plus 2 for one the pointer can reach, then the bottom of what is drawn there.
void web_stops(const int* stops, int count);
int web_touch_last();  // the last input was a finger's
void web_tone(int hz, double loudness);  // 0 silences; loudness of full scale
double web_clock_micros();
void web_set_title(const char* text);  // UTF-8
void web_set_deal(double deal);        // the deal's number, 0 to 4294967295
// The stored file's length, or -1 when there is none; then its bytes into a buffer that long.
int web_store_size(const char* name);
void web_store_read(const char* name, char* bytes);
int web_store_write(const char* name, const char* bytes, int length);  // 0, or 1 blocked, 2 full
// The game kept for this address (ASCII; empty forgets it); the length of the one kept for the
// address, or -1, then its characters into a buffer that long.
void web_keep_game(const char* text);
int web_kept_game_size();
void web_kept_game_read(char* text);
}
