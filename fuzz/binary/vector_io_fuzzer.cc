// VectorIO's checked reads and writes at arbitrary positions and lengths,
// near INT_MAX and negative included. A read throws VectorIOException with
// its one text exactly when its bytes are not wholly inside the buffer, and
// then leaves the target and the position as they were; otherwise it gives
// the little-endian value and moves the position by its width. A write
// throws before anything changes for a negative position or an end past
// INT_MAX, and otherwise leaves the buffer as a byte-by-byte model says.
// A buffer passed as its own value acts on a copy.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/support/fuzz_check.h"
#include "pelvane/binary/vector_io.h"

namespace {

using Bytes = std::vector<unsigned char>;
using pelvane_fuzz::Hex;

// The exact text that every out-of-bounds VectorIOException must carry, compared byte for byte.
constexpr char kOutOfBounds[] = "Impossibile leggere oltre i limiti del vettore";

// Cases 4 and 5 both reach the default, so positions from 0 to size + 4 come up two times in six.
// The rest probe just under INT_MAX, just over INT_MIN, small negatives and any int. Lengths are
// drawn here too.
int Position(FuzzedDataProvider& p, std::size_t size) {
  switch (p.ConsumeIntegralInRange(0, 5)) {
    case 0: return INT_MAX - p.ConsumeIntegralInRange(0, 9);
    case 1: return INT_MIN + p.ConsumeIntegralInRange(0, 9);
    case 2: return -p.ConsumeIntegralInRange(1, 9);
    case 3: return p.ConsumeIntegral<int>();
    default: return p.ConsumeIntegralInRange(0, static_cast<int>(size) + 4);
  }
}

bool Inside(const Bytes& buffer, int position, long long count) {
  // The sum is taken in long long so it cannot wrap. Position INT_MAX with count 8 gives
  // 2147483655, which is past any buffer, not a negative int.
  return position >= 0 && count >= 0 &&
         static_cast<long long>(position) + count <= static_cast<long long>(buffer.size());
}

std::uint64_t Little(const Bytes& buffer, int position, int width) {
  std::uint64_t value = 0;
  // Builds the value from the highest byte down. Bytes 01 02 at the position give 0x0201. Callers
  // must check Inside first, because nothing here bounds the index.
  for (int i = width - 1; i >= 0; --i) value = value << 8 | buffer[position + i];
  return value;
}

// Runs one checked read: true when it threw VectorIOException, whose text
// must then be the out-of-bounds one; any other exception escapes.
template <typename Read>
bool ThrowsOutOfBounds(Read&& read) {
  try {
    read();
  } catch (const VectorIOException& e) {
    FUZZ_CHECK(std::strcmp(e.what(), kOutOfBounds) == 0, e.what());
    return true;
  }
  // Exceptions of any other type propagate out of the fuzzer and end the run.
  return false;
}

// One checked read of a `width`-byte value into `target` (which starts as
// `sentinel`): the value, or the exception with nothing changed.
template <typename T, typename Read>
void CheckRead(const Bytes& buffer, int position, int width, T sentinel, T expected_if_inside,
               Read&& read) {
  // The target starts as a sentinel so that a read which throws after a partial store is caught.
  T target = sentinel;
  int pos = position;
  const bool thrown = ThrowsOutOfBounds([&] { read(target, pos); });
  const std::string where = Hex(buffer.data(), buffer.size()) + " @" + std::to_string(position);
  if (Inside(buffer, position, width)) {
    FUZZ_CHECK(!thrown && pos == position + width, where);
    // Compares bits rather than using ==, so a double read as NaN still matches its expected NaN.
    FUZZ_CHECK(std::memcmp(&target, &expected_if_inside, sizeof(T)) == 0, where);
  } else {
    FUZZ_CHECK(thrown && pos == position, where);
    FUZZ_CHECK(std::memcmp(&target, &sentinel, sizeof(T)) == 0, where);
  }
}

void CheckFixedReads(const Bytes& buffer, int position) {
  const bool in2 = Inside(buffer, position, 2), in4 = Inside(buffer, position, 4),
             in8 = Inside(buffer, position, 8), in1 = Inside(buffer, position, 1);
  // Expected values are computed only where the bytes exist, so Little never reads past the end.
  const std::uint64_t v8 = in8 ? Little(buffer, position, 8) : 0;
  const auto v4 = static_cast<std::uint32_t>(in4 ? Little(buffer, position, 4) : 0);
  const auto v2 = static_cast<std::uint16_t>(in2 ? Little(buffer, position, 2) : 0);
  const auto v1 = static_cast<std::uint8_t>(in1 ? Little(buffer, position, 1) : 0);

  CheckRead(buffer, position, 4, 0x5A5A5A5A, static_cast<int>(static_cast<std::int32_t>(v4)),
            [&](int& t, int& p) { VectorIO::Read(t, buffer, p); });
  // A long is read from 4 bytes, whatever sizeof(long) is, and sign-extended from 32 bits.
  CheckRead(buffer, position, 4, 0x5A5A5A5A5A5AL, static_cast<long>(static_cast<std::int32_t>(v4)),
            [&](long& t, int& p) { VectorIO::Read(t, buffer, p); });
  CheckRead(buffer, position, 2, static_cast<short>(0x5A5A),
            static_cast<short>(static_cast<std::int16_t>(v2)),
            [&](short& t, int& p) { VectorIO::Read(t, buffer, p); });
  CheckRead(buffer, position, 2, static_cast<unsigned short>(0x5A5A),
            static_cast<unsigned short>(v2),
            [&](unsigned short& t, int& p) { VectorIO::Read(t, buffer, p); });
  CheckRead(buffer, position, 1, static_cast<unsigned char>(0x5A), static_cast<unsigned char>(v1),
            [&](unsigned char& t, int& p) { VectorIO::Read(t, buffer, p); });
  // ReadNarrow fills a wider type from fewer bytes with zero extension. Even the int16 read from 1
  // byte gets 0 to 255, never a negative.
  CheckRead(buffer, position, 2, std::uint32_t{0x5A5A5A5A}, std::uint32_t{v2},
            [&](std::uint32_t& t, int& p) { VectorIO::ReadNarrow(t, buffer, p); });
  CheckRead(buffer, position, 1, std::uint16_t{0x5A5A}, std::uint16_t{v1},
            [&](std::uint16_t& t, int& p) { VectorIO::ReadNarrow(t, buffer, p); });
  CheckRead(buffer, position, 1, std::int16_t{0x5A5A}, static_cast<std::int16_t>(v1),
            [&](std::int16_t& t, int& p) { VectorIO::ReadNarrow(t, buffer, p); });
  double expected_date;
  // The expected date is the raw bits of the 8 bytes. The lambda routes the double through m_dt,
  // so a throw leaves 1234.5 in place.
  std::memcpy(&expected_date, &v8, 8);
  CheckRead(buffer, position, 8, 1234.5, expected_date, [&](double& t, int& p) {
    COleDateTime date;
    date.m_dt = t;
    VectorIO::Read(date, buffer, p);
    t = date.m_dt;
  });

  // The unchecked raw-pointer forms agree wherever the bytes are there.
  if (in8) {
    int p = position;
    COleDateTime date;
    VectorIO::Read(date, buffer.data(), p);
    FUZZ_CHECK(std::memcmp(&date.m_dt, &v8, 8) == 0 && p == position + 8, "raw date");
  }
  if (in4) {
    int p = position, value = 0;
    VectorIO::Read(value, buffer.data(), p);
    FUZZ_CHECK(static_cast<std::uint32_t>(value) == v4 && p == position + 4, "raw int");
  }
}

void CheckSpanReads(const Bytes& buffer, int position, int length) {
  const std::string where = Hex(buffer.data(), buffer.size()) + " @" + std::to_string(position) +
                            " +" + std::to_string(length);
  const bool inside = Inside(buffer, position, length);
  // The slice is built only when inside; otherwise the iterator arithmetic could leave the buffer.
  const Bytes slice = inside ? Bytes(buffer.begin() + position, buffer.begin() + position + length)
                             : Bytes();

  // A non-empty sentinel shows that a failed read leaves the text whole. On success the text must
  // be replaced by the slice, not appended to.
  std::string text = "sentinel";
  int pos = position;
  bool thrown = ThrowsOutOfBounds([&] { VectorIO::Read(text, buffer, pos, length); });
  FUZZ_CHECK(thrown != inside, where);
  FUZZ_CHECK(inside ? text == std::string(slice.begin(), slice.end()) && pos == position + length
                    : text == "sentinel" && pos == position,
             where);

  Bytes bytes = {1, 2, 3};
  pos = position;
  thrown = ThrowsOutOfBounds([&] { VectorIO::Read(bytes, buffer, pos, length); });
  FUZZ_CHECK(thrown != inside, where);
  FUZZ_CHECK(inside ? bytes == slice && pos == position + length
                    : bytes == Bytes({1, 2, 3}) && pos == position,
             where);

  // The buffer read into itself.
  Bytes self = buffer;
  pos = position;
  // Source and destination are the same vector. On success self must become just the slice, so the
  // bytes must be taken before it is resized.
  thrown = ThrowsOutOfBounds([&] { VectorIO::Read(self, self, pos, length); });
  FUZZ_CHECK(thrown != inside, where);
  FUZZ_CHECK(inside ? self == slice && pos == position + length
                    : self == buffer && pos == position,
             where);

  // Into the front of a destination, which grows but never shrinks.
  for (const std::size_t start_size : {std::size_t{0}, std::size_t{5}, buffer.size() + 3}) {
    Bytes destination(start_size, 0xEE);
    Bytes expected = destination;
    if (inside) {
      // The destination grows only when the slice is longer, and bytes past the slice stay 0xEE.
      // With a start size of 5 and a 3-byte slice, the expected result is three copied bytes, then
      // EE EE.
      if (expected.size() < slice.size()) expected.resize(slice.size());
      std::copy(slice.begin(), slice.end(), expected.begin());
    }
    pos = position;
    thrown = ThrowsOutOfBounds([&] { VectorIO::ReadBlock(destination, buffer, length, pos); });
    FUZZ_CHECK(thrown != inside, where);
    FUZZ_CHECK(destination == expected && pos == (inside ? position + length : position), where);
  }
  Bytes self_block = buffer;
  Bytes expected_self = buffer;
  if (inside) std::copy(slice.begin(), slice.end(), expected_self.begin());
  pos = position;
  // The destination is the source. Its size equals the buffer's, so it never grows, and the slice
  // is copied to its front. Whether it threw is ignored: on failure expected_self is just the
  // buffer.
  ThrowsOutOfBounds([&] { VectorIO::ReadBlock(self_block, self_block, length, pos); });
  FUZZ_CHECK(self_block == expected_self, where);

  int expected_length = 0;
  // Models StringLength as the count of non-zero bytes from the position to the first zero or the
  // end, and 0 for a position outside. For example, 41 42 00 at 0 gives 2.
  if (position >= 0 && static_cast<std::size_t>(position) < buffer.size()) {
    while (static_cast<std::size_t>(position + expected_length) < buffer.size() &&
           buffer[position + expected_length] != 0) {
      ++expected_length;
    }
  }
  FUZZ_CHECK(VectorIO::StringLength(buffer, position) == expected_length, where);
}

enum class WriteOutcome { kWritten, kOutOfRange, kLengthError };

template <typename Write>
WriteOutcome TryWrite(Write&& write) {
  try {
    write();
    return WriteOutcome::kWritten;
  } catch (const std::out_of_range&) {
    return WriteOutcome::kOutOfRange;
  } catch (const std::length_error&) {
    return WriteOutcome::kLengthError;
  }
}

WriteOutcome ExpectedWrite(int position, std::size_t count) {
  // A negative position is judged before the length. Position INT_MAX - 2 with count 4 ends at
  // INT_MAX + 2, which gives kLengthError.
  if (position < 0) return WriteOutcome::kOutOfRange;
  if (static_cast<long long>(position) + static_cast<long long>(count) > INT_MAX)
    return WriteOutcome::kLengthError;
  return WriteOutcome::kWritten;
}

// Writes that would succeed far out need gigabytes; they are left out.
bool Affordable(int position, std::size_t count) {
  // Failing writes always run, because they throw before growing anything. Successful ones run
  // only below 65536.
  return ExpectedWrite(position, count) != WriteOutcome::kWritten || position < (1 << 16);
}

// A fixed-width write: the buffer grows with zeros to cover it and keeps
// everything else.
template <typename T>
void CheckFixedWrite(const Bytes& buffer, int position, T value, std::uint64_t stored, int width) {
  if (!Affordable(position, width)) return;
  const WriteOutcome expected = ExpectedWrite(position, width);
  Bytes target = buffer;
  int pos = position;
  const WriteOutcome got = TryWrite([&] { VectorIO::Write(target, value, pos); });
  const std::string where = Hex(buffer.data(), buffer.size()) + " @" + std::to_string(position);
  FUZZ_CHECK(got == expected, where);
  if (got != WriteOutcome::kWritten) {
    FUZZ_CHECK(target == buffer && pos == position, where);
    return;
  }
  Bytes model = buffer;
  // The model grows with zeros only when the write ends past the current size.
  if (model.size() < static_cast<std::size_t>(position) + width) model.resize(position + width);
  // Stores little-endian. stored 0x11223344 with width 4 gives 44 33 22 11.
  for (int i = 0; i < width; ++i) model[position + i] = static_cast<unsigned char>(stored >> 8 * i);
  FUZZ_CHECK(target == model && pos == position + width, where);
}

// A text or byte-vector write: the buffer ends right behind the value.
template <typename Value>
void CheckTailWrite(const Bytes& buffer, int position, const Value& value, bool self) {
  if (!Affordable(position, value.size())) return;
  const WriteOutcome expected = ExpectedWrite(position, value.size());
  Bytes target = buffer;
  int pos = position;
  WriteOutcome got;
  if constexpr (std::is_same_v<Value, Bytes>) {
    // With self set, the target is written into itself. The value passed is the buffer, which
    // equals the target's starting content, so the model still holds.
    got = self ? TryWrite([&] { VectorIO::Write(target, target, pos); })
               : TryWrite([&] { VectorIO::Write(target, value, pos); });
  } else {
    got = TryWrite([&] { VectorIO::Write(target, value, pos); });
  }
  const std::string where = Hex(buffer.data(), buffer.size()) + " @" + std::to_string(position);
  FUZZ_CHECK(got == expected, where);
  if (got != WriteOutcome::kWritten) {
    FUZZ_CHECK(target == buffer && pos == position, where);
    return;
  }
  Bytes model = buffer;
  // Resized to exactly position + size. Bytes after the value are dropped, and any gap before the
  // position is zero-filled.
  model.resize(position + value.size());
  std::copy(value.begin(), value.end(), model.begin() + position);
  FUZZ_CHECK(target == model && pos == position + static_cast<int>(value.size()), where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider p(data, size);
  // The buffer is const, and every check works on copies of it.
  const Bytes buffer = p.ConsumeBytes<unsigned char>(p.ConsumeIntegralInRange(0, 64));
  // At most 8 rounds; stops early once the input is used up.
  for (int round = 0; round < 8 && p.remaining_bytes() > 0; ++round) {
    const int position = Position(p, buffer.size());
    const int length = Position(p, buffer.size());
    CheckFixedReads(buffer, position);
    CheckSpanReads(buffer, position, length);

    const std::uint64_t value = p.ConsumeIntegral<std::uint64_t>();
    // int and long both store the low 32 bits in 4 bytes, and the narrower types keep 2 or 1 byte.
    CheckFixedWrite(buffer, position, static_cast<int>(value), value & 0xFFFFFFFF, 4);
    CheckFixedWrite(buffer, position, static_cast<long>(value), value & 0xFFFFFFFF, 4);
    CheckFixedWrite(buffer, position, static_cast<short>(value), value & 0xFFFF, 2);
    CheckFixedWrite(buffer, position, static_cast<unsigned short>(value), value & 0xFFFF, 2);
    CheckFixedWrite(buffer, position, static_cast<unsigned char>(value), value & 0xFF, 1);
    COleDateTime date;
    // The date takes all 64 bits of the value, so the expected bytes are the value itself.
    std::memcpy(&date.m_dt, &value, 8);
    CheckFixedWrite(buffer, position, date, value, 8);

    const Bytes bytes = p.ConsumeBytes<unsigned char>(p.ConsumeIntegralInRange(0, 16));
    CheckTailWrite(buffer, position, bytes, false);
    CheckTailWrite(buffer, position, std::string(bytes.begin(), bytes.end()), false);
    // The buffer is written into itself at the position.
    CheckTailWrite(buffer, position, buffer, true);

    // The unchecked block copies report their length, or 0 below 1.
    unsigned char scratch[32] = {};
    int pos = 0;
    // Capped at 32, the size of scratch. The count passed becomes 0 when the block is not positive
    // or exceeds the buffer, so it always fits both sides.
    const int block = length < 32 ? length : 32;
    const int read = VectorIO::ReadBlock(scratch, buffer.data(), block > 0 && static_cast<std::size_t>(block) <= buffer.size() ? block : 0, pos);
    FUZZ_CHECK(read == pos, "raw ReadBlock");
    pos = 0;
    // At most 16 bytes from position 0, which fits in scratch.
    const int written = VectorIO::WriteBlock(scratch, bytes.data(), static_cast<int>(bytes.size()), pos);
    FUZZ_CHECK(written == static_cast<int>(bytes.size()) && pos == written, "raw WriteBlock");
  }
  return 0;
}
