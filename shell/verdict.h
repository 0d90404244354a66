// The solver's answers for the shell, on a thread of their own in the window or at once in
// scripted runs (hosts/native/verdict.cpp), from a worker on the page (hosts/web/verdict.cpp).
// Called by the title and by the search for winnable deals.
#pragma once
#include <cstdint>

#include "solver/solver.h"

// Nodes a search may visit before it answers "unknown": read on the main thread as a question
// is asked and carried with it, so that the worker never reads it.
extern uint64_t verdictBudget;
// The most nodes the last round of a search that thinks on may visit; read the same way.
extern uint64_t verdictDeepLimit;

// Searches from now on run on a worker thread, which starts with the first question; the
// window's main program calls it.
void StartVerdictWorker();
// Cancels any search and ends the worker; called before the host closes.
void StopVerdictWorker();

// The deal has ended: what its searches proved is given back before the next search, and the
// answers given are forgotten. Called when a deal is dealt.
void ForgetVerdicts();
// Sets the question, cancelling the search of the one before; a position whose answer follows
// from those given in this deal is answered at once, and later ones are searched with what the
// searches before proved. With the worker the search starts at once, and with thinkOn goes on
// past the budget in growing rounds, up to verdictDeepLimit, before it answers "unknown";
// without the worker, only AwaitVerdict searches, within the budget.
void AskVerdict(const SolverPosition& position, uint64_t budget = verdictBudget, bool thinkOn = false);
// True, once, when the worker has answered the last question; never true without the worker.
bool TakeVerdict(Verdict& verdict);
// The answer to the last question: searched here, or waited for while the host keeps running.
Verdict AwaitVerdict();
