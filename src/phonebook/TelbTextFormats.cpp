#include "phonebook/TelbTextFormats.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "data/AsciiExport.h"
#include "data/Message.h"
#include "data/SaveChargesRange.h"
#include "data/ShortenRufnummer.h"
#include "phonebook/Rufnummer.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

constexpr int kKeinKal98Eintrag = 40084;
constexpr int kNoKal98Header = 40331; // the first line is not "[Telefonbuch]"
constexpr std::size_t kKal98Name = 24;
constexpr std::size_t kKal98Zeile = 1023;
// A line that begins with "-" is passed over when read (a ruler line): the
// export puts a blank in front of a name that begins so, and the import takes
// it away again.
constexpr std::string_view kKal98Strichschutz = " -";
// A Kal98 line is at least four semicolons and a line end; no phone book
// takes more lines than its count can tell, so more is never read.
constexpr std::size_t kKal98Limit = 64u * 1024 * 1024;

bool Schreiben(const std::string& pfad, const std::string& bytes) {
    if (auto fehler = DateiSchreiben(pfad, bytes)) {
        ShowMessage(*fehler);
        return false;
    }
    return true;
}

// The leading decimal number of a text as the C library reads it (leading
// blanks and a sign allowed), 0 without digits; saturated far beyond any
// speed-dial position.
long LeadingNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() &&
           (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r' || t[i] == '\v' || t[i] == '\f'))
        ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negativ = t[i++] == '-';
    long value = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        if (value < 1000000)
            value = value * 10 + (t[i] - '0');
    }
    return negativ ? -value : value;
}

void TakeKal98Line(std::string_view zeile, std::string_view eigeneLkz, TelbEintrag& e) {
    std::string_view field[5];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t semikolon = zeile.find(';', start);
        field[i] = zeile.substr(start, semikolon - start);
        start = semikolon + 1;
    }
    field[4] = zeile.substr(start);

    TelbDatensatz& s = e.SatzAendern();
    std::string_view name = field[0];
    if (name.starts_with(kKal98Strichschutz))
        name.remove_prefix(1);
    const std::size_t komma = name.find(',');
    SetField(s.Name, name.substr(0, komma));
    SetField(s.Vorname, komma == std::string_view::npos ? std::string_view("") : name.substr(komma + 1));

    std::string nummer;
    const bool land = !field[1].empty() && field[1] != eigeneLkz;
    if (land) {
        nummer = "0";
        nummer += field[1];
        nummer += field[2];
    } else if (!field[2].empty()) {
        nummer = "0";
        nummer += field[2];
    }
    nummer += field[3];
    SetField(s.Telefonnummer, NormaliseRufnummer(nummer));

    if (!field[4].empty()) {
        const long kwz = LeadingNumber(field[4]);
        s.KwzWort = kwz >= 100 && kwz <= 299 ? static_cast<std::uint16_t>(kwz) : 0;
    }
    e.Gueltig = 1;
}

} // namespace

namespace {

// Appends the line to z; kuerzen is the number of digits masked. The whole
// export is built in one string, without a string per line or field.
void AsciiZeileAnhaengen(std::string& z, const TelbDatensatz& s, char trenner, int kuerzen) {
    // Room for the longest line first, then the fields copied in place: a
    // line has a dozen pieces, and appending each to the string costs more
    // than copying it.
    constexpr std::size_t kLaengste = sizeof s.Bezeichnung + sizeof s.Firma + sizeof s.Abteilung +
                                      sizeof s.Name + sizeof s.Vorname + sizeof s.Strasse + sizeof s.Plz +
                                      sizeof s.Ort + sizeof s.Telefonnummer + sizeof s.Faxnummer + 8 +
                                      sizeof s.Kommentar;
    const std::size_t anfang = z.size();
    z.resize(anfang + kLaengste);
    char* p = z.data() + anfang;
    auto kopieren = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };
    for (std::string_view field :
         {FieldText(s.Bezeichnung), FieldText(s.Firma), FieldText(s.Abteilung), FieldText(s.Name),
          FieldText(s.Vorname), FieldText(s.Strasse), FieldText(s.Plz), FieldText(s.Ort)}) {
        kopieren(field);
        *p++ = trenner;
    }
    // The export goes to spreadsheets and other people; the Kal98 text below
    // is read back as a phone book and keeps the whole numbers.
    for (std::string_view nummer : {FieldText(s.Telefonnummer), FieldText(s.Faxnummer)}) {
        if (kuerzen == 0)
            kopieren(nummer);
        else
            kopieren(ShortenRufnummer(nummer, kuerzen));
        *p++ = trenner;
    }
    const auto [ende, fehler] = std::to_chars(p, p + 8, s.KwzWort);
    (void)fehler; // five digits at most
    p = ende;
    *p++ = trenner;
    kopieren(FieldText(s.Kommentar));
    z.resize(static_cast<std::size_t>(p - z.data()));
}

} // namespace

std::string TelbAsciiZeile(const TelbEintrag& e, char trenner) {
    std::string z;
    AsciiZeileAnhaengen(z, e.Satz(), trenner, ShortenDigits());
    return z;
}

void AppendTelbAsciiLine(std::string& text, const TelbEintrag& e, char trenner) {
    AsciiZeileAnhaengen(text, e.Satz(), trenner, ShortenDigits());
}

std::string TelbAsciiText(const Telefonbuch& buch, char trenner) {
    const int kuerzen = ShortenDigits();
    std::string text;
    text.reserve(buch.count() * 96);
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        AsciiZeileAnhaengen(text, e->Satz(), trenner, kuerzen);
        text += '\n';
    }
    return text;
}

std::string TelbAsciiPfad(const std::string& telbook) {
    return ExportName(telbook, ".Asc");
}

std::string Kal98Zeile(const TelbEintrag& e) {
    const TelbDatensatz& s = e.Satz();
    std::string name(FieldText(s.Name));
    name += ',';
    name += FieldText(s.Vorname);
    if (name.size() > kKal98Name)
        name.resize(kKal98Name);
    if (name.starts_with('-'))
        name.insert(0, 1, ' ');
    return name + ";;;" + std::string(FieldText(s.Telefonnummer)) + ";" + std::to_string(s.KwzWort) + ";";
}

std::string Kal98Text(const Telefonbuch& buch) {
    std::string text = "[Telefonbuch]\n";
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        text += Kal98Zeile(*e);
        text += '\n';
    }
    text += "[Ende Telefonbuch]\n";
    return text;
}

Kal98Result Kal98Lesen(std::string_view text, std::string_view eigeneLkz, Telefonbuch& buch) {
    Kal98Result r;
    std::size_t pos = 0;
    bool erste = true;
    std::string zeile;
    while (pos < text.size()) {
        // One line as a text-mode read of at most 1023 characters gives it:
        // CR LF counts as one line feed, which stays part of the line.
        zeile.clear();
        bool ende = false;
        while (pos < text.size() && zeile.size() < kKal98Zeile && !ende) {
            char c = text[pos++];
            if (c == '\r' && pos < text.size() && text[pos] == '\n')
                c = text[pos++];
            zeile += c;
            ende = c == '\n';
        }
        if (ende)
            zeile.pop_back();
        if (erste) {
            erste = false;
            r.HeaderFound = zeile.starts_with("[Telefonbuch]");
            if (!r.HeaderFound)
                return r;
            continue;
        }
        if (zeile.empty() || zeile[0] == '-' || zeile[0] == '[')
            continue;
        std::size_t semikolons = 0;
        for (char c : zeile)
            semikolons += c == ';';
        if (semikolons < 4)
            continue;
        TelbEintrag* e = r.LeftOver == 0 ? buch.EintragAnhaengen() : nullptr;
        if (!e) {
            ++r.LeftOver; // counted to the end, so that the message can say how many
            continue;
        }
        TakeKal98Line(zeile, eigeneLkz, *e);
        ++r.Taken;
    }
    return r;
}

int TelbDateiLesen(const std::string& pfad, std::string& bytes, std::size_t grenze) {
    bytes.clear();
    const std::string native = NativePath(pfad);
    std::error_code ec;
    // A directory or a device is no phone book; a named pipe would block.
    if (native.empty() || !std::filesystem::is_regular_file(native, ec))
        return 1;
    std::ifstream in(native, std::ios::binary);
    if (!in.is_open())
        return 1;
    // Room for the whole file at once: a large phone book is not copied
    // again each time the text grows.
    if (const std::uintmax_t size = std::filesystem::file_size(native, ec); !ec)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, grenze)));
    char puffer[65536];
    while (bytes.size() < grenze) {
        const std::size_t mehr = std::min(sizeof puffer, grenze - bytes.size());
        in.read(puffer, static_cast<std::streamsize>(mehr));
        bytes.append(puffer, static_cast<std::size_t>(in.gcount()));
        if (in.eof())
            return 0;
        if (!in)
            return 2;
    }
    return 0;
}

bool AsciiExport(const Telefonbuch& buch, const std::string& telbook, char trenner) {
    return Schreiben(TelbAsciiPfad(telbook), TelbAsciiText(buch, trenner));
}

bool Kal98Export(const Telefonbuch& buch, const std::string& pfad) {
    return Schreiben(pfad, Kal98Text(buch));
}

bool Kal98Import(Telefonbuch& buch, const std::string& pfad, std::string_view eigeneLkz,
                 std::size_t* uebrig) {
    std::string text;
    if (TelbDateiLesen(pfad, text, kKal98Limit) != 0) {
        MsgBoxFmt(message::kOeffnen, message::kFehler, MB_OK | MB_ICONERROR, pfad.c_str());
        return false;
    }
    const Kal98Result r = Kal98Lesen(text, eigeneLkz, buch);
    if (uebrig)
        *uebrig = r.LeftOver;
    if (!r.HeaderFound)
        MsgBoxFmt(kNoKal98Header, message::kFehler, MB_OK | MB_ICONERROR, pfad.c_str());
    if (r.Taken > 0)
        return true;
    MsgBoxId(kKeinKal98Eintrag, message::kFehler, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace kalvoran
