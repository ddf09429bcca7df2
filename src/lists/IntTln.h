#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Liste.h"
#include "lists/ListenDatei.h" // SetField for the fixed text fields

namespace kalvoran {

// One internal participant (extension) of the exchange.
struct IntTlnEintrag final : ListEintrag {
    static constexpr std::size_t kNameMax = 12;
    static constexpr std::size_t kTextMax = 24;

    std::uint32_t Gueltig = 0;            // 1 = loaded from the file or accepted by the dialog
    std::uint16_t Verrechnungsfaktor = 0; // price per charge unit in thousandths, 1..9999
    std::uint8_t Tln = 255;               // two decimal digits packed (21 is 0x21); 255 = none yet
    std::uint8_t Gruppe = 0;              // 0 = none, 1..4
    char Name[kNameMax + 1] = {};
    char Abteilung[kTextMax + 1] = {};
    char Unterabteilung[kTextMax + 1] = {};
    char Sachgebiet[kTextMax + 1] = {};
};

// The .TLN file: a 16-byte header, then 92-byte records.
inline constexpr std::size_t kTlnHeaderSize = 16;
inline constexpr std::size_t kTlnSatzSize = 92;
inline constexpr char kTlnHeader[kTlnHeaderSize + 1] = "InterneTln V2.0"; // with its zero byte: 16

// The participant list. TabNummer is the position of the entry the dialog
// opens on; Geladen is 1 once the list exists.
class IntTlnListe final : public Liste {
public:
    std::uint16_t TabNummer = 0;
    std::uint32_t Geladen = 0;

    IntTlnEintrag* Erster() const { return static_cast<IntTlnEintrag*>(first()); }
    IntTlnEintrag* Letzter() const { return static_cast<IntTlnEintrag*>(last()); }
    static IntTlnEintrag* Naechster(const IntTlnEintrag* e) { return static_cast<IntTlnEintrag*>(e->next); }
    // The entry at position pos (from 0), or none.
    IntTlnEintrag* An(std::uint16_t pos) const;

    // Appends a new entry (Tln 255, nothing filled in) and returns it; none
    // when the list is full.
    IntTlnEintrag* TlnAnhaengen();

    // Reads the file named by path (IntTlnFile) into the list, appending.
    // Missing: clears path and shows 40273. Wrong header: false without a
    // message. Read error: the error box; the entries read so far stay.
    bool TlnLaden(std::string& path);
    // Writes the whole list to path (atomically); false after showing why.
    bool TlnSchreiben(const std::string& path) const;

    // Look-ups by participant number: the first entry from the head whose Tln
    // matches.
    IntTlnEintrag* TlnSuchen(std::uint8_t tln) const;
    // format (e.g. "%2X", "Tln %2X") applied to tln, replaced by the entry's
    // Name when the number is listed.
    std::string TlnBezeichnung(const char* format, std::uint8_t tln) const;
    std::string TlnAbteilung(std::uint8_t tln) const;
    std::string TlnUnterabteilung(std::uint8_t tln) const;
    std::string TlnSachgebiet(std::uint8_t tln) const;
    // Position counted from 0, or 65535.
    std::uint16_t TlnPosition(std::uint8_t tln) const;
};

// The bytes of a .TLN file holding the list. Entries without a number (Tln
// 255, never filled in) are left out: such a record ends the file.
std::string TlnDateiBytes(const IntTlnListe& liste);

enum class TlnReadResult { Gelesen, WrongHeader };
// Appends the records of a .TLN file's bytes: complete records up to the
// first with Tln 255; a short last record ends the file.
TlnReadResult TlnBytesLesen(std::string_view bytes, IntTlnListe& liste);

// Removes every entry that was never filled in (Tln 255, not accepted).
void RemoveNeverFilled(IntTlnListe& liste);

// The fields of the participant dialog, as typed.
struct TlnFields {
    std::string Nummer; // two digits as shown ("%2X"; hex letters read back)
    std::string Faktor;
    std::string Name;
    int Gruppe = 0; // the selected group button: 0 "Keine", 1..4
    std::string Abteilung;
    std::string Unterabteilung;
    std::string Sachgebiet;
};

enum class TlnCheck {
    Accepted,     // Gueltig is 1
    Leer,         // never filled in (Tln 255, no name): dropped without a word
    OhneName,     // the name is missing (message shown)
    NummerDoppelt // another entry has the number (message shown)
};

// Takes the dialog's fields into entry e of liste. final selects the wording
// ("Eintrag gelöscht" when the caller removes a rejected entry, otherwise a
// request to correct it). pttFaktor replaces a factor of 0 or above 9999.
TlnCheck TlnUebernehmen(IntTlnListe& liste, IntTlnEintrag& e, const TlnFields& fields, bool final,
                        std::uint16_t pttFaktor);

// The fields that show entry e.
TlnFields TlnFieldsOf(const IntTlnEintrag& e);

// Constructs the list anew from the settings' IntTlnFile (which is cleared
// when the file is missing); an empty result holds one new entry.
void IntTlnErzeugen(IntTlnListe& liste);
// Frees every entry (not saved): the list is the empty one a fresh program
// starts with.
void IntTlnLoeschen(IntTlnListe& liste);

} // namespace kalvoran
