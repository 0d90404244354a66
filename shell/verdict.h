// The solver's answers for the shell: what is asked, what the deal's answers already tell, and
// the wait for an answer, the same for every host; the searches themselves are the host's
// (solver/host_search.h). Called by the title and by the search for winnable deals.
#pragma once
#include <cstdint>

#include "solver/solver.h"

// Nodes a search may visit before it answers "unknown": read on the main thread as a question
// is asked and carried with it, so that no worker reads it.
extern uint64_t verdictBudget;
// The most nodes the last round of a search that thinks on may visit; read the same way.
extern uint64_t verdictDeepLimit;

// The deal has ended: what its searches proved is given back before the next search, and the
// answers given are forgotten. Called when a deal is dealt.
void ForgetVerdicts();
// Sets the question, cancelling the search of the one before; a position whose answer follows
// from those given in this deal is answered at once, and later ones are searched with what the
// searches before proved. Where the host searches beside the game the search starts at once,
// and with thinkOn goes on past the budget in growing rounds, up to verdictDeepLimit, before it
// answers "unknown"; elsewhere only AwaitVerdict searches, within the budget.
void AskVerdict(const SolverPosition& position, uint64_t budget = verdictBudget, bool thinkOn = false);
// True, once, when the last question has been answered; never true where the host searches only
// when waited for.
bool TakeVerdict(Verdict& verdict);
// The answer to the last question: searched here, or waited for while the host keeps running.
Verdict AwaitVerdict();
