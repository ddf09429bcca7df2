/*
 * Converts a call record to and from its 22-byte layout: bytes 0 and 1 hold the duration, low byte
 * first, bytes 2 to 9 one field each, and bytes 10 to 21 the number.
 */
#include "data/AnrSatz.h"

#include <algorithm>

#include "data/ByteOrder.h"

namespace kalvoran {

AnrSatz AnrSatz::Read(const std::uint8_t* b) {
    AnrSatz s;
    s.Dauer = LeU16(b + 0);
    s.Jahr = b[2];
    s.Monat = b[3];
    s.Tag = b[4];
    s.Stunde = b[5];
    s.Minute = b[6];
    s.Tln = b[7];
    s.Port = b[8];
    s.Msn = b[9];
    std::copy_n(b + 10, s.Nummer.size(), s.Nummer.begin());
    return s;
}

void AnrSatz::Write(std::uint8_t* b) const {
    PutLeU16(b + 0, Dauer);
    b[2] = Jahr;
    b[3] = Monat;
    b[4] = Tag;
    b[5] = Stunde;
    b[6] = Minute;
    b[7] = Tln;
    b[8] = Port;
    b[9] = Msn;
    std::copy(Nummer.begin(), Nummer.end(), b + 10);
}

} // namespace kalvoran
