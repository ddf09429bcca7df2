/*
 * Unpacks one 19-byte call record: a little-endian 32-bit word of bit fields, then duration, Tln
 * and number.
 */
#include "pbx/ops/CallRecordLayout.h"

#include <algorithm>

#include "data/ByteOrder.h"

namespace kalvoran {

AnrSatz DecodeCallRecord(const std::uint8_t* b) {
    const std::uint32_t d = LeU32(b);
    AnrSatz s;
    // Six bits counted from 97 and wrapped to two digits: 0 gives 97, 3 gives 0, 63 gives 60.
    s.Jahr = static_cast<std::uint8_t>(((d & 0x3F) + 97) % 100);
    s.Tag = static_cast<std::uint8_t>((d >> 6) & 0x1F);
    s.Stunde = static_cast<std::uint8_t>((d >> 11) & 0x1F);
    s.Monat = static_cast<std::uint8_t>((d >> 16) & 0x0F);
    s.Minute = static_cast<std::uint8_t>((d >> 20) & 0x3F);
    s.Port = static_cast<std::uint8_t>((d >> 26) & 0x03);
    s.Msn = static_cast<std::uint8_t>(d >> 28);
    s.Dauer = LeU16(b + 4);
    s.Tln = b[6];
    // No length is passed in, so the caller must supply a whole record.
    std::copy_n(b + 7, s.Nummer.size(), s.Nummer.begin());
    return s;
}

} // namespace kalvoran
