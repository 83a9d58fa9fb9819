/*
 * Checks the Windows-style calls of windows_system against what Linux reports directly.
 * GetComputerNameA is checked against gethostname, GetUserNameA against the effective user's
 * password entry, and GetModuleFileNameA against /proc/self/exe; lstrlenA is checked as well.
 * ComputerNameCall and UserNameCall turn one call into a string of the return value, the size
 * written back and the buffer text, so one comparison covers all three. Cases that need a
 * different host name, password file or a hidden /proc go through RunInSandbox and are skipped
 * when no result comes back.
 */
#include "pelvane/platform/windows_system.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "tests/support/sandbox.h"

namespace {

using pelvane_test::RunInSandbox;

std::string HostName() {
  // One byte beyond HOST_NAME_MAX, with the array zeroed, keeps a NUL even when the name fills the
  // limit.
  char host[HOST_NAME_MAX + 1] = {};
  gethostname(host, sizeof host);
  return host;
}

// The outcome of one GetComputerNameA call into a buffer of `buffer_size`.
std::string ComputerNameCall(DWORD buffer_size) {
  char buffer[64];
  // Filling with 'X' shows whether the call wrote anything; strnlen stops at 64 if no NUL was
  // written.
  std::memset(buffer, 'X', sizeof buffer);
  DWORD size = buffer_size;
  const BOOL ok = GetComputerNameA(buffer, &size);
  return std::to_string(ok) + " " + std::to_string(size) + " [" +
         std::string(buffer, strnlen(buffer, sizeof buffer)) + "]";
}

TEST(GetComputerNameA, GivesTheHostName) {
  // The expected name is the host name cut to MAX_COMPUTERNAME_LENGTH characters.
  const std::string host = HostName().substr(0, MAX_COMPUTERNAME_LENGTH);
  char buffer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = sizeof buffer;
  ASSERT_TRUE(GetComputerNameA(buffer, &size));
  EXPECT_EQ(std::string(buffer), host);
  EXPECT_EQ(size, host.size());  // without the NUL
}

TEST(GetComputerNameA, ShortBufferFailsWithAnEmptyNameAndTheSizeNeeded) {
  const std::string host = HostName().substr(0, MAX_COMPUTERNAME_LENGTH);
  const DWORD needed = static_cast<DWORD>(host.size() + 1);
  // A buffer one byte short fails and writes back the size needed for the name and its NUL, with
  // an empty buffer. For host "ab" the result is "0 3 []".
  EXPECT_EQ(ComputerNameCall(needed - 1), "0 " + std::to_string(needed) + " []");
  // With exactly enough room the call succeeds, and the size drops to the length without the NUL.
  EXPECT_EQ(ComputerNameCall(needed), "1 " + std::to_string(host.size()) + " [" + host + "]");
  DWORD size = 16;
  // A null buffer or a null size pointer fails.
  EXPECT_FALSE(GetComputerNameA(nullptr, &size));
  char buffer[16];
  EXPECT_FALSE(GetComputerNameA(buffer, nullptr));
}

TEST(GetComputerNameA, CutsLongHostNamesToFifteenCharacters) {
  const struct {
    const char* host;
    const char* expected;
  } cases[] = {
      {"a", "1 1 [a]"},
      {"fifteen-chars-x", "1 15 [fifteen-chars-x]"},
      {"sixteen-chars-xy", "1 15 [sixteen-chars-x]"},
      {"a-host-name-of-thirty-chars-xx", "1 15 [a-host-name-of-]"},
      // 64 characters, the longest host name Linux keeps.
      {"a-host-name-of-sixty-four-characters-the-longest-one-linux-keeps", "1 15 [a-host-name-of-]"},
  };
  for (const auto& c : cases) {
    const auto result = RunInSandbox([&] { return pelvane_test::EnterHostName(c.host); },
                                     [] { return ComputerNameCall(16); });
    if (!result) GTEST_SKIP() << "needs the right to change the host name in a namespace";
    EXPECT_EQ(*result, c.expected) << c.host;
  }
}

// The outcome of one GetUserNameA call into a buffer of `buffer_size`.
std::string UserNameCall(DWORD buffer_size) {
  std::string buffer(256, 'X');
  DWORD size = buffer_size;
  const BOOL ok = GetUserNameA(buffer.data(), &size);
  // c_str() stops at the first NUL the call wrote, or runs through all 256 'X's if it wrote none.
  return std::to_string(ok) + " " + std::to_string(size) + " [" + buffer.c_str() + "]";
}

TEST(GetUserNameA, GivesTheEffectiveUsersName) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  const std::string name = entry->pw_name;
  const DWORD needed = static_cast<DWORD>(name.size() + 1);
  // On success the size counts the NUL.
  EXPECT_EQ(UserNameCall(100), "1 " + std::to_string(needed) + " [" + name + "]");
  EXPECT_EQ(UserNameCall(needed), "1 " + std::to_string(needed) + " [" + name + "]");
  // Unlike GetComputerNameA, this size counts the NUL on success too, so the exact fit and the
  // one-byte-short call both report needed.
  EXPECT_EQ(UserNameCall(needed - 1), "0 " + std::to_string(needed) + " []");
  DWORD size = 100;
  EXPECT_FALSE(GetUserNameA(nullptr, &size));
}

TEST(GetUserNameA, FailsWithAnEmptyNameForAUserWithoutAnEntry) {
  const auto result = RunInSandbox(
      [] {
        // Uid 4242 gets an entry, but the effective uid 54321 has none.
        return pelvane_test::EnterPasswd("someone:x:4242:4242::/:/bin/sh\n") && seteuid(54321) == 0;
      },
      [] { return UserNameCall(100); });
  if (!result) GTEST_SKIP() << "needs the right to replace /etc/passwd in a namespace";
  // The size stays at 100 as given, and the buffer is emptied.
  EXPECT_EQ(*result, "0 100 []");
}

std::string ExecutablePath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

TEST(GetModuleFileNameA, GivesTheExecutablesPath) {
  const std::string path = ExecutablePath();
  char buffer[4096];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  EXPECT_EQ(length, path.size());
  EXPECT_EQ(std::string(buffer), path);
}

TEST(GetModuleFileNameA, CutsAPathThatDoesNotFitAndReturnsTheSize) {
  const std::string path = ExecutablePath();
  char buffer[8];
  std::memset(buffer, 'X', sizeof buffer);
  // Size 6 takes five characters and a NUL and returns 6, leaving buffer[6] as it was.
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 6), 6u);
  EXPECT_EQ(std::string(buffer), path.substr(0, 5));
  EXPECT_EQ(buffer[6], 'X');

  std::string exact(path.size() + 1, 'X');
  EXPECT_EQ(GetModuleFileNameA(nullptr, exact.data(), static_cast<DWORD>(exact.size())),
            path.size());
  std::string one_short(path.size(), 'X');
  // A buffer exactly the path's length holds all but the last character plus a NUL, yet the call
  // still returns path.size().
  EXPECT_EQ(GetModuleFileNameA(nullptr, one_short.data(), static_cast<DWORD>(one_short.size())),
            path.size());
  EXPECT_EQ(one_short.c_str(), path.substr(0, path.size() - 1));
}

TEST(GetModuleFileNameA, FailsForOtherModulesAnEmptyBufferAndWithoutProc) {
  char buffer[64] = "untouched";
  int module = 0;
  // Any non-null module handle fails, as does a zero-size buffer, and neither writes to the
  // buffer.
  EXPECT_EQ(GetModuleFileNameA(&module, buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
  EXPECT_STREQ(buffer, "untouched");

  const auto result = RunInSandbox(pelvane_test::HideProc, [] {
    char path[64] = "untouched";
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::to_string(length) + " [" + path + "]";
  });
  if (!result) GTEST_SKIP() << "needs the right to hide /proc in a namespace";
  // Without /proc the call returns 0 and writes an empty string.
  EXPECT_EQ(*result, "0 []");
}

TEST(LstrlenA, CountsUpToTheNul) {
  EXPECT_EQ(lstrlenA("abc"), 3);
  EXPECT_EQ(lstrlenA("ab\0c"), 2);
  EXPECT_EQ(lstrlenA(""), 0);
  // A null pointer counts as length 0 rather than failing.
  EXPECT_EQ(lstrlenA(nullptr), 0);
}

}  // namespace
