// VectorIO: typed values read and written at a running position in a byte
// buffer.
//
// Layout. A value is stored as its bytes, least significant first, with
// nothing before, between or after values: a record is the concatenation of
// its values in call order. The stored widths are fixed whatever the host:
// `int` and `long` take 4 bytes (a `long` keeps its low 32 bits and reads back
// sign-extended), `short` and `unsigned short` 2, `unsigned char` 1, and a
// COleDateTime the 8 bytes of its date value (its status is neither stored nor
// read). Text and byte vectors are stored as their bytes alone, with no length
// and no terminator; the reader gives the length.
//
// Narrow values. `ReadNarrow`/`WriteNarrow` store a value in fewer bytes than
// its type: a `std::uint32_t` in 2 bytes, a `std::uint16_t` or `std::int16_t`
// in 1. Writing keeps the low bytes and drops the rest; reading widens the
// stored bytes with zero bits, so 0xFFFF reads as 65535, never as -1.
//
// Position. The caller's `int`, the index of the next byte; every call that
// moves N bytes starts there and advances it by N.
//
// Failures. A read from a byte vector throws VectorIOException, leaving the
// target and the position as they were, when its bytes do not lie wholly in
// the buffer; a negative position or length counts as outside. A write to a
// byte vector grows it with zero bytes as needed; a negative position throws
// std::out_of_range and a value whose end would pass INT_MAX std::length_error,
// both before anything changes. The raw-pointer forms check nothing: the
// caller guarantees the bytes are there.
//
// Aliasing. A value that is the very buffer being read or written behaves as
// if it were a copy taken before the call.
#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pelvane/binary/vector_io_exception.h"
#include "pelvane/platform/ole_date_time.h"

namespace VectorIO {

namespace internal {

[[noreturn]] void ThrowOutOfBounds();
[[noreturn]] void ThrowBadWrite(int position);

// Unsigned fixed-width values to and from little-endian bytes, whatever the
// host's byte order: one plain copy on a little-endian host, byte by byte on
// any other.
template <typename U>
inline U LoadLittleEndian(const unsigned char* bytes) {
  U value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, bytes, sizeof(U));
  } else {
    for (unsigned i = 0; i < sizeof(U); ++i)
      value |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
  }
  return value;
}

template <typename U>
inline void StoreLittleEndian(unsigned char* bytes, U value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, &value, sizeof(U));
  } else {
    for (unsigned i = 0; i < sizeof(U); ++i)
      bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  }
}

// The first of the `count` bytes at `position`, or VectorIOException when
// they do not lie wholly inside `buffer` or the position could not advance
// past them. Computed without overflow for any position and count.
inline const unsigned char* CheckedBytes(const std::vector<unsigned char>& buffer, int position,
                                         int count) {
  if (position < 0 || count < 0 || count > INT_MAX - position ||
      static_cast<std::size_t>(position) + static_cast<std::size_t>(count) > buffer.size()) {
    ThrowOutOfBounds();
  }
  return buffer.data() + position;
}

// Throws, before anything changes, for a write that cannot start at
// `position` or whose end `position + count` would not fit the position.
inline void CheckWrite(int position, std::size_t count) {
  if (position < 0 || count > static_cast<std::size_t>(INT_MAX - position)) {
    ThrowBadWrite(position);
  }
}

template <typename U>
inline U ReadStored(const std::vector<unsigned char>& buffer, int& position) {
  const U value = LoadLittleEndian<U>(CheckedBytes(buffer, position, sizeof(U)));
  position += static_cast<int>(sizeof(U));
  return value;
}

template <typename U>
inline U ReadStored(const unsigned char* buffer, int& position) {
  const U value = LoadLittleEndian<U>(buffer + position);
  position += static_cast<int>(sizeof(U));
  return value;
}

template <typename U>
inline void WriteStored(unsigned char* buffer, U value, int& position) {
  StoreLittleEndian<U>(buffer + position, value);
  position += static_cast<int>(sizeof(U));
}

// Appends `size` bytes. GCC 12 warns, wrongly, about the reallocation path of
// a fixed-size insert once it is inlined (-Wstringop-overflow,
// -Warray-bounds); the warnings are silenced for this one call.
inline void Append(std::vector<unsigned char>& buffer, const unsigned char* data,
                   std::size_t size) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
  buffer.insert(buffer.end(), data, data + size);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

template <typename U>
inline void WriteStored(std::vector<unsigned char>& buffer, U value, int& position) {
  CheckWrite(position, sizeof(U));
  unsigned char bytes[sizeof(U)];
  StoreLittleEndian<U>(bytes, value);
  const std::size_t start = static_cast<std::size_t>(position);
  if (start == buffer.size()) [[likely]] {
    // Appending, the common case of writing a record: one store and one move
    // of the end. Pushing byte by byte would reload the end after every byte
    // (a byte store may alias it), and resize would zero the bytes first.
    Append(buffer, bytes, sizeof(U));
  } else {
    // Inside the buffer or beyond its end: grows it with zero bytes when it
    // is shorter, never shrinks it.
    if (buffer.size() < start + sizeof(U)) buffer.resize(start + sizeof(U));
    std::memcpy(buffer.data() + start, bytes, sizeof(U));
  }
  position += static_cast<int>(sizeof(U));
}

// Makes `buffer` end right behind `size` bytes written at `position`.
inline void WriteTail(std::vector<unsigned char>& buffer, const unsigned char* data,
                      std::size_t size, int& position) {
  CheckWrite(position, size);
  const auto start = static_cast<std::size_t>(position);
  if (start == buffer.size()) [[likely]] {
    // Appending: copies once, where resize would zero the bytes first.
    Append(buffer, data, size);
  } else {
    buffer.resize(start + size);
    if (size != 0) std::memcpy(buffer.data() + start, data, size);
  }
  position += static_cast<int>(size);
}

}  // namespace internal

// COleDateTime: the 8 bytes of the date value; the target's status is kept.
inline void Read(COleDateTime& value, const std::vector<unsigned char>& buffer, int& position) {
  value.m_dt = std::bit_cast<double>(internal::ReadStored<std::uint64_t>(buffer, position));
}
inline void Read(COleDateTime& value, const unsigned char* buffer, int& position) {
  value.m_dt = std::bit_cast<double>(internal::ReadStored<std::uint64_t>(buffer, position));
}
inline void Write(unsigned char* buffer, const COleDateTime& value, int& position) {
  internal::WriteStored(buffer, std::bit_cast<std::uint64_t>(value.m_dt), position);
}
inline void Write(std::vector<unsigned char>& buffer, const COleDateTime& value, int& position) {
  internal::WriteStored(buffer, std::bit_cast<std::uint64_t>(value.m_dt), position);
}

// int: 4 bytes.
inline void Read(int& value, const std::vector<unsigned char>& buffer, int& position) {
  value = static_cast<std::int32_t>(internal::ReadStored<std::uint32_t>(buffer, position));
}
inline void Read(int& value, const unsigned char* buffer, int& position) {
  value = static_cast<std::int32_t>(internal::ReadStored<std::uint32_t>(buffer, position));
}
inline void Write(unsigned char* buffer, const int& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint32_t>(value), position);
}
inline void Write(std::vector<unsigned char>& buffer, const int& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint32_t>(value), position);
}

// long: 4 bytes on every host; the low 32 bits are stored and read back
// sign-extended into the whole `long`.
inline void Read(long& value, const std::vector<unsigned char>& buffer, int& position) {
  value = static_cast<std::int32_t>(internal::ReadStored<std::uint32_t>(buffer, position));
}
inline void Read(long& value, const unsigned char* buffer, int& position) {
  value = static_cast<std::int32_t>(internal::ReadStored<std::uint32_t>(buffer, position));
}
inline void Write(unsigned char* buffer, const long& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint32_t>(value), position);
}
inline void Write(std::vector<unsigned char>& buffer, const long& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint32_t>(value), position);
}

// short: 2 bytes.
inline void Read(short& value, const std::vector<unsigned char>& buffer, int& position) {
  value = static_cast<std::int16_t>(internal::ReadStored<std::uint16_t>(buffer, position));
}
inline void Read(short& value, const unsigned char* buffer, int& position) {
  value = static_cast<std::int16_t>(internal::ReadStored<std::uint16_t>(buffer, position));
}
inline void Write(unsigned char* buffer, const short& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint16_t>(value), position);
}
inline void Write(std::vector<unsigned char>& buffer, const short& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint16_t>(value), position);
}

// unsigned short: 2 bytes.
inline void Read(unsigned short& value, const std::vector<unsigned char>& buffer, int& position) {
  value = internal::ReadStored<std::uint16_t>(buffer, position);
}
inline void Read(unsigned short& value, const unsigned char* buffer, int& position) {
  value = internal::ReadStored<std::uint16_t>(buffer, position);
}
inline void Write(unsigned char* buffer, const unsigned short& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint16_t>(value), position);
}
inline void Write(std::vector<unsigned char>& buffer, const unsigned short& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint16_t>(value), position);
}

// unsigned char: 1 byte.
inline void Read(unsigned char& value, const std::vector<unsigned char>& buffer, int& position) {
  value = internal::ReadStored<std::uint8_t>(buffer, position);
}
inline void Read(unsigned char& value, const unsigned char* buffer, int& position) {
  value = internal::ReadStored<std::uint8_t>(buffer, position);
}
inline void Write(unsigned char* buffer, const unsigned char& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint8_t>(value), position);
}
inline void Write(std::vector<unsigned char>& buffer, const unsigned char& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint8_t>(value), position);
}

// Narrow values; there is no byte-vector write for them.
// std::uint32_t in 2 bytes: reads 0 to 65535, writes the low 16 bits.
inline void ReadNarrow(std::uint32_t& value, const std::vector<unsigned char>& buffer,
                       int& position) {
  value = internal::ReadStored<std::uint16_t>(buffer, position);
}
inline void ReadNarrow(std::uint32_t& value, const unsigned char* buffer, int& position) {
  value = internal::ReadStored<std::uint16_t>(buffer, position);
}
inline void WriteNarrow(unsigned char* buffer, const std::uint32_t& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint16_t>(value), position);
}

// std::uint16_t in 1 byte: reads 0 to 255, writes the low 8 bits.
inline void ReadNarrow(std::uint16_t& value, const std::vector<unsigned char>& buffer,
                       int& position) {
  value = internal::ReadStored<std::uint8_t>(buffer, position);
}
inline void ReadNarrow(std::uint16_t& value, const unsigned char* buffer, int& position) {
  value = internal::ReadStored<std::uint8_t>(buffer, position);
}
inline void WriteNarrow(unsigned char* buffer, const std::uint16_t& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint8_t>(value), position);
}

// std::int16_t in 1 byte, byte for byte as std::uint16_t: reads 0 to 255.
inline void ReadNarrow(std::int16_t& value, const std::vector<unsigned char>& buffer,
                       int& position) {
  value = internal::ReadStored<std::uint8_t>(buffer, position);
}
inline void ReadNarrow(std::int16_t& value, const unsigned char* buffer, int& position) {
  value = internal::ReadStored<std::uint8_t>(buffer, position);
}
inline void WriteNarrow(unsigned char* buffer, const std::int16_t& value, int& position) {
  internal::WriteStored(buffer, static_cast<std::uint8_t>(value), position);
}

// Text and byte vectors of a given length. A read makes the target exactly
// the `length` bytes at the position. A write stores all of the value's bytes
// and leaves the buffer ending right behind them: it grows the buffer with
// zero bytes or cuts everything after the value.
inline void Read(std::string& value, const std::vector<unsigned char>& buffer, int& position,
                 int length) {
  const unsigned char* bytes = internal::CheckedBytes(buffer, position, length);
  value.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  position += length;
}

inline void Write(std::vector<unsigned char>& buffer, const std::string& value, int& position) {
  internal::WriteTail(buffer, reinterpret_cast<const unsigned char*>(value.data()), value.size(),
                      position);
}

void Read(std::vector<unsigned char>& value, const std::vector<unsigned char>& buffer,
          int& position, int length);
void Write(std::vector<unsigned char>& buffer, const std::vector<unsigned char>& value,
           int& position);

// Copies `length` bytes at the position into the front of `destination`,
// which grows to `length` when shorter and keeps any bytes beyond it.
void ReadBlock(std::vector<unsigned char>& destination, const std::vector<unsigned char>& buffer,
               int length, int& position);

// Unchecked block copies on raw arrays: from `buffer` at the position to the
// start of `destination`, or from the start of `data` into `buffer` at the
// position. Return `length`, or 0 without moving anything for a length
// below 1.
int ReadBlock(unsigned char* destination, const unsigned char* buffer, int length, int& position);
int WriteBlock(unsigned char* buffer, const unsigned char* data, int length, int& position);

// The number of bytes from `position` up to the first zero byte or the end
// of `buffer`; 0 for a position outside the buffer. Moves nothing.
int StringLength(const std::vector<unsigned char>& buffer, int position);

}  // namespace VectorIO
