// Helpers shared by the tests of decimal/: working numbers from and to
// decNumber's scientific strings, encodings as hex text, and a counter of
// SIGFPE signals.
#pragma once

#include <signal.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pelvane/decimal/dec_number.h"

namespace pelvane_test {

// Parses decNumber's scientific notation ("-1.5E+3", "NaN12", "-Infinity")
// into a working number, exactly: at most 45 digits, no condition at all.
inline std::decimal::_DecNumber Number(const std::string& text) {
  decContext context;
  decContextDefault(&context, DEC_INIT_BASE);
  context.digits = DECNUMDIGITS;
  context.traps = 0;
  std::decimal::_DecNumber number;
  decNumberFromString(&number, text.c_str(), &context);
  if (context.status != 0) {
    std::fprintf(stderr, "test input %s is not exact\n", text.c_str());
    std::abort();
  }
  return number;
}

// The scientific string of a working number.
inline std::string Text(const std::decimal::_DecNumber& number) {
  char buffer[DECNUMDIGITS + 16];
  decNumberToString(&number, buffer);
  return buffer;
}

// Bytes stored least significant first, written most significant first as
// the General Decimal Arithmetic test vectors write them.
template <class Decimal>
std::string Hex(const Decimal& value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = sizeof(value._Bytes); i-- > 0;) {
    text += kDigits[value._Bytes[i] >> 4];
    text += kDigits[value._Bytes[i] & 0xF];
  }
  return text;
}

inline std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Reads hex text written most significant byte first into a value.
template <class Decimal>
Decimal FromHex(const std::string& text) {
  unsigned char bytes[sizeof(Decimal)] = {};
  const std::size_t count = sizeof(Decimal);
  for (std::size_t i = 0; i < count; ++i) {
    bytes[count - 1 - i] = static_cast<unsigned char>(
        std::stoul(text.substr(2 * i, 2), nullptr, 16));
  }
  Decimal value;
  value._BitwiseInitialize(bytes);
  return value;
}

// Counts SIGFPE while it lives; the handler returns, so the operation that
// raised the signal goes on.
class SigfpeCounter {
 public:
  SigfpeCounter() {
    count_ = 0;
    struct sigaction action = {};
    action.sa_handler = &Handle;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous_);
  }
  ~SigfpeCounter() { sigaction(SIGFPE, &previous_, nullptr); }
  SigfpeCounter(const SigfpeCounter&) = delete;
  SigfpeCounter& operator=(const SigfpeCounter&) = delete;

  int count() const { return count_; }

 private:
  static void Handle(int) { count_ = count_ + 1; }

  static inline volatile sig_atomic_t count_ = 0;
  struct sigaction previous_;
};

}  // namespace pelvane_test
