#include "pelvane/bigint/mpz.h"

#include <stdexcept>

namespace {

// The byte form: least significant first, 8 bits to the byte, no nails.
constexpr int kLeastSignificantFirst = -1;
constexpr size_t kByteWord = 1;
constexpr int kNativeEndian = 0;  // byte order inside a one-byte word is moot
constexpr int kLittleEndian = -1;
constexpr size_t kNoNails = 0;

void ImportBytes(mpz_t value, const std::vector<unsigned char>& bytes) {
  mpz_import(value, bytes.size(), kLeastSignificantFirst, kByteWord,
             kNativeEndian, kNoNails, bytes.data());
}

// GMP raises SIGFPE on a zero divisor; a C++ caller expects an exception.
void RequireNonZero(const mpz_t value, const char* what) {
  if (mpz_sgn(value) == 0) throw std::domain_error(what);
}

}  // namespace

MPZ::MPZ() { mpz_init(value_); }

MPZ::MPZ(const MPZ& other) { mpz_init_set(value_, other.value_); }

// mpz_init allocates nothing (GMP 6.2 on), so leaving the source a valid 0
// costs no more than stealing its storage.
MPZ::MPZ(MPZ&& other) noexcept {
  mpz_init(value_);
  mpz_swap(value_, other.value_);
}

MPZ::MPZ(const char* text, int base) {
  if (text == nullptr) {
    mpz_init(value_);
  } else if (mpz_init_set_str(value_, text, base) != 0) {
    // GMP leaves the value unspecified after a failed parse.
    mpz_set_ui(value_, 0);
  }
}

MPZ::MPZ(const std::string& text, int base) : MPZ(text.c_str(), base) {}

MPZ::MPZ(const std::vector<unsigned char>& bytes) {
  mpz_init(value_);
  ImportBytes(value_, bytes);
}

MPZ::~MPZ() { mpz_clear(value_); }

MPZ& MPZ::operator=(const MPZ& other) {
  mpz_set(value_, other.value_);
  return *this;
}

MPZ& MPZ::operator=(MPZ&& other) noexcept {
  mpz_swap(value_, other.value_);
  return *this;
}

MPZ& MPZ::operator=(unsigned long value) {
  mpz_set_ui(value_, value);
  return *this;
}

void MPZ::SetBytes(const std::vector<unsigned char>& bytes) {
  ImportBytes(value_, bytes);
}

void MPZ::SetString(const std::string& text, int base) {
  mpz_set_str(value_, text.c_str(), base);
}

bool MPZ::operator==(const MPZ& other) const {
  return mpz_cmp(value_, other.value_) == 0;
}

std::strong_ordering MPZ::operator<=>(const MPZ& other) const {
  return mpz_cmp(value_, other.value_) <=> 0;
}

MPZ MPZ::operator+(const MPZ& other) const {
  MPZ result;
  mpz_add(result.value_, value_, other.value_);
  return result;
}

MPZ MPZ::operator+(unsigned long other) const {
  MPZ result;
  mpz_add_ui(result.value_, value_, other);
  return result;
}

MPZ MPZ::operator-(const MPZ& other) const {
  MPZ result;
  mpz_sub(result.value_, value_, other.value_);
  return result;
}

MPZ MPZ::operator*(const MPZ& other) const {
  MPZ result;
  mpz_mul(result.value_, value_, other.value_);
  return result;
}

MPZ MPZ::operator/(const MPZ& divisor) const {
  RequireNonZero(divisor.value_, "MPZ division by zero");
  MPZ result;
  mpz_cdiv_q(result.value_, value_, divisor.value_);
  return result;
}

MPZ MPZ::operator%(const MPZ& divisor) const {
  RequireNonZero(divisor.value_, "MPZ remainder by zero");
  MPZ result;
  mpz_cdiv_r(result.value_, value_, divisor.value_);
  return result;
}

std::vector<unsigned char> MPZ::GetBytes() const {
  if (mpz_sgn(value_) == 0) return {};
  // Sized from the bit length, not from GMP's limbs, whose width varies by
  // platform: the form is always a whole number of 32-bit words.
  const size_t bits = mpz_sizeinbase(value_, 2);
  const size_t size = (bits + 31) / 32 * 4;
  // Exported a whole limb at a time, explicitly little-endian: GMP copies
  // such words straight from its limbs, where one-byte words go through its
  // general loop, and the bytes come out the same. The top limb's high bytes
  // are zero, so cutting back to `size` leaves the zero padding in place.
  constexpr size_t kLimbBytes = sizeof(mp_limb_t);
  const size_t limbs = (bits + 8 * kLimbBytes - 1) / (8 * kLimbBytes);
  std::vector<unsigned char> bytes(limbs * kLimbBytes);
  // mpz_export writes the magnitude and ignores the sign.
  mpz_export(bytes.data(), nullptr, kLeastSignificantFirst, kLimbBytes,
             kLittleEndian, kNoNails, value_);
  bytes.resize(size);
  return bytes;
}

std::string MPZ::ToString() const {
  // mpz_sizeinbase may count one digit too many. GMP's closing NUL lands on
  // the string's own terminator, or on that spare place, which is then cut.
  const size_t digits = mpz_sizeinbase(value_, 36);
  std::string text((mpz_sgn(value_) < 0 ? 1 : 0) + digits, '\0');
  mpz_get_str(text.data(), 36, value_);
  if (text.back() == '\0') text.pop_back();
  return text;
}

MPZ MPZ::PowMod(const MPZ& base, const MPZ& exponent, const MPZ& modulus) {
  RequireNonZero(modulus.value_, "MPZ::PowMod with a zero modulus");
  MPZ result;
  // A negative exponent needs the inverse of the base, which GMP would
  // otherwise report with SIGFPE; mpz_invert is the test it applies itself.
  if (mpz_sgn(exponent.value_) < 0 &&
      mpz_invert(result.value_, base.value_, modulus.value_) == 0) {
    throw std::domain_error("MPZ::PowMod: the base has no inverse");
  }
  mpz_powm(result.value_, base.value_, exponent.value_, modulus.value_);
  return result;
}
