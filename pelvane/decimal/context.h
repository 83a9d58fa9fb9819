// Arithmetic contexts of the decimal layer.
//
// A context carries what decNumber's operations read and write: the
// precision, the exponent range, the rounding mode, the mask of trapped
// conditions and the status they accumulate. Every operation of this layer
// builds its context as a local, hands it to decNumber and drops it before
// returning, so a status never outlives the call that raised it.
//
// Failure behaviour: decNumber ORs each condition into `status`; when a
// condition is also set in `traps`, it raises SIGFPE with `raise` and, if a
// handler returns, the operation goes on with the result decNumber left.
// `_ContextDefault` traps division by zero, invalid operations, overflow and
// underflow; `_Context128` traps nothing.
//
// A context reaches decNumber as a `decContext*` through the derived-to-base
// conversion: the virtual destructor puts a vtable pointer first, so the
// `decContext` part does not start at the object's address.
#pragma once

#include <decContext.h>

namespace std::decimal {
inline namespace pelvane {

struct _ContextBase : decContext {
  // The `decContext` fields are zeroed here and filled by the derived
  // contexts.
  _ContextBase() : decContext{}, _Flag(true) {}
  virtual ~_ContextBase() = default;

  // Set by every constructor; nothing reads it.
  bool _Flag;
};

// decNumber's base context (decContextDefault with DEC_INIT_BASE): 9
// digits, exponents within +-999999999, half-up rounding, DEC_Errors
// trapped, no clamping. Built inline, as every decimal operation builds one.
struct _ContextDefault : _ContextBase {
  _ContextDefault() {
    digits = 9;
    emax = DEC_MAX_EMAX;
    emin = DEC_MIN_EMIN;
    round = DEC_ROUND_HALF_UP;
    traps = DEC_Errors;
    status = 0;
    clamp = 0;
  }
  ~_ContextDefault() override = default;
};

// decNumber's decimal128 context (decContextDefault with
// DEC_INIT_DECIMAL128: 34 digits, exponents -6143 to 6144, clamped) with
// half-up rounding in place of half-even, and nothing trapped.
struct _Context128 : _ContextBase {
  _Context128() {
    digits = 34;
    emax = 6144;
    emin = -6143;
    round = DEC_ROUND_HALF_UP;
    traps = 0;
    status = 0;
    clamp = 1;
  }
  ~_Context128() override = default;
};

}  // namespace pelvane
}  // namespace std::decimal
