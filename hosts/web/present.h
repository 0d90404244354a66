// Putting the picture and the pointer on the page. Called by the poll and the delay before the
// program gives the browser its turn.
#pragma once

void PresentIfDue();  // shows what changed since the last call, and nothing when nothing did
