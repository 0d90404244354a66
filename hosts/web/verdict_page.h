// The page's side of the title's searches, written in JavaScript (verdict_page.js): the worker
// that answers the questions. Called only by the page's searches (search.cpp).
#pragma once

extern "C" {
// Hands the worker a position's bytes, its budget of nodes and the most it may think on after
// (0 for not at all), cancelling the search of the question before; web_verdict_cancel cancels
// it alone.
void web_verdict_ask(const void* position, int size, double budget, double deep);
void web_verdict_cancel();
int web_verdict_take();  // the answer to the last question as a Verdict, once; -1 until then
// The winning line that came with the answer just taken: up to most bytes of its SolverMoves
// copied to moves; returns the line's length in bytes (0 when it was not won).
int web_verdict_line(void* moves, int most);
void web_verdict_forget();  // the deal has ended: the worker drops what it proved
}
