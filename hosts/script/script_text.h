// A script's bytes in a block of their own that grows in place: a script read from a pipe, whose
// size is known only at its end, is held in about its size, never twice it. Filled by
// parvenna-script's loader and by the tests, held by the headless host for the run.
#pragma once
#include <cstddef>
#include <string_view>

class ScriptText {
 public:
  ScriptText() = default;
  explicit ScriptText(std::string_view text);
  ScriptText(ScriptText&& other) noexcept;
  ScriptText& operator=(ScriptText&& other) noexcept;
  ScriptText(const ScriptText&) = delete;
  ScriptText& operator=(const ScriptText&) = delete;
  ~ScriptText();

  // Room for count bytes in all, taken at once, as for a file whose size is known.
  void Reserve(size_t count);
  // Adds count bytes at the end, growing the block by an eighth at a time. Both throw
  // std::bad_alloc when the memory is not there.
  void Append(const char* data, size_t count);
  std::string_view View() const { return {bytes, size}; }
  size_t Size() const { return size; }

 private:
  char* bytes = nullptr;
  size_t size = 0;
  size_t room = 0;
};
