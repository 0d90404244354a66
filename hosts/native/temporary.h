// The temporary file a Save or a dump writes beside the file it replaces, and those that killed
// ones left. Called by ReplaceFile and the runner's dumps.
#pragma once
#include <string>

#include "hosts/native/walk.h"

// Creates a new file of our own in place's folder, named after place's name (its start, for a
// name near the longest a folder takes), ".tmp" and six random letters or digits, mode 0600, and holds a lock on it for as long as the descriptor is
// open: that lock is what tells a live writer's temporary from a killed one's, whatever the
// clocks say and however slow the write. Returns its descriptor, or -1 with errno set.
int CreateReplacement(const Place& place, std::string& name);

// Once the temporary is renamed or removed, a stop no longer takes it away.
void ReplacementDone();
// Takes away the temporary file this process is writing, if any; safe in a signal handler, for
// the runner's stop signals.
void RemovePendingReplacement();

// Removes our own temporary files of place's name that no live writer holds, left by Saves and
// dumps that were killed.
void RemoveStaleReplacements(const Place& place);
