// The window's search worker (search.cpp): started and ended by the window's main, and by the
// tests of the worker; without it the runner's searches are made at once.
#pragma once

// Searches from now on run on a worker thread, which starts with the first search.
void StartSearchWorker();
// Cancels any search and ends the worker; called before the host closes.
void StopSearchWorker();
// The scheduling policy (SCHED_OTHER, SCHED_IDLE) of the thread whose search gave the worker its
// last answer; for the tests.
int SearchWorkerPolicy();
