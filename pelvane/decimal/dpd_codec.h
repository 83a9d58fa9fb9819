// decNumber's densely packed decimal codecs (private to the decimal layer).
//
// The decNumber build that ships with libdfp exports its plain
// `decimalNNFromNumber` and `decimalNNToNumber` for the binary integer
// decimal encoding (1 encodes as 0x2238... in DPD but 0x31C0... in BID);
// the DPD forms are exported under the names below and come with no header.
// The asm labels bind readable names to those symbols. The encodings are
// passed as pointers to their bytes, least significant first, which is the
// layout of decNumber's own `decimal32`, `decimal64` and `decimal128`.
#pragma once

#include <decNumber.h>

namespace pelvane::decimal_internal {

extern "C" {
decNumber* DpdToNumber32(const unsigned char* encoding, decNumber* number)
    __asm__("__dpd32ToNumber");
decNumber* DpdToNumber64(const unsigned char* encoding, decNumber* number)
    __asm__("__dpd64ToNumber");
decNumber* DpdToNumber128(const unsigned char* encoding, decNumber* number)
    __asm__("__dpd128ToNumber");

unsigned char* DpdFromNumber32(unsigned char* encoding, const decNumber* number,
                               decContext* context)
    __asm__("__dpd32FromNumber");
unsigned char* DpdFromNumber64(unsigned char* encoding, const decNumber* number,
                               decContext* context)
    __asm__("__dpd64FromNumber");
unsigned char* DpdFromNumber128(unsigned char* encoding,
                                const decNumber* number, decContext* context)
    __asm__("__dpd128FromNumber");
}

}  // namespace pelvane::decimal_internal
