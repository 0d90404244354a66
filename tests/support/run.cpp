#include "support/run.h"

#include <gtest/gtest.h>

#include "shell/script_run.h"

namespace fs = std::filesystem;

fs::path FreshDir(const std::string& name) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
  fs::path dir = fs::temp_directory_path() / "parvenna-tests" / test / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

int RunIn(const fs::path& dir, const std::string& script, bool noMouse) {
  fs::path before = fs::current_path();
  fs::current_path(dir);
  int code = RunScript(script, noMouse);
  fs::current_path(before);
  return code;
}

int RunGame(const std::string& script, bool noMouse) { return RunIn(FreshDir("run"), script, noMouse); }
