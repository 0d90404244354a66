// How many jobs a run of parvenna-solve keeps: each holds the whole table its budget can need, so
// that no proof is ever forgotten and the answers do not depend on the machine. Used by
// parvenna-solve before it starts its jobs.
#pragma once
#include <cstdint>
#include <string>

// The least memory a search of the budget needs: one job's table at its largest.
uint64_t TableFloor(uint64_t budget);
// The floor in whole megabytes, as --memory counts them.
uint64_t FloorMb(uint64_t budget);

// The jobs that fit, at most asked: each takes tableBytes of memoryBytes, and of the address
// space that a limit on it leaves. 0 with why when not even one fits.
int JobsThatFit(int asked, uint64_t memoryBytes, uint64_t tableBytes, std::string& why);
