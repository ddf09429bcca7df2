/*
 * Keeps the project list and converts it between the .PRJ file, the dialog's form and the texts
 * shown for a project. File bytes become entries in PrjBytesLesen and go back through
 * PrjDateiBytes, while form input enters through ProjektUebernehmen. The name "[Neu]" stands for a
 * project not yet named: ProjektGueltig rejects it, and ProjektName passes over such entries.
 * ProjekteErzeugen and ProjekteLoeschen empty the list before filling it, because loading and
 * ProjektStandard only append.
 */
#include "lists/Projekte.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/FixedWidth.h"
#include "base/MessageBox.h"
#include "data/AsciiExport.h"
#include "data/ByteOrder.h"
#include "lists/ListenDatei.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

// The offsets follow from the field sizes: 2 + 13 = 15, 15 + 128 = 143, and the last byte makes
// 144. They have to change together with ProjektDatensatz and kPrjSatzSize.
constexpr std::size_t kNummer = 0, kBezeichnung = 2, kKommentar = 15, kFuellbyte = 143;

// Cuts the text to size - 1 characters and zeroes the rest, so no stray bytes reach the file and a
// terminator remains.
void WriteField(unsigned char* ziel, const char* text, std::size_t size) {
    const std::size_t n = strnlen(text, size - 1);
    std::memcpy(ziel, text, n);
    std::memset(ziel + n, 0, size - n);
}

// A number typed in the form; text that is no number gives 0.
std::uint16_t FormNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    unsigned value = 0;
    bool ziffer = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        ziffer = true;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Tested after each digit, so value can't overflow however long the input is: "65535"
        // passes and "65536" gives 0.
        if (value > 65535)
            return 0;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    // Only blanks may follow the digits: " 12 " gives 12, while "12a" and an empty field give 0.
    return ziffer && i == text.size() ? static_cast<std::uint16_t>(value) : 0;
}

} // namespace

ProjektEintrag* Projektliste::An(std::uint16_t pos) const {
    ProjektEintrag* e = Erster();
    for (std::uint16_t i = 0; e && i < pos; ++i)
        e = Naechster(e);
    return e;
}

ProjektEintrag* Projektliste::ProjektAnhaengen() {
    auto* e = new ProjektEintrag;
    return Anhaengen(e) ? e : nullptr;
}

ProjektEintrag* Projektliste::ProjektStandard() {
    ProjektEintrag* e = ProjektAnhaengen();
    if (e) {
        // Gueltig is set directly here, since ProjektGueltig would refuse this name. Once the form
        // is taken over with "[Neu]" unchanged, Gueltig becomes 0.
        SetField(e->Satz.Bezeichnung, kProjektNeu);
        e->Gueltig = 1;
    }
    return e;
}

std::string Projektliste::ProjektName(std::uint16_t nummer) const {
    if (nummer >= 1000)
        return "";
    for (const ProjektEintrag* e = Erster(); e; e = Naechster(e)) {
        // The default project only gives the dialog a tab to start from: a list
        // without a file names no project 0 "[Neu]" in lists and exports.
        if (e->Satz.Projektnummer == nummer && ProjektGueltig(e->Satz.Bezeichnung))
            return e->Satz.Bezeichnung;
    }
    std::string text; // "%3d", asked once per cell
    AppendNumber(text, nummer, 3);
    return text;
}

PrjReadResult PrjBytesLesen(std::string_view bytes, Projektliste& liste) {
    if (bytes.size() < kPrjHeaderSize || std::memcmp(bytes.data(), kPrjHeader, kPrjHeaderSize) != 0)
        return PrjReadResult::WrongHeader;
    // The limit counts projects already in the list, not just those from this file. Records start
    // at 16, 160, 304 and so on, and an incomplete last one is ignored.
    for (std::size_t pos = kPrjHeaderSize; pos + kPrjSatzSize <= bytes.size() && liste.count() < kMaxProjekte;
         pos += kPrjSatzSize) {
        const auto* r = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        ProjektEintrag* e = liste.ProjektAnhaengen();
        if (!e)
            break;
        // The number is taken without a range check. A project with 1000 or more stays in the
        // list, but ProjektName gives an empty text for it.
        e->Satz.Projektnummer = LeU16(r + kNummer);
        SetField(e->Satz.Bezeichnung, FieldText(r + kBezeichnung, ProjektDatensatz::kBezeichnungMax));
        SetField(e->Satz.Kommentar, FieldText(r + kKommentar, ProjektDatensatz::kKommentarMax));
        e->Satz.Fuellbyte = r[kFuellbyte];
        e->Gueltig = 1;
    }
    return PrjReadResult::Gelesen;
}

std::string PrjDateiBytes(const Projektliste& liste) {
    std::string bytes(kPrjHeader, kPrjHeaderSize);
    for (const ProjektEintrag* e = liste.Erster(); e; e = Projektliste::Naechster(e)) {
        unsigned char r[kPrjSatzSize] = {};
        PutLeU16(r + kNummer, e->Satz.Projektnummer);
        WriteField(r + kBezeichnung, e->Satz.Bezeichnung, sizeof e->Satz.Bezeichnung);
        WriteField(r + kKommentar, e->Satz.Kommentar, sizeof e->Satz.Kommentar);
        r[kFuellbyte] = e->Satz.Fuellbyte;
        bytes.append(reinterpret_cast<const char*>(r), kPrjSatzSize);
    }
    return bytes;
}

// Returns 1 only when the header matched. Each failing case returns before anything is appended,
// so the list is unchanged.
int Projektliste::ProjekteLaden(const std::string& path) {
    const ListenDateiInhalt inhalt = ListenDateiLesen(path);
    if (inhalt.Status == ReadStatus::NichtGeoeffnet) {
        MsgBoxFmt(40017, 40080, MB_OK | MB_ICONERROR, path.c_str());
        return 0;
    }
    if (inhalt.Status == ReadStatus::Lesefehler) {
        LesefehlerZeigen(path);
        return 0;
    }
    return PrjBytesLesen(inhalt.Bytes, *this) == PrjReadResult::Gelesen ? 1 : 0;
}

bool Projektliste::ProjekteSchreiben(const std::string& path) const {
    return ListenDateiSchreiben(path, PrjDateiBytes(*this));
}

bool ProjektGueltig(std::string_view bezeichnung) {
    return !bezeichnung.empty() && bezeichnung != kProjektNeu;
}

// The form is copied before the name is judged, so a refused project still holds the new contents.
// The rule is applied to the stored name, not to the typed one.
bool ProjektUebernehmen(ProjektEintrag& e, const ProjektFields& f) {
    SetField(e.Satz.Bezeichnung, f.Bezeichnung);
    SetField(e.Satz.Kommentar, f.Kommentar);
    e.Satz.Projektnummer = FormNumber(f.Nummer);
    e.Gueltig = ProjektGueltig(e.Satz.Bezeichnung) ? 1 : 0;
    return e.Gueltig == 1;
}

ProjektFields ProjektFieldsOf(const ProjektEintrag& e) {
    return {std::to_string(e.Satz.Projektnummer), e.Satz.Bezeichnung, e.Satz.Kommentar};
}

std::string ProjektTabText(const ProjektEintrag& e) {
    return e.Satz.Bezeichnung[0] ? std::string(e.Satz.Bezeichnung) : std::string(kProjektNeu);
}

std::string ProjektTabTip(const ProjektEintrag& e) {
    return std::to_string(e.Satz.Projektnummer) + "," + e.Satz.Bezeichnung;
}

std::string ProjektBaumText(const ProjektEintrag& e) {
    return std::to_string(e.Satz.Projektnummer) + ", " + e.Satz.Bezeichnung;
}

// The function keeps a reference to the list, so later changes show up in its answers. It returns
// a text for each number, possibly an empty one, and never nullopt.
ProjektNames ProjectNamesOf(const Projektliste& liste) {
    return
        [&liste](std::uint16_t projekt) -> std::optional<std::string> { return liste.ProjektName(projekt); };
}

void ProjekteErzeugen(Projektliste& liste) {
    liste.AlleEntfernen();
    liste.Zaehler = 0;
    const std::string& pfad = Settings().ProjectFile;
    // The existence test comes first, so a missing file leads to the default project without the
    // message ProjekteLaden would show.
    if (!FileExists(pfad, 0, 0) || liste.ProjekteLaden(pfad) != 1) {
        liste.AlleEntfernen();
        liste.ProjektStandard();
    }
    liste.Geladen = 1;
}

void ProjekteLoeschen(Projektliste& liste) {
    liste.AlleEntfernen();
    liste.Zaehler = 0;
    liste.ProjektStandard();
    liste.Geladen = 1;
}

} // namespace kalvoran
