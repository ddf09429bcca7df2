/*
 * Maps a charge record to and from its fixed 30-byte form, field by field, so the padding and byte
 * order of the struct in memory never reach a file. Reading and writing must keep the same
 * offsets, or saved files load with shifted fields.
 */
#include "data/GebSatz.h"

#include <algorithm>

#include "data/ByteOrder.h"

namespace kalvoran {

GebSatz GebSatz::Read(const std::uint8_t* b) {
    GebSatz s;
    s.Betrag = LeU32(b + 0);
    s.Dauer = LeU32(b + 4);
    s.Projekt = LeU16(b + 8);
    s.Tln = b[10];
    s.Jahr = b[11];
    s.Monat = b[12];
    s.Tag = b[13];
    s.Stunde = b[14];
    s.Minute = b[15];
    s.Port = b[16];
    s.Msn = b[17];
    std::copy_n(b + 18, s.Nummer.size(), s.Nummer.begin());
    return s;
}

void GebSatz::Write(std::uint8_t* b) const {
    PutLeU32(b + 0, Betrag);
    PutLeU32(b + 4, Dauer);
    PutLeU16(b + 8, Projekt);
    b[10] = Tln;
    b[11] = Jahr;
    b[12] = Monat;
    b[13] = Tag;
    b[14] = Stunde;
    b[15] = Minute;
    b[16] = Port;
    b[17] = Msn;
    std::copy(Nummer.begin(), Nummer.end(), b + 18);
}

} // namespace kalvoran
