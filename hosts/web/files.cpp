// Small files in the browser's storage (localStorage, one entry per file name), so that the
// settings survive the visit. The bytes are kept as they would be on disk.
#include "pc/files.h"

#include <cerrno>

#include "hosts/web/page.h"

int ReadFileHead(const std::string& path, size_t limit, std::string& bytes, bool& opened) {
  bytes.clear();
  int size = web_store_size(path.c_str());
  opened = size >= 0;
  if (!opened) return ENOENT;
  bytes.resize(static_cast<size_t>(size));
  web_store_read(path.c_str(), bytes.data());
  if (bytes.size() > limit) bytes.resize(limit);
  return 0;
}

// The browser replaces an entry whole or not at all.
int ReplaceFile(const std::string& path, const std::string& bytes) {
  int result = web_store_write(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  if (result == 1) return EACCES;
  if (result == 2) return ENOSPC;
  return 0;
}
