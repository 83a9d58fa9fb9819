// MultiByteToWideChar and WideCharToMultiByte against ICU called directly,
// in each code page (CP_ACP, 1252, CP_UTF8) and every calling form: measure
// (output size 0), exact size, one too small, roomier, length -1 (up to and
// with the first NUL), length 0 and the refused arguments. Outputs live in
// blocks of exactly their size, and a failing call must write nothing.
// Every conversion runs under each SIMD target.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/icu_reference.h"
#include "pelvane/platform/code_pages.h"

namespace {

using pelvane_fuzz::Hex;

// CP_ACP is checked against the Windows-1252 reference, the same as 1252, because only CP_UTF8
// sets `utf8` in CheckToWide and CheckToBytes.
constexpr UINT kCodePages[] = {CP_ACP, 1252, CP_UTF8};

template <typename Unit>
std::vector<Unit> Filled(std::size_t n) {
  // Every unit starts as 0x5A, so any write by a call that should write nothing shows up as a
  // changed unit.
  return std::vector<Unit>(n, static_cast<Unit>(0x5A));
}

// Runs `convert(output, size)` in every calling form against `expected`.
// The output elements are `Unit`s; `Expected` holds them as numbers.
template <typename Unit, typename Convert>
void CheckForms(const std::vector<std::uint32_t>& expected, Convert&& convert,
                const std::string& where) {
  const int n = static_cast<int>(expected.size());
  // Measuring (null output, size 0) must return the full count. With n of 0 nothing else is
  // checked, because an empty explicit-length input is expected to fail with 0.
  FUZZ_CHECK(convert(nullptr, 0) == n, where + " measure");
  if (n == 0) return;

  // The block holds exactly n units, so a write of unit n or later leaves the allocation.
  const auto exact = std::make_unique<Unit[]>(static_cast<std::size_t>(n));
  FUZZ_CHECK(convert(exact.get(), n) == n, where + " exact");
  for (int i = 0; i < n; ++i) {
    // Unit may be signed. The value goes through its unsigned type before widening, so a char byte
    // 0xE9 (-23 when signed) compares as 233, as the reference stores it.
    FUZZ_CHECK(static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(exact[i])) ==
                   expected[i],
               where + " unit " + std::to_string(i));
  }

  // The short form needs n > 1, since a size of n - 1 = 0 would be the measuring form. It must
  // return 0 and leave all n - 1 units at 0x5A.
  if (n > 1) {
    std::vector<Unit> small = Filled<Unit>(static_cast<std::size_t>(n - 1));
    const auto untouched = small;
    FUZZ_CHECK(convert(small.data(), n - 1) == 0, where + " one too small");
    FUZZ_CHECK(small == untouched, where + " one too small wrote");
  }

  std::vector<Unit> roomy = Filled<Unit>(static_cast<std::size_t>(n + 3));
  // With three spare units the call still returns n, and the three units after n must keep 0x5A.
  FUZZ_CHECK(convert(roomy.data(), n + 3) == n, where + " roomy");
  for (int i = n; i < n + 3; ++i) FUZZ_CHECK(roomy[i] == static_cast<Unit>(0x5A), where + " tail");
}

void CheckToWide(UINT code_page, const std::string& bytes) {
  const bool utf8 = code_page == CP_UTF8;
  const std::string where = "MultiByteToWideChar " + std::to_string(code_page) + " " + Hex(bytes);
  // The input in a block of exactly its bytes.
  const auto input = std::make_unique<char[]>(bytes.size() + 1);
  std::copy(bytes.begin(), bytes.end(), input.get());
  // The NUL at bytes.size() bounds the -1 form. Explicit-length calls are given `length` and stop
  // before it.
  input[bytes.size()] = '\0';
  const int length = static_cast<int>(bytes.size());

  std::vector<std::uint32_t> expected;
  // An empty input leaves `expected` empty, so CheckForms only checks that measuring returns 0.
  if (length > 0) {
    for (const char16_t u : pelvane_fuzz::DecodeBytes(utf8, bytes)) expected.push_back(u);
  }
  CheckForms<wchar_t>(
      expected,
      [&](wchar_t* out, int size) {
        return MultiByteToWideChar(code_page, 0, input.get(), length, out, size);
      },
      where);

  // Length -1: up to the first NUL, and the NUL.
  std::vector<std::uint32_t> terminated;
  // std::string(input.get()) stops at the first NUL. For bytes "ab\0cd", `terminated` is the
  // decoding of "ab" plus the 0 pushed next, so 3 units.
  for (const char16_t u : pelvane_fuzz::DecodeBytes(utf8, std::string(input.get()))) {
    terminated.push_back(u);
  }
  terminated.push_back(0);
  CheckForms<wchar_t>(
      terminated,
      [&](wchar_t* out, int size) {
        return MultiByteToWideChar(code_page, 0, input.get(), -1, out, size);
      },
      where + " (-1)");

  // Length 0 and below -1 fail, writing nothing.
  wchar_t spare[4] = {};
  // With length 0, both measuring and a real buffer must return 0, and spare[0] staying 0 shows
  // nothing was written.
  FUZZ_CHECK(MultiByteToWideChar(code_page, 0, input.get(), 0, nullptr, 0) == 0, where);
  FUZZ_CHECK(MultiByteToWideChar(code_page, 0, input.get(), 0, spare, 4) == 0 && spare[0] == 0,
             where);
  // Every call from here on uses an argument expected to be refused: length -2, length INT_MIN, a
  // null input, flags 1, and a negative output size.
  FUZZ_CHECK(MultiByteToWideChar(code_page, 0, input.get(), -2, spare, 4) == 0 && spare[0] == 0,
             where);
  FUZZ_CHECK(MultiByteToWideChar(code_page, 0, input.get(), INT_MIN, nullptr, 0) == 0, where);
  FUZZ_CHECK(MultiByteToWideChar(code_page, 0, nullptr, length, nullptr, 0) == 0, where);
  FUZZ_CHECK(MultiByteToWideChar(code_page, 1, input.get(), length, nullptr, 0) == 0, where);
  FUZZ_CHECK(MultiByteToWideChar(code_page, 0, input.get(), length, nullptr, -1) == 0, where);
}

void CheckToBytes(UINT code_page, const std::wstring& wide) {
  const bool utf8 = code_page == CP_UTF8;
  std::string where = "WideCharToMultiByte " + std::to_string(code_page) + " ";
  // The failure text lists each wide element in decimal, because elements above 0xFFFF have no
  // UTF-16 form to print.
  for (const wchar_t w : wide) where += std::to_string(static_cast<std::uint32_t>(w)) + ",";
  const auto input = std::make_unique<wchar_t[]>(wide.size() + 1);
  std::copy(wide.begin(), wide.end(), input.get());
  input[wide.size()] = L'\0';
  const int length = static_cast<int>(wide.size());

  std::vector<std::uint32_t> expected;
  if (length > 0) {
    // EncodeWide turns each element above 0xFFFF into '?' or EF BF BD and converts the text on
    // either side separately.
    for (const char c : pelvane_fuzz::EncodeWide(utf8, wide)) {
      expected.push_back(static_cast<unsigned char>(c));
    }
  }
  CheckForms<char>(
      expected,
      [&](char* out, int size) {
        return WideCharToMultiByte(code_page, 0, input.get(), length, out, size, nullptr, nullptr);
      },
      where);

  std::vector<std::uint32_t> terminated;
  for (const char c : pelvane_fuzz::EncodeWide(utf8, std::wstring(input.get()))) {
    terminated.push_back(static_cast<unsigned char>(c));
  }
  // The -1 form counts and writes the terminating NUL, so this list always has at least one entry
  // and CheckForms goes past its measuring step.
  terminated.push_back(0);
  CheckForms<char>(
      terminated,
      [&](char* out, int size) {
        return WideCharToMultiByte(code_page, 0, input.get(), -1, out, size, nullptr, nullptr);
      },
      where + " (-1)");

  BOOL used = 7;
  char spare[4] = {};
  FUZZ_CHECK(WideCharToMultiByte(code_page, 0, input.get(), 0, nullptr, 0, nullptr, nullptr) == 0,
             where);
  FUZZ_CHECK(WideCharToMultiByte(code_page, 0, input.get(), 0, spare, 4, nullptr, nullptr) == 0 &&
                 spare[0] == 0,
             where);
  FUZZ_CHECK(WideCharToMultiByte(code_page, 0, input.get(), -2, nullptr, 0, nullptr, nullptr) == 0,
             where);
  FUZZ_CHECK(WideCharToMultiByte(code_page, 0, nullptr, length, nullptr, 0, nullptr, nullptr) == 0,
             where);
  // Passing a default character must return 0 in all three code pages, as must passing the
  // used-flag pointer or flags 0x400.
  FUZZ_CHECK(WideCharToMultiByte(code_page, 0, input.get(), length, nullptr, 0, "?", nullptr) == 0,
             where);
  FUZZ_CHECK(WideCharToMultiByte(code_page, 0, input.get(), length, nullptr, 0, nullptr, &used) == 0,
             where);
  FUZZ_CHECK(used == 7, where);
  FUZZ_CHECK(WideCharToMultiByte(code_page, 0x400, input.get(), length, nullptr, 0, nullptr,
                                 nullptr) == 0,
             where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no mode byte, so it is skipped before ReadCodePageInput.
  if (size == 0) return 0;
  const pelvane_fuzz::CodePageInput input = pelvane_fuzz::ReadCodePageInput(data, size);
  pelvane_fuzz::ForEachSimdTarget([&](pelvane::simd::Target) {
    for (const UINT code_page : kCodePages) {
      // CheckToWide reads the bytes after the mode byte, and CheckToBytes reads the same bytes
      // paired into wide elements.
      CheckToWide(code_page, input.bytes);
      CheckToBytes(code_page, input.wide);
    }
  });
  // These code pages are outside the three supported ones, and both conversions must refuse them
  // with 0 even for the one-character input "a".
  for (const UINT other : {437u, 65000u, 1200u}) {
    FUZZ_CHECK(MultiByteToWideChar(other, 0, "a", 1, nullptr, 0) == 0, "code page");
    FUZZ_CHECK(WideCharToMultiByte(other, 0, L"a", 1, nullptr, 0, nullptr, nullptr) == 0,
               "code page");
  }
  return 0;
}
