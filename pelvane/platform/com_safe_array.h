// COM's SAFEARRAY and the safe-array functions the library uses.
//
// The structure has Windows' layout and meaning: cDims dimensions, elements
// of cbElements bytes at pvData, and the bounds in rgsabound stored in
// reverse order (rgsabound[0] is the last dimension, rgsabound[cDims - 1]
// dimension 1), so read bounds through SafeArrayGetLBound and
// SafeArrayGetUBound. Arrays made by SafeArrayCreate own their data; the
// element types with a fixed size of 1, 2, 4 or 8 bytes are supported.
// Nothing here locks: a caller that shares an array keeps it alive and
// unchanged while others read it.
#pragma once

#include <cstdint>

#include "pelvane/platform/windows_types.h"

using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using LONGLONG = std::int64_t;
using VARTYPE = USHORT;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];  // cDims entries, last dimension first
};

// A new array of `cDims` dimensions whose bounds are rgsabound[0] for
// dimension 1 to rgsabound[cDims - 1] for the last, elements zeroed. Null for
// an unsupported element type, no dimensions, a size that does not fit
// memory, or when memory runs out.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound);

// A new one-dimensional array, as SafeArrayCreate.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);

// Releases an array and its data; S_OK for null, DISP_E_ARRAYISLOCKED for a
// locked array, which is left alone.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);

// The lower and upper bound of dimension `nDim` (1 for the first), the upper
// being lLbound + cElements - 1, so -1 for an empty dimension from 0.
// E_INVALIDARG for a null array or output, DISP_E_BADINDEX for a dimension
// outside 1..cDims.
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
