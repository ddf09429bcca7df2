/*
 * Builds charge and call data files of several versions as byte strings, together with the records
 * that go into them. Each builder writes a zero-padded head, a 16-bit record count and then the
 * records in that version's field order and widths, with multi-byte numbers low byte first. Charge
 * and Call make the records and pack their phone number through Nummer, so the same records can be
 * written in different layouts.
 */
#include "support/DataFileFixtures.h"

#include <cstring>

namespace kalvoran::test {

namespace {

// Keeps the low eight bits; U16 relies on this when it passes its whole value for the first byte.
void U8(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
}
void U16(std::string& out, unsigned v) {
    U8(out, v);
    U8(out, v >> 8);
}
// Low half first: 0x12345678 is written as 78 56 34 12.
void U32(std::string& out, std::uint32_t v) {
    U16(out, v & 0xFFFF);
    U16(out, v >> 16);
}
// The text must not be longer than laenge, since it is copied into a buffer of that size.
// "Gebuehrend. V3.00" has 17 characters, so a head of 20 ends in three zero bytes.
void Head(std::string& out, const char* text, std::size_t laenge) {
    std::string k(laenge, '\0');
    std::memcpy(k.data(), text, std::strlen(text));
    out += k;
}
void Nr(std::string& out, const Rufnummer& n) {
    for (std::uint8_t b : n)
        U8(out, b);
}

// Bits 0-10 year since 1900, 11-14 month, 15-20 day, 21-25 hour, 26-31 minute.
void Datum40x(std::string& out, std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
              std::uint8_t minute, bool v10) {
    // The V1.0 form is four plain bytes and drops the year.
    if (v10) {
        U8(out, monat);
        U8(out, tag);
        U8(out, stunde);
        U8(out, minute);
        return;
    }
    // Two-digit years below 70 count as 20xx: 26 becomes 126, while 95 stays 95.
    const std::uint32_t seit1900 = jahr < 70 ? 100u + jahr : jahr;
    // Midnight on 5 November 2026 gives 126 + (11 << 11) + (5 << 15) = 0x2D87E, written as 7E D8
    // 02 00. Values are not masked, so one too wide for its bits would change the neighbouring
    // field.
    U32(out, seit1900 | (std::uint32_t{monat} << 11) | (std::uint32_t{tag} << 15) |
                 (std::uint32_t{stunde} << 21) | (std::uint32_t{minute} << 26));
}

// An override changes just the count; the builders still write every record they were given, so
// count and content can disagree on purpose.
template <class T> std::uint16_t Number(const std::vector<T>& s, std::optional<std::uint16_t> anzahl) {
    return anzahl ? *anzahl : static_cast<std::uint16_t>(s.size());
}

// The charge files from V2.0 on differ only in their head and in the widths
// of amount and duration.
std::string GebDatei(const char* head, std::size_t headSize, bool wideBetrag, bool wideDauer,
                     const std::vector<GebSatz>& records, std::optional<std::uint16_t> anzahl) {
    std::string out;
    Head(out, head, headSize);
    U16(out, Number(records, anzahl));
    for (const GebSatz& s : records) {
        // The narrow form keeps the low 16 bits, so 0xFFFFFFFF turns into 0xFFFF.
        wideBetrag ? U32(out, s.Betrag) : U16(out, s.Betrag);
        wideDauer ? U32(out, s.Dauer) : U16(out, s.Dauer);
        U16(out, s.Projekt);
        for (unsigned b : {s.Tln, s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute, s.Port, s.Msn})
            U8(out, b);
        Nr(out, s.Nummer);
    }
    return out;
}

} // namespace

std::string GebV300Datei(const std::vector<GebSatz>& records, std::optional<std::uint16_t> anzahl) {
    return GebDatei("Gebuehrend. V3.00", 20, true, true, records, anzahl);
}

std::string GebV20Datei(const std::vector<GebSatz>& records, std::optional<std::uint16_t> anzahl) {
    return GebDatei("Gebuehrendaten V2.0", 20, false, false, records, anzahl);
}

std::string GebV207Datei(const std::vector<GebSatz>& records, std::optional<std::uint16_t> anzahl) {
    return GebDatei("Gebuehrend. V2.07", 32, true, false, records, anzahl);
}

std::string Geb40xDatei(const std::vector<GebSatz>& records, char ziffer,
                        std::optional<std::uint16_t> anzahl) {
    std::string out;
    const std::string kopf = std::string("Gebuehrendaten ORMALIX 40x V1.") + ziffer;
    Head(out, kopf.c_str(), 32);
    U16(out, Number(records, anzahl));
    for (const GebSatz& s : records) {
        // Betrag is therefore in thousandths; the division drops the last digit, so 1239 is
        // written as 123.
        U16(out, s.Betrag / 10); // hundredths
        U16(out, 0xBEEF);        // not used
        U16(out, s.Dauer);
        U8(out, s.Tln);
        Datum40x(out, s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute, ziffer == '0');
        Nr(out, s.Nummer);
    }
    return out;
}

std::string AnrV20Datei(const std::vector<AnrSatz>& records, std::optional<std::uint16_t> anzahl) {
    std::string out;
    Head(out, "Anrufdaten V2.0", 16);
    U16(out, Number(records, anzahl));
    for (const AnrSatz& s : records) {
        U16(out, s.Dauer);
        // Here the participant follows the date, whereas the charge records put it first.
        for (unsigned b : {s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute, s.Tln, s.Port, s.Msn})
            U8(out, b);
        Nr(out, s.Nummer);
    }
    return out;
}

std::string Anr40xDatei(const std::vector<AnrSatz>& records, char ziffer,
                        std::optional<std::uint16_t> anzahl) {
    std::string out;
    const std::string kopf = std::string("Anrufdaten ORMALIX 40x V1.") + ziffer;
    Head(out, kopf.c_str(), 28);
    U16(out, Number(records, anzahl));
    // This layout has no room for duration, port or Msn, so those values of the record are lost.
    for (const AnrSatz& s : records) {
        U8(out, s.Tln);
        Datum40x(out, s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute, ziffer == '0');
        Nr(out, s.Nummer);
    }
    return out;
}

// Packs two digits per byte, high half first, with # as A and * as B; unused halves stay F. "030"
// becomes 03 0F FF and so on. Characters after the 24th are ignored, and others than digits, # and
// * are not checked for.
Rufnummer Nummer(const std::string& ziffern) {
    Rufnummer n;
    n.fill(0xFF);
    for (std::size_t i = 0; i < ziffern.size() && i < 24; ++i) {
        const int v = ziffern[i] == '#' ? 0xA : ziffern[i] == '*' ? 0xB : ziffern[i] - '0';
        n[i / 2] = i % 2 == 0 ? static_cast<std::uint8_t>((v << 4) | 0x0F)
                              : static_cast<std::uint8_t>((n[i / 2] & 0xF0) | v);
    }
    return n;
}

GebSatz Charge(std::uint8_t tln, std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
               std::uint8_t minute, std::uint32_t betrag, std::uint32_t dauer, const std::string& nummer,
               std::uint8_t port, std::uint8_t msn, std::uint16_t projekt) {
    GebSatz s;
    s.Tln = tln;
    s.Jahr = jahr;
    s.Monat = monat;
    s.Tag = tag;
    s.Stunde = stunde;
    s.Minute = minute;
    s.Betrag = betrag;
    s.Dauer = dauer;
    s.Nummer = Nummer(nummer);
    s.Port = port;
    s.Msn = msn;
    s.Projekt = projekt;
    return s;
}

// The number comes before the duration here, but after amount and duration in Charge.
AnrSatz Call(std::uint8_t tln, std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
             std::uint8_t minute, const std::string& nummer, std::uint16_t dauer, std::uint8_t port,
             std::uint8_t msn) {
    AnrSatz s;
    s.Tln = tln;
    s.Jahr = jahr;
    s.Monat = monat;
    s.Tag = tag;
    s.Stunde = stunde;
    s.Minute = minute;
    s.Nummer = Nummer(nummer);
    s.Dauer = dauer;
    s.Port = port;
    s.Msn = msn;
    return s;
}

} // namespace kalvoran::test
