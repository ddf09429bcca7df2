/*
 * Converts between the packed 32-bit date word and separate fields, and rebuilds that word from
 * dates without a year using the program's clock.
 */
#include "data/DatumPacken.h"

#include "base/Clock.h"
#include "data/ByteOrder.h"

namespace kalvoran {

EntpacktesDatum UnpackDate(const std::uint8_t* bytes) {
    const std::uint32_t w = LeU32(bytes);
    EntpacktesDatum d;
    d.Jahr = static_cast<std::uint8_t>((w & 0x7FF) % 100);
    d.Monat = static_cast<std::uint8_t>((w >> 11) & 0x0F);
    d.Tag = static_cast<std::uint8_t>((w >> 15) & 0x3F);
    d.Stunde = static_cast<std::uint8_t>((w >> 21) & 0x1F);
    d.Minute = static_cast<std::uint8_t>((w >> 26) & 0x3F);
    return d;
}

void DatumPacken(std::uint8_t* bytes) {
    const LocalDateTime heute = CurrentClock().Now();
    int jahr = heute.year;
    // A December record packed in March 2024 gets 2023, since its month 12 is greater than 3.
    if (bytes[0] > heute.month)
        --jahr;
    // The second remainder keeps years before 1900 within 0..99 too; 2023 gives 23.
    const std::uint32_t jahre = static_cast<std::uint32_t>(((jahr - 1900) % 100 + 100) % 100);
    const std::uint32_t w = jahre | (static_cast<std::uint32_t>(bytes[0] & 0x0F) << 11) |
                            (static_cast<std::uint32_t>(bytes[1] & 0x3F) << 15) |
                            (static_cast<std::uint32_t>(bytes[2] & 0x1F) << 21) |
                            (static_cast<std::uint32_t>(bytes[3] & 0x3F) << 26);
    // Written only once all four input bytes have gone into w, since it overwrites them.
    PutLeU32(bytes, w);
}

} // namespace kalvoran
