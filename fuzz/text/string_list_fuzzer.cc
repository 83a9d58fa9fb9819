// Compact string and pair lists.
//  - Readers: the input becomes a buffer of exactly the bytes its count byte
//    promises (strings are cut at the input's NULs and completed with NULs
//    when the input runs out), in a block of exactly that size; the lists
//    read must be what a byte-by-byte reading gives.
//  - Writers: lists cut from the input are written and read back, or refused
//    with the documented exception when they hold more than 127 entries or a
//    string with a NUL byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/support/fuzz_check.h"
#include "pelvane/text/string_list.h"

namespace {

using pelvane_fuzz::Hex;
using Pairs = std::list<std::pair<std::string, std::string>>;

// The count byte and `strings` NUL-terminated strings taken from `rest`.
std::string ExactBuffer(char count, const std::string& rest, int strings) {
  // Takes each string from rest up to its next NUL, and ++p steps over that NUL. Once rest runs
  // out, the remaining strings are empty, each still closed by a NUL. For example, rest "ab\0c"
  // with 3 strings gives the count byte, then "ab\0c\0\0".
  std::string buffer(1, count);
  std::size_t p = 0;
  for (int i = 0; i < strings; ++i) {
    while (p < rest.size() && rest[p] != '\0') buffer += rest[p++];
    buffer += '\0';
    ++p;
  }
  return buffer;
}

// Reads NUL-terminated strings after the count byte using at(), so a read past the end throws
// rather than overruns. The check afterwards requires the whole buffer to be used.
std::vector<std::string> ReadStrings(const std::string& buffer, int count) {
  std::vector<std::string> strings;
  std::size_t p = 1;
  for (int i = 0; i < count; ++i) {
    std::string s;
    while (buffer.at(p) != '\0') s += buffer.at(p++);
    ++p;
    strings.push_back(s);
  }
  FUZZ_CHECK(p == buffer.size(), Hex(buffer));
  return strings;
}

// Unlike a string copy, no terminator is added. A reader that goes beyond the last promised NUL
// leaves the allocation.
std::unique_ptr<char[]> ExactCopy(const std::string& buffer) {
  auto block = std::make_unique<char[]>(buffer.size());
  std::memcpy(block.get(), buffer.data(), buffer.size());
  return block;
}

void CheckReaders(const std::string& input) {
  const char count_byte = input[0];
  // A count byte of 0x80 or more is negative and so means no entries. The buffer is then the count
  // byte alone, and both lists must come back empty.
  const int count = static_cast<signed char>(count_byte);
  const int entries = count > 0 ? count : 0;
  const std::string rest = input.substr(1);

  const std::string strings = ExactBuffer(count_byte, rest, entries);
  const auto strings_block = ExactCopy(strings);
  const std::list<std::string> got = CharArrayToListString(strings_block.get());
  const std::vector<std::string> expected = ReadStrings(strings, entries);
  FUZZ_CHECK(std::vector<std::string>(got.begin(), got.end()) == expected, Hex(strings));

  // The pair buffer takes twice the entries from the same rest, so flat always has an even size
  // for the pairing below.
  const std::string pairs = ExactBuffer(count_byte, rest, 2 * entries);
  const auto pairs_block = ExactCopy(pairs);
  const Pairs got_pairs = CharArrayToListPairString(pairs_block.get());
  const std::vector<std::string> flat = ReadStrings(pairs, 2 * entries);
  Pairs expected_pairs;
  for (std::size_t i = 0; i < flat.size(); i += 2) expected_pairs.emplace_back(flat[i], flat[i + 1]);
  FUZZ_CHECK(got_pairs == expected_pairs, Hex(pairs));
}

enum class Outcome { kWritten, kLengthError, kInvalidArgument };

template <typename Write>
Outcome Try(Write&& write) {
  try {
    write();
    return Outcome::kWritten;
  } catch (const std::length_error&) {
    return Outcome::kLengthError;
  } catch (const std::invalid_argument&) {
    return Outcome::kInvalidArgument;
  }
}

// When both faults are present, either exception is accepted. A single fault must raise its own
// exception type, and a list with neither fault must be written.
bool Refused(Outcome outcome, bool too_many, bool has_nul) {
  if (too_many && has_nul) return outcome != Outcome::kWritten;
  if (too_many) return outcome == Outcome::kLengthError;
  if (has_nul) return outcome == Outcome::kInvalidArgument;
  return outcome == Outcome::kWritten;
}

void CheckWriters(FuzzedDataProvider& provider) {
  // Counts up to 130 straddle the 127-entry limit. For 128–130 the count byte wraps to a negative
  // char, but expected is only compared when the list was written.
  const int count = provider.ConsumeIntegralInRange(0, 130);
  std::list<std::string> strings;
  Pairs pairs;
  std::string expected_strings(1, static_cast<char>(count));
  std::string expected_pairs(1, static_cast<char>(count));
  bool strings_nul = false;
  bool pairs_nul = false;
  for (int i = 0; i < count; ++i) {
    const std::string a = provider.ConsumeRandomLengthString(16);
    const std::string b = provider.ConsumeRandomLengthString(16);
    const std::string c = provider.ConsumeRandomLengthString(16);
    strings.push_back(a);
    pairs.emplace_back(b, c);
    strings_nul |= a.find('\0') != std::string::npos;
    pairs_nul |= (b + c).find('\0') != std::string::npos;
    expected_strings += a + '\0';
    expected_pairs += b + '\0' + c + '\0';
  }
  const bool too_many = count > 127;

  std::string written;
  // written keeps its old value when the writer throws; it is only read when the outcome is
  // kWritten.
  Outcome outcome = Try([&] { written = ListStringToCharArray(strings); });
  FUZZ_CHECK(Refused(outcome, too_many, strings_nul), Hex(expected_strings));
  if (outcome == Outcome::kWritten) {
    FUZZ_CHECK(written == expected_strings, Hex(written));
    // The written form is read back from a block of exactly its bytes and must give the original
    // list.
    const auto block = ExactCopy(written);
    FUZZ_CHECK(CharArrayToListString(block.get()) == strings, Hex(written));
  }

  outcome = Try([&] { written = ListPairStringToCharArray(pairs); });
  FUZZ_CHECK(Refused(outcome, too_many, pairs_nul), Hex(expected_pairs));
  if (outcome == Outcome::kWritten) {
    FUZZ_CHECK(written == expected_pairs, Hex(written));
    const auto block = ExactCopy(written);
    FUZZ_CHECK(CharArrayToListPairString(block.get()) == pairs, Hex(written));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // CheckReaders reads input[0], so empty input is skipped.
  if (size == 0) return 0;
  CheckReaders(std::string(reinterpret_cast<const char*>(data), size));
  // The provider starts again from the first byte, independent of the reader checks.
  FuzzedDataProvider provider(data, size);
  CheckWriters(provider);
  return 0;
}
