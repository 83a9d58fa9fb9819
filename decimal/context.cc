/*
 * Default constructors of the two decimal contexts: decNumber's base or decimal128 defaults, each
 * then switched to round half up.
 */
#include "decimal/context.h"

namespace std::decimal {
inline namespace pelvane {

_ContextDefault::_ContextDefault() {
  decContextDefault(this, DEC_INIT_BASE);
  round = DEC_ROUND_HALF_UP;
}

_Context128::_Context128() {
  decContextDefault(this, DEC_INIT_DECIMAL128);
  round = DEC_ROUND_HALF_UP;
}

}  // namespace pelvane
}  // namespace std::decimal
