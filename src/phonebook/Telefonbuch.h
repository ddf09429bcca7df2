#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Liste.h"
#include "phonebook/TelbEintrag.h"

namespace kalvoran {

class TelbSichernDialogService;

// The signature at the start of a .TLB file (13 bytes, no terminator).
inline constexpr char kTelbKennung[] = "[Teleb.V2.00]";
inline constexpr std::size_t kTelbKennungLength = 13;

// The records of every entry in list order: what a caller of NummerAufnehmen
// keeps before it opens the notebook view, so that it learns afterwards
// whether the user changed the phone book (and asks whether to save only
// then). TakeTelbStand (TelbSearch.h) takes it.
struct TelbStand {
    std::vector<std::array<unsigned char, TelbDatensatz::kSize>> Records;
    bool operator==(const TelbStand&) const = default;
};

// The phone book: the user's contacts in file order, appended ones at the end.
// The order is the order of the tabs, of every export, and it breaks ties in
// the look-ups: the first matching entry wins. Used from the user-interface
// thread only.
class Telefonbuch final : public Liste {
public:
    // Running index of the views while they number their tabs and rows.
    std::uint16_t Zaehler = 0;
    // 1 once the container holds a list.
    std::uint32_t Geladen = 0;

    // An empty phone book (Geladen 0). Construct fills it the way start-up
    // and "Öffnen" do.
    Telefonbuch();
    ~Telefonbuch() override;

    // Reads the file named by Telbook (a .TLB or a Kal98 text); without a
    // name, without such a file or when reading fails, the list is one
    // placeholder entry. Ends with Geladen 1.
    void Construct();

    TelbEintrag* Erster() const { return static_cast<TelbEintrag*>(first()); }
    TelbEintrag* Letzter() const { return static_cast<TelbEintrag*>(last()); }
    // The entry at a position in list order, or none.
    TelbEintrag* AnPosition(std::size_t pos) const;

    // The position of the entry that the notebook view selects when it opens.
    std::uint16_t index() const { return index_; }
    void IndexSetzen(std::uint16_t index) { index_ = index; }

    // Appends a new entry cleared by Leeren (Gueltig 0) and returns it; none
    // when the list is full (65535 entries).
    TelbEintrag* EintragAnhaengen();
    // Unlinks and frees the entry; index and the Position values stay.
    void EintragEntfernen(TelbEintrag* eintrag);
    // Frees every entry.
    void AlleEntfernen();

    // Normalises the number in place (own area code EigeneOkz in front of a
    // local number) and, when an entry has it, replaces it by the entry's
    // name text. True when an entry matched.
    bool NummerNachschlagen(std::string& nummer) const;
    bool NummerNachschlagen(std::string& nummer, std::string_view eigeneOkz) const;

    // The first entry that matches the normalised number n by its telephone
    // number or, with mitFax, by the beginning of its fax number; none
    // otherwise. Answered from a table that is rebuilt after every change.
    TelbEintrag* EintragZurNummer(std::string_view n, bool mitFax = true) const;
    // The same by walking the list (what the table must always agree with).
    TelbEintrag* EntryForNumberScan(std::string_view n, bool mitFax = true) const;

    // Normalises the number in place; when no entry has it, appends an entry
    // with it as Telefonnummer (Gueltig 0; a head entry without a number, the
    // placeholder, goes first). index becomes the position of the entry that
    // has the number.
    void NummerAufnehmen(std::string& nummer);
    void NummerAufnehmen(std::string& nummer, std::string_view eigeneOkz);
    // The records as they were before the last NummerAufnehmen changed
    // anything; none before the first. The notebook view that the callers
    // open next compares with it.
    const std::optional<TelbStand>& StandVorAufnehmen() const { return vorAufnehmen_; }

    // At least one entry carries the T9 mark.
    bool HatT9Eintrag() const;

    // Reads the file Telbook (see LadenAus). When the Kal98 import fails,
    // Telbook is emptied.
    bool Laden();
    // Appends the entries of a .TLB file or, without the signature, of a
    // Kal98 text file (own country code eigeneLkz). Reports failures in
    // message boxes; false when nothing could be read.
    bool LadenAus(const std::string& pfad, std::string_view eigeneLkz, bool* kal98Fehler = nullptr);
    // Entries of the last LadenAus that found no room (a phone book holds
    // 65535); the load has said so in a message box.
    std::size_t NichtGelesen() const { return nichtGelesen_; }

    // Writes the .TLB file Telbook; the old file stays as it was when that
    // fails (reported in a message box).
    bool Schreiben() const;
    bool WriteTo(const std::string& pfad) const;
    // The bytes of the .TLB file: the signature, then every record.
    std::string DateiBytes() const;

    // Tells the look-up table that entries changed. The entries and the
    // container call it themselves; needed only after changing a record
    // other than through TelbEintrag.
    void Geaendert() { ++stand_; }

private:
    struct Nachschlagetabelle;
    const Nachschlagetabelle& Tabelle() const;
    void ReportNotRead(const std::string& pfad, std::size_t anzahl);

    std::uint16_t index_ = 0;
    std::uint64_t stand_ = 0;
    std::size_t nichtGelesen_ = 0;
    std::optional<TelbStand> vorAufnehmen_;
    mutable std::unique_ptr<Nachschlagetabelle> tabelle_;
};

// Where the program keeps its phone book. Start-up fills it after the
// settings, "Öffnen" replaces the book, shutdown frees it. Book() makes an
// empty placeholder book when none exists yet, so that a caller never finds
// none; the views ask Current() where a freed book must stay freed.
class PhoneBookSlot final {
public:
    PhoneBookSlot();
    ~PhoneBookSlot();
    PhoneBookSlot(const PhoneBookSlot&) = delete;
    PhoneBookSlot& operator=(const PhoneBookSlot&) = delete;

    Telefonbuch& Book();
    Telefonbuch* Current() const { return book_.get(); }
    void Replace(std::unique_ptr<Telefonbuch> neu) { book_ = std::move(neu); }
    void Release() { book_.reset(); }

    // The dialog "sichern" asks with; without one the plain file dialog,
    // with both boxes at their opening states. The window installs its own.
    std::unique_ptr<TelbSichernDialogService> saveDialog;

private:
    std::unique_ptr<Telefonbuch> book_;
};

// A phone book made by Construct (from Telbook).
std::unique_ptr<Telefonbuch> TelefonbuchErzeugen();

} // namespace kalvoran
