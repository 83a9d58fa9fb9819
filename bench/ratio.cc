/*
 * Keeps the one list every PELVANE_RATIO registrar appends to, built on first use so registrars
 * running from static initializers in other files find it ready.
 */
#include "ratio.h"

namespace pelvane_bench {

std::vector<Ratio>& ratios() {
  static std::vector<Ratio> all;
  return all;
}

}  // namespace pelvane_bench
