/*
 * Moves bytes between std::vector<unsigned char> buffers and caller values at an int position,
 * which is passed by reference and advanced by the number of bytes moved. The vector reads get
 * their source pointer from internal::CheckedBytes before anything changes. Vector writes go
 * through internal::WriteTail. The Throw helpers here build the exceptions for out-of-bounds reads
 * and bad write positions. The vector forms handle a value that is the buffer itself. The
 * raw-pointer block forms check no bounds and return the length moved, or 0 for a length below 1.
 */
#include "pelvane/binary/vector_io.h"

#include <stdexcept>
#include <string>

namespace VectorIO {

namespace internal {

void ThrowOutOfBounds() { throw VectorIOException(VectorIOException::OutOfBounds{}); }

// A negative position gives out_of_range. Any other position reaching here gives length_error.
void ThrowBadWrite(int position) {
  if (position < 0) {
    throw std::out_of_range("VectorIO::Write: negative position " + std::to_string(position));
  }
  throw std::length_error("VectorIO::Write: the value would end beyond the largest int position");
}

}  // namespace internal

void Read(std::vector<unsigned char>& value, const std::vector<unsigned char>& buffer,
          int& position, int length) {
  const unsigned char* bytes = internal::CheckedBytes(buffer, position, length);
  // The tail is erased before the head, because removing the head first would shift the indices of
  // the tail. With 10 bytes, position 2 and length 3, erasing [5,10) then [0,2) leaves bytes 2–4.
  if (&value == &buffer) {
    // Keep the slice in place; assigning a vector from its own elements is
    // not allowed.
    value.erase(value.begin() + position + length, value.end());
    value.erase(value.begin(), value.begin() + position);
  } else {
    value.assign(bytes, bytes + length);
  }
  position += length;
}

void Write(std::vector<unsigned char>& buffer, const std::vector<unsigned char>& value,
           int& position) {
  // The recursive call gets a separate copy, so it takes the unshared path below.
  if (&value == &buffer) {
    // Resizing the buffer would move the bytes being written.
    const std::vector<unsigned char> copy(value);
    Write(buffer, copy, position);
    return;
  }
  internal::WriteTail(buffer, value.data(), value.size(), position);
}

void ReadBlock(std::vector<unsigned char>& destination, const std::vector<unsigned char>& buffer,
               int length, int& position) {
  const unsigned char* bytes = internal::CheckedBytes(buffer, position, length);
  const auto count = static_cast<std::size_t>(length);
  // When the destination is the buffer it already holds position + length
  // bytes, so it is never resized under `bytes`.
  if (destination.size() < count) destination.resize(count);
  // memmove is used because the destination can be the buffer with overlapping ranges. Zero bytes
  // are skipped so an empty vector's data() never reaches memmove.
  if (count != 0) std::memmove(destination.data(), bytes, count);
  position += length;
}

int ReadBlock(unsigned char* destination, const unsigned char* buffer, int length, int& position) {
  // The caller must provide position + length bytes in both arrays; position is not checked.
  if (length < 1) return 0;
  std::memmove(destination, buffer + position, static_cast<std::size_t>(length));
  position += length;
  return length;
}

int WriteBlock(unsigned char* buffer, const unsigned char* data, int length, int& position) {
  if (length < 1) return 0;
  std::memmove(buffer + position, data, static_cast<std::size_t>(length));
  position += length;
  return length;
}

// Counts the bytes from position to the first zero, or to the end if there is none. For example,
// {'a','b',0,'c'} gives 2 at position 0 and 1 at position 3. A position outside the buffer gives
// 0.
int StringLength(const std::vector<unsigned char>& buffer, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= buffer.size()) return 0;
  const unsigned char* start = buffer.data() + position;
  const std::size_t available = buffer.size() - static_cast<std::size_t>(position);
  const void* zero = std::memchr(start, 0, available);
  return static_cast<int>(zero != nullptr ? static_cast<const unsigned char*>(zero) - start
                                          : available);
}

}  // namespace VectorIO
