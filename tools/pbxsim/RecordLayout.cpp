/*
 * Packs records and phone numbers into their byte layouts, with multi-byte fields low byte first
 * and digits as nibbles, high nibble first. The encoders check every range before they append, so
 * on an error they return its text and leave the output as it was; an empty string means success.
 * The shifts that build the bit fields do not mask, so they depend on those checks.
 */
#include "pbxsim/RecordLayout.h"

#include <cstdio>

namespace kalvoran::pbxsim {

namespace {

std::uint8_t Nibble(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c == '#')
        return 0xA;
    if (c == '*')
        return 0xB;
    // Any other character becomes the filler at which NumberText stops: "12-34" reads back as
    // "12".
    return 0xF;
}

char NibbleChar(int n) {
    if (n < 10)
        return static_cast<char>('0' + n);
    return n == 0xA ? '#' : '*';
}

void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

// Day, hour, minute, port, MSN and project share one 32-bit word in every
// charge layout.
std::uint32_t DateWord(const ChargeRecord& r) {
    // Day is in bits 0-4, hour 5-9, minute 10-15, port 16-17, MSN 18-21 and project 22-31. Day 5
    // at 10:30 with the rest 0 gives 5 + 320 + 30720 = 0x7945.
    return static_cast<std::uint32_t>(r.day) | static_cast<std::uint32_t>(r.hour) << 5 |
           static_cast<std::uint32_t>(r.minute) << 10 | static_cast<std::uint32_t>(r.port) << 16 |
           static_cast<std::uint32_t>(r.msn) << 18 | static_cast<std::uint32_t>(r.project) << 22;
}

std::string CheckCommon(const ChargeRecord& r) {
    if (r.day < 1 || r.day > 31 || r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59)
        return "Datum oder Uhrzeit ungueltig";
    if (r.month < 1 || r.month > 12)
        return "Monat ungueltig";
    // This limit and the next two are the widths of the fields in DateWord: 2, 4 and 10 bits.
    if (r.port > 3)
        return "Port ausserhalb 0..3";
    if (r.msn > 15)
        return "MSN ausserhalb 0..15";
    if (r.project > 1023)
        return "Projekt ausserhalb 0..1023";
    return {};
}

// Generation 2 keeps the year as an offset from 1997 in four bits.
int G2YearOffset(int year) {
    // 97 gives 0 and 12 gives 15; 13 gives 16 and 96 gives 99, which the caller rejects as above
    // 15.
    return (year + 3) % 100;
}

} // namespace

PackedNumber PackNumber(const std::string& text) {
    PackedNumber n;
    n.fill(0xFF);
    if (text == "privat") {
        // No character packs to the nibble 0xE, so a dialled number cannot be mistaken for this
        // marker.
        n[0] = 0xE0;
        return n;
    }
    if (text == "entparkt") {
        n[0] = 0xE1;
        return n;
    }
    // Characters after the 24th are dropped.
    for (std::size_t i = 0; i < text.size() && i < 24; ++i) {
        std::uint8_t& b = n[i / 2];
        // The low nibble starts as filler, so an odd count ends properly: "123" becomes 12 3F.
        if (i % 2 == 0)
            b = static_cast<std::uint8_t>((Nibble(text[i]) << 4) | 0x0F);
        else
            b = static_cast<std::uint8_t>((b & 0xF0) | Nibble(text[i]));
    }
    return n;
}

std::string NumberText(const PackedNumber& number) {
    if (number[0] == 0xE0)
        return "privat";
    if (number[0] == 0xE1)
        return "entparkt";
    std::string s;
    for (std::uint8_t b : number) {
        for (int nib : {b >> 4, b & 0x0F}) {
            // The first filler ends the number; a full one ends with the array.
            if (nib > 0xB)
                return s;
            s += NibbleChar(nib);
        }
    }
    return s;
}

std::size_t ChargeRecordSize(ChargeLayout layout) {
    return layout == ChargeLayout::G2_22 ? 22 : 24;
}

const char* ChargeLayoutName(ChargeLayout layout) {
    switch (layout) {
    case ChargeLayout::G3:
        return "G3";
    case ChargeLayout::G2_24:
        return "G2-24";
    case ChargeLayout::G2_22:
        return "G2-22";
    }
    return "?";
}

std::string EncodeCharge(const ChargeRecord& r, ChargeLayout layout, std::vector<std::uint8_t>& out) {
    if (std::string e = CheckCommon(r); !e.empty())
        return e;
    // Built apart from the output, because the checks of the layouts come between the writes.
    std::vector<std::uint8_t> b;
    if (layout == ChargeLayout::G3) {
        if (r.year < 0 || r.year > 99)
            return "Jahr ausserhalb 0..99";
        if (!r.amountUnknown && r.amount > 0xFFFFFF)
            return "Betrag zu gross fuer 24 Bit";
        if (r.duration > 0xFFFFF)
            return "Dauer zu lang fuer 20 Bit";
        // All bits set stand for an unknown amount; the 16-bit fields below do the same with
        // 0xFFFF.
        const std::uint32_t amount = r.amountUnknown ? 0xFFFFFF : r.amount;
        PutLe16(b, amount & 0xFFFF);
        b.push_back(static_cast<std::uint8_t>(amount >> 16));
        b.push_back(r.tln);
        PutLe16(b, r.duration & 0xFFFF);
        // Two bytes share duration, year and month. For 70000 seconds (0x11170), year 98 (0x62)
        // and month 10, the duration's low bytes 70 11 are followed by 21 and A6.
        b.push_back(static_cast<std::uint8_t>(((r.duration >> 16) & 0x0F) | ((r.year & 0x0F) << 4)));
        b.push_back(static_cast<std::uint8_t>(((r.year >> 4) & 0x0F) | (r.month << 4)));
    } else {
        const int y = G2YearOffset(r.year);
        if (r.year < 0 || r.year > 99 || y > 15)
            return "Jahr ausserhalb 1997..2012 (Generation 2)";
        if (r.duration > 0xFFFF)
            return "Dauer zu lang fuer 16 Bit";
        if (layout == ChargeLayout::G2_24) {
            if (!r.amountUnknown && r.amount > 0xFFFF)
                return "Betrag zu gross fuer 16 Bit";
            PutLe16(b, r.amountUnknown ? 0xFFFF : r.amount);
            // These two zero bytes are the whole difference in length between the 24-byte and the
            // 22-byte layout.
            PutLe16(b, 0);
            PutLe16(b, r.duration);
            b.push_back(r.tln);
        } else {
            // Amounts are held in thousandths and stored in hundredths, so the last digit must be
            // 0: 480 is stored as 48.
            if (!r.amountUnknown && (r.amount % 10 != 0 || r.amount / 10 > 0xFFFF))
                return "Betrag nicht in Hundertsteln darstellbar";
            PutLe16(b, r.amountUnknown ? 0xFFFF : r.amount / 10);
            PutLe16(b, r.duration);
            b.push_back(r.tln);
        }
        b.push_back(static_cast<std::uint8_t>(y | (r.month << 4)));
    }
    PutLe32(b, DateWord(r));
    b.insert(b.end(), r.number.begin(), r.number.end());
    out.insert(out.end(), b.begin(), b.end());
    return {};
}

std::string EncodeCall(const CallRecord& r, std::vector<std::uint8_t>& out) {
    // The year has six bits here instead of four: 97 gives 0 and 60 gives 63, the highest that
    // fits.
    const int y = (r.year + 3) % 100;
    if (r.year < 0 || r.year > 99 || y > 63)
        return "Jahr ausserhalb 1997..2060";
    if (r.day < 1 || r.day > 31 || r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59 ||
        r.month < 1 || r.month > 12)
        return "Datum oder Uhrzeit ungueltig";
    if (r.port > 3 || r.msn > 15)
        return "Port oder MSN ausserhalb";
    // Unlike in DateWord, year and month are in this word too: year in bits 0-5, day 6-10, hour
    // 11-15, month 16-19, minute 20-25, port 26-27 and MSN 28-31.
    const std::uint32_t d =
        static_cast<std::uint32_t>(y) | static_cast<std::uint32_t>(r.day) << 6 |
        static_cast<std::uint32_t>(r.hour) << 11 | static_cast<std::uint32_t>(r.month) << 16 |
        static_cast<std::uint32_t>(r.minute) << 20 | static_cast<std::uint32_t>(r.port) << 26 |
        static_cast<std::uint32_t>(r.msn) << 28;
    PutLe32(out, d);
    PutLe16(out, r.duration);
    out.push_back(r.tln);
    out.insert(out.end(), r.number.begin(), r.number.end());
    return {};
}

// Packs digits as PackNumber does, but only as many bytes as needed and without the marker words:
// "12345" gives 12 34 5F, an empty string no bytes.
std::vector<std::uint8_t> PackSpeedDial(const std::string& digits) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < digits.size() && i < 24; ++i) {
        if (i % 2 == 0)
            out.push_back(static_cast<std::uint8_t>((Nibble(digits[i]) << 4) | 0x0F));
        else
            out.back() = static_cast<std::uint8_t>((out.back() & 0xF0) | Nibble(digits[i]));
    }
    return out;
}

} // namespace kalvoran::pbxsim
