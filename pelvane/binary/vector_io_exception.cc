/*
 * Supplies VectorIOException's text: the out-of-bounds constant, or a fallback when none was set.
 */
#include "pelvane/binary/vector_io_exception.h"

VectorIOException::VectorIOException(OutOfBounds) noexcept
    : message_("Impossibile leggere oltre i limiti del vettore") {}

const char* VectorIOException::what() const noexcept {
  return message_ != nullptr ? message_ : "Unknown exception";
}
