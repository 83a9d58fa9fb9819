// The x86 SIMD intrinsics, for the kernels of platform/ (see simd_dispatch.h).
//
// Internal. Include it right after a source file's own header, before any
// other that might bring in <immintrin.h>: GCC 12's AVX-512 intrinsics start
// from deliberately undefined registers, which its uninitialized-use warnings
// take for a fault (GCC bug 105593), and the warnings have to be off where
// those intrinsics are defined. They stay off for the rest of the file.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

// What an AVX-512 kernel is built for: F, BW and VL, the set that
// simd_dispatch.h calls AVX-512.
#define PELVANE_TARGET_AVX512 "avx512f,avx512bw,avx512vl"
