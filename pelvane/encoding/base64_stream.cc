// The stream forms of base64. They move their characters in blocks through
// the stream buffers (sgetn, sputn) and run clean stretches through the
// block kernels, with the results of a form that reads and writes one
// character at a time through the streams: the same text or bytes, the
// same states, and a decoder input left just after the last character the
// decoding took, whatever it read ahead (it seeks back to there).
#include <algorithm>
#include <cstddef>
#include <ios>
#include <istream>
#include <ostream>
#include <vector>

#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_kernels.h"
#include "pelvane/encoding/base64_rules.h"

namespace base64 {
namespace {

// Bytes read per block by the encoder: whole lines of 45 bytes.
constexpr std::size_t kEncodeBlock = 45 * 1024;
// Characters read ahead by the decoder, and bytes gathered before a write.
constexpr std::size_t kDecodeBlock = 64 * 1024;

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

// The decoder's input: characters read ahead in blocks, handed out one by
// one or a stretch at a time, and the stream put back where the decoding
// stopped when it is done.
class Reader {
 public:
  explicit Reader(std::istream& input)
      : input_(input), ok_(std::istream::sentry(input, true)) {}

  // The characters at hand, at least `want` of them unless the input ends.
  std::size_t Available(std::size_t want) {
    if (end_ - pos_ < want && ok_ && !at_end_) Refill();
    return end_ - pos_;
  }
  const unsigned char* data() const { return buffer_.data() + pos_; }
  void Skip(std::size_t n) { pos_ += n; }

  // The next character; false when the input has none (a read that fails).
  bool Next(unsigned char& c) {
    if (pos_ == end_ && (!ok_ || at_end_ || (Refill(), pos_ == end_))) {
      failed_ = true;
      return false;
    }
    c = buffer_[pos_++];
    return true;
  }

  // Up to and including the next accepted character.
  bool NextAccepted(unsigned char& c) {
    while (Next(c)) {
      if (rules::IsAccepted(c)) return true;
    }
    return false;
  }

  // A read that failed leaves the input at its end with eofbit and failbit,
  // as it leaves a stream read one character at a time; characters read
  // ahead and not taken are given back by seeking to the first of them.
  void Finish() {
    if (!ok_) return;
    if (failed_) {
      input_.setstate(std::ios::eofbit | std::ios::failbit);
    } else if (pos_ < end_) {
      const std::streamoff taken =
          start_ + static_cast<std::streamoff>(pos_);
      if (input_.rdbuf()->pubseekpos(taken, std::ios::in) == -1) {
        input_.setstate(std::ios::failbit);
      }
    }
  }

 private:
  void Refill() {
    // Keep what is unread at the front of the buffer.
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    start_ += static_cast<std::streamoff>(pos_);
    end_ -= pos_;
    pos_ = 0;
    if (buffer_.empty()) buffer_.resize(kDecodeBlock);
    const std::size_t got =
        Read(*input_.rdbuf(), reinterpret_cast<char*>(buffer_.data()) + end_,
             buffer_.size() - end_);
    if (got < buffer_.size() - end_) at_end_ = true;
    end_ += got;
  }

  std::istream& input_;
  const bool ok_;
  std::vector<unsigned char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::streamoff start_ = 0;  // stream position of buffer_[0]
  bool at_end_ = false;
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
    const std::size_t available = in.Available(1024);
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
  std::vector<char> bytes(kEncodeBlock);
  std::vector<char> text(kernels::LinesLength(kEncodeBlock));
  // Every block but the last is whole lines, so the line breaks fall where
  // one pass over the whole input would put them.
  for (;;) {
    const std::size_t got = Read(*input.rdbuf(), bytes.data(), bytes.size());
    const std::size_t length = kernels::EncodeLines(
        reinterpret_cast<const unsigned char*>(bytes.data()), got, text.data());
    Write(output, text.data(), length);
    if (got < bytes.size()) break;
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
