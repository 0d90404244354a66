#include "hosts/native/walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <utility>

namespace {

// How many links a path may pass through before it gives up, as the kernel does.
constexpr int linkLimit = 40;
// Longer link texts than any the kernel keeps or prints are refused, not cut.
constexpr size_t linkTextLimit = 1 << 20;

// The names still to walk; those of links' targets come first, and so are counted at the front.
struct Way {
  std::deque<std::string> names;
  size_t fromLinks = 0;
};

// Puts the names of text in front of the names still to walk.
void PushNames(const std::string& text, bool fromLink, Way& way) {
  std::deque<std::string> mine;
  for (size_t start = 0; start <= text.size();) {
    size_t slash = std::min(text.find('/', start), text.size());
    if (slash > start) mine.push_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  way.names.insert(way.names.begin(), mine.begin(), mine.end());
  if (fromLink) way.fromLinks += mine.size();
}

// Whether a link owned by owner in folder may be followed, by the kernel's rule for links in
// shared folders (fs.protected_symlinks), which a path we walk ourselves would escape: in a
// sticky world-writable folder only our own links and the folder owner's are followed.
bool MayFollow(int folder, uid_t owner) {
  struct stat info;
  if (fstat(folder, &info) != 0) return false;
  bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
  return !shared || owner == geteuid() || owner == info.st_uid;
}

// The whole text of the link open as link. Links in /proc say they are 0 or 64 bytes long
// whatever they hold, so the buffer grows until the text fits with room to spare.
int ReadLinkText(int link, off_t size, std::string& text) {
  std::string buffer(std::max<size_t>(static_cast<size_t>(size), 64) + 1, '\0');
  for (;;) {
    ssize_t length = readlinkat(link, "", buffer.data(), buffer.size());
    if (length < 0) return errno;
    if (static_cast<size_t>(length) < buffer.size()) {
      text.assign(buffer.data(), static_cast<size_t>(length));
      return text.empty() ? ENOENT : 0;
    }
    if (buffer.size() > linkTextLimit) return ENAMETOOLONG;
    buffer.resize(buffer.size() * 2);
  }
}

int OpenRoot(Handle& folder) {
  folder = Handle(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  return folder.fd < 0 ? errno : 0;
}

// Puts what the link open as link, in folder, names in front of the names still to walk.
int FollowLink(const Handle& link, const struct stat& info, Handle& folder, Way& way) {
  if (!MayFollow(folder.fd, info.st_uid)) return EACCES;
  std::string text;
  if (int error = ReadLinkText(link.fd, info.st_size, text); error != 0) return error;
  if (text[0] == '/') {
    if (int error = OpenRoot(folder); error != 0) return error;
  }
  PushNames(text, true, way);
  return 0;
}

// Makes the missing folder name in folder and steps into it; one another game made meanwhile
// is taken as it is.
int MakeFolder(const std::string& name, Handle& folder, Place& place) {
  bool made = mkdirat(folder.fd, name.c_str(), 0700) == 0;
  if (!made && errno != EEXIST) return errno;
  Handle next(openat(folder.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
  int error = next.fd < 0 ? errno : 0;
  if (made) place.made.push_back({std::move(folder), name});
  folder = std::move(next);
  return error;
}

// Where a walk stands: the folder it is in, the names left, the links passed.
struct Walk {
  Handle folder;
  Way way;
  int hops = 0;
  bool makeFolders = false;
};

// Takes one name of the way from the folder the walk is in: enters a folder, follows a link,
// makes a missing folder, or stops at the last name, which need not exist.
int Step(const std::string& name, bool fromLink, Walk& walk, Place& place, bool& stop) {
  bool last = walk.way.names.empty();
  Handle next(openat(walk.folder.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (next.fd < 0 && errno == ENOENT) {
    stop = last;
    if (last) return 0;
    return walk.makeFolders && !fromLink ? MakeFolder(name, walk.folder, place) : ENOENT;
  }
  struct stat info;
  if (next.fd < 0 || fstat(next.fd, &info) != 0) return errno;
  if (S_ISLNK(info.st_mode)) {
    if (++walk.hops > linkLimit) return ELOOP;
    return FollowLink(next, info, walk.folder, walk.way);
  }
  stop = last;
  if (last) return 0;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  walk.folder = std::move(next);
  return 0;
}

}  // namespace

Handle::Handle(Handle&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) close(fd);
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

Handle::~Handle() {
  if (fd >= 0) close(fd);
}

int WalkTo(const std::string& path, bool makeFolders, Place& place) {
  if (path.empty()) return ENOENT;
  if (path.size() >= PATH_MAX) return ENAMETOOLONG;
  Walk walk;
  walk.makeFolders = makeFolders;
  PushNames(path, false, walk.way);
  walk.folder = Handle(open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (walk.folder.fd < 0) return errno;
  std::string lastName(1, '.');  // where the names end in a folder, as "/" does
  while (!walk.way.names.empty()) {
    std::string name = std::move(walk.way.names.front());
    walk.way.names.pop_front();
    bool fromLink = walk.way.fromLinks > 0;
    if (fromLink) --walk.way.fromLinks;
    bool stop = false;
    if (int error = Step(name, fromLink, walk, place, stop); error != 0) return error;
    if (stop) {
      lastName = std::move(name);
      break;
    }
  }
  place.folder = std::move(walk.folder);
  place.name = std::move(lastName);
  return 0;
}

void RemoveMadeFolders(Place& place) {
  for (auto made = place.made.rbegin(); made != place.made.rend(); ++made) {
    unlinkat(made->parent.fd, made->name.c_str(), AT_REMOVEDIR);
  }
  place.made.clear();
}
