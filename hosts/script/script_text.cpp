/*
 * Holds the text in one anonymous memory mapping, which Append fills and has Reserve enlarge when
 * the room runs out. A null block goes with zero size and room, so moves leave the source in that
 * state and only one owner unmaps.
 */
#include "hosts/script/script_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr size_t firstRoom = size_t{64} << 10;

size_t PageRounded(size_t count) {
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Keeps the rounding sum below from wrapping. With 4096-byte pages, 70000 becomes 73728.
  if (count > SIZE_MAX - page) throw std::bad_alloc();
  return (count + page - 1) / page * page;
}

}  // namespace

ScriptText::ScriptText(std::string_view text) { Append(text.data(), text.size()); }

ScriptText::ScriptText(ScriptText&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)),
      size(std::exchange(other.size, 0)),
      room(std::exchange(other.room, 0)) {}

ScriptText& ScriptText::operator=(ScriptText&& other) noexcept {
  if (this != &other) {
    if (bytes != nullptr) munmap(bytes, room);
    bytes = std::exchange(other.bytes, nullptr);
    size = std::exchange(other.size, 0);
    room = std::exchange(other.room, 0);
  }
  return *this;
}

ScriptText::~ScriptText() {
  if (bytes != nullptr) munmap(bytes, room);
}

// The system moves a grown block's pages rather than copying them, so the old and the new block
// are never held at once.
void ScriptText::Reserve(size_t count) {
  if (count <= room) return;
  size_t next = PageRounded(std::max(count, firstRoom));
  void* block = bytes == nullptr ? mmap(nullptr, next, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                 : mremap(bytes, room, next, MREMAP_MAYMOVE);
  // Thrown before any member changes, so the old block and its bytes stay held.
  if (block == MAP_FAILED) throw std::bad_alloc();
  bytes = static_cast<char*>(block);
  room = next;
}

void ScriptText::Append(const char* data, size_t count) {
  // With no block yet, memcpy would be handed a null pointer.
  if (count == 0) return;
  if (count > SIZE_MAX - size) throw std::bad_alloc();
  // A full 65536-byte block given one more byte asks for 73728, which keeps small appends from
  // remapping each time.
  if (size + count > room) Reserve(std::max(size + count, room + room / 8));
  std::memcpy(bytes + size, data, count);
  size += count;
}
