// A test fixture that runs each test under central European time, given as a
// POSIX rule so that it does not depend on the machine's zone database, and
// puts the process's own zone back afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "gtest/gtest.h"

namespace pelvane_test {

class CentralEuropeanTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_tz_;
};

}  // namespace pelvane_test
