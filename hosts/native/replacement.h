// The temporary file a Save writes beside the file it replaces. Called by ReplaceFile.
#pragma once
#include <string>

#include "hosts/native/walk.h"

// Creates a new file of our own in place's folder, named after place's name, ".tmp" and six
// random letters or digits, mode 0600. Returns its descriptor, or -1 with errno set.
int CreateReplacement(const Place& place, std::string& name);

// Removes our own temporary files of place's name that are a minute old, left by Saves that
// were killed; a live Save's is seconds old.
void RemoveStaleReplacements(const Place& place);
