/*
 * Each test stops at the first byte outside its set. is_blank and IsBlankOrEmpty share one
 * space-and-tab predicate, and the MFC overload applies that predicate to a view of its text.
 */
#include "pelvane/text/blank.h"

#include <algorithm>
#include <string_view>

#include "pelvane/text/classic_space.h"

namespace {

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

bool AllSpacesOrTabs(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsSpaceOrTab);
}

}  // namespace

bool allblanks(const char* TheString) {
  while (*TheString == ' ') ++TheString;
  // The loop stops at the first non-space, so the result is true only when that byte is the
  // terminator: "" and "  " give true, " a" gives false.
  return *TheString == '\0';
}

bool is_blank(const std::string& s) { return AllSpacesOrTabs(s); }

bool IsBlankOrEmpty(const std::string& s) { return is_blank(s); }

bool IsNullOrWhiteSpace(const std::string& value) {
  return std::all_of(value.begin(), value.end(), IsClassicSpace);
}

bool IsNullOrWhiteSpace(const CStringA& value) {
  // The string's text up to its first NUL, without copying it.
  return AllSpacesOrTabs(std::string_view(value.GetString()));
}
