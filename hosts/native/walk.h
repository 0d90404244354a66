// The way to a file walked one folder handle at a time, so that nothing on it can change between
// the check and the use. Called by ReadFileHead and ReplaceFile before they touch the file.
#pragma once
#include <string>
#include <vector>

// A file descriptor, closed when it goes.
struct Handle {
  int fd = -1;
  Handle() = default;
  explicit Handle(int descriptor) : fd(descriptor) {}
  Handle(Handle&& other) noexcept;
  Handle& operator=(Handle&& other) noexcept;
  ~Handle();
};

// A folder the walk made, and the folder it was made in.
struct MadeFolder {
  Handle parent;
  std::string name;
};

// Where a path leads: the folder of its last name, held open, and that name, which need not
// exist yet; every use of the file goes through the folder's handle.
struct Place {
  Handle folder;
  std::string name;
  std::vector<MadeFolder> made;  // in the order they were made
};

// Walks path from the working directory, or from the root for a full path. Each name is opened
// from the folder before it without following it; a link is followed only where the kernel's
// rule for links in shared folders would (another user's link in a sticky world-writable folder
// that is not theirs is refused with EACCES), and a relative target counts from the link's
// folder. With makeFolders, missing folders that path itself names (not a link's target) are
// made, mode 0700. Returns 0 or errno; on failure place.made still lists what was made.
int WalkTo(const std::string& path, bool makeFolders, Place& place);

// Removes the folders the walk made, the last made first, each from the folder it was made in.
void RemoveMadeFolders(Place& place);
