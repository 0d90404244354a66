/*
 * Gives each test its own folders under one temporary root and runs scripts inside them. The root
 * is made at the first FreshDir and removed when the process exits normally. RunIn switches the
 * working directory of the whole process, so two runs must not overlap in threads.
 */
#include "support/run.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <system_error>

#include "apps/script_run.h"

namespace fs = std::filesystem;

namespace {

// One folder per test process, so that two runs of the suite at once never share a directory.
struct ProcessRoot {
  fs::path path;
  ProcessRoot() {
    std::string pattern = (fs::temp_directory_path() / "parvenna-tests.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw fs::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
    }
    path = pattern;
  }
  ~ProcessRoot() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& Root() {
  static const ProcessRoot root;
  return root.path;
}

}  // namespace

fs::path FreshDir(const std::string& name) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
  fs::path dir = Root() / test / name;
  // Asking for the same name again within a test empties the earlier folder, so a second RunGame
  // wipes what the first one wrote.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

bool MayGiveAway(uid_t uid, gid_t gid) {
  // FreshDir and chown run only for root.
  return geteuid() == 0 && chown(FreshDir("given-away").c_str(), uid, gid) == 0;
}

int RunIn(const fs::path& dir, const std::string& script, bool noMouse) {
  fs::path before = fs::current_path();
  fs::current_path(dir);
  int code = RunScript(ScriptText(script), noMouse);
  fs::current_path(before);
  return code;
}

int RunGame(const std::string& script, bool noMouse) { return RunIn(FreshDir("run"), script, noMouse); }
