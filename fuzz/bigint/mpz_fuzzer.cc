// MPZ against GMP called directly: text in bases 0 and 2 to 62, bytes,
// comparisons and arithmetic, and division, remainder and PowMod refusing a
// zero divisor or modulus (or a negative exponent without inverse) with
// std::domain_error and every operand unchanged.
#include <gmp.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/support/fuzz_check.h"
#include "pelvane/bigint/mpz.h"

namespace {

// A GMP integer that frees itself.
class Z {
 public:
  Z() { mpz_init(v); }
  ~Z() { mpz_clear(v); }
  Z(const Z&) = delete;
  Z& operator=(const Z&) = delete;
  mpz_t v;
};

std::string Base36(const mpz_t value) {
  std::vector<char> text(mpz_sizeinbase(value, 36) + 2);
  mpz_get_str(text.data(), 36, value);
  return text.data();
}

std::string Show(const MPZ& value) { return value.ToString(); }

// The value of an MPZ, through its byte form and its sign.
void Load(mpz_t out, const MPZ& value) {
  const std::vector<unsigned char> bytes = value.GetBytes();
  mpz_import(out, bytes.size(), -1, 1, 0, 0, bytes.data());
  if (value < MPZ()) mpz_neg(out, out);
}

void CheckSame(const MPZ& got, const mpz_t expected, const std::string& what) {
  FUZZ_CHECK(got.ToString() == Base36(expected), what + ": " + got.ToString() + " != " +
                                                     Base36(expected));
  Z loaded;
  Load(loaded.v, got);
  FUZZ_CHECK(mpz_cmp(loaded.v, expected) == 0, what + " bytes");
}

std::vector<unsigned char> ExpectedBytes(const mpz_t value) {
  std::size_t count = 0;
  std::vector<unsigned char> bytes((mpz_sizeinbase(value, 2) + 7) / 8 + 4);
  mpz_export(bytes.data(), &count, -1, 1, 0, 0, value);
  bytes.resize(mpz_sgn(value) == 0 ? 0 : (count + 3) / 4 * 4);
  return bytes;
}

int PickBase(FuzzedDataProvider& p) {
  const int b = p.ConsumeIntegralInRange(1, 62);
  return b == 1 ? 0 : b;
}

// An operand from text (in a random base, as the caller would parse it) or
// from bytes, with its GMP twin.
void Operand(FuzzedDataProvider& p, MPZ& value, mpz_t twin) {
  if (p.ConsumeBool()) {
    const int base = PickBase(p);
    std::string text = p.ConsumeRandomLengthString(120);
    std::erase(text, '\0');
    const MPZ parsed(text, base);
    const MPZ from_chars(text.c_str(), base);
    Z expected;
    if (mpz_set_str(expected.v, text.c_str(), base) != 0) mpz_set_ui(expected.v, 0);
    CheckSame(parsed, expected.v, "MPZ(\"" + text + "\", " + std::to_string(base) + ")");
    CheckSame(from_chars, expected.v, "MPZ(char*)");
    // SetString keeps the old value on an invalid text.
    MPZ set;
    set = 12345UL;
    set.SetString(text, base);
    Z kept;
    if (mpz_set_str(kept.v, text.c_str(), base) != 0) mpz_set_ui(kept.v, 12345);
    CheckSame(set, kept.v, "SetString(\"" + text + "\", " + std::to_string(base) + ")");
    value = parsed;
    mpz_set(twin, expected.v);
  } else {
    const std::vector<unsigned char> bytes = p.ConsumeBytes<unsigned char>(p.ConsumeIntegralInRange(0, 48));
    value = MPZ(bytes);
    MPZ set;
    set.SetBytes(bytes);
    mpz_import(twin, bytes.size(), -1, 1, 0, 0, bytes.data());
    CheckSame(value, twin, "MPZ(bytes)");
    CheckSame(set, twin, "SetBytes");
    if (p.ConsumeBool()) {  // bytes never give a negative value: negate by subtraction
      value = MPZ() - value;
      mpz_neg(twin, twin);
    }
  }
}

template <typename Op>
bool ThrowsDomainError(Op&& op) {
  try {
    op();
  } catch (const std::domain_error&) {
    return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider p(data, size);
  MPZ a, b, m;
  Z ga, gb, gm;
  Operand(p, a, ga.v);
  Operand(p, b, gb.v);
  Operand(p, m, gm.v);
  const std::string ab = Show(a) + ", " + Show(b);

  FUZZ_CHECK(a.GetBytes() == ExpectedBytes(ga.v), "GetBytes " + Show(a));
  FUZZ_CHECK(MPZ(static_cast<const char*>(nullptr), PickBase(p)) == MPZ(), "MPZ(null)");
  const int order = mpz_cmp(ga.v, gb.v);
  FUZZ_CHECK((a == b) == (order == 0), ab);
  FUZZ_CHECK((a <=> b) == (order <=> 0), ab);

  Z r;
  mpz_add(r.v, ga.v, gb.v);
  CheckSame(a + b, r.v, "a + b: " + ab);
  const unsigned long small = p.ConsumeIntegral<unsigned long>();
  mpz_add_ui(r.v, ga.v, small);
  CheckSame(a + small, r.v, "a + ul: " + ab);
  mpz_sub(r.v, ga.v, gb.v);
  CheckSame(a - b, r.v, "a - b: " + ab);
  mpz_mul(r.v, ga.v, gb.v);
  CheckSame(a * b, r.v, "a * b: " + ab);
  MPZ assigned;
  assigned = small;
  mpz_set_ui(r.v, small);
  CheckSame(assigned, r.v, "= ul");

  const MPZ a_before = a, b_before = b, m_before = m;
  if (mpz_sgn(gb.v) == 0) {
    FUZZ_CHECK(ThrowsDomainError([&] { (void)(a / b); }), "a / 0: " + ab);
    FUZZ_CHECK(ThrowsDomainError([&] { (void)(a % b); }), "a % 0: " + ab);
  } else {
    mpz_cdiv_q(r.v, ga.v, gb.v);
    CheckSame(a / b, r.v, "a / b: " + ab);
    mpz_cdiv_r(r.v, ga.v, gb.v);
    CheckSame(a % b, r.v, "a % b: " + ab);
  }

  // PowMod with the third operand as modulus; exponents kept to a size that
  // the run time can afford.
  MPZ e = b;
  Z ge;
  mpz_set(ge.v, gb.v);
  if (mpz_sizeinbase(ge.v, 2) > 2048) {
    e = MPZ(std::vector<unsigned char>{0x41, 0x01});
    mpz_set_ui(ge.v, 0x141);
  }
  const MPZ e_before = e;
  bool expect_throw = mpz_sgn(gm.v) == 0;
  if (!expect_throw && mpz_sgn(ge.v) < 0) {
    Z inverse;
    expect_throw = mpz_invert(inverse.v, ga.v, gm.v) == 0;
  }
  if (expect_throw) {
    FUZZ_CHECK(ThrowsDomainError([&] { (void)MPZ::PowMod(a, e, m); }),
               "PowMod " + Show(a) + ", " + Show(e) + ", " + Show(m));
  } else {
    mpz_powm(r.v, ga.v, ge.v, gm.v);
    CheckSame(MPZ::PowMod(a, e, m), r.v, "PowMod " + Show(a) + ", " + Show(e) + ", " + Show(m));
  }
  FUZZ_CHECK(a == a_before && b == b_before && m == m_before && e == e_before,
             "operands changed");

  // Copies own their storage; a moved-from value can be assigned again.
  MPZ copy = a;
  copy = copy + 1UL;
  FUZZ_CHECK(a == a_before, "copy shares storage");
  MPZ moved = std::move(copy);
  copy = b;
  FUZZ_CHECK(copy == b, "moved-from assignment");
  return 0;
}
