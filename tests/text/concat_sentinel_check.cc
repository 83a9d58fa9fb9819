// Compiled, not run: a call of concat without its terminating null pointer
// must draw the compiler's "missing sentinel" warning. With
// PELVANE_WITH_SENTINEL the same call is correct and must compile cleanly.
#include "pelvane/text/concat.h"

std::string Joined() {
#ifdef PELVANE_WITH_SENTINEL
  return concat("a", "b", nullptr);
#else
  return concat("a", "b");
#endif
}
