/*
 * Converts a phone book record between its 512-byte image and the struct's fields. AusBytes and
 * Bytes work from one table of offsets, so reading and writing stay in step as long as both name
 * the same fields. Each text passes through TextLesen or TextSchreiben, which guarantee a
 * terminator and zeros behind the text.
 */
#include "phonebook/TelbDatensatz.h"

#include <cstring>

namespace kalvoran {
namespace {

// Field offsets of the record.
constexpr std::size_t kKwzWort = 4;
// Each text takes its limit plus a terminator, so the fields join without gaps: 6 + 41 = 47, 334 +
// 25 = 359, and 384 + 128 = 512 ends the record.
constexpr std::size_t kBezeichnung = 6;
constexpr std::size_t kFirma = 47;
constexpr std::size_t kAbteilung = 88;
constexpr std::size_t kName = 129;
constexpr std::size_t kVorname = 170;
constexpr std::size_t kStrasse = 211;
constexpr std::size_t kPlz = 252;
constexpr std::size_t kOrt = 293;
constexpr std::size_t kTelefonnummer = 334;
constexpr std::size_t kFaxnummer = 359;
constexpr std::size_t kKommentar = 384;

template <std::size_t N> void TextLesen(char (&field)[N], const unsigned char* bytes, std::size_t offset) {
    // The whole field at once (a copy of known size costs no call), then
    // everything from its first NUL on cleared.
    std::memcpy(field, bytes + offset, N - 1);
    const void* ende = std::memchr(field, 0, N - 1);
    const std::size_t n = ende ? static_cast<std::size_t>(static_cast<const char*>(ende) - field) : N - 1;
    // n is at most N - 1, so at least the last byte becomes zero even when no NUL was found.
    std::memset(field + n, 0, N - n);
}

template <std::size_t N>
void TextSchreiben(const char (&field)[N], unsigned char* bytes, std::size_t offset) {
    const std::string_view text = FieldText(field);
    // FieldText returns all N characters when the terminator is missing; the cap keeps the last
    // byte free for one.
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(bytes + offset, text.data(), n);
    std::memset(bytes + offset + n, 0, N - n);
}

} // namespace

// No length is passed: the caller must supply at least kSize readable bytes.
TelbDatensatz TelbDatensatz::AusBytes(const unsigned char* b) {
    TelbDatensatz s;
    std::memcpy(s.Reserve.data(), b, 4);
    // Low byte first, whatever the machine's own order: 0x2C 0x81 gives 0x812C, the T9 bit plus
    // Kwz 300.
    s.KwzWort = static_cast<std::uint16_t>(b[kKwzWort] | (b[kKwzWort + 1] << 8));
    TextLesen(s.Bezeichnung, b, kBezeichnung);
    TextLesen(s.Firma, b, kFirma);
    TextLesen(s.Abteilung, b, kAbteilung);
    TextLesen(s.Name, b, kName);
    TextLesen(s.Vorname, b, kVorname);
    TextLesen(s.Strasse, b, kStrasse);
    TextLesen(s.Plz, b, kPlz);
    TextLesen(s.Ort, b, kOrt);
    TextLesen(s.Telefonnummer, b, kTelefonnummer);
    TextLesen(s.Faxnummer, b, kFaxnummer);
    TextLesen(s.Kommentar, b, kKommentar);
    return s;
}

std::array<unsigned char, TelbDatensatz::kSize> TelbDatensatz::Bytes() const {
    std::array<unsigned char, kSize> b{};
    std::memcpy(b.data(), Reserve.data(), 4);
    b[kKwzWort] = static_cast<unsigned char>(KwzWort & 0xFF);
    b[kKwzWort + 1] = static_cast<unsigned char>(KwzWort >> 8);
    TextSchreiben(Bezeichnung, b.data(), kBezeichnung);
    TextSchreiben(Firma, b.data(), kFirma);
    TextSchreiben(Abteilung, b.data(), kAbteilung);
    TextSchreiben(Name, b.data(), kName);
    TextSchreiben(Vorname, b.data(), kVorname);
    TextSchreiben(Strasse, b.data(), kStrasse);
    TextSchreiben(Plz, b.data(), kPlz);
    TextSchreiben(Ort, b.data(), kOrt);
    TextSchreiben(Telefonnummer, b.data(), kTelefonnummer);
    TextSchreiben(Faxnummer, b.data(), kFaxnummer);
    TextSchreiben(Kommentar, b.data(), kKommentar);
    return b;
}

void TelbDatensatz::BytesAnhaengen(std::string& ziel) const {
    const auto b = Bytes();
    // The length is given explicitly because the record contains zero bytes.
    ziel.append(reinterpret_cast<const char*>(b.data()), b.size());
}

} // namespace kalvoran
