#include "phonebook/TelbEintrag.h"

#include <cstring>

#include "base/MessageBox.h"
#include "data/Meldung.h"
#include "phonebook/Rufnummer.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

namespace {
constexpr int kDoppelt = 40115;
constexpr int kT9MitFilter = 40274;
} // namespace

void TelbEintrag::Markieren() {
    if (buch_)
        buch_->Geaendert();
}

TelbDatensatz& TelbEintrag::SatzAendern() {
    Markieren();
    return satz_;
}

TelbEintrag& TelbEintrag::Leeren() {
    Markieren();
    Gueltig = 0;
    BaumEintrag = nullptr;
    satz_ = TelbDatensatz{};
    return *this;
}

void TelbEintrag::PlatzhalterSetzen() {
    Markieren();
    FeldSetzen(satz_.Bezeichnung, "[Bezeichnung]");
    FeldSetzen(satz_.Firma, "[Firma]");
    FeldSetzen(satz_.Abteilung, "[Abteilung]");
    FeldSetzen(satz_.Name, "[Name]");
    FeldSetzen(satz_.Vorname, "[Vorname]");
    FeldSetzen(satz_.Strasse, "[Strasse]");
    FeldSetzen(satz_.Plz, "[Plz]");
    FeldSetzen(satz_.Ort, "[Ort]");
    FeldSetzen(satz_.Kommentar, "[Kommentar]");
    Gueltig = 1;
}

bool TelbEintrag::GleichDatensatz(const TelbDatensatz& s) const {
    const TelbDatensatz& e = satz_;
    return e.KwzWort == s.KwzWort && FeldText(e.Bezeichnung) == FeldText(s.Bezeichnung) &&
           FeldText(e.Firma) == FeldText(s.Firma) && FeldText(e.Abteilung) == FeldText(s.Abteilung) &&
           FeldText(e.Name) == FeldText(s.Name) && FeldText(e.Vorname) == FeldText(s.Vorname) &&
           FeldText(e.Strasse) == FeldText(s.Strasse) && FeldText(e.Plz) == FeldText(s.Plz) &&
           FeldText(e.Ort) == FeldText(s.Ort) && FeldText(e.Telefonnummer) == FeldText(s.Telefonnummer) &&
           FeldText(e.Faxnummer) == FeldText(s.Faxnummer) && FeldText(e.Kommentar) == FeldText(s.Kommentar);
}

void TelbEintrag::DatensatzUebernehmen(const TelbDatensatz& satz) {
    Markieren();
    satz_ = satz;
    Gueltig = 1;
}

bool TelbEintrag::RufnummerDoppelt() const {
    const std::string_view nummer = FeldText(satz_.Telefonnummer);
    for (const TelbEintrag* e = Vorheriger(); e; e = e->Vorheriger()) {
        if (FeldText(e->satz_.Telefonnummer) == nummer)
            return true;
    }
    for (const TelbEintrag* e = Naechster(); e; e = e->Naechster()) {
        if (FeldText(e->satz_.Telefonnummer) == nummer)
            return true;
    }
    return false;
}

void TelbEintrag::Aendern(const TelbDatensatz& satz, bool doppelteMelden) {
    if (GleichDatensatz(satz))
        return;
    Markieren();
    satz_ = satz;
    satz_.Reserve.fill(0);
    Gueltig = 0;
    const std::string_view nummer = FeldText(satz_.Telefonnummer);
    if (nummer.empty() || FeldText(satz_.Name).empty() || !RufnummerGueltig(nummer))
        return;
    if (doppelteMelden && RufnummerDoppelt()) {
        MsgBoxId(kDoppelt, meldung::kInfo, MB_OK | MB_ICONINFORMATION);
        return;
    }
    Gueltig = 1;
    if (satz_.T9() && nummer.back() == '*') {
        satz_.T9Setzen(false);
        MsgBoxId(kT9MitFilter, meldung::kInfo, MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace kalvoran
