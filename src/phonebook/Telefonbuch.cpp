/*
 * Reads a phone book from disk into a linked list, finds entries by number, takes in new numbers
 * and writes the list back. Loading looks at the signature first and then either appends
 * fixed-size records or hands the path to the Kal98 import. Appending and removing entries count
 * up a change stamp, which the look-ups compare to decide whether their hash tables must be built
 * again. Numbers have to be normalised before a search, because the keys are compared character by
 * character. Positions count from the head of the list, so removing an entry shifts those behind
 * it.
 */
#include "phonebook/Telefonbuch.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unordered_map>
#include <vector>

#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "data/Message.h"
#include "data/SaveChargesRange.h"
#include "phonebook/Rufnummer.h"
#include "phonebook/TelbFileDialogs.h"
#include "phonebook/TelbTextFormats.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

constexpr int kKeinEintrag = 40085; // the file cannot be opened
constexpr int kLesefehler = 40330;  // "Fehler beim Lesen des Files %s"
// The path, the entries left out.
constexpr char kTooManyEntries[] =
    "Das Telefonbuch %s hat mehr Eintr\xE4ge, als ein Telefonbuch fassen kann (65535): %lu wurden nicht "
    "gelesen.\nSpeichern Sie es unter einem anderen Namen, damit sie in der Datei bleiben.";

// Lets the maps be searched with a string_view, without a std::string for each look-up. It works
// only together with the transparent std::equal_to<> below.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using PositionByText = std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>>;

} // namespace

// The evaluation and the call list look up every visible cell, so the first
// match in list order is answered from hash tables instead of a walk. For a
// number n of length L an entry matches by telephone number when its number
// has length L and agrees with n before its filter of w characters; so the
// table holds, per length L, each number's part before the filter, and the
// filter lengths that occur at that length. A fax number matches when it
// begins with n: every prefix long enough to be asked for is a key. Each key
// keeps the first position that has it; the lower of the two answers wins.
struct Telefonbuch::Nachschlagetabelle {
    std::uint64_t stand = 0;
    std::size_t anzahl = 0;
    std::vector<TelbEintrag*> eintraege;
    // Bit w of element l is set when an entry with a number of l characters has a filter of w
    // characters, so Suchen tries only filter lengths that occur.
    std::array<std::uint32_t, TelbDatensatz::kNummerMax + 1> filterlaengen{};
    std::array<PositionByText, TelbDatensatz::kNummerMax + 1> phone;
    PositionByText fax;

    void Build(const Telefonbuch& buch) {
        eintraege.clear();
        filterlaengen.fill(0);
        for (auto& t : phone)
            t.clear();
        fax.clear();
        std::uint32_t pos = 0;
        for (TelbEintrag* e = buch.Erster(); e; e = e->Naechster(), ++pos) {
            eintraege.push_back(e);
            const std::string_view t = FieldText(e->Satz().Telefonnummer);
            const std::size_t w = ExtensionLength(t);
            const std::size_t l = t.size();
            // At least three characters must stand before the filter, otherwise the entry gets no
            // telephone key. With l = 9 and w = 2, bit 2 of filterlaengen[9] is set and the first
            // 7 characters become the key.
            if (l > w + 2) {
                filterlaengen[l] |= 1u << w;
                phone[l].try_emplace(std::string(t.substr(0, l - w)), pos);
            }
            const std::string_view f = FieldText(e->Satz().Faxnummer);
            // The shortest prefix depends on the filter of the telephone number, not of the fax
            // number: w = 0 and a fax number of 10 characters give the eight keys of 3 to 10
            // characters.
            for (std::size_t k = w + 3; k <= f.size(); ++k)
                fax.try_emplace(std::string(f.substr(0, k)), pos);
        }
        anzahl = buch.count();
        stand = buch.stand_;
    }

    // The position of the first matching entry, or UINT32_MAX.
    std::uint32_t Suchen(std::string_view n, bool mitFax) const {
        const std::size_t l = n.size();
        std::uint32_t beste = UINT32_MAX;
        if (l < filterlaengen.size()) {
            const std::uint32_t masken = filterlaengen[l];
            // Keeps at least three characters before the filter, the same limit as in Build. For a
            // number of 8 characters w runs from 0 to 5. A hit does not end the loop, because
            // another filter length may lead to an earlier entry.
            for (std::size_t w = 0; w + 2 < l; ++w) {
                if (!(masken & (1u << w)))
                    continue;
                const auto it = phone[l].find(n.substr(0, l - w));
                if (it != phone[l].end() && it->second < beste)
                    beste = it->second;
            }
            if (mitFax) {
                const auto it = fax.find(n);
                if (it != fax.end() && it->second < beste)
                    beste = it->second;
            }
        }
        return beste;
    }

    TelbEintrag* An(std::uint32_t pos) const { return pos < eintraege.size() ? eintraege[pos] : nullptr; }
};

// Stands below Nachschlagetabelle because the unique_ptr member needs the complete type wherever
// it may delete the table.
Telefonbuch::Telefonbuch() = default;

Telefonbuch::~Telefonbuch() {
    AlleEntfernen();
}

void Telefonbuch::Construct() {
    AlleEntfernen();
    Geladen = 0;
    const std::string& telbook = Settings().Telbook;
    if (!telbook.empty() && FileExists(telbook, 0, 0) && Laden()) {
        Geladen = 1;
        return;
    }
    // A load that failed part-way may have left entries behind. They go before the placeholder is
    // added, which is then the only entry and has position 0.
    AlleEntfernen();
    EintragAnhaengen()->PlatzhalterSetzen();
    index_ = 0;
    Geladen = 1;
}

TelbEintrag* Telefonbuch::AnPosition(std::size_t pos) const {
    TelbEintrag* e = Erster();
    for (std::size_t i = 0; e && i < pos; ++i)
        e = e->Naechster();
    return e;
}

TelbEintrag* Telefonbuch::EintragAnhaengen() {
    auto* e = new TelbEintrag;
    e->Leeren();
    // Asked before appending, because afterwards first() is no longer null. The index is reset
    // only when the list begins anew.
    const bool leer = first() == nullptr || Geladen != 1;
    if (!Anhaengen(e))
        return nullptr; // Anhaengen freed it
    e->book_ = this;
    if (leer) {
        index_ = 0;
        Geladen = 1;
    }
    Geaendert();
    return e;
}

void Telefonbuch::EintragEntfernen(TelbEintrag* eintrag) {
    if (!eintrag)
        return;
    Geaendert();
    Liste::EintragEntfernen(eintrag);
}

void Telefonbuch::AlleEntfernen() {
    Geaendert();
    Liste::AlleEntfernen();
}

// Gives the table in step with the list, building it at the first look-up that needs it. A run of
// look-ups without changes builds it once; changing and searching by turns walks the whole list
// each time.
const Telefonbuch::Nachschlagetabelle& Telefonbuch::Tabelle() const {
    if (!tabelle_)
        tabelle_ = std::make_unique<Nachschlagetabelle>();
    if (tabelle_->stand != stand_ || tabelle_->anzahl != count() || tabelle_->eintraege.empty() != !first())
        tabelle_->Build(*this);
    return *tabelle_;
}

TelbEintrag* Telefonbuch::EintragZurNummer(std::string_view n, bool mitFax) const {
    if (n.empty())
        return nullptr;
    const Nachschlagetabelle& t = Tabelle();
    return t.An(t.Suchen(n, mitFax));
}

TelbEintrag* Telefonbuch::EntryForNumberScan(std::string_view n, bool mitFax) const {
    if (n.empty())
        return nullptr;
    // Has to accept exactly what the keys of Build accept, so a change to a matching rule must be
    // made in both places.
    for (TelbEintrag* e = Erster(); e; e = e->Naechster()) {
        const std::string_view t = FieldText(e->Satz().Telefonnummer);
        if (TelefonnummerMatches(t, n))
            return e;
        if (mitFax && FaxnummerMatches(FieldText(e->Satz().Faxnummer), ExtensionLength(t), n))
            return e;
    }
    return nullptr;
}

bool Telefonbuch::NummerNachschlagen(std::string& nummer) const {
    return NummerNachschlagen(nummer, Settings().EigeneOkz);
}

bool Telefonbuch::NummerNachschlagen(std::string& nummer, std::string_view eigeneOkz) const {
    if (nummer.empty())
        return false;
    // Done before the search, so the caller's text stays normalised even when no entry matches and
    // the result is false.
    NormaliseNumber(nummer, eigeneOkz);
    const TelbEintrag* e = EintragZurNummer(nummer);
    if (!e)
        return false;
    const TelbDatensatz& s = e->Satz();
    nummer = NameText(FieldText(s.Name), FieldText(s.Vorname), ExtensionLength(FieldText(s.Telefonnummer)),
                      nummer);
    return true;
}

void Telefonbuch::NummerAufnehmen(std::string& nummer) {
    NummerAufnehmen(nummer, Settings().EigeneOkz);
}

void Telefonbuch::NummerAufnehmen(std::string& nummer, std::string_view eigeneOkz) {
    TelbStand vorher;
    // The copy is taken before anything else, so it exists even when the number is empty or
    // already known, and it does not contain the new entry.
    for (const TelbEintrag* e = Erster(); e; e = e->Naechster())
        vorher.Records.push_back(e->Satz().Bytes());
    vorAufnehmen_ = std::move(vorher);
    index_ = 0;
    if (nummer.empty())
        return;
    NormaliseNumber(nummer, eigeneOkz);
    // Fax numbers are left out here, unlike in NummerNachschlagen: a number known only as a fax
    // number gets an entry of its own.
    if (const std::uint32_t pos = Tabelle().Suchen(nummer, false); pos != UINT32_MAX) {
        index_ = static_cast<std::uint16_t>(pos);
        return;
    }
    // Removing the head before appending also frees a place in a full list. In a book with only
    // the placeholder the new entry ends up alone, with count 1 and index 0.
    if (TelbEintrag* kopf = Erster(); kopf && FieldText(kopf->Satz().Telefonnummer).empty())
        EintragEntfernen(kopf);
    TelbEintrag* neu = EintragAnhaengen();
    if (!neu)
        return;
    SetField(neu->SatzAendern().Telefonnummer, nummer);
    index_ = static_cast<std::uint16_t>(count() - 1);
}

bool Telefonbuch::HatT9Eintrag() const {
    for (const TelbEintrag* e = Erster(); e; e = e->Naechster()) {
        if (e->Satz().T9())
            return true;
    }
    return false;
}

bool Telefonbuch::Laden() {
    Grundeinst& g = Settings();
    bool kal98Fehler = false;
    const bool ok = LadenAus(g.Telbook, g.EigeneLkz, &kal98Fehler);
    // Cleared only after LadenAus has returned, because its pfad refers to this very string. Other
    // failures leave the name in the settings.
    if (kal98Fehler)
        g.Telbook.clear();
    return ok;
}

void Telefonbuch::ReportNotRead(const std::string& pfad, std::size_t anzahl) {
    nichtGelesen_ = anzahl;
    if (anzahl == 0)
        return;
    ShowMessageBox(FormatText(kTooManyEntries, pfad.c_str(), static_cast<unsigned long>(anzahl)),
                   LoadStr(message::kFehler), MB_OK | MB_ICONEXCLAMATION);
}

bool Telefonbuch::LadenAus(const std::string& pfad, std::string_view eigeneLkz, bool* kal98Fehler) {
    if (kal98Fehler)
        *kal98Fehler = false;
    nichtGelesen_ = 0;
    const std::string native = NativePath(pfad);
    std::error_code ec;
    // A directory or a device is no phone book; a named pipe would block.
    std::ifstream in;
    if (!native.empty() && std::filesystem::is_regular_file(native, ec))
        in.open(native, std::ios::binary);
    if (!in.is_open()) {
        MsgBoxId(kKeinEintrag, message::kFehler, MB_OK | MB_ICONERROR);
        return false;
    }
    // The records are taken a piece of the file at a time, so that a large
    // phone book is not held twice, as file bytes and as entries.
    std::vector<char> puffer(TelbDatensatz::kSize * 128);
    in.read(puffer.data(), kTelbKennungLength);
    // A file shorter than the signature sets eof together with the failure and is no read error;
    // it goes on to the import below.
    if (!in && !in.eof()) {
        MsgBoxFmt(kLesefehler, message::kFehler, MB_OK | MB_ICONERROR, pfad.c_str());
        return false;
    }
    if (static_cast<std::size_t>(in.gcount()) < kTelbKennungLength ||
        std::memcmp(puffer.data(), kTelbKennung, kTelbKennungLength) != 0) {
        in.close();
        std::size_t uebrig = 0;
        const bool ok = Kal98Import(*this, pfad, eigeneLkz, &uebrig);
        if (!ok && kal98Fehler)
            *kal98Fehler = true;
        ReportNotRead(pfad, uebrig);
        return ok;
    }
    // The end of the list before this load, null for an empty list. After a failed read entries
    // are removed from the back until it is reached again.
    TelbEintrag* const vorher = Letzter();
    std::size_t pos = kTelbKennungLength; // file offset of the next record
    std::size_t rest = 0;                 // bytes of a record begun in the piece before
    bool voll = false;
    while (!voll && in) {
        in.read(puffer.data() + rest, static_cast<std::streamsize>(puffer.size() - rest));
        if (!in && !in.eof()) {
            // A failed read takes nothing: the entries of this load go again.
            while (Letzter() && Letzter() != vorher)
                EintragEntfernen(Letzter());
            MsgBoxFmt(kLesefehler, message::kFehler, MB_OK | MB_ICONERROR, pfad.c_str());
            return false;
        }
        const std::size_t n = rest + static_cast<std::size_t>(in.gcount());
        const auto* daten = reinterpret_cast<const unsigned char*>(puffer.data());
        std::size_t k = 0;
        // Takes whole records only: bytes at the end of the file that do not fill a record never
        // become an entry. When the list is full, pos stays at the refused record, so that it
        // counts as left out.
        for (; k + TelbDatensatz::kSize <= n; k += TelbDatensatz::kSize) {
            TelbEintrag* e = EintragAnhaengen();
            if (!e) {
                voll = true;
                break;
            }
            e->DatensatzUebernehmen(TelbDatensatz::AusBytes(daten + k));
            pos += TelbDatensatz::kSize;
        }
        rest = n - k;
        std::memmove(puffer.data(), puffer.data() + k, rest);
    }
    if (voll) {
        const std::uintmax_t size = std::filesystem::file_size(native, ec);
        // Without a file size one record is reported, the refused one. Otherwise the division
        // gives the count: three records from pos on make 3, and an incomplete one at the end is
        // dropped.
        const std::uintmax_t gesamt = ec ? pos + TelbDatensatz::kSize : size;
        ReportNotRead(pfad, static_cast<std::size_t>((gesamt - pos) / TelbDatensatz::kSize));
    }
    return true;
}

std::string Telefonbuch::DateiBytes() const {
    std::string bytes(kTelbKennung, kTelbKennungLength);
    bytes.reserve(kTelbKennungLength + TelbDatensatz::kSize * count());
    for (const TelbEintrag* e = Erster(); e; e = e->Naechster())
        e->Satz().BytesAnhaengen(bytes);
    return bytes;
}

bool Telefonbuch::Schreiben() const {
    return WriteTo(Settings().Telbook);
}

bool Telefonbuch::WriteTo(const std::string& pfad) const {
    // The whole content is built in memory before DateiSchreiben is called, which gives back a
    // message only on failure.
    if (auto fehler = DateiSchreiben(pfad, DateiBytes())) {
        ShowMessage(*fehler);
        return false;
    }
    return true;
}

PhoneBookSlot::PhoneBookSlot() = default;
PhoneBookSlot::~PhoneBookSlot() = default;

Telefonbuch& PhoneBookSlot::Book() {
    if (!book_) {
        book_ = std::make_unique<Telefonbuch>();
        // No file is read here: the book holds just the placeholder, and the append sets Geladen
        // to 1.
        book_->EintragAnhaengen()->PlatzhalterSetzen();
    }
    return *book_;
}

std::unique_ptr<Telefonbuch> TelefonbuchErzeugen() {
    auto buch = std::make_unique<Telefonbuch>();
    buch->Construct();
    return buch;
}

} // namespace kalvoran
