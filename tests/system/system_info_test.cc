#include "pelvane/system/system_info.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <optional>
#include <string>

#include "gtest/gtest.h"
#include "tests/support/central_european_time.h"
#include "tests/support/sandbox.h"

namespace {

using pelvane_test::RunInSandbox;

TEST(GetComputerName, GivesTheHostNameCutToFifteenCharacters) {
  char host[HOST_NAME_MAX + 1] = {};
  ASSERT_EQ(gethostname(host, sizeof host), 0);
  EXPECT_EQ(getComputerName(), std::string(host).substr(0, 15));

  const struct {
    const char* host;
    const char* expected;
  } cases[] = {
      {"fifteen-chars-x", "fifteen-chars-x"},  // the longest name comes back whole
      {"a-host-name-of-thirty-chars-xx", "a-host-name-of-"},
      {"a-host-name-of-sixty-four-characters-the-longest-one-linux-keeps", "a-host-name-of-"},
  };
  for (const auto& c : cases) {
    const auto result =
        RunInSandbox([&] { return pelvane_test::EnterHostName(c.host); }, getComputerName);
    if (!result) GTEST_SKIP() << "needs the right to change the host name in a namespace";
    EXPECT_EQ(*result, c.expected);
  }
}

TEST(GetUserName, GivesTheEffectiveUsersName) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(getUserName(), entry->pw_name);
}

// Names of up to 99 characters fit the buffer; a longer one, or a user the
// system does not know, gives an empty name.
TEST(GetUserName, LongAndUnknownUsers) {
  const std::string own_ids =
      ":x:" + std::to_string(geteuid()) + ":" + std::to_string(getegid()) + "::/:/bin/sh\n";
  // A user id that no database synthesizes an entry for (as some do for root).
  constexpr uid_t kUnknownUser = 54321;
  const struct {
    std::string passwd;
    std::optional<uid_t> become;
    std::string expected;
  } cases[] = {
      {std::string(99, 'u') + own_ids, std::nullopt, std::string(99, 'u')},
      {std::string(100, 'u') + own_ids, std::nullopt, ""},
      {"someone-else:x:4242:4242::/:/bin/sh\n", kUnknownUser, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passwd);
    const auto result = RunInSandbox(
        [&] {
          return pelvane_test::EnterPasswd(c.passwd) && (!c.become || seteuid(*c.become) == 0);
        },
        getUserName);
    if (!result) GTEST_SKIP() << "needs the right to replace /etc/passwd in a namespace";
    EXPECT_EQ(*result, c.expected);
  }
}

using GetCurrentTMTest = pelvane_test::CentralEuropeanTimeTest;

TEST_F(GetCurrentTMTest, GivesTheLocalTimeOfTheClock) {
  // Retried when the clock ticks during the call.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const std::tm now = getCurrentTM();
    if (std::time(nullptr) != before) continue;
    std::tm expected{};
    ASSERT_NE(localtime_r(&before, &expected), nullptr);
    EXPECT_EQ(now.tm_sec, expected.tm_sec);
    EXPECT_EQ(now.tm_min, expected.tm_min);
    EXPECT_EQ(now.tm_hour, expected.tm_hour);
    EXPECT_EQ(now.tm_mday, expected.tm_mday);
    EXPECT_EQ(now.tm_mon, expected.tm_mon);
    EXPECT_EQ(now.tm_year, expected.tm_year);
    EXPECT_EQ(now.tm_wday, expected.tm_wday);
    EXPECT_EQ(now.tm_yday, expected.tm_yday);
    EXPECT_EQ(now.tm_isdst, expected.tm_isdst);
    EXPECT_EQ(now.tm_gmtoff, expected.tm_isdst ? 7200 : 3600);
    // Month from 0 and year from 1900: a date from 2024 on.
    EXPECT_GE(now.tm_year, 124);
    EXPECT_LE(now.tm_mon, 11);
    return;
  }
  FAIL() << "the clock kept moving";
}

}  // namespace
