/*
 * Tests logPathName, which joins a name to the folder of the running executable, read from
 * /proc/self/exe, and otherwise gives the name alone. Absolute names stand alone, and a call with
 * no name uses Pelvane.log. The long-path test runs a copy of this program filtered to the joining
 * test, so that test's name and behaviour are relied on across processes.
 */
#include "pelvane/system/log_path.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "tests/support/sandbox.h"

namespace {

namespace fs = std::filesystem;

// The folder of this test program, read whole from the kernel.
std::string ExecutableFolder() {
  // Example: "/build/tests/log_path_test" cut at its last '/' gives "/build/tests".
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  return exe.substr(0, exe.rfind('/'));
}

TEST(LogPathName, JoinsTheNameToTheExecutablesFolder) {
  const std::string folder = ExecutableFolder();
  // Without a folder, every expected path below would collapse to a bare "/" prefix and prove
  // nothing about the join.
  ASSERT_FALSE(folder.empty());
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"x.log", folder + "/x.log"},         {"", folder + "/"},
      {"sub/x.log", folder + "/sub/x.log"}, {"sub\\x.log", folder + "/sub\\x.log"},
      {"/var/log/x.log", "/var/log/x.log"},  // an absolute name stands alone
  };
  for (const auto& c : cases) {
    // The name is streamed so a failure shows which case broke; a backslash is kept as an ordinary
    // byte, not a separator.
    EXPECT_EQ(logPathName(c.name), c.expected) << c.name;
  }
  EXPECT_EQ(logPathName(), folder + "/Pelvane.log");
}

TEST(LogPathName, GivesTheNameAloneWhenTheExecutablesPathCannotBeRead) {
  // In the child, /proc is covered by an empty tmpfs, so the executable's path cannot be read; the
  // three results are joined with '|' to come back as one text.
  const auto result = pelvane_test::RunInSandbox(pelvane_test::HideProc, [] {
    return logPathName("x.log") + "|" + logPathName("") + "|" + logPathName();
  });
  // Only a failed sandbox skips; a crashed child returns a text that cannot equal the expectation.
  if (!result) GTEST_SKIP() << "needs the right to hide /proc in a namespace";
  EXPECT_EQ(*result, "x.log||Pelvane.log");
}

// Runs a copy of this program from a folder whose path is longer than a
// thousand characters, where it checks its own log path.
TEST(LogPathName, ReadsALongExecutablePathWhole) {
  // The process id keeps concurrent runs out of each other's folders.
  const fs::path root =
      fs::temp_directory_path() / ("pelvane-log-path-" + std::to_string(getpid()));
  fs::path deep = root;
  while (deep.string().size() <= 1200) deep /= std::string(120, 'd');
  // Each step adds 121 characters ("/" plus 120); a 27-character root needs ten steps to pass
  // 1200, reaching 1237.
  fs::create_directories(deep);
  const fs::path copy = deep / "log_path_test";
  fs::copy_file("/proc/self/exe", copy);
  // Owner read, write and execute, so execl can run the copy.
  fs::permissions(copy, fs::perms::owner_all);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string program = copy.string();
    execl(program.c_str(), program.c_str(),
          "--gtest_filter=LogPathName.JoinsTheNameToTheExecutablesFolder", "--gtest_brief=1",
          static_cast<char*>(nullptr));
    // Reached only when execl fails; 127 is turned into a skip below, and _exit keeps the test
    // framework from going on in the child.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The tree is removed before any assertion can return early.
  fs::remove_all(root);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 127) GTEST_SKIP() << "cannot run programs from " << root;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy at " << copy << " failed";
}

}  // namespace
