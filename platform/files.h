// Whole files in and out. Called by the shell when it reads the settings at start-up and when
// the player saves them.
#pragma once
#include <string>

// Reads the whole file into bytes. Returns 0, or the errno of the failure; opened is false when
// the file could not be opened at all (missing, unreadable, or a directory).
int ReadWholeFile(const std::string& path, std::string& bytes, bool& opened);

// The temporary file in path's directory that ReplaceFile writes before renaming it over path.
std::string ReplacementName(const std::string& path);

// Replaces path's contents with bytes, or leaves the old file untouched: the bytes go to the
// temporary file, are flushed to the disk, and only then take path's place. Returns 0 or errno.
int ReplaceFile(const std::string& path, const std::string& bytes);
