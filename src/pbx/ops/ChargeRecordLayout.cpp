/*
 * Turns packed charge records from the exchange into GebSatz values. A caller has the layout
 * chosen from the software generation and byte count, then steps through the block by RecordSize
 * and decodes each record. The decoder checks no length, so the block must hold whole records.
 */
#include "pbx/ops/ChargeRecordLayout.h"

#include <algorithm>

#include "data/ByteOrder.h"

namespace kalvoran {

namespace {

// Day, hour, minute, port, MSN and project share one packed word in every
// layout.
void DecodeWord(std::uint32_t w, GebSatz& s) {
    s.Tag = static_cast<std::uint8_t>(w & 0x1F);
    s.Stunde = static_cast<std::uint8_t>((w >> 5) & 0x1F);
    s.Minute = static_cast<std::uint8_t>((w >> 10) & 0x3F);
    s.Port = static_cast<std::uint8_t>((w >> 16) & 0x03);
    s.Msn = static_cast<std::uint8_t>((w >> 18) & 0x0F);
    // The shift leaves ten bits, 0 to 1023; 1001 to 1023 are all stored as 0xFFFF.
    const std::uint32_t projekt = w >> 22;
    s.Projekt = projekt > 1000 ? 0xFFFF : static_cast<std::uint16_t>(projekt);
}

// Two-digit year counted from 97: offset 2 gives 99, offset 3 gives 0, and the largest four-bit
// offset, 15, gives 12.
std::uint8_t YearFromOffset(std::uint8_t offset) {
    return static_cast<std::uint8_t>((offset + 97) % 100);
}

} // namespace

std::size_t RecordSize(ChargeRecordLayout layout) {
    return layout == ChargeRecordLayout::G2_22 ? 22 : 24;
}

std::optional<ChargeRecordLayout> ChooseChargeLayout(std::uint8_t anlSwVersion, std::size_t m) {
    if (anlSwVersion == '3')
        return m % 24 == 0 ? std::optional(ChargeRecordLayout::G3) : std::nullopt;
    // The 24-byte test must come first, as 264 bytes fit both sizes. Twelve 22-byte records are
    // the smallest such block, more than the eight of one reply. Zero bytes also pass here.
    if (m % 24 == 0)
        return ChargeRecordLayout::G2_24;
    if (m % 22 == 0)
        return ChargeRecordLayout::G2_22;
    return std::nullopt;
}

GebSatz DecodeChargeRecord(ChargeRecordLayout layout, const std::uint8_t* b) {
    GebSatz s;
    switch (layout) {
    case ChargeRecordLayout::G3:
        s.Betrag = LeU16(b) | (static_cast<std::uint32_t>(b[2]) << 16);
        s.Tln = b[3];
        s.Dauer = LeU16(b + 4) | (static_cast<std::uint32_t>(b[6] & 0x0F) << 16);
        // The year straddles two bytes: b[6] = 0x51 and b[7] = 0xC1 give year 0x15 (21), month 12
        // and a duration high part of 1, worth 65536.
        s.Jahr = static_cast<std::uint8_t>((b[6] >> 4) | ((b[7] & 0x0F) << 4));
        s.Monat = static_cast<std::uint8_t>(b[7] >> 4);
        DecodeWord(LeU32(b + 8), s);
        std::copy_n(b + 12, s.Nummer.size(), s.Nummer.begin());
        break;
    case ChargeRecordLayout::G2_24:
        s.Betrag = LeU16(b);
        s.Dauer = LeU16(b + 4);
        s.Tln = b[6];
        s.Jahr = YearFromOffset(b[7] & 0x0F);
        s.Monat = static_cast<std::uint8_t>(b[7] >> 4);
        DecodeWord(LeU32(b + 8), s);
        std::copy_n(b + 12, s.Nummer.size(), s.Nummer.begin());
        break;
    case ChargeRecordLayout::G2_22:
        // Widened before the multiplication, since 65535 * 10 needs more than 16 bits.
        s.Betrag = static_cast<std::uint32_t>(LeU16(b)) * 10;
        s.Dauer = LeU16(b + 2);
        s.Tln = b[4];
        s.Jahr = YearFromOffset(b[5] & 0x0F);
        s.Monat = static_cast<std::uint8_t>(b[5] >> 4);
        DecodeWord(LeU32(b + 6), s);
        std::copy_n(b + 10, s.Nummer.size(), s.Nummer.begin());
        break;
    }
    return s;
}

} // namespace kalvoran
