// parvenna-script given scripts that are not scripts, lines with bytes a terminal or a C string
// would misread, and an output nobody reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "support/page_script.h"
#include "support/run.h"
#include "support/spawn.h"

namespace fs = std::filesystem;

namespace {

// A press and a release at one spot. The scripts below that are meant to run to a good end finish
// with it, and those runs are expected to exit with code 0.
const std::string pressExit = "mouse 610 344 1\nmouse 610 344 0\n";

struct PathCase {
  const char* what;
  // Puts something at the script's path before the run starts, or nothing at all, as Missing does,
  // so that the path stays absent.
  void (*make)(const fs::path& script);
  std::string errPart;
};

void Folder(const fs::path& script) { fs::create_directory(script); }
void LinkToZero(const fs::path& script) { fs::create_symlink("/dev/zero", script); }
void LinkToRandom(const fs::path& script) { fs::create_symlink("/dev/urandom", script); }
void Missing(const fs::path&) {}

// /dev/zero and /dev/urandom have no end, so a runner that tried to read them whole would never
// finish. The limit of 10 turns that into a failed check on timedOut instead of a test that hangs.
TEST(HostileScript, WhatIsNoScriptIsRefusedAtOnce) {
  const PathCase cases[] = {
      {"a folder", Folder, "cannot read run.script: not a regular file"},
      {"a link to /dev/zero", LinkToZero, "cannot read run.script: not a regular file"},
      {"a link to /dev/urandom", LinkToRandom, "cannot read run.script: not a regular file"},
      {"no file", Missing, "cannot read run.script: No such file or directory"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("path");
    c.make(dir / "run.script");
    Spawned run = SpawnScript(dir, {"run.script"}, false, 10);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    // The refusal has to be the only complaint: a path that was never read must not also be
    // reported as a script that came to its end.
    EXPECT_EQ(run.err.find("script ended"), std::string::npos) << run.err;
  }
}

TEST(HostileScript, APipeStillCarriesAScript) {
  auto dir = FreshDir("fifo");
  ASSERT_EQ(mkfifo((dir / "run.script").c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until a reader opens it, so the script is written on a
  // thread of its own while this one starts the runner. The stream is a temporary, closed at the
  // end of the statement, which gives the runner its end of file.
  std::thread writer([&] { std::ofstream(dir / "run.script") << "seed 3\n" + pressExit; });
  Spawned run = SpawnScript(dir, {"run.script"}, false, 10);
  writer.join();
  EXPECT_EQ(run.code, 0) << run.err;
}

struct LineCase {
  const char* what;
  std::string script;
  std::string errPart;
};

TEST(HostileScript, MalformedLines) {
  // The scripts with a NUL pass their length, as a string built from a plain literal would stop at
  // that byte: "seed 1", the NUL, "xyz" and the newline make 11. The literal with \x9b is split in
  // two because a hex escape takes every hex digit after it, here the 3 and the 1 as well.
  const LineCase cases[] = {
      {"a NUL after a seed", std::string("seed 1\0xyz\n", 11) + pressExit, "line 1: holds a NUL"},
      {"a NUL after a mouse line", "seed 1\n" + std::string("mouse 610 344 1\0junk\n", 21) +
                                       "mouse 610 344 0\n",
       "line 2: holds a NUL"},
      {"a NUL in a comment", std::string("# note\0\n", 8) + pressExit, "line 1: holds a NUL"},
      {"an escape sequence", "\x1b]0;owned\x07\n" + pressExit,
       "line 1: unknown command '\\x1b]0;owned\\x07'"},
      {"bytes above 127", "\x9b" "31m\n" + pressExit, "line 1: unknown command '\\x9b31m'"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    Spawned run = SpawnWithScript(FreshDir("line"), c.script);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    // Only newlines and printable ASCII may reach the terminal. Where char is signed, a byte above
    // 127 is negative and fails the lower bound; where it is unsigned, it fails the upper one.
    for (char byte : run.err) EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << run.err;
  }
}

TEST(HostileScript, ADumpPathIsShownEscaped) {
  Spawned run = SpawnWithScript(FreshDir("dump"), "mouse 300 100 0\nstate no/\x1b[2J.json\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("line 2: cannot write no/\\x1b[2J.json"), std::string::npos) << run.err;
}

struct PipeCase {
  const char* what;
  const char* settings;  // nullptr: no settings file
  std::string script;
  std::vector<std::string> flags;
  int code;
};

// Save with the settings page, in a folder whose PARVENNA.SAV is read-only.
const std::string failedSave =
    "seed 11\nmouse 300 200 0\nmouse 490 344 1\nmouse 490 344 0\nmouse 480 344 1\nmouse 480 344 0\n";

TEST(HostileScript, ExitCodesHoldWhenNobodyReadsTheOutput) {
  const PipeCase cases[] = {
      {"no mouse", nullptr, pressExit, {"--no-mouse"}, 1},
      {"a failed save", "0 2 0\r\n", failedSave, {}, 5},
      {"a value that is no number", "x 2 0\r\n", pressExit, {}, 106},
  };
  for (const PipeCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("pipe");
    if (c.settings) {
      std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << c.settings;
      // The file turns read-only only after its text is written and the stream closed; the other
      // way round, the text could not be written by an ordinary user.
      fs::permissions(dir / "PARVENNA.SAV", fs::perms::owner_read);
    }
    std::ofstream(dir / "run.script") << c.script;
    std::vector<std::string> args = c.flags;
    args.push_back("run.script");
    Spawned run = SpawnScript(dir, args, true);
    // Writing to a pipe without a reader raises SIGPIPE, which by default kills the process. No
    // signal here means the run lived on to return its own exit code.
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    EXPECT_EQ(run.code, c.code);
  }
}

struct MemoryCase {
  const char* what;
  std::string line;   // repeated to fill the script
  size_t mebibytes;   // the script's size
  long capKilobytes;  // the address space allowed, 0 for no cap
  int code;
  std::string err;
  bool piped = false;  // read from a FIFO, its size unknown until its end
};

// A script is held in about its own size, and running out of memory is a line and an exit code.
TEST(HostileScript, AScriptIsHeldInAboutItsSize) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's own memory hides the runner's";
#endif
  // Caps are in KiB: 64 << 10 is 64 MiB, too little for a 96 MiB script, so that run must end with
  // code 4. 104 << 10 is 104 MiB, the 64 MiB script and 40 more, so a second full copy of the text
  // would not fit.
  const MemoryCase cases[] = {
      {"seed lines", "seed 1\n", 32, 0, 0, ""},
      {"mouse lines, a poll each", "mouse 1 1 0\n", 32, 0, 0, ""},
      {"more than the memory allowed", "seed 1\n", 96, 64 << 10, 4,
       "parvenna-script: out of memory\n"},
      // The program itself takes about 25 MiB of address space; a pipe's text once took twice
      // its size.
      {"from a pipe, in its size and 40 MiB", "seed 1\n", 64, 104 << 10, 0, "", true},
      {"from a file, in its size and 40 MiB", "seed 1\n", 64, 104 << 10, 0, ""},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("memory");
    size_t size = c.mebibytes << 20;
    {
      std::string text;
      // Room for everything at once, so the string does not grow by reallocation. The fill uses
      // whole lines only: 32 MiB is 33554432 bytes, which takes 4793490 lines of the 7-byte "seed
      // 1", 2 bytes short of the size.
      text.reserve(size + pressExit.size());
      while (text.size() + c.line.size() <= size) text += c.line;
      text += pressExit;
      std::ofstream(dir / "run.script", std::ios::binary) << text;
    }
    std::thread feeder;
    // A runner that stops reading ends the feeding with EPIPE, not this process.
    auto oldPipe = signal(SIGPIPE, SIG_IGN);
    if (c.piped) {
      ASSERT_EQ(mkfifo((dir / "run.fifo").c_str(), 0600), 0);
      // The pipe carries the same bytes as run.script. The thread is needed because both the
      // opening and the writing block until the runner reads.
      feeder = std::thread([&dir] { std::ofstream(dir / "run.fifo", std::ios::binary) << FileBytes(dir / "run.script"); });
    }
    Spawned run = SpawnScript(dir, {c.piped ? "run.fifo" : "run.script"}, false, 120, c.capKilobytes);
    // Only the piped case started a thread. It must be joined before it goes out of scope, as
    // destroying a joinable std::thread ends the process.
    if (feeder.joinable()) feeder.join();
    signal(SIGPIPE, oldPipe);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_EQ(run.err, c.err);
    // Without a cap the peak is measured instead: for 32 MiB the bound is twice the size and 16
    // MiB more, 80 MiB or 81920 KiB. With a cap, the exit code already tells whether the script
    // fitted.
    if (c.capKilobytes == 0) {
      EXPECT_LT(run.peakKilobytes, static_cast<long>(2 * size + (16 << 20)) / 1024);
    }
  }
}

struct LongLineCase {
  const char* what;
  std::string start, word;  // the line: start, then word repeated
  std::string err;          // how the message starts; it names what was left out
};

// One long line of any shape is held in about its size, and a message quotes only its start.
TEST(HostileScript, ALongLineIsHeldInAboutItsSize) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's own memory hides the runner's";
#endif
  const size_t size = size_t{32} << 20;
  const LongLineCase cases[] = {
      {"a seed of many words", "seed", " 1", "line 1: seed takes one number"},
      {"a mouse line of many words", "mouse 1 1 0", " 1", "line 1: mouse takes X Y B [N]"},
      {"one long unknown word", "x", "\x1b", "line 1: unknown command 'x\\x1b\\x1b"},
      {"a long path", "state ", "a", "line 2: cannot write aaaa"},
      {"blanks after the verb", "png", " \t", "line 1: png takes one path"},
  };
  for (const LongLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("long");
    {
      std::string text = c.start.rfind("state", 0) == 0 ? "mouse 1 1 0\n" : "";
      // The 64 spare bytes hold the newline and the 32 bytes of pressExit, so the long line is not
      // copied into a larger buffer at the end.
      text.reserve(size + 64);
      text += c.start;
      while (text.size() + c.word.size() <= size) text += c.word;
      text += "\n" + pressExit;
      std::ofstream(dir / "run.script", std::ios::binary) << text;
    }
    Spawned run = SpawnScript(dir, {"run.script"}, false, 120);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err.substr(0, 200);
    // An escape byte grows to four characters when shown as \x1b, yet the message for a 32 MiB
    // line must stay this short.
    EXPECT_LT(run.err.size(), 400u);
    EXPECT_LT(run.peakKilobytes, static_cast<long>(2 * size + (16 << 20)) / 1024);
  }
}

TEST(HostileScript, ALongQuoteSaysWhatItLeftOut) {
  // Of the 1000 bytes the message shows 64 and counts the other 936.
  Spawned run = SpawnWithScript(FreshDir("quote"), "mouse 1 1 0\n" + std::string(1000, 'q') + "\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "line 2: unknown command '" + std::string(64, 'q') + "... (936 more bytes)'\n");
}

}  // namespace
