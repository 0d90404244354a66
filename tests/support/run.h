// Runs the whole program in this process over a script, inside a fresh working directory.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

// A new empty directory under the test's temporary directory.
std::filesystem::path FreshDir(const std::string& name);
// Whether this process may give a file to another user, as root may, but not the root of a user
// namespace (reprotest's builds, rootless containers), who owns only the users it maps.
bool MayGiveAway(uid_t uid, gid_t gid);
// Runs the script with the working directory set to dir; returns the program's exit code.
int RunIn(const std::filesystem::path& dir, const std::string& script, bool noMouse = false);
// The same in a fresh directory of its own.
int RunGame(const std::string& script, bool noMouse = false);
