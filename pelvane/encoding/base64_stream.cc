// The stream forms of base64. They move their characters in blocks through
// the stream buffers and run clean stretches through the block kernels,
// with the results of a form that reads and writes one character at a time
// through the streams: the same text or bytes, the same states, and a
// decoder input left just after the last character the decoding took. The
// encoder and the decoder read the characters their input's buffer holds
// in place, taking only what they encode or decode (sgetn serves where a
// line lies across two fillings of the buffer); both write with sputn.
#include <algorithm>
#include <cstddef>
#include <ios>
#include <string>
#include <istream>
#include <ostream>
#include <vector>

#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_rules.h"
#include "pelvane/platform/base64_kernels.h"

namespace base64 {

namespace kernels = pelvane::platform::base64_kernels;

namespace {

// Bytes the encoder takes at once: whole lines of 45 bytes.
constexpr std::size_t kEncodeBlock = 45 * 256;
// Bytes the decoder gathers before a write.
constexpr std::size_t kDecodeBlock = 16 * 1024;

// Both forms read from the beginning, whatever was read before. A stream that
// cannot be positioned is left failed, so nothing is read from it.
void Rewind(std::istream& input) {
  input.clear();
  input.seekg(0);
}

// Writes a block as the stream's unformatted output would: nothing when the
// stream is not good, badbit when the buffer takes less than all of it.
void Write(std::ostream& output, const char* data, std::size_t size) {
  if (size == 0) return;
  const std::ostream::sentry ok(output);
  if (!ok) return;
  const auto n = static_cast<std::streamsize>(size);
  if (output.rdbuf()->sputn(data, n) != n) output.setstate(std::ios::badbit);
}

// Reads up to `size` characters; fewer only at the end of the input.
std::size_t Read(std::streambuf& buffer, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const std::streamsize n =
        buffer.sgetn(data + got, static_cast<std::streamsize>(size - got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// A stream buffer's get area, for reading its characters in place. A stream
// buffer hands them out only one at a time or by copy; its protected
// accessors are reached the one way the language allows, through pointers
// to members formed in a class derived from it.
struct GetArea : std::streambuf {
  static const char* Next(std::streambuf& buffer) {
    return (buffer.*&GetArea::gptr)();
  }
  static const char* End(std::streambuf& buffer) {
    return (buffer.*&GetArea::egptr)();
  }
  static void Bump(std::streambuf& buffer, int n) {
    (buffer.*&GetArea::gbump)(n);
  }
};

// How many characters `buffer` holds in memory, reading more when it holds
// none; 0 at the end of the input or for a buffer that hands its characters
// out one at a time only. At most 2^30, a count the get area moves by.
std::size_t HeldInPlace(std::streambuf& buffer) {
  using Traits = std::char_traits<char>;
  if (GetArea::Next(buffer) == GetArea::End(buffer) &&
      Traits::eq_int_type(buffer.sgetc(), Traits::eof())) {
    return 0;
  }
  const auto held =
      static_cast<std::size_t>(GetArea::End(buffer) - GetArea::Next(buffer));
  return std::min<std::size_t>(held, std::size_t{1} << 30);
}

// The decoder's input: stretches of the characters the stream buffer holds
// in memory, taken in place, and single characters through the buffer's
// own single-character read. Nothing is read ahead, so the input stands
// just after the last character taken, as after reads one at a time.
class Reader {
 public:
  explicit Reader(std::istream& input)
      : input_(input),
        ok_(std::istream::sentry(input, true)),
        buffer_(input.rdbuf()) {}

  // How many characters the buffer holds at hand, reading more when it
  // holds none; 0 at the end of the input, or for a buffer that hands its
  // characters out one at a time only.
  std::size_t Available() {
    return ok_ && !failed_ ? HeldInPlace(*buffer_) : 0;
  }
  const unsigned char* data() const {
    return reinterpret_cast<const unsigned char*>(GetArea::Next(*buffer_));
  }
  // Takes n <= Available() characters.
  void Skip(std::size_t n) { GetArea::Bump(*buffer_, static_cast<int>(n)); }

  // The next character; false when the input has none (a read that fails).
  bool Next(unsigned char& c) {
    if (ok_ && !failed_) {
      const Traits::int_type ch = buffer_->sbumpc();
      if (!Traits::eq_int_type(ch, Traits::eof())) {
        c = static_cast<unsigned char>(Traits::to_char_type(ch));
        return true;
      }
    }
    failed_ = true;
    return false;
  }

  // Up to and including the next accepted character.
  bool NextAccepted(unsigned char& c) {
    while (Next(c)) {
      if (rules::IsAccepted(c)) return true;
    }
    return false;
  }

  // A read that failed leaves the input at its end with eofbit and failbit,
  // as it leaves a stream read one character at a time.
  void Finish() {
    if (ok_ && failed_) input_.setstate(std::ios::eofbit | std::ios::failbit);
  }

 private:
  using Traits = std::char_traits<char>;

  std::istream& input_;
  const bool ok_;
  std::streambuf* const buffer_;
  bool failed_ = false;
};

// The decoder's output, gathered into blocks.
class Writer {
 public:
  explicit Writer(std::ostream& output) : output_(output) {
    buffer_.resize(kDecodeBlock);
  }

  // Room for `n` bytes at the returned place, n <= kDecodeBlock.
  unsigned char* Room(std::size_t n) {
    if (buffer_.size() - used_ < n) Flush();
    return buffer_.data() + used_;
  }
  void Commit(std::size_t n) { used_ += n; }
  void Put(unsigned char byte) { *Room(1) = byte, Commit(1); }
  void Flush() {
    Write(output_, reinterpret_cast<const char*>(buffer_.data()), used_);
    used_ = 0;
  }

 private:
  std::ostream& output_;
  std::vector<unsigned char> buffer_;
  std::size_t used_ = 0;
};

// The decoding proper, between the reader and the writer.
bool DecodeStream(Reader& in, Writer& out) {
  unsigned char first, second, third, fourth;
  for (;;) {
    // Whole lines of the encoders' text and whole groups of alphabet
    // characters, as many as are at hand.
    const std::size_t available = in.Available();
    const std::size_t lines = std::min(available / 62, kDecodeBlock / 45);
    if (lines != 0) {
      const std::size_t done =
          kernels::DecodeLines(in.data(), available, lines, out.Room(45 * lines));
      in.Skip(62 * done);
      out.Commit(45 * done);
      if (done != 0) continue;
    }
    const std::size_t groups = std::min(available / 4, kDecodeBlock / 3);
    if (groups != 0) {
      const std::size_t clean =
          kernels::DecodeGroups(in.data(), groups, out.Room(3 * groups));
      in.Skip(4 * clean);
      out.Commit(3 * clean);
      if (clean != 0) continue;
    }

    // One group by the rules, passing over what is not accepted.
    if (!in.NextAccepted(first)) return true;
    if (!in.NextAccepted(second)) return false;
    // A '=' in the first or second place is taken with its value, 255.
    const unsigned a = rules::ValueOf(first);
    const unsigned b = rules::ValueOf(second);
    out.Put(rules::Byte1(a, b));

    if (!in.NextAccepted(third)) return false;
    if (third == rules::kPad) return true;
    const unsigned c = rules::ValueOf(third);
    out.Put(rules::Byte2(b, c));

    if (!in.NextAccepted(fourth)) return false;
    if (fourth == rules::kPad) return true;
    out.Put(rules::Byte3(c, rules::ValueOf(fourth)));
  }
}

}  // namespace

bool encode(std::istream& input, std::ostream& output) {
  Rewind(input);
  const std::istream::sentry ok(input, true);
  if (!ok) return true;
  std::streambuf& buffer = *input.rdbuf();
  constexpr std::size_t kLine = 45;
  std::vector<char> text(kernels::LinesLength(kEncodeBlock));
  for (;;) {
    // Whole lines of what the buffer holds, in place; each ends with its
    // line break, so the next stretch starts a line.
    const std::size_t held = HeldInPlace(buffer);
    if (held >= kLine) {
      const std::size_t n = std::min(held, kEncodeBlock) / kLine * kLine;
      const std::size_t length = kernels::EncodeLines(
          reinterpret_cast<const unsigned char*>(GetArea::Next(buffer)), n,
          text.data());
      GetArea::Bump(buffer, static_cast<int>(n));
      Write(output, text.data(), length);
      continue;
    }
    // A line that the buffer holds in parts, or the last, shorter one.
    char line[kLine];
    const std::size_t got = Read(buffer, line, kLine);
    const std::size_t length = kernels::EncodeLines(
        reinterpret_cast<const unsigned char*>(line), got, text.data());
    Write(output, text.data(), length);
    if (got < kLine) break;
  }
  // The last read, one character at a time, would have failed at the end.
  input.setstate(std::ios::eofbit | std::ios::failbit);
  return true;
}

bool decode(std::istream& input, std::ostream& output) {
  Rewind(input);
  Reader in(input);
  Writer out(output);
  bool result;
  try {
    result = DecodeStream(in, out);
  } catch (...) {
    // What was decoded before a failure stays written, as it would have
    // been one byte at a time.
    out.Flush();
    throw;
  }
  out.Flush();
  in.Finish();
  return result;
}

}  // namespace base64
