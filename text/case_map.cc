#include "text/case_map.h"

namespace {

// A plain table loop: the compiler keeps it tight, and it is the whole cost
// of a case mapping.
void MapBytes(std::string& s, const case_map_internal::CaseTable& table) {
  for (char& c : s) {
    c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  }
}

}  // namespace

std::string& upper(std::string& s) {
  MapBytes(s, case_map_internal::kToUpper);
  return s;
}

std::string& lower(std::string& s) {
  MapBytes(s, case_map_internal::kToLower);
  return s;
}

std::string& makeUpper(std::string& s) { return upper(s); }

std::string& makeLower(std::string& s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string toupper(const std::string& s) {
  std::string result = s;
  upper(result);
  return result;
}

std::string tolower(const std::string& s) {
  std::string result = s;
  lower(result);
  return result;
}
