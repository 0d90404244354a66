// The window's title: the deal and whether it can still be won under the rule in force. Called
// by the main loop at every deal and every pass, and by the scripted runner's state dump.
#pragma once
#include <cstdint>

// No deal yet: the title is the program's name. Called when a run starts.
void TitleNoDeal();
// The deal just dealt from this seed.
void NoteDeal(uint32_t seed);
// With the hand empty, a position that differs from the last one noted starts a new search;
// an answer that has come in is shown. Costs a comparison of the records when nothing changed.
void UpdateTitle();
// Brings the title up to date for the position at hand, waiting for the searches it needs.
void SettleTitle();
