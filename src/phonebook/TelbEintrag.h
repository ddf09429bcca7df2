#pragma once

#include <cstdint>

#include "base/Liste.h"
#include "phonebook/TelbDatensatz.h"

namespace kalvoran {

class Telefonbuch;

// One phone book entry: the record and what the views keep about it. Entries
// of a phone book are made only by Telefonbuch::EintragAnhaengen; a free
// entry (an editor's copy) belongs to no phone book.
class TelbEintrag final : public ListEintrag {
public:
    // The view's handle of the entry's tree item, or none.
    void* BaumEintrag = nullptr;
    // Index of the entry's tab or row in the view that shows it.
    std::uint16_t Position = 0;
    // 1 = complete and accepted; 0 = new or rejected by Aendern.
    std::uint32_t Gueltig = 0;

    TelbEintrag() = default;

    const TelbDatensatz& Satz() const { return satz_; }
    // For writing fields directly (importers, transfers). Take it anew for
    // each change: the phone book rebuilds its look-up table on the next
    // look-up after this call.
    TelbDatensatz& SatzAendern();

    TelbEintrag* Naechster() const { return static_cast<TelbEintrag*>(next); }
    TelbEintrag* Vorheriger() const { return static_cast<TelbEintrag*>(prev); }

    // Gueltig 0, no tree item, Reserve and KwzWort 0, every text empty. The
    // list links are left to the list.
    TelbEintrag& Leeren();

    // The bracketed placeholder texts and Gueltig 1; KwzWort, Telefonnummer
    // and Faxnummer stay as they are.
    void PlatzhalterSetzen();

    // KwzWort and the eleven texts equal (case-sensitive); Reserve is ignored.
    bool GleichDatensatz(const TelbDatensatz& satz) const;

    // Takes the 512 bytes as they are and sets Gueltig 1 (database import).
    void DatensatzUebernehmen(const TelbDatensatz& satz);

    // Takes an edited record when the user leaves the entry. An unchanged
    // record changes nothing (Gueltig included). Otherwise the record is
    // taken (Reserve zero) and Gueltig becomes 1 only for a name and a
    // well-formed number that, with the check asked for, no other entry of
    // the phone book has (else message 40115). A T9 mark on an entry with a
    // direct-dial filter is cleared (message 40274).
    void Aendern(const TelbDatensatz& satz, bool doppelteMelden);

    // Another entry of the same list (whatever its Gueltig) has exactly this
    // Telefonnummer.
    bool RufnummerDoppelt() const;

    // The phone book the entry belongs to, or none.
    Telefonbuch* Book() const { return book_; }

private:
    friend class Telefonbuch;
    void Mark();

    TelbDatensatz satz_;
    Telefonbuch* book_ = nullptr;
};

} // namespace kalvoran
