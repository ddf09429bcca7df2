/*
 * Keeps the internal participants as a linked list and moves them between the .TLN file, the list
 * and the dialog's text fields. Reading goes from file bytes through TlnBytesLesen into appended
 * entries, and writing goes back through TlnDateiBytes. Dialog input passes through
 * TlnUebernehmen, which sets Gueltig only after the name and the number have been checked. Tln 255
 * marks an entry without a number, and the reader, the writer and the clean-up all rely on that
 * value. Loading appends, so a list that is to be replaced must be emptied first.
 */
#include "lists/IntTln.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/FixedWidth.h"
#include "base/MessageBox.h"
#include "base/Text.h"
#include "data/Bcd.h"
#include "data/ByteOrder.h"
#include "lists/ListenDatei.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

// Offsets inside a participant record.
constexpr std::size_t kFaktor = 0, kNummer = 2, kGruppe = 3, kName = 4, kAbteilung = 17, kUnterabteilung = 42,
                      kSachgebiet = 67;

// Copies at most size - 1 characters and fills the rest with zeros, so the field on disk keeps a
// terminator: a 13-byte name field holds 12 characters and at least one zero.
void WriteField(unsigned char* ziel, const char* text, std::size_t size) {
    const std::size_t n = strnlen(text, size - 1);
    std::memcpy(ziel, text, n);
    std::memset(ziel + n, 0, size - n);
}

// The participant number as the dialog shows it ("%2X"): up to two hex
// digits after leading blanks, so "21" gives 0x21 and "2A" gives 0x2A back.
// Read as decimal, a letter digit from a .TLN (0x2A) would change to 0x02.
// Anything else ends the number; nothing gives 0. 0xFF stands for "no number"
// and ends the file, so it counts as nothing too.
std::uint8_t NumberFieldValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    unsigned value = 0;
    for (std::size_t n = 0; i < text.size() && n < 2; ++i, ++n) {
        const int ziffer = HexDigit(text[i]);
        if (ziffer < 0)
            break;
        value = value * 16 + static_cast<unsigned>(ziffer);
    }
    return value == 0xFF ? 0 : static_cast<std::uint8_t>(value);
}

// An unsigned number typed in a field: blanks around it allowed, anything
// else (or more than the 16 bits a factor has room for) gives 0.
unsigned FieldNumber(std::string_view text) {
    std::string t(text);
    Trim(t);
    // Five digits keep the value at 99999 or below, so the sum below can't overflow. The caller
    // tests against 9999 before it narrows the result to 16 bits.
    if (t.empty() || t.size() > 5)
        return 0;
    unsigned value = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

void Notice(bool final, const char* reason) {
    const std::string text =
        std::string(reason) + (final ? "\nEintrag gel\xF6scht" : "\nBitte korrigieren Sie den Eintrag");
    ShowMessageBox(text, "Info", MB_OK | MB_ICONINFORMATION);
}

} // namespace

IntTlnEintrag* IntTlnListe::An(std::uint16_t pos) const {
    IntTlnEintrag* e = Erster();
    for (std::uint16_t i = 0; e && i < pos; ++i)
        e = Naechster(e);
    return e;
}

IntTlnEintrag* IntTlnListe::TlnAnhaengen() {
    auto* e = new IntTlnEintrag;
    return Anhaengen(e) ? e : nullptr;
}

TlnReadResult TlnBytesLesen(std::string_view bytes, IntTlnListe& liste) {
    // The size is tested first, so that memcmp never reads past the end of a short file.
    if (bytes.size() < kTlnHeaderSize || std::memcmp(bytes.data(), kTlnHeader, kTlnHeaderSize) != 0)
        return TlnReadResult::WrongHeader;
    // With 250 bytes, records start at 16 and 108. The next would start at 200 and need 292 bytes,
    // so the remaining 50 are ignored.
    for (std::size_t pos = kTlnHeaderSize; pos + kTlnSatzSize <= bytes.size(); pos += kTlnSatzSize) {
        const auto* r = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        if (r[kNummer] == 255)
            break;
        IntTlnEintrag* e = liste.TlnAnhaengen();
        if (!e)
            break;
        e->Verrechnungsfaktor = LeU16(r + kFaktor);
        e->Tln = r[kNummer];
        e->Gruppe = r[kGruppe];
        // Only the first 12 of the field's 13 bytes are searched, so a name without a terminator
        // can't run on into Abteilung.
        SetField(e->Name, FieldText(r + kName, IntTlnEintrag::kNameMax));
        SetField(e->Abteilung, FieldText(r + kAbteilung, IntTlnEintrag::kTextMax));
        SetField(e->Unterabteilung, FieldText(r + kUnterabteilung, IntTlnEintrag::kTextMax));
        SetField(e->Sachgebiet, FieldText(r + kSachgebiet, IntTlnEintrag::kTextMax));
        e->Gueltig = 1;
    }
    return TlnReadResult::Gelesen;
}

std::string TlnDateiBytes(const IntTlnListe& liste) {
    std::string bytes(kTlnHeader, kTlnHeaderSize);
    for (const IntTlnEintrag* e = liste.Erster(); e; e = IntTlnListe::Naechster(e)) {
        // A record with number 255 ends the file for the reader: writing an
        // entry never filled in would lose every participant behind it.
        if (e->Tln == 255)
            continue;
        // The fields fill the record without a gap: 2 + 1 + 1 + 13 + 3 * 25 = 92 bytes. A changed
        // text length therefore has to change the offsets and kTlnSatzSize as well, and files
        // already written would no longer match.
        unsigned char r[kTlnSatzSize] = {};
        PutLeU16(r + kFaktor, e->Verrechnungsfaktor);
        r[kNummer] = e->Tln;
        r[kGruppe] = e->Gruppe;
        WriteField(r + kName, e->Name, sizeof e->Name);
        WriteField(r + kAbteilung, e->Abteilung, sizeof e->Abteilung);
        WriteField(r + kUnterabteilung, e->Unterabteilung, sizeof e->Unterabteilung);
        WriteField(r + kSachgebiet, e->Sachgebiet, sizeof e->Sachgebiet);
        bytes.append(reinterpret_cast<const char*>(r), kTlnSatzSize);
    }
    return bytes;
}

// The path is a reference because a file that can't be opened empties the caller's own string.
// Records are parsed only after the read has succeeded, so both error returns leave the list as it
// was.
bool IntTlnListe::TlnLaden(std::string& path) {
    const ListenDateiInhalt inhalt = ListenDateiLesen(path);
    if (inhalt.Status == ReadStatus::NichtGeoeffnet) {
        path.clear();
        MsgBoxId(40273, 40080, MB_OK | MB_ICONERROR);
        return false;
    }
    if (inhalt.Status == ReadStatus::Lesefehler) {
        LesefehlerZeigen(path);
        return false;
    }
    return TlnBytesLesen(inhalt.Bytes, *this) == TlnReadResult::Gelesen;
}

bool IntTlnListe::TlnSchreiben(const std::string& path) const {
    return ListenDateiSchreiben(path, TlnDateiBytes(*this));
}

// Asking for 255 finds the first entry that has no number yet.
IntTlnEintrag* IntTlnListe::TlnSuchen(std::uint8_t tln) const {
    for (IntTlnEintrag* e = Erster(); e; e = Naechster(e)) {
        if (e->Tln == tln)
            return e;
    }
    return nullptr;
}

// A listed entry with an empty name gives an empty text, not the formatted number.
std::string IntTlnListe::TlnBezeichnung(const char* format, std::uint8_t tln) const {
    if (const IntTlnEintrag* e = TlnSuchen(tln))
        return e->Name;
    return TlnFormatText(format, tln);
}

std::string IntTlnListe::TlnAbteilung(std::uint8_t tln) const {
    const IntTlnEintrag* e = TlnSuchen(tln);
    return e ? e->Abteilung : "";
}

std::string IntTlnListe::TlnUnterabteilung(std::uint8_t tln) const {
    const IntTlnEintrag* e = TlnSuchen(tln);
    return e ? e->Unterabteilung : "";
}

std::string IntTlnListe::TlnSachgebiet(std::uint8_t tln) const {
    const IntTlnEintrag* e = TlnSuchen(tln);
    return e ? e->Sachgebiet : "";
}

// The result counts the same way as An, so An(pos) leads back to the entry found.
std::uint16_t IntTlnListe::TlnPosition(std::uint8_t tln) const {
    std::uint16_t pos = 0;
    for (const IntTlnEintrag* e = Erster(); e; e = Naechster(e), ++pos) {
        if (e->Tln == tln)
            return pos;
    }
    return 65535;
}

void RemoveNeverFilled(IntTlnListe& liste) {
    for (IntTlnEintrag* e = liste.Erster(); e;) {
        // The successor is fetched before the removal, because e can't be relied on afterwards.
        IntTlnEintrag* weiter = IntTlnListe::Naechster(e);
        if (e->Tln == 255 && e->Gueltig != 1)
            liste.EintragEntfernen(e);
        e = weiter;
    }
}

TlnCheck TlnUebernehmen(IntTlnListe& liste, IntTlnEintrag& e, const TlnFields& f, bool final,
                        std::uint16_t pttFaktor) {
    // Cleared first, so that each early return below leaves the entry marked as not accepted.
    e.Gueltig = 0;
    // A name of blanks alone counts as missing: it would be accepted as an
    // empty name and show every list this participant as a blank.
    std::string name = f.Name.substr(0, IntTlnEintrag::kNameMax);
    Trim(name);
    if (name.empty()) {
        // An entry that never had a number is simply unused and gets no message. One that has a
        // number is being edited, so the missing name is reported, and its other fields keep their
        // old values.
        if (e.Tln == 255)
            return TlnCheck::Leer;
        SetField(e.Name, "");
        Notice(final, "Teilnehmername fehlt");
        return TlnCheck::OhneName;
    }
    const unsigned faktor = FieldNumber(f.Faktor);
    // An empty, non-numeric or zero factor, or one such as 12000, becomes pttFaktor; 120 stays
    // 120. pttFaktor itself is taken without a range check.
    e.Verrechnungsfaktor = static_cast<std::uint16_t>(faktor == 0 || faktor > 9999 ? pttFaktor : faktor);
    SetField(e.Name, name);
    // The number is stored before the duplicate test, so a rejected entry keeps the clashing
    // number with Gueltig 0. It is never 255 from here on, which means RemoveNeverFilled no longer
    // removes this entry.
    e.Tln = NumberFieldValue(f.Nummer);
    // The entry is skipped by address, so keeping its own number is no clash. A blank number field
    // counts as 0, so a second participant left without a number is reported as a duplicate.
    for (const IntTlnEintrag* a = liste.Erster(); a; a = IntTlnListe::Naechster(a)) {
        if (a != &e && a->Tln == e.Tln) {
            Notice(final, "Teilnehmernummer bereits vorhanden");
            return TlnCheck::NummerDoppelt;
        }
    }
    // Participants below 10 are the exchange's own ports and keep the group
    // they have.
    if (e.Tln >= 0x10 && f.Gruppe >= 0 && f.Gruppe <= 4)
        e.Gruppe = static_cast<std::uint8_t>(f.Gruppe);
    SetField(e.Abteilung, f.Abteilung);
    SetField(e.Unterabteilung, f.Unterabteilung);
    SetField(e.Sachgebiet, f.Sachgebiet);
    e.Gueltig = 1;
    return TlnCheck::Accepted;
}

TlnFields TlnFieldsOf(const IntTlnEintrag& e) {
    TlnFields f;
    // 0x21 is shown as "21", and 0x05 becomes " 5" and then "5" after trimming. NumberFieldValue
    // turns both back into the same byte.
    if (e.Tln != 255) {
        char text[8];
        std::snprintf(text, sizeof text, "%2X", static_cast<unsigned>(e.Tln));
        f.Nummer = text;
        Trim(f.Nummer);
    }
    // A factor of 0 leaves the field empty, and TlnUebernehmen then replaces it with pttFaktor.
    if (e.Verrechnungsfaktor != 0)
        f.Faktor = std::to_string(e.Verrechnungsfaktor);
    f.Name = e.Name;
    f.Gruppe = e.Gruppe <= 4 ? e.Gruppe : 0;
    f.Abteilung = e.Abteilung;
    f.Unterabteilung = e.Unterabteilung;
    f.Sachgebiet = e.Sachgebiet;
    return f;
}

void IntTlnErzeugen(IntTlnListe& liste) {
    // Emptied first because TlnLaden appends. The setting itself is passed to it below, so a
    // missing file also clears IntTlnFile.
    IntTlnLoeschen(liste);
    Grundeinst& g = Settings();
    if (!g.IntTlnFile.empty())
        liste.TlnLaden(g.IntTlnFile);
    // This placeholder has Tln 255, so TlnDateiBytes doesn't write it to the file.
    if (liste.count() == 0)
        liste.TlnAnhaengen();
}

void IntTlnLoeschen(IntTlnListe& liste) {
    liste.AlleEntfernen();
    liste.TabNummer = 0;
    liste.Geladen = 1;
}

} // namespace kalvoran
