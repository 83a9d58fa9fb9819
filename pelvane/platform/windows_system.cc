#include "pelvane/platform/windows_system.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies `text` and a NUL into a caller's buffer of `*size` bytes; on a
// short buffer reports the size needed and leaves an empty name behind.
BOOL CopyOut(const std::string& text, LPSTR buffer, LPDWORD size, bool count_nul) {
  const DWORD needed = static_cast<DWORD>(text.size() + 1);
  if (buffer == nullptr || *size < needed) {
    if (buffer != nullptr && *size > 0) buffer[0] = '\0';
    *size = needed;
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), needed);
  *size = count_nul ? needed : needed - 1;
  return TRUE;
}

}  // namespace

BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  if (size == nullptr) return FALSE;
  // Room for the longest host name and its NUL, all of it given to the call:
  // glibc fails, rather than cuts, a name that does not fit.
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host) != 0) {
    if (buffer != nullptr && *size > 0) buffer[0] = '\0';
    return FALSE;
  }
  std::string name(host, strnlen(host, sizeof host));
  if (name.size() > MAX_COMPUTERNAME_LENGTH) name.resize(MAX_COMPUTERNAME_LENGTH);
  return CopyOut(name, buffer, size, /*count_nul=*/false);
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  if (size == nullptr) return FALSE;
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> scratch(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  int rc;
  while ((rc = getpwuid_r(geteuid(), &entry, scratch.data(), scratch.size(), &found)) == ERANGE) {
    scratch.resize(scratch.size() * 2);
  }
  if (rc != 0 || found == nullptr || found->pw_name == nullptr) {
    if (buffer != nullptr && *size > 0) buffer[0] = '\0';
    return FALSE;
  }
  return CopyOut(found->pw_name, buffer, size, /*count_nul=*/true);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size) {
  if (module != nullptr || filename == nullptr || size == 0) return 0;
  std::vector<char> path(256);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) {
      filename[0] = '\0';
      return 0;
    }
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      break;
    }
    path.resize(path.size() * 2);
  }
  // As on Windows, a path that does not fit is cut to size - 1 characters
  // and the call returns `size`, so that the caller can tell.
  const bool fits = path.size() < size;
  const DWORD copied = fits ? static_cast<DWORD>(path.size()) : size - 1;
  std::memcpy(filename, path.data(), copied);
  filename[copied] = '\0';
  return fits ? copied : size;
}

int lstrlenA(LPCSTR text) {
  return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}
