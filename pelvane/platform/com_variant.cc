/*
 * Implements the safe-array functions and the variant's init and clear on top of calloc and free.
 * SafeArrayCreate puts the header and the reversed bounds in one block and the zeroed elements in
 * another, and BoundOf turns a 1-based dimension back into an index of that reversed storage for
 * both bound getters. VariantClear releases an array held by value through SafeArrayDestroy before
 * resetting with VariantInit, so a locked array leaves the variant as it was.
 */
#include "pelvane/platform/com_variant.h"

#include <cstdlib>
#include <limits>

namespace {

// Bytes per element; 0 for any type not listed, which makes SafeArrayCreate return null.
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
      return 8;
    default:
      return 0;
  }
}

// The stored bound of dimension `nDim`, or null when there is none.
const SAFEARRAYBOUND* BoundOf(const SAFEARRAY* psa, UINT nDim) {
  if (nDim == 0 || nDim > psa->cDims) return nullptr;
  // Bounds are stored last dimension first: with cDims 3, dimension 1 is rgsabound[2].
  return &psa->rgsabound[psa->cDims - nDim];
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound) {
  const ULONG element_size = ElementSize(vt);
  if (element_size == 0 || cDims == 0 || cDims > std::numeric_limits<USHORT>::max() ||
      rgsabound == nullptr) {
    return nullptr;
  }
  std::size_t bytes = element_size;
  for (UINT d = 0; d < cDims; ++d) {
    const std::size_t count = rgsabound[d].cElements;
    // Checks before multiplying that the total stays within size_t; a zero count makes the total 0
    // and needs no check.
    if (count != 0 && bytes > std::numeric_limits<std::size_t>::max() / count) return nullptr;
    bytes *= count;
  }
  // SAFEARRAY already holds one bound, so only cDims - 1 more are added.
  const std::size_t header = sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
  auto* psa = static_cast<SAFEARRAY*>(std::calloc(1, header));
  if (psa == nullptr) return nullptr;
  // An array with no elements still gets a one-byte block, since calloc of zero bytes may return
  // null and would read as running out of memory.
  psa->pvData = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (psa->pvData == nullptr) {
    std::free(psa);
    return nullptr;
  }
  psa->cDims = static_cast<USHORT>(cDims);
  psa->cbElements = element_size;
  SAFEARRAYBOUND* stored = psa->rgsabound;
  // The caller's order is first dimension first, so it is reversed on the way in.
  for (UINT d = 0; d < cDims; ++d) stored[cDims - 1 - d] = rgsabound[d];
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  const SAFEARRAYBOUND bound{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (psa == nullptr) return S_OK;
  if (psa->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  std::free(psa->pvData);
  std::free(psa);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (psa == nullptr || plLbound == nullptr) return E_INVALIDARG;
  const SAFEARRAYBOUND* bound = BoundOf(psa, nDim);
  if (bound == nullptr) return DISP_E_BADINDEX;
  *plLbound = bound->lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (psa == nullptr || plUbound == nullptr) return E_INVALIDARG;
  const SAFEARRAYBOUND* bound = BoundOf(psa, nDim);
  if (bound == nullptr) return DISP_E_BADINDEX;
  // In 32-bit arithmetic, wrapping as Windows does for bounds past LONG.
  *plUbound = static_cast<LONG>(static_cast<ULONG>(bound->lLbound) + bound->cElements - 1u);
  return S_OK;
}

void VariantInit(VARIANT* pvarg) {
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
  pvarg->llVal = 0;
}

HRESULT VariantClear(VARIANT* pvarg) {
  if (pvarg == nullptr) return E_INVALIDARG;
  // An array held by reference belongs to the caller and is not released.
  if ((pvarg->vt & VT_ARRAY) != 0 && (pvarg->vt & VT_BYREF) == 0) {
    const HRESULT hr = SafeArrayDestroy(pvarg->parray);
    if (FAILED(hr)) return hr;
  }
  VariantInit(pvarg);
  return S_OK;
}
