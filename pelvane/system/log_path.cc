#include "pelvane/system/log_path.h"

#include <filesystem>
#include <vector>

#include "pelvane/platform/windows_system.h"

namespace {

// The executable's folder, or the empty path when its path cannot be read.
// The path is read whole, however long: a cut path would name another folder.
std::filesystem::path ExecutableFolder() {
  std::vector<char> buffer(1000);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
    if (length == 0) return {};
    // A full buffer means the path was cut; read it again with more room.
    if (length < size)
      return std::filesystem::path(buffer.data(), buffer.data() + length).parent_path();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string logPathName(std::string logFilename) {
  return (ExecutableFolder() / logFilename).string();
}

std::string logPathName() { return logPathName("Pelvane.log"); }
