// Small files in and out, safe against other processes and odd files. Called by the shell when it
// reads the settings at start-up and when the player saves them.
#pragma once
#include <cstddef>
#include <string>

// Both follow symbolic links only where the kernel's rule for links in shared folders would:
// another user's link in a sticky world-writable folder that is not that user's is refused with
// EACCES, on every link of the way. The way is walked folder by folder and the file is used
// only through the folder that was checked, so nothing on it can change in between.

// Reads at most limit bytes from the start of path. Returns 0, or the errno of the failure;
// opened is false when there is no regular file to read (missing, unreadable, a refused link, a
// directory, a device, a FIFO), and then nothing has waited.
int ReadFileHead(const std::string& path, size_t limit, std::string& bytes, bool& opened);

// Replaces the regular file path names (the final target when path is a symbolic link) with
// bytes, or leaves it untouched: the bytes go to a temporary file of this call's own in the same
// directory, are flushed to the disk, and only then take the file's place. The new file is ours
// and keeps only the old one's permission bits (0777). Missing folders that path itself names
// (not a link's target) are made first, mode 0700. Refuses a read-only file and anything but a
// regular file; a failure leaves neither the temporary file nor the folders it made. Where the
// name cannot be replaced by rename (a mount point, another user's file in a sticky folder) or
// the file has a second name in a folder only we write to, it is written in place, a copy of the
// old bytes kept beside it until the new ones are whole. Returns 0 or errno.
int ReplaceFile(const std::string& path, const std::string& bytes);

