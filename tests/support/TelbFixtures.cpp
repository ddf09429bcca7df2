/*
 * Builds phone book test data in two ways: TelbSatz fills a record through SetField, while
 * TelbRawBytes writes bytes at literal offsets and TlbDatei strings such blocks together behind
 * the signature.
 */
#include "support/TelbFixtures.h"

#include <cstring>

namespace kalvoran::test {

TelbDatensatz TelbSatz(const std::string& name, const std::string& vorname, const std::string& nummer,
                       const std::string& fax, std::uint16_t kwzWort) {
    TelbDatensatz s;
    SetField(s.Name, name);
    SetField(s.Vorname, vorname);
    SetField(s.Telefonnummer, nummer);
    SetField(s.Faxnummer, fax);
    s.KwzWort = kwzWort;
    return s;
}

std::string TelbRawBytes(const TelbRaw& r) {
    std::string b(512, '\0');
    std::memcpy(b.data(), r.reserve, 4);
    // Low byte first: 0x1234 is stored as 34 12.
    b[4] = static_cast<char>(r.kwzWort & 0xFF);
    b[5] = static_cast<char>(r.kwzWort >> 8);
    const auto put = [&](std::size_t offset, std::size_t size, const std::string& text) {
        // min caps a text at its field, so a long one cannot run into the next; a shorter one
        // keeps the zeros b was filled with.
        std::memcpy(b.data() + offset, text.data(), std::min(size, text.size()));
    };
    // Each offset is the one before plus its size: 6 + 41 = 47, and the last field ends at 384 +
    // 128 = 512.
    put(6, 41, r.bezeichnung);
    put(47, 41, r.firma);
    put(88, 41, r.abteilung);
    put(129, 41, r.name);
    put(170, 41, r.vorname);
    put(211, 41, r.strasse);
    put(252, 41, r.plz);
    put(293, 41, r.ort);
    put(334, 25, r.phone);
    put(359, 25, r.fax);
    put(384, 128, r.kommentar);
    return b;
}

std::string TlbDatei(const std::vector<TelbRaw>& records) {
    std::string d = "[Teleb.V2.00]";
    for (const auto& s : records)
        d += TelbRawBytes(s);
    return d;
}

} // namespace kalvoran::test
