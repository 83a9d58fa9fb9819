// Joining NUL-terminated texts into a new `std::string`.
//
// `concat(first, ...)` appends `first` and then each further `const char*`
// argument up to the first null pointer, which ends the list and is not read
// as text. `first` is always a text, never the terminator, and must not be
// null; the list MUST end with a null pointer (`nullptr` or
// `static_cast<const char*>(nullptr)`; a bare 0 or NULL is not a pointer in a
// variable argument list). An empty text appends nothing and does not end the
// list. Room for 200 characters is reserved up front, so that usual results
// are built without a reallocation.
#pragma once

#include <string>

std::string concat(const char* first, ...) __attribute__((sentinel));
