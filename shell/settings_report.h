// The report of a failure on the settings file. Called by ReadSettings and SaveSettings.
#pragma once
#include <string>

// The classic I/O error number for an errno of reading (writing false) or writing the file.
int IoErrorNumber(int errnoValue, bool writing);
// One console line naming the error number and the file by its path (the start folder's as
// "PARVENNA.SAV", as the game always named it), e.g. for a Save in a write-protected directory,
// with the system's reason for errnoValue (0 for none) where the number's text hides it.
std::string IoErrorReport(int number, bool writing, const std::string& path, int errnoValue);
