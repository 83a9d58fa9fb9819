#include "pelvane/text/string_list.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace {

// The largest count a signed count byte reads back as.
constexpr std::size_t kMaxEntries = 127;

void CheckEntryCount(std::size_t count, const char* what) {
  if (count > kMaxEntries) {
    throw std::length_error(std::string(what) +
                            ": a compact list holds at most 127 entries");
  }
}

// Checks that `s` can be carried and returns the bytes it takes: its own and
// its terminator.
std::size_t EncodedSize(const std::string& s, const char* what) {
  if (s.find('\0') != std::string::npos) {
    throw std::invalid_argument(std::string(what) +
                                ": a compact list string cannot hold a NUL");
  }
  return s.size() + 1;
}

// Appends `s` and its terminator; the NUL that std::string keeps after its
// last character is the terminator to copy.
void AppendTerminated(std::string& out, const std::string& s) {
  out.append(s.c_str(), s.size() + 1);
}

// The count of a compact list: the first byte, read as signed.
int ReadCount(const char* buffer) { return static_cast<signed char>(*buffer); }

// Reads the 0x00-terminated string at `cursor` and moves it past the 0x00.
std::string ReadTerminated(const char*& cursor) {
  const std::size_t length = std::strlen(cursor);
  std::string s(cursor, length);
  cursor += length + 1;
  return s;
}

}  // namespace

std::string ListStringToCharArray(std::list<std::string> lstInput) {
  constexpr const char* kWhat = "ListStringToCharArray";
  CheckEntryCount(lstInput.size(), kWhat);
  std::size_t size = 1;
  for (const std::string& s : lstInput) size += EncodedSize(s, kWhat);

  std::string out;
  out.reserve(size);
  out.push_back(static_cast<char>(lstInput.size()));
  for (const std::string& s : lstInput) AppendTerminated(out, s);
  return out;
}

std::list<std::string> CharArrayToListString(const char* pcInput) {
  std::list<std::string> strings;
  const int count = ReadCount(pcInput);
  const char* cursor = pcInput + 1;
  for (int i = 0; i < count; ++i) strings.push_back(ReadTerminated(cursor));
  return strings;
}

std::string ListPairStringToCharArray(
    std::list<std::pair<std::string, std::string>> lstInput) {
  constexpr const char* kWhat = "ListPairStringToCharArray";
  CheckEntryCount(lstInput.size(), kWhat);
  std::size_t size = 1;
  for (const auto& [key, value] : lstInput) {
    size += EncodedSize(key, kWhat) + EncodedSize(value, kWhat);
  }

  std::string out;
  out.reserve(size);
  out.push_back(static_cast<char>(lstInput.size()));
  for (const auto& [key, value] : lstInput) {
    AppendTerminated(out, key);
    AppendTerminated(out, value);
  }
  return out;
}

std::list<std::pair<std::string, std::string>> CharArrayToListPairString(
    const char* pcInput) {
  std::list<std::pair<std::string, std::string>> pairs;
  const int count = ReadCount(pcInput);
  const char* cursor = pcInput + 1;
  for (int i = 0; i < count; ++i) {
    std::string key = ReadTerminated(cursor);
    pairs.emplace_back(std::move(key), ReadTerminated(cursor));
  }
  return pairs;
}
