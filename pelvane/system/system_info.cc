#include "pelvane/system/system_info.h"

#include <cstring>

#include "pelvane/platform/time64.h"
#include "pelvane/platform/windows_system.h"

namespace {

// Room for the longest name Windows gives and its NUL.
constexpr DWORD kComputerNameBufferSize = MAX_COMPUTERNAME_LENGTH + 1;
// User names of up to 99 characters fit.
constexpr DWORD kUserNameBufferSize = 100;

}  // namespace

std::string getComputerName() {
  char name[kComputerNameBufferSize];
  DWORD size = kComputerNameBufferSize;
  // A failed call need not have written the buffer, so it is not read then.
  if (!GetComputerNameA(name, &size)) return {};
  return std::string(name, strnlen(name, sizeof name));
}

std::string getUserName() {
  char name[kUserNameBufferSize];
  DWORD size = kUserNameBufferSize;
  if (!GetUserNameA(name, &size)) return {};
  return std::string(name, strnlen(name, sizeof name));
}

std::tm getCurrentTM() {
  const __time64_t now = _time64(nullptr);
  const std::tm* local = _localtime64(&now);
  return local != nullptr ? *local : std::tm{};
}
