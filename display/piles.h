// Piles by number, the top card of a column, and SHOW. Called by the main loop after a deal and
// by the rules and the play after they change a pile; each call hides and shows the pointer once.
#pragma once

void DrawPile(int n);
void DrawTopCard(int n);
void ShowHidden();
