// MPZ: one signed integer of unlimited size, with the value semantics of a
// built-in number, over GMP's mpz interface.
//
// Every object owns its own GMP integer; copies never share storage, and a
// moved-from object holds a valid (unspecified) value that may be assigned
// or destroyed.
//
// Byte form: the magnitude only, least significant byte first. Reading takes
// any length (an empty vector is 0, zero bytes at the end change nothing) and
// never gives a negative value. `GetBytes` writes whole 32-bit words: the
// significant bytes, then zero bytes up to a multiple of 4; zero gives an
// empty vector, and a negative value gives the bytes of its magnitude.
//
// Text form: read in the caller's base (2 to 62, or 0 for C-style prefixes)
// with GMP's own parse, which skips white space and rejects a leading '+'.
// An invalid text is not reported: `SetString` then keeps the old value and
// the constructors give 0. Written (`ToString`) in base 36, digits '0'-'9'
// and 'a'-'z', with '-' before a negative value.
//
// Division rounds the quotient toward positive infinity, so a non-zero
// remainder has the opposite sign of the divisor (7 / 2 is 4, 7 % 2 is -1).
//
// Failures: division or remainder by zero, `PowMod` with a zero modulus and
// `PowMod` with a negative exponent whose base has no inverse throw
// std::domain_error and change nothing. Memory exhaustion is left to GMP.
#pragma once

#include <gmp.h>

#include <compare>
#include <string>
#include <vector>

class MPZ {
 public:
  MPZ();
  MPZ(const MPZ& other);
  MPZ(MPZ&& other) noexcept;
  // A null `text` gives 0.
  MPZ(const char* text, int base);
  MPZ(const std::string& text, int base);
  explicit MPZ(const std::vector<unsigned char>& bytes);
  ~MPZ();

  MPZ& operator=(const MPZ& other);
  MPZ& operator=(MPZ&& other) noexcept;
  MPZ& operator=(unsigned long value);

  void SetBytes(const std::vector<unsigned char>& bytes);
  void SetString(const std::string& text, int base);

  bool operator==(const MPZ& other) const;
  std::strong_ordering operator<=>(const MPZ& other) const;

  MPZ operator+(const MPZ& other) const;
  MPZ operator+(unsigned long other) const;
  MPZ operator-(const MPZ& other) const;
  MPZ operator*(const MPZ& other) const;
  MPZ operator/(const MPZ& divisor) const;
  MPZ operator%(const MPZ& divisor) const;

  std::vector<unsigned char> GetBytes() const;
  std::string ToString() const;

  // base ^ exponent mod |modulus|, in [0, |modulus|).
  static MPZ PowMod(const MPZ& base, const MPZ& exponent, const MPZ& modulus);

 private:
  mpz_t value_;
};
