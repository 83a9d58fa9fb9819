// A mixed record written into and read back from a byte vector, by VectorIO
// and by the hand-written code one would otherwise write: one resize, then a
// memcpy per field at fixed offsets. Each side's record code is one function
// kept out of line, so that both pay the same call and neither is folded into
// the benchmark loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "pelvane/binary/vector_io.h"
#include "ratio.h"

namespace {

struct Record {
  int id = 0;
  long amount = 0;
  short code = 0;
  unsigned char flags = 0;
  COleDateTime when;
  std::string name;  // 32 bytes
};

constexpr int kNameSize = 32;
constexpr int kRecordSize = 4 + 4 + 2 + 1 + 8 + kNameSize;

Record SampleRecord() {
  Record r;
  r.id = 123456;
  r.amount = -98765;
  r.code = 42;
  r.flags = 0x5A;
  r.when = COleDateTime(45000.75);
  r.name = std::string(kNameSize, 'n');
  return r;
}

[[gnu::noinline]] void WriteWithVectorIO(const Record& in, std::vector<unsigned char>& buffer) {
  int position = 0;
  VectorIO::Write(buffer, in.id, position);
  VectorIO::Write(buffer, in.amount, position);
  VectorIO::Write(buffer, in.code, position);
  VectorIO::Write(buffer, in.flags, position);
  VectorIO::Write(buffer, in.when, position);
  VectorIO::Write(buffer, in.name, position);
}

[[gnu::noinline]] void ReadWithVectorIO(const std::vector<unsigned char>& buffer, Record& out) {
  int position = 0;
  VectorIO::Read(out.id, buffer, position);
  VectorIO::Read(out.amount, buffer, position);
  VectorIO::Read(out.code, buffer, position);
  VectorIO::Read(out.flags, buffer, position);
  VectorIO::Read(out.when, buffer, position);
  VectorIO::Read(out.name, buffer, position, kNameSize);
}

[[gnu::noinline]] void WriteWithMemcpy(const Record& in, std::vector<unsigned char>& buffer) {
  buffer.resize(kRecordSize);
  unsigned char* w = buffer.data();
  const std::int32_t id = in.id;
  const std::int32_t amount = static_cast<std::int32_t>(in.amount);
  const std::int16_t code = in.code;
  std::memcpy(w, &id, 4);
  std::memcpy(w + 4, &amount, 4);
  std::memcpy(w + 8, &code, 2);
  w[10] = in.flags;
  std::memcpy(w + 11, &in.when.m_dt, 8);
  std::memcpy(w + 19, in.name.data(), kNameSize);
}

[[gnu::noinline]] void ReadWithMemcpy(const std::vector<unsigned char>& buffer, Record& out) {
  if (buffer.size() < kRecordSize) throw std::out_of_range("record");
  const unsigned char* r = buffer.data();
  std::int32_t id;
  std::int32_t amount;
  std::int16_t code;
  std::memcpy(&id, r, 4);
  std::memcpy(&amount, r + 4, 4);
  std::memcpy(&code, r + 8, 2);
  out.id = id;
  out.amount = amount;
  out.code = code;
  out.flags = r[10];
  std::memcpy(&out.when.m_dt, r + 11, 8);
  out.name.assign(reinterpret_cast<const char*>(r + 19), kNameSize);
}

// Writes the record into an emptied vector, then reads it back.
template <void (*Write)(const Record&, std::vector<unsigned char>&),
          void (*Read)(const std::vector<unsigned char>&, Record&)>
void WriteAndRead(benchmark::State& state) {
  const Record in = SampleRecord();
  Record out;
  std::vector<unsigned char> buffer;
  for (auto _ : state) {
    buffer.clear();
    Write(in, buffer);
    Read(buffer, out);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}

// Reads the record only, from a vector written once.
template <void (*Read)(const std::vector<unsigned char>&, Record&)>
void ReadOnly(benchmark::State& state) {
  std::vector<unsigned char> buffer;
  WriteWithMemcpy(SampleRecord(), buffer);
  Record out;
  for (auto _ : state) {
    Read(buffer, out);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}

void BM_VectorIO_Record(benchmark::State& state) {
  WriteAndRead<WriteWithVectorIO, ReadWithVectorIO>(state);
}
void BM_Memcpy_Record(benchmark::State& state) {
  WriteAndRead<WriteWithMemcpy, ReadWithMemcpy>(state);
}
void BM_VectorIO_RecordRead(benchmark::State& state) { ReadOnly<ReadWithVectorIO>(state); }
void BM_Memcpy_RecordRead(benchmark::State& state) { ReadOnly<ReadWithMemcpy>(state); }
BENCHMARK(BM_VectorIO_Record);
BENCHMARK(BM_Memcpy_Record);
BENCHMARK(BM_VectorIO_RecordRead);
BENCHMARK(BM_Memcpy_RecordRead);

PELVANE_RATIO("VectorIO record write+read vs memcpy", "BM_VectorIO_Record", "BM_Memcpy_Record",
              1.5);
PELVANE_RATIO("VectorIO record read vs memcpy", "BM_VectorIO_RecordRead", "BM_Memcpy_RecordRead",
              1.5);

}  // namespace
