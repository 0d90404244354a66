// Writing a file in place where a new file cannot take its place by rename: a mount point, another
// user's file in a sticky folder we may write to, a file with other names (hard links) that a
// rename would split from it. Called by ReplaceWhole.
#pragma once
#include <sys/stat.h>

#include <string>

#include "hosts/native/walk.h"

// Whether the file, as checked (old), has other names that a rename would split from it, in a
// folder where no one else could have made them: its other names stay its own, as they were
// meant. A hard link another user may have planted (in a folder not ours, or one others may
// write to, or to a file not ours) is replaced by rename, as any file is.
bool KeepsItsOtherNames(const Place& place, const struct stat& old);

// Whether a rename that failed with error failed only because the name cannot be replaced: a
// mount point (EBUSY), or another user's file in a sticky folder (EPERM, EACCES).
bool RenameRefusedForTheName(const Place& place, const struct stat& old, int error);

// Writes bytes over the file place names, which must still be the file old describes: a copy of
// the old bytes is kept beside it as a temporary until the new ones are whole on the disk, and
// put back when the write fails. Refuses (EFBIG) a file too large to copy, one we may not read
// (EACCES) and one another writer holds (EAGAIN). Returns 0 or errno.
int WriteInPlace(const Place& place, const struct stat& old, const std::string& bytes);
