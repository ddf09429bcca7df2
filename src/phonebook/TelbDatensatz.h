#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/TextField.h"

namespace kalvoran {

// The 512-byte record of one phone book entry, as the .TLB file stores it and
// as the database exchange, the handset transfer and the entry editors hand it
// around. Texts are zero-terminated Windows-1252; each array holds its limit
// plus the terminator.
struct TelbDatensatz {
    static constexpr std::size_t kSize = 512;

    static constexpr std::size_t kTextMax = 40;
    static constexpr std::size_t kNummerMax = 24;
    static constexpr std::size_t kKommentarMax = 127;

    static constexpr std::uint16_t kT9Bit = 0x8000;
    static constexpr std::uint16_t kKwzMask = 0x7FFF;

    // Not interpreted. Zero in every record the program creates or edits; a
    // record read from a file keeps its bytes.
    std::array<std::uint8_t, 4> Reserve{};
    // Bits 0-14 the speed-dial target (Kwz), bit 15 the T9 mark.
    std::uint16_t KwzWort = 0;
    char Bezeichnung[kTextMax + 1]{};
    char Firma[kTextMax + 1]{};
    char Abteilung[kTextMax + 1]{};
    char Name[kTextMax + 1]{};
    char Vorname[kTextMax + 1]{};
    char Strasse[kTextMax + 1]{};
    char Plz[kTextMax + 1]{};
    char Ort[kTextMax + 1]{};
    char Telefonnummer[kNummerMax + 1]{};
    char Faxnummer[kNummerMax + 1]{};
    char Kommentar[kKommentarMax + 1]{};

    std::uint16_t Kwz() const { return KwzWort & kKwzMask; }
    bool T9() const { return (KwzWort & kT9Bit) != 0; }
    void KwzSetzen(std::uint16_t kwz) {
        KwzWort = static_cast<std::uint16_t>((KwzWort & kT9Bit) | (kwz & kKwzMask));
    }
    void T9Setzen(bool an) {
        KwzWort = static_cast<std::uint16_t>(an ? KwzWort | kT9Bit : KwzWort & kKwzMask);
    }

    // The record from its 512 bytes. A text without a terminator inside its
    // field is cut to the field's limit.
    static TelbDatensatz AusBytes(const unsigned char* bytes);
    // The 512 bytes; every byte behind a text's terminator is zero.
    std::array<unsigned char, kSize> Bytes() const;
    void BytesAnhaengen(std::string& ziel) const;
};

// The text of a field up to its terminator (never beyond the field).
template <std::size_t N> std::string_view FieldText(const char (&field)[N]) {
    const void* ende = std::memchr(field, '\0', N);
    return {field, ende ? static_cast<std::size_t>(static_cast<const char*>(ende) - field) : N};
}

} // namespace kalvoran
