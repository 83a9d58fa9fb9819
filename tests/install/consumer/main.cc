// A program that uses the installed library the ordinary way.
#include <binary/vector_io.h>
#include <system/log_path.h>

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
  return 0;
}
