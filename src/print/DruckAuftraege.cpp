/*
 * Feeds the page printer with head, rows and closing lines, for mask prints and for the evaluation
 * list. A mask print starts in MaskenDruckVorbereiten, which checks the mask, collects the records
 * and hands both to a MaskenDruck; its Kopf reads the mask, and Zeile and Schluss then expand
 * templates against the shared context k_. Kopf therefore has to run before the closing lines are
 * counted or fetched. The list print needs no mask: it formats the rows of an Auswertung straight
 * from the records they point to.
 */
#include "print/DruckAuftraege.h"

#include <filesystem>
#include <system_error>

#include "data/ReadWholeFile.h"
#include "data/RufnummerText.h"
#include "shell/settings/Grundeinst.h"
#include "shell/util/StringTable.h"

namespace kalvoran {

namespace {

std::string NativerPfad(std::string pfad) {
    for (char& c : pfad)
        if (c == '\\')
            c = '/';
    return pfad;
}

// A folder of that name does not count, and a failed query reads as missing because the error goes
// to ec instead of being thrown.
bool MaskeVorhanden(const std::string& pfad) {
    std::error_code ec;
    return std::filesystem::is_regular_file(NativerPfad(pfad), ec);
}

} // namespace

std::string ZeilePuffer(std::string text, int zeichen) {
    // 80 characters give 2 * 80 - 1 = 159 bytes; zero or a negative width still leaves 1, so the
    // cast never sees a negative number.
    const std::size_t grenze = static_cast<std::size_t>(std::max(1, 2 * zeichen - 1));
    if (text.size() > grenze)
        text.resize(grenze);
    return text;
}

MaskenDruck::MaskenDruck(DruckKontext k, DruckDaten daten, DruckQuellen q)
    : k_(std::move(k)), daten_(std::move(daten)), q_(std::move(q)) {
    // Taken from the member, because the parameter daten has already been moved from.
    k_.summen = daten_.summen;
}

DruckKopf MaskenDruck::Kopf(int seite) {
    // Set before the mask is expanded, so that a page number in the head is that of this page.
    k_.Seite = seite;
    MaskenKopf m;
    if (lesen) {
        if (std::optional<std::string> bytes = lesen(k_.maskenPfad))
            m = MaskenKopfAus(k_, q_, *bytes);
    } else {
        m = MaskenKopfLesen(k_, q_);
    }
    // The only place that fills schluss_: until Kopf has run, SchlussAnzahl is 0. It is rebuilt
    // with every head, even when the mask was not read.
    schluss_ = SchlussVorlagen(k_);
    DruckKopf kopf;
    if (!m.gelesen)
        return kopf;
    // Head lines count from 1, and zeilen is the line after the last: three mask lines occupy 1 to
    // 3 and give 4.
    for (std::size_t i = 0; i < m.zeilen.size(); ++i)
        kopf.texte.push_back({static_cast<int>(i) + 1, 0, 4, m.zeilen[i]});
    kopf.zeilen = static_cast<int>(m.zeilen.size()) + 1;
    return kopf;
}

std::string MaskenDruck::Zeile(std::size_t i, int zeichen) {
    if (i >= daten_.elemente.size())
        return {};
    const GebSatz& e = daten_.elemente[i];
    // Points into daten_.elemente, so that vector must not change while k_ is in use. Record and
    // participant stay set after the call, and Schluss expands with those of the last row fetched.
    k_.aktuell = &e;
    k_.Tln = e.Tln;
    return ZeilePuffer(MaskeExpandieren(k_, q_, k_.zeilenVorlage), zeichen);
}

std::string MaskenDruck::Schluss(std::size_t k) {
    if (k >= schluss_.size())
        return {};
    return MaskeExpandieren(k_, q_, schluss_[k]);
}

std::optional<Meldung> MaskePruefen(const std::string& pfad) {
    if (MaskeVorhanden(pfad))
        return std::nullopt;
    return Meldung(40015, meldung::kFehler, pfad);
}

// Ends in one of three ways: a message to show, a print to start, or neither when the command has
// no mask or a one-participant command came without a participant (255). Callers have to test
// druck even when meldung is empty.
MaskenDruckVorbereitung MaskenDruckVorbereiten(int befehl, const GebDaten& d, const Grundeinst& g,
                                               std::uint8_t tln, DruckQuellen q) {
    MaskenDruckVorbereitung v;
    const int index = MaskenIndex(befehl);
    if (index < 0)
        return v;
    const std::string& pfad = g.PrnMaskFileName[static_cast<std::size_t>(index)];
    if ((v.meldung = MaskePruefen(pfad)))
        return v;
    if (EinTeilnehmer(befehl) && tln == 255)
        return v;
    DruckDaten daten = DruckDatenSammeln(d, befehl, tln);
    if (daten.elemente.empty()) {
        v.meldung = Meldung(40113, meldung::kInfo);
        return v;
    }
    DruckKontext k;
    k.maskenPfad = pfad;
    k.PttFaktor = PttFaktor(g);
    // Equal factors mean that amounts are not converted; only the private print of one participant
    // may change Faktor below.
    k.Faktor = k.PttFaktor;
    k.Tln = 255;
    if (EinTeilnehmer(befehl)) {
        k.Tln = tln;
        if (befehl == druckbefehl::kTlnPrivat && q.tlnName) {
            // The participant's own factor is asked for only when the name lookup finds an entry;
            // otherwise the general factor stays.
            if (q.tlnName(tln) && q.verrechnungsfaktor)
                k.Faktor = q.verrechnungsfaktor(tln);
        }
    }
    v.druck = std::make_unique<MaskenDruck>(std::move(k), std::move(daten), std::move(q));
    return v;
}

std::optional<std::uint8_t> BaumTeilnehmer(const Auswertung& a) {
    if (a.Auswahl < 0 || a.Auswahl >= static_cast<std::int32_t>(Auswertung::kTlnPlaetze))
        return std::nullopt;
    // A slot holding 255 names no participant, just like a selection outside the table.
    const std::uint8_t tln = a.TlnTabelle[static_cast<std::size_t>(a.Auswahl)];
    if (tln == 255)
        return std::nullopt;
    return tln;
}

// Takes up zeile and zeile + 1, so callers go on at zeile + 2.
void UnterstricheneZeile(DruckKopf& kopf, int zeile, const std::string& titel) {
    kopf.texte.push_back({zeile, 0, 4, titel});
    kopf.texte.push_back({zeile + 1, 4, 0, std::string(titel.size(), '_')});
}

// Keeps references to a, d and g, which must outlive the print; only q is owned.
AuswertungsListenDruck::AuswertungsListenDruck(const Auswertung& a, const GebDaten& d, const Grundeinst& g,
                                               AuswertungsQuellen q)
    : a_(a), d_(d), g_(g), q_(std::move(q)) {}

DruckKopf AuswertungsListenDruck::Kopf(int) {
    DruckKopf kopf;
    const Summen& s = a_.summen;
    // A first day of 127 selects the short head, which leaves out period and totals.
    if (s.Erster.Tag == 127) {
        kopf.texte.push_back({1, 0, 0, " "});
        UnterstricheneZeile(kopf, 2, LoadStr(40095));
        kopf.texte.push_back({4, 0, 0, " "});
        kopf.zeilen = 5;
        return kopf;
    }
    kopf.texte.push_back(
        {1, 0, 4,
         FormatId(40010, s.Erster.Tag, s.Erster.Monat, s.Erster.Jahr, s.Erster.Stunde, s.Erster.Minute,
                  s.Letzter.Tag, s.Letzter.Monat, s.Letzter.Jahr, s.Letzter.Stunde, s.Letzter.Minute)});
    // Amounts are in thousandths: 12345 prints as 12 and 345.
    kopf.texte.push_back({2, 0, 4,
                          FormatId(40011, static_cast<int>(static_cast<std::uint16_t>(s.Betrag / 1000)),
                                   static_cast<int>(s.Betrag % 1000), g_.sCurrency.c_str(),
                                   static_cast<int>(a_.zeilen.size()))});
    kopf.texte.push_back({3, 0, 0, " "});
    UnterstricheneZeile(kopf, 4, LoadStr(40095));
    kopf.texte.push_back({6, 0, 0, " "});
    kopf.zeilen = 7;
    return kopf;
}

std::string AuswertungsListenDruck::Zeile(std::size_t i, int zeichen) {
    // Rows are indexes into the record table; one beyond its current count gives an empty line
    // instead of a read past the records.
    if (i >= a_.zeilen.size() || a_.zeilen[i] >= d_.Anzahl)
        return {};
    const GebSatz& s = d_.Satz[a_.zeilen[i]];
    std::string tln;
    if (s.Tln == 0)
        tln = "Tln NN";
    else if (q_.tlnBezeichnung)
        tln = q_.tlnBezeichnung("Tln %2X", s.Tln);
    else
        tln = FormatText("Tln %2X", s.Tln);
    // The number stays as it is when the directory display is off or the lookup finds no name.
    std::string nummer = RufnummerText(s.Nummer);
    if (a_.TelbAnzeige && q_.nummerNachschlagen && !nummer.empty())
        if (auto name = q_.nummerNachschlagen(nummer))
            nummer = *name;
    std::string betrag =
        s.Betrag == kBetragUnbekannt
            ? std::string("keine Info")
            : FormatText("%3d,%03d %s", static_cast<int>(static_cast<std::uint16_t>(s.Betrag / 1000)),
                         static_cast<int>(s.Betrag % 1000), g_.sCurrency.c_str());
    // A duration of 3725 seconds splits into 1, 02 and 05 and prints as " 1.02:05".
    return ZeilePuffer(FormatText(" %12s | %02d.%02d %2d:%02d | %2d.%02d:%02d | %24s | %s", tln.c_str(),
                                  s.Tag, s.Monat, s.Stunde, s.Minute,
                                  static_cast<int>(static_cast<std::uint8_t>(s.Dauer / 3600)),
                                  static_cast<int>(s.Dauer / 60 % 60), static_cast<int>(s.Dauer % 60),
                                  nummer.c_str(), betrag.c_str()),
                       zeichen);
}

} // namespace kalvoran
