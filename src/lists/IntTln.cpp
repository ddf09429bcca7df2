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

void FeldSchreiben(unsigned char* ziel, const char* text, std::size_t groesse) {
    const std::size_t n = strnlen(text, groesse - 1);
    std::memcpy(ziel, text, n);
    std::memset(ziel + n, 0, groesse - n);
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
    unsigned wert = 0;
    for (std::size_t n = 0; i < text.size() && n < 2; ++i, ++n) {
        const int ziffer = HexDigit(text[i]);
        if (ziffer < 0)
            break;
        wert = wert * 16 + static_cast<unsigned>(ziffer);
    }
    return wert == 0xFF ? 0 : static_cast<std::uint8_t>(wert);
}

// An unsigned number typed in a field: blanks around it allowed, anything
// else (or more than the 16 bits a factor has room for) gives 0.
unsigned FeldZahl(std::string_view text) {
    std::string t(text);
    Trim(t);
    if (t.empty() || t.size() > 5)
        return 0;
    unsigned wert = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return 0;
        wert = wert * 10 + static_cast<unsigned>(c - '0');
    }
    return wert;
}

void Hinweis(bool final, const char* grund) {
    const std::string text =
        std::string(grund) + (final ? "\nEintrag gel\xF6scht" : "\nBitte korrigieren Sie den Eintrag");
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

TlnLeseErgebnis TlnBytesLesen(std::string_view bytes, IntTlnListe& liste) {
    if (bytes.size() < kTlnKopfGroesse || std::memcmp(bytes.data(), kTlnKopf, kTlnKopfGroesse) != 0)
        return TlnLeseErgebnis::FalscherKopf;
    for (std::size_t pos = kTlnKopfGroesse; pos + kTlnSatzGroesse <= bytes.size(); pos += kTlnSatzGroesse) {
        const auto* r = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        if (r[kNummer] == 255)
            break;
        IntTlnEintrag* e = liste.TlnAnhaengen();
        if (!e)
            break;
        e->Verrechnungsfaktor = LeU16(r + kFaktor);
        e->Tln = r[kNummer];
        e->Gruppe = r[kGruppe];
        FeldSetzen(e->Name, FeldText(r + kName, IntTlnEintrag::kNameMax));
        FeldSetzen(e->Abteilung, FeldText(r + kAbteilung, IntTlnEintrag::kTextMax));
        FeldSetzen(e->Unterabteilung, FeldText(r + kUnterabteilung, IntTlnEintrag::kTextMax));
        FeldSetzen(e->Sachgebiet, FeldText(r + kSachgebiet, IntTlnEintrag::kTextMax));
        e->Gueltig = 1;
    }
    return TlnLeseErgebnis::Gelesen;
}

std::string TlnDateiBytes(const IntTlnListe& liste) {
    std::string bytes(kTlnKopf, kTlnKopfGroesse);
    for (const IntTlnEintrag* e = liste.Erster(); e; e = IntTlnListe::Naechster(e)) {
        // A record with number 255 ends the file for the reader: writing an
        // entry never filled in would lose every participant behind it.
        if (e->Tln == 255)
            continue;
        unsigned char r[kTlnSatzGroesse] = {};
        PutLeU16(r + kFaktor, e->Verrechnungsfaktor);
        r[kNummer] = e->Tln;
        r[kGruppe] = e->Gruppe;
        FeldSchreiben(r + kName, e->Name, sizeof e->Name);
        FeldSchreiben(r + kAbteilung, e->Abteilung, sizeof e->Abteilung);
        FeldSchreiben(r + kUnterabteilung, e->Unterabteilung, sizeof e->Unterabteilung);
        FeldSchreiben(r + kSachgebiet, e->Sachgebiet, sizeof e->Sachgebiet);
        bytes.append(reinterpret_cast<const char*>(r), kTlnSatzGroesse);
    }
    return bytes;
}

bool IntTlnListe::TlnLaden(std::string& path) {
    const ListenDateiInhalt inhalt = ListenDateiLesen(path);
    if (inhalt.Status == LeseStatus::NichtGeoeffnet) {
        path.clear();
        MsgBoxId(40273, 40080, MB_OK | MB_ICONERROR);
        return false;
    }
    if (inhalt.Status == LeseStatus::Lesefehler) {
        LesefehlerZeigen(path);
        return false;
    }
    return TlnBytesLesen(inhalt.Bytes, *this) == TlnLeseErgebnis::Gelesen;
}

bool IntTlnListe::TlnSchreiben(const std::string& path) const {
    return ListenDateiSchreiben(path, TlnDateiBytes(*this));
}

IntTlnEintrag* IntTlnListe::TlnSuchen(std::uint8_t tln) const {
    for (IntTlnEintrag* e = Erster(); e; e = Naechster(e)) {
        if (e->Tln == tln)
            return e;
    }
    return nullptr;
}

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
        IntTlnEintrag* weiter = IntTlnListe::Naechster(e);
        if (e->Tln == 255 && e->Gueltig != 1)
            liste.EintragEntfernen(e);
        e = weiter;
    }
}

TlnPruefung TlnUebernehmen(IntTlnListe& liste, IntTlnEintrag& e, const TlnFelder& f, bool final,
                           std::uint16_t pttFaktor) {
    e.Gueltig = 0;
    // A name of blanks alone counts as missing: it would be accepted as an
    // empty name and show every list this participant as a blank.
    std::string name = f.Name.substr(0, IntTlnEintrag::kNameMax);
    Trim(name);
    if (name.empty()) {
        if (e.Tln == 255)
            return TlnPruefung::Leer;
        FeldSetzen(e.Name, "");
        Hinweis(final, "Teilnehmername fehlt");
        return TlnPruefung::OhneName;
    }
    const unsigned faktor = FeldZahl(f.Faktor);
    e.Verrechnungsfaktor = static_cast<std::uint16_t>(faktor == 0 || faktor > 9999 ? pttFaktor : faktor);
    FeldSetzen(e.Name, name);
    e.Tln = NumberFieldValue(f.Nummer);
    for (const IntTlnEintrag* a = liste.Erster(); a; a = IntTlnListe::Naechster(a)) {
        if (a != &e && a->Tln == e.Tln) {
            Hinweis(final, "Teilnehmernummer bereits vorhanden");
            return TlnPruefung::NummerDoppelt;
        }
    }
    // Participants below 10 are the exchange's own ports and keep the group
    // they have.
    if (e.Tln >= 0x10 && f.Gruppe >= 0 && f.Gruppe <= 4)
        e.Gruppe = static_cast<std::uint8_t>(f.Gruppe);
    FeldSetzen(e.Abteilung, f.Abteilung);
    FeldSetzen(e.Unterabteilung, f.Unterabteilung);
    FeldSetzen(e.Sachgebiet, f.Sachgebiet);
    e.Gueltig = 1;
    return TlnPruefung::Angenommen;
}

TlnFelder TlnFelderVon(const IntTlnEintrag& e) {
    TlnFelder f;
    if (e.Tln != 255) {
        char text[8];
        std::snprintf(text, sizeof text, "%2X", static_cast<unsigned>(e.Tln));
        f.Nummer = text;
        Trim(f.Nummer);
    }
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
    IntTlnLoeschen(liste);
    Grundeinst& g = Settings();
    if (!g.IntTlnFile.empty())
        liste.TlnLaden(g.IntTlnFile);
    if (liste.count() == 0)
        liste.TlnAnhaengen();
}

void IntTlnLoeschen(IntTlnListe& liste) {
    liste.AlleEntfernen();
    liste.TabNummer = 0;
    liste.Geladen = 1;
}

} // namespace kalvoran
