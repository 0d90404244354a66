// A file replaced whole by a new one written beside it: the settings file's Save and the
// runner's dumps, which differ only in what they make and keep. Called by ReplaceFile and
// WriteDumpFile.
#pragma once
#include <string>

struct ReplaceWay {
  bool makeFolders;  // missing folders that the path itself names are made, mode 0700
  bool keepMode;     // the new file takes the old one's permission bits, else a new file's
  int notRegular;    // the error for a name that is there but is no regular file
};

// Walks path (walk.h) and replaces the regular file it ends at, which need not exist yet, or
// leaves it untouched: the bytes go to a temporary of our own in the walked folder, are flushed
// to the disk and only then take the file's place. The new file is ours; a file no one may
// write, or we may not, is refused with EACCES, a folder with EISDIR. A failure leaves neither
// the temporary nor the folders made. Returns 0 or errno.
int ReplaceWhole(const std::string& path, const std::string& bytes, const ReplaceWay& way);
