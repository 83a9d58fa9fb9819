// A program that uses the installed library the ordinary way, with the
// TRUE and FALSE macros that many programs define for themselves.
#define TRUE 1
#define FALSE 0

#include <pelvane/bigint/mpz.h>
#include <pelvane/binary/vector_io.h>
#include <pelvane/convert/convert.h>
#include <pelvane/decimal/dec_number.h>
#include <pelvane/decimal/interchange.h>
#include <pelvane/decimal/scaled_decimal.h>
#include <pelvane/encoding/base64.h>
#include <pelvane/system/log_path.h>

#include <cstdio>
#include <string>
#include <vector>

int main() {
  std::vector<unsigned char> buffer;
  int position = 0;
  VectorIO::Write(buffer, 258, position);
  VectorIO::Write(buffer, std::string("abc"), position);
  const std::vector<unsigned char> expected = {0x02, 0x01, 0x00, 0x00, 'a', 'b', 'c'};
  int value = 0;
  position = 0;
  VectorIO::Read(value, buffer, position);
  if (buffer != expected || value != 258) {
    std::puts("VectorIO gave other bytes");
    return 1;
  }
  if (logPathName().find("Pelvane.log") == std::string::npos) {
    std::puts("logPathName gave no log file");
    return 1;
  }
  // One call into each dependency: GMP, decNumber and ICU.
  if (MPZ("zz", 36).ToString() != "zz") {
    std::puts("MPZ gave another text");
    return 1;
  }
  unsigned long high = 0;
  unsigned long long low = 0;
  unsigned char scale = 0, sign = 0;
  std::decimal::_ToDECIMAL(high, low, scale, sign,
                           std::decimal::_DecNumber(
                               std::decimal::make_decimal128(0, 12345, -2, true)));
  if (high != 0 || low != 12345 || scale != 2 || sign != 0x80) {
    std::puts("the decimal layer gave other parts");
    return 1;
  }
  // decNumber itself, through the header the library's headers include: the
  // shared library keeps its own copy to itself, so this links the package's
  // dependency.
  decContext context;
  decContextDefault(&context, DEC_INIT_BASE);
  decNumber addend, sum;
  decNumberFromString(&addend, "1.25", &context);
  decNumberAdd(&sum, &addend, &addend, &context);
  char sum_text[DECNUMDIGITS + 14];
  if (std::string(decNumberToString(&sum, sum_text)) != "2.50") {
    std::puts("decNumber gave another sum");
    return 1;
  }
  if (Convert::unicode_to_utf8(Convert::ansi_to_unicode("\xE9")) != std::string("\xC3\xA9\0", 3)) {
    std::puts("Convert gave other bytes");
    return 1;
  }
  if (base64::encode(std::vector<unsigned char>{'f', 'o', 'o'}) != "Zm9v") {
    std::puts("base64 gave another text");
    return 1;
  }
  return 0;
}
