// COM's VARIANT and its wrapper _variant_t.
//
// A VARIANT is a 16-bit type tag `vt` and a value whose meaning the tag
// gives; here the value is one of the union members below. A tag with
// VT_ARRAY holds a SAFEARRAY in `parray`, which the variant owns unless the
// tag also has VT_BYREF (then `pparray` points to the caller's). BSTR text
// is not modelled: a VT_BSTR variant owns nothing here.
#pragma once

#include "pelvane/platform/com_safe_array.h"
#include "pelvane/platform/windows_types.h"

using FLOAT = float;
using DOUBLE = double;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    SAFEARRAY* parray;
    BYTE* pbVal;
    SAFEARRAY** pparray;
    void* byref;
  };
};

// Makes `pvarg` an empty variant (VT_EMPTY), without releasing anything.
void VariantInit(VARIANT* pvarg);

// Releases what the variant owns (an array it holds by value) and makes it
// VT_EMPTY. When the array cannot be released (it is locked), returns that
// failure and leaves the variant unchanged.
HRESULT VariantClear(VARIANT* pvarg);

// The owning wrapper: starts empty and clears itself when destroyed. It is
// neither copied nor moved, since either would need a deep copy or a change
// of ownership of the array that the tag alone does not say.
class _variant_t : public VARIANT {
 public:
  _variant_t() noexcept { VariantInit(this); }
  ~_variant_t() { VariantClear(this); }
  _variant_t(const _variant_t&) = delete;
  _variant_t& operator=(const _variant_t&) = delete;
};
