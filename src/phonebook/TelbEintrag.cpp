/*
 * Keeps one phone book entry's record together with its validity and tells the owning phone book
 * about changes. The methods that alter the record call Mark first, which reaches the book through
 * book_. Imports and placeholders set Gueltig to 1 unchecked, while Aendern makes an edited record
 * earn it.
 */
#include "phonebook/TelbEintrag.h"

#include <cstring>

#include "base/MessageBox.h"
#include "data/Message.h"
#include "phonebook/Rufnummer.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

namespace {
constexpr int kDoppelt = 40115;
constexpr int kT9MitFilter = 40274;
} // namespace

void TelbEintrag::Mark() {
    // A free entry has no phone book, so there is nothing to notify.
    if (book_)
        book_->Geaendert();
}

TelbDatensatz& TelbEintrag::SatzAendern() {
    Mark();
    return satz_;
}

TelbEintrag& TelbEintrag::Leeren() {
    Mark();
    Gueltig = 0;
    BaumEintrag = nullptr;
    satz_ = TelbDatensatz{};
    return *this;
}

void TelbEintrag::PlatzhalterSetzen() {
    Mark();
    SetField(satz_.Bezeichnung, "[Bezeichnung]");
    SetField(satz_.Firma, "[Firma]");
    SetField(satz_.Abteilung, "[Abteilung]");
    SetField(satz_.Name, "[Name]");
    SetField(satz_.Vorname, "[Vorname]");
    SetField(satz_.Strasse, "[Strasse]");
    SetField(satz_.Plz, "[Plz]");
    SetField(satz_.Ort, "[Ort]");
    SetField(satz_.Kommentar, "[Kommentar]");
    Gueltig = 1;
}

bool TelbEintrag::GleichDatensatz(const TelbDatensatz& s) const {
    const TelbDatensatz& e = satz_;
    // Texts are compared only up to their terminators, so leftover bytes behind them do not count
    // as a change.
    return e.KwzWort == s.KwzWort && FieldText(e.Bezeichnung) == FieldText(s.Bezeichnung) &&
           FieldText(e.Firma) == FieldText(s.Firma) && FieldText(e.Abteilung) == FieldText(s.Abteilung) &&
           FieldText(e.Name) == FieldText(s.Name) && FieldText(e.Vorname) == FieldText(s.Vorname) &&
           FieldText(e.Strasse) == FieldText(s.Strasse) && FieldText(e.Plz) == FieldText(s.Plz) &&
           FieldText(e.Ort) == FieldText(s.Ort) && FieldText(e.Telefonnummer) == FieldText(s.Telefonnummer) &&
           FieldText(e.Faxnummer) == FieldText(s.Faxnummer) &&
           FieldText(e.Kommentar) == FieldText(s.Kommentar);
}

void TelbEintrag::DatensatzUebernehmen(const TelbDatensatz& satz) {
    Mark();
    // Reserve is copied too, unlike in Aendern, which zeroes it.
    satz_ = satz;
    Gueltig = 1;
}

bool TelbEintrag::RufnummerDoppelt() const {
    const std::string_view nummer = FieldText(satz_.Telefonnummer);
    // Walking outwards in both directions leaves out the entry itself, which would otherwise
    // always match. Empty numbers match each other; Aendern rules them out beforehand.
    for (const TelbEintrag* e = Vorheriger(); e; e = e->Vorheriger()) {
        if (FieldText(e->satz_.Telefonnummer) == nummer)
            return true;
    }
    for (const TelbEintrag* e = Naechster(); e; e = e->Naechster()) {
        if (FieldText(e->satz_.Telefonnummer) == nummer)
            return true;
    }
    return false;
}

void TelbEintrag::Aendern(const TelbDatensatz& satz, bool doppelteMelden) {
    if (GleichDatensatz(satz))
        return;
    Mark();
    satz_ = satz;
    satz_.Reserve.fill(0);
    // Set before the checks: a record that fails one of them is still stored, but stays marked as
    // not accepted.
    Gueltig = 0;
    const std::string_view nummer = FieldText(satz_.Telefonnummer);
    // The empty test also protects nummer.back() below, which needs at least one character.
    if (nummer.empty() || FieldText(satz_.Name).empty() || !RufnummerGueltig(nummer))
        return;
    if (doppelteMelden && RufnummerDoppelt()) {
        MsgBoxId(kDoppelt, message::kInfo, MB_OK | MB_ICONINFORMATION);
        return;
    }
    Gueltig = 1;
    if (satz_.T9() && nummer.back() == '*') {
        // Changes only KwzWort; the entry remains accepted, with its speed-dial target intact.
        satz_.T9Setzen(false);
        MsgBoxId(kT9MitFilter, message::kInfo, MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace kalvoran
