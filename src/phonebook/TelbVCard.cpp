/*
 * Reads vCard text into phone book entries and writes the book out as vCard 4.0. On reading,
 * VCardLesen removes a byte-order mark, joins folded lines, parses each into a Property and
 * collects a Card, which TakeCard turns into at most one entry. A value is decoded in a fixed
 * order: transfer encoding, code page, then backslash escapes. The set of known numbers and the
 * counters in VCardResult run through all cards of one call. On writing, VCardText escapes each
 * field, converts it from Windows-1252 to UTF-8 and folds the lines.
 */
#include "phonebook/TelbVCard.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/Win1252.h"
#include "phonebook/Rufnummer.h"
#include "phonebook/TelbEintrag.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

namespace {

char Klein(char c) {
    // tolower takes only values of unsigned char or EOF. A plain char such as an umlaut byte may
    // be negative, hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string KleinText(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Klein(c);
    return out;
}

bool GleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i]))
            return false;
    return true;
}

bool StartsWithIgnoringCase(std::string_view s, std::string_view anfang) {
    return s.size() >= anfang.size() && GleichOhneFall(s.substr(0, anfang.size()), anfang);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// ---- Reading ----

// One property of a card: "group.NAME;PARAM=...:value".
struct Property {
    std::string name;            // upper case, without group
    std::set<std::string> types; // lower case: TYPE values and vCard 2.1's bare parameters
    std::string encoding;        // lower case
    std::string charset;         // lower case
    std::string value;           // raw, escapes still in it
    std::string valueType;       // VALUE=..., lower case
};

// Splits s at sep outside double quotes.
std::vector<std::string> Split(std::string_view s, char sep) {
    // Starting with one empty part means the result is never empty; Parse relies on that when it
    // takes teile[0]. Quotes stay in the parts, and "a;b;" gives "a", "b" and "".
    std::vector<std::string> teile(1);
    bool inQuotes = false;
    for (char c : s) {
        if (c == '"')
            inQuotes = !inQuotes;
        if (c == sep && !inQuotes)
            teile.emplace_back();
        else
            teile.back() += c;
    }
    return teile;
}

std::string OhneQuotes(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '"')
            out += c;
    return out;
}

// Divides a logical line at its first colon outside quotes. "item1.TEL;TYPE=work,voice:+49 89 1"
// gives name "TEL", types "work" and "voice" and value "+49 89 1". Returns false without a colon,
// and the caller drops the line.
bool Parse(const std::string& zeile, Property& e) {
    bool inQuotes = false;
    std::size_t doppelpunkt = std::string::npos;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == '"')
            inQuotes = !inQuotes;
        else if (zeile[i] == ':' && !inQuotes) {
            doppelpunkt = i;
            break;
        }
    }
    if (doppelpunkt == std::string::npos)
        return false;
    e.value = zeile.substr(doppelpunkt + 1);
    const std::vector<std::string> teile = Split(std::string_view(zeile).substr(0, doppelpunkt), ';');
    std::string name = teile[0];
    // Drops the group in front of the name: "item1.TEL" becomes "TEL".
    const std::size_t punkt = name.rfind('.');
    if (punkt != std::string::npos)
        name = name.substr(punkt + 1);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    e.name = name;
    for (std::size_t i = 1; i < teile.size(); ++i) {
        const std::string& p = teile[i];
        const std::size_t gleich = p.find('=');
        if (gleich == std::string::npos) {
            // vCard 2.1 writes "TEL;CELL" or "NOTE;QUOTED-PRINTABLE" without a key, so the word
            // itself decides whether it is an encoding or a type.
            const std::string value = KleinText(p);
            if (value == "quoted-printable" || value == "base64" || value == "b")
                e.encoding = value;
            else
                e.types.insert(value);
            continue;
        }
        const std::string key = KleinText(p.substr(0, gleich));
        // The quotes go before TYPE is split at its commas, so TYPE="work,voice" still yields two
        // types.
        const std::string value = KleinText(OhneQuotes(p.substr(gleich + 1)));
        if (key == "type") {
            for (const std::string& t : Split(value, ','))
                e.types.insert(t);
        } else if (key == "encoding") {
            e.encoding = value;
        } else if (key == "charset") {
            e.charset = value;
        } else if (key == "value") {
            e.valueType = value;
        } else if (key == "pref") {
            // vCard 4.0 states a preference as PREF=1 to 100. The number is not looked at; the
            // parameter becomes the same "pref" type that older cards use, which Rang asks for.
            e.types.insert("pref");
        }
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Klein(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string QuotedPrintable(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An "=" without two hex digits behind it stays as it is. "=C3=BC" gives the two bytes C3
        // BC, which become one letter only in Text1252.
        if (s[i] == '=' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool IstUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // folge is the number of continuation bytes the lead byte calls for. C0, C1 and everything
        // from F5 up never begin a UTF-8 character, nor does a continuation byte. A Windows-1252
        // text with an FC byte therefore fails here and Text1252 keeps its bytes.
        std::size_t folge = 0;
        if (c < 0x80)
            folge = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            folge = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            folge = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            folge = 3;
        else
            return false;
        // A sequence cut off by the end of the text counts as not UTF-8. The test also keeps the
        // next loop from reading past the end.
        if (s.size() - i <= folge)
            return false;
        for (std::size_t k = 1; k <= folge; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += folge + 1;
    }
    return true;
}

// The value's bytes as Windows-1252. UTF-8 unless the card names a
// single-byte code page; a file that is not UTF-8 after all is taken as
// Windows-1252 (which ISO-8859-1 texts are, for letters), never dropped.
std::string Text1252(std::string_view bytes, const std::string& charset) {
    // A named single-byte code page skips the UTF-8 test, since two of its letters in a row can
    // happen to look like a UTF-8 sequence.
    const bool einByte = charset == "iso-8859-1" || charset == "iso-8859-15" || charset == "windows-1252" ||
                         charset == "cp1252" || charset == "latin1";
    if (!einByte && IstUtf8(bytes))
        return Utf8ToCp1252(bytes);
    return std::string(bytes);
}

// Undoes the escapes of one text component: \n is a line break (CR LF for a
// comment, a blank elsewhere), \, \; \\ the character itself.
std::string Decode(std::string_view s, bool zeilenumbrueche) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and stays in the text.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        // Moving past the escaped character keeps it from being read again: two backslashes and an
        // "n" give a backslash and an "n", not a line break.
        const char n = s[++i];
        if (n == 'n' || n == 'N')
            out += zeilenumbrueche ? "\r\n" : " ";
        else
            out += n;
    }
    return out;
}

// Splits a structured value (N, ADR, ORG) at the unescaped ";".
std::vector<std::string> Components(std::string_view s) {
    std::vector<std::string> teile(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape is copied as a pair, so its ";" does not split. "Huber\;Co;Vertrieb" gives
        // "Huber;Co" and "Vertrieb".
        if (s[i] == '\\' && i + 1 < s.size()) {
            teile.back() += s[i];
            teile.back() += s[++i];
        } else if (s[i] == ';') {
            teile.emplace_back();
        } else {
            teile.back() += s[i];
        }
    }
    // The escapes may be undone only after the split, or an escaped ";" could no longer be told
    // from a separator.
    for (std::string& t : teile)
        t = Decode(t, false);
    return teile;
}

std::string Component(const std::vector<std::string>& k, std::size_t i) {
    // Cards may leave out trailing components, such as the department in ORG; those read as empty.
    return i < k.size() ? k[i] : std::string();
}

std::string Trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return std::string(s.substr(a, b - a));
}

// One TEL property of a card. raw has its escapes undone but is not yet checked as a number. order
// counts telephone and fax numbers together, so that FurtherNumbers can bring both lists back into
// the card's order.
struct Nummer {
    std::string raw;
    std::set<std::string> types;
    std::size_t order = 0;
};

// Lower is better: the office number first, then the mobile, then what has
// no type, a private number last.
int Rang(const Nummer& n) {
    const auto hat = [&](const char* t) { return n.types.count(t) > 0; };
    int rang = 2;
    // Asked before "work", so an office mobile typed "work,cell" ranks as a mobile.
    if (hat("cell") || hat("mobile"))
        rang = 1;
    else if (hat("work"))
        rang = 0;
    else if (hat("home"))
        rang = 3;
    // Overrides whatever was found above: a pager typed "work" still ranks last.
    if (hat("pager") || hat("textphone") || hat("video") || hat("modem") || hat("bbs"))
        rang = 4;
    // Doubling leaves room for the preference inside each kind. A preferred office number is 0, a
    // plain one 1, a preferred mobile 2. A preference thus never lifts a number above a better
    // kind.
    return rang * 2 + (hat("pref") ? 0 : 1);
}

// The best usable number by rank; it leaves nummern. The others stay in
// their order in the card.
std::string BestNumber(std::vector<Nummer>& nummern, std::string_view lkz, std::string_view okz) {
    // Positions are sorted instead of the numbers themselves, so nummern keeps the card's order.
    // The stable sort lets the earlier of two equal numbers win.
    std::vector<std::size_t> reihe(nummern.size());
    for (std::size_t i = 0; i < reihe.size(); ++i)
        reihe[i] = i;
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](std::size_t a, std::size_t b) { return Rang(nummern[a]) < Rang(nummern[b]); });
    for (std::size_t i : reihe) {
        // A number VCardNummer cannot use stays in nummern, and the next in rank is tried.
        // FurtherNumbers later offers the ones left over for the comment.
        std::string digits = VCardNummer(nummern[i].raw, lkz, okz);
        if (!digits.empty()) {
            // The erase shifts the positions held in reihe, so the function must return right
            // after it.
            nummern.erase(nummern.begin() + static_cast<std::ptrdiff_t>(i));
            return digits;
        }
    }
    return {};
}

// How a further number is named in the comment.
const char* Art(const Nummer& n, bool faxnummer) {
    // These words go into the entry's comment. Unlike Rang, "home" is asked before "work" here, so
    // a number with both types is called "privat".
    const auto hat = [&](const char* t) { return n.types.count(t) > 0; };
    if (faxnummer)
        return "Fax";
    if (hat("cell") || hat("mobile"))
        return "mobil";
    if (hat("pager"))
        return "Pager";
    if (hat("home"))
        return "privat";
    if (hat("work"))
        return "dienstlich";
    return "Tel";
}

// Appends the numbers the entry has no field for to the comment, one line
// each, as far as its 127 characters go.
void FurtherNumbers(const std::vector<Nummer>& phone, const std::vector<Nummer>& fax, std::string_view lkz,
                    std::string_view okz, std::string& kommentar, VCardResult& result) {
    // Holds pointers into phone and fax, which must stay unchanged while alle is in use. The bool
    // remembers which list a number came from.
    std::vector<std::pair<const Nummer*, bool>> alle;
    for (const Nummer& n : phone)
        alle.emplace_back(&n, false);
    for (const Nummer& n : fax)
        alle.emplace_back(&n, true);
    std::stable_sort(alle.begin(), alle.end(),
                     [](const auto& a, const auto& b) { return a.first->order < b.first->order; });
    for (const auto& [n, istFax] : alle) {
        std::string nummer = VCardNummer(n->raw, lkz, okz);
        if (nummer.empty())
            nummer = Trimmed(n->raw); // what the card says, for the reader
        if (nummer.empty())
            continue;
        const std::string zeile = std::string(Art(*n, istFax)) + ": " + nummer;
        // Lines are parted by CR LF, the same form Decode gives the line breaks of a NOTE.
        const std::string neu = kommentar.empty() ? zeile : kommentar + "\r\n" + zeile;
        // A line goes in whole or not at all. With 120 characters present, CR LF and "Fax:
        // 0891234567" would make 137, so that number is counted in NotKept. The loop goes on,
        // since a shorter line may still fit.
        if (neu.size() > TelbDatensatz::kKommentarMax) {
            ++result.NotKept;
            continue;
        }
        kommentar = neu;
        ++result.ImKommentar;
    }
}

struct Card {
    std::vector<Property> properties;
};

// Physical lines into logical ones: a line that begins with a blank or a tab
// continues the one before; a quoted-printable value that ends in "=" goes on
// in the next line.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> zeilen;
    bool qpWeiter = false;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t ende = text.find('\n', pos);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string_view z = text.substr(pos, ende - pos);
        if (!z.empty() && z.back() == '\r')
            z.remove_suffix(1);
        pos = ende + 1;
        // Asked before the folding test: after a soft line break a leading blank belongs to the
        // value and must stay, whereas a folded line loses it.
        if (qpWeiter && !zeilen.empty()) {
            zeilen.back().pop_back(); // the soft line break "="
            zeilen.back() += z;
        } else if (!z.empty() && (z[0] == ' ' || z[0] == '\t') && !zeilen.empty()) {
            zeilen.back() += z.substr(1);
        } else if (!z.empty()) {
            zeilen.emplace_back(z);
        } else {
            qpWeiter = false;
            continue;
        }
        // The joined line is tested anew each time, so a value can run over many lines. The part
        // before the colon must name quoted-printable, because base64 data may also end in "=".
        const std::string& l = zeilen.back();
        const std::size_t doppelpunkt = l.find(':');
        qpWeiter = !l.empty() && l.back() == '=' && doppelpunkt != std::string::npos &&
                   KleinText(l.substr(0, doppelpunkt)).find("quoted-printable") != std::string::npos;
        if (ende == text.size())
            break;
    }
    return zeilen;
}

std::string Value(const Property& e) {
    // Quoted-printable has to be undone first, because the code page can be judged only from the
    // real bytes. Backslash escapes are left for the caller, who must split structured values
    // before undoing them.
    std::string bytes = e.encoding == "quoted-printable" ? QuotedPrintable(e.value) : e.value;
    return Text1252(bytes, e.charset);
}

// Gathers the card's properties first, then decides, and appends to the book only at the end, so a
// refused card leaves the book as it was. Each card that gets here raises exactly one of
// OhneNummer, Doppelt, Full and Uebernommen.
void TakeCard(const Card& karte, std::string_view lkz, std::string_view okz, Telefonbuch& buch,
              std::set<std::string>& vorhanden, VCardResult& result) {
    TelbDatensatz s;
    std::string fn, name, vorname, firma, abteilung, kwz, kommentar;
    std::vector<Nummer> phone, fax;
    int adresseRang = 2; // 0 an office address, 1 another, 2 none yet
    for (const Property& e : karte.properties) {
        if (e.encoding == "b" || e.encoding == "base64")
            continue; // PHOTO, LOGO, SOUND, KEY: nothing the phone book keeps
        const std::string value = Value(e);
        if (e.name == "FN") {
            fn = Trimmed(Decode(value, false));
        } else if (e.name == "N") {
            const auto k = Components(value);
            name = Trimmed(Component(k, 0));
            vorname = Trimmed(Component(k, 1));
        } else if (e.name == "ORG") {
            const auto k = Components(value);
            firma = Trimmed(Component(k, 0));
            abteilung = Trimmed(Component(k, 1));
        } else if (e.name == "TEL") {
            // The sum of both sizes is the running number of this TEL within the card. A number
            // typed both "fax" and "voice" goes to the fax list.
            Nummer n{Decode(value, false), e.types, phone.size() + fax.size()};
            (e.types.count("fax") ? fax : phone).push_back(std::move(n));
        } else if (e.name == "ADR" && (e.types.count("work") ? 0 : 1) < adresseRang) {
            // An office book wants the work address, otherwise the first.
            adresseRang = e.types.count("work") ? 0 : 1;
            // Street, town and postcode are components 2, 3 and 5. An office address replaces all
            // three fields of a private one read earlier; a second office address no longer gets
            // here.
            const auto k = Components(value);
            SetField(s.Strasse, Trimmed(Component(k, 2)));
            SetField(s.Ort, Trimmed(Component(k, 3)));
            SetField(s.Plz, Trimmed(Component(k, 5)));
        } else if (e.name == "NOTE") {
            // The only text that keeps its line breaks. If a card has several NOTE lines, the last
            // one counts.
            kommentar = Decode(value, true);
        } else if (e.name == "X-KALVORAN-KWZ") {
            kwz = Trimmed(value);
        }
    }
    // Takes the chosen number out of phone, so FurtherNumbers does not repeat it in the comment.
    const std::string nummer = BestNumber(phone, lkz, okz);
    if (nummer.empty()) {
        ++result.OhneNummer;
        return;
    }
    // vorhanden also holds the numbers of cards taken earlier in this call, so the second of two
    // cards with the same main number is left out too.
    if (vorhanden.count(nummer)) {
        ++result.Doppelt;
        return;
    }
    if (buch.count() >= 65535) {
        ++result.Full;
        return;
    }
    // Fax numbers of the office first, as for the telephone.
    const std::string faxnummer = BestNumber(fax, lkz, okz);
    // The card's own note comes first. If it fills the comment, the further numbers find no room
    // and are counted in NotKept.
    if (kommentar.size() > TelbDatensatz::kKommentarMax)
        kommentar.resize(TelbDatensatz::kKommentarMax);
    // Counts into a result of its own, added to the caller's only when the entry exists. Otherwise
    // the message would speak of comments in an entry that was never made.
    VCardResult zaehler;
    FurtherNumbers(phone, fax, lkz, okz, kommentar, zaehler);
    SetField(s.Kommentar, kommentar);
    // A card without N takes its whole FN as the name, or the company when FN is missing too. As
    // name then equals fn, the test below leaves Bezeichnung alone.
    if (name.empty() && vorname.empty())
        name = !fn.empty() ? fn : firma;
    // FN is mostly just the name again; only a name of its own is a
    // designation (and the export writes the composed name when there is none).
    if (fn != Trimmed(vorname + " " + name) && fn != name)
        SetField(s.Bezeichnung, fn);
    SetField(s.Name, name);
    SetField(s.Vorname, vorname);
    SetField(s.Firma, firma);
    SetField(s.Abteilung, abteilung);
    SetField(s.Telefonnummer, nummer);
    SetField(s.Faxnummer, faxnummer);
    // At most five digits keep strtol far from overflow, but they still reach 99999, hence the
    // second test. "70000" is ignored and KwzWort keeps its initial value.
    if (!kwz.empty() && std::all_of(kwz.begin(), kwz.end(), IsDigit) && kwz.size() <= 5) {
        const long w = std::strtol(kwz.c_str(), nullptr, 10);
        if (w <= 0xFFFF)
            s.KwzWort = static_cast<std::uint16_t>(w);
    }
    TelbEintrag* eintrag = buch.EintragAnhaengen();
    if (!eintrag) {
        ++result.Full;
        return;
    }
    eintrag->SatzAendern() = s;
    eintrag->Gueltig = 1;
    vorhanden.insert(nummer);
    ++result.Uebernommen;
    result.ImKommentar += zaehler.ImKommentar;
    result.NotKept += zaehler.NotKept;
}

// ---- Writing ----

std::string Escaped(std::string_view cp1252) {
    // Takes Windows-1252 and returns UTF-8, with the characters that have a meaning in vCard
    // escaped. It must be given single components, never a composed value, or the separators would
    // be escaped as well.
    std::string out;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') {
            // CR LF is one line break and gives one "\n"; without the extra step the LF would add
            // a second. Decode turns it back into CR LF for a comment.
            out += "\\n";
            ++i;
        } else if (c == '\n' || c == '\r') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return Cp1252ToUtf8(out);
}

// Folds a line at 75 bytes without cutting a UTF-8 sequence.
void Zeile(std::string& ziel, const std::string& zeile) {
    std::size_t start = 0;
    std::size_t grenze = 75;
    // A plain line of 200 bytes is written as 75, 74 and 51 bytes. As long as the loop runs, more
    // than grenze bytes remain, so zeile[ende] exists.
    while (zeile.size() - start > grenze) {
        std::size_t ende = start + grenze;
        // Bytes of the form 10xxxxxx continue a character. Stepping back to its lead byte moves
        // the whole character to the next line.
        while (ende > start && (static_cast<unsigned char>(zeile[ende]) & 0xC0) == 0x80)
            --ende;
        ziel.append(zeile, start, ende - start);
        ziel += "\r\n ";
        start = ende;
        grenze = 74; // the leading blank counts
    }
    ziel.append(zeile, start, std::string::npos);
    ziel += "\r\n";
}

void NummerZeile(std::string& ziel, std::string_view nummer, const char* types, std::string_view lkz) {
    if (nummer.empty())
        return;
    // all_of is true for an empty text as well, which is why the conditions below also ask for a
    // length.
    const auto ziffern = [](std::string_view t) { return std::all_of(t.begin(), t.end(), IsDigit); };
    const bool nurZiffern = ziffern(nummer);
    // Stays empty when the number has no international form. With the country code "0049",
    // "0043123456" gives "+43123456" and "089123456" gives "+4989123456", while an internal "123"
    // or a number with "*" is written as text.
    std::string global;
    // A country code that is no number ("b4" typed into an old settings
    // dialog) would give tel:+b4..., which no reader takes: the text form.
    if (nurZiffern && nummer.size() > 2 && nummer.substr(0, 2) == "00")
        global = "+" + std::string(nummer.substr(2));
    else if (nurZiffern && nummer.size() > 1 && nummer[0] == '0' && lkz.size() > 2 &&
             lkz.substr(0, 2) == "00" && ziffern(lkz))
        global = "+" + std::string(lkz.substr(2)) + std::string(nummer.substr(1));
    // Read back, the first colon ends the parameters after VALUE=uri, and VCardNummer removes the
    // "tel:" left in the value.
    if (!global.empty())
        Zeile(ziel, std::string("TEL;TYPE=") + types + ";VALUE=uri:tel:" + global);
    else
        Zeile(ziel, std::string("TEL;TYPE=") + types + ";VALUE=text:" + Escaped(nummer));
}

// Outlook and some phones write UTF-16 with a byte-order mark, others put a
// UTF-8 mark in front: both become plain UTF-8 text.
std::string OhneBom(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(text.substr(3));
    const bool le = text.size() >= 2 && text.substr(0, 2) == "\xFF\xFE";
    const bool be = text.size() >= 2 && text.substr(0, 2) == "\xFE\xFF";
    if (!le && !be)
        return std::string(text);
    std::string out;
    out.reserve(text.size() / 2);
    // The first half of a surrogate pair, waiting for the second; 0 when none is pending.
    char32_t hoch = 0;
    // Starts behind the two bytes of the mark. An odd last byte is left out, since it makes no
    // whole unit.
    for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
        const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        const char32_t einheit = le ? (b << 8 | a) : (a << 8 | b);
        if (einheit >= 0xD800 && einheit <= 0xDBFF) {
            hoch = einheit;
            continue;
        }
        if (einheit >= 0xDC00 && einheit <= 0xDFFF && hoch) {
            // Joins the two halves: D83D and DE00 give 10000 + F400 + 200 = 1F600 (hexadecimal).
            AppendUtf8(out, 0x10000 + ((hoch - 0xD800) << 10) + (einheit - 0xDC00));
        } else if (einheit < 0xD800 || einheit > 0xDFFF) {
            AppendUtf8(out, einheit);
        } else {
            out += '?';
        }
        hoch = 0;
    }
    return out;
}

} // namespace

// Brings a number as people write it into the form the phone book stores, or returns an empty text
// if it cannot be dialled. With eigeneLkz "0049", "+49 (0)89 123456" becomes "004989123456" and
// then "089123456", before NormaliseNumber deals with the own area code.
std::string VCardNummer(std::string_view raw, std::string_view eigeneLkz, std::string_view eigeneOkz) {
    std::string_view s = raw;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    if (StartsWithIgnoringCase(s, "tel:"))
        s.remove_prefix(4);
    bool plus = false;
    std::string ziffern;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            // A "*" may stand only at the end of the number, so any digit after one makes the
            // whole number unusable.
            if (!ziffern.empty() && ziffern.back() == '*')
                return {}; // a digit behind the filter
            ziffern += c;
        } else if (c == '*') {
            ziffern += c;
        } else if (c == '+' && ziffern.empty() && !plus) {
            // Accepted once and only before the first digit; a "+" anywhere else ends in the last
            // branch and the number is refused.
            plus = true;
        } else if (c == '(' && s.substr(i, 3) == "(0)" && (plus || ziffern.rfind("00", 0) == 0)) {
            // Without "+" or "00" the brackets are merely skipped and the 0 counts as a digit:
            // "(0)89 12" gives "08912".
            i += 2; // "+49 (0)89": the national prefix is not dialled from abroad
        } else if (c == ' ' || c == '-' || c == '/' || c == '.' || c == '(' || c == ')' || c == '\t' ||
                   static_cast<unsigned char>(c) == 0xA0) {
            // A0 is the no-break space of Windows-1252, the code page raw has by now.
            continue;
        } else if (c == ';' || c == ',' || c == 'x' || c == 'X' || c == 'p' || c == 'w' || c == 'e' ||
                   c == 'E') {
            break; // URI parameters, pauses, an extension ("x12", "ext. 12")
        } else {
            // Any other character refuses the number as a whole rather than dialling a part of it.
            // FurtherNumbers can still put the card's wording into the comment.
            return {};
        }
    }
    if (plus)
        ziffern = "00" + ziffern;
    // An empty country code would match the start of every number and put a 0 in front, so it is
    // ruled out first. The length test makes sure something is left behind the code.
    if (!eigeneLkz.empty() && ziffern.size() > eigeneLkz.size() &&
        ziffern.compare(0, eigeneLkz.size(), eigeneLkz) == 0)
        ziffern = "0" + ziffern.substr(eigeneLkz.size());
    // Has to follow the step above, so that an own number written with "+" arrives in its national
    // form.
    NormaliseNumber(ziffern, eigeneOkz);
    // What ExtensionLength counts does not help to reach the minimum of three characters, but it
    // does count towards kNummerMax.
    const std::size_t ohneFilter = ziffern.size() - ExtensionLength(ziffern);
    if (ohneFilter < 3 || ziffern.size() > TelbDatensatz::kNummerMax || !RufnummerGueltig(ziffern))
        return {};
    return ziffern;
}

// Lines to be added to a message: each begins with its own line feed, and the text is empty when
// all three counters are 0. The texts are Windows-1252. The first literal is broken after \xFC
// because the following "b" is a hex digit and would be taken into the escape.
std::string VCardExtraText(const VCardResult& r) {
    std::string text;
    if (r.Full > 0)
        text += "\n" + std::to_string(r.Full) +
                " nicht \xFC"
                "bernommen: das Telefonbuch ist voll (65535 Eintr\xE4ge).";
    if (r.ImKommentar > 0)
        text += "\n" + std::to_string(r.ImKommentar) + " weitere Nummern stehen im Kommentar ihres Eintrags.";
    if (r.NotKept > 0)
        text += "\n" + std::to_string(r.NotKept) + " weitere Nummern fanden keinen Platz mehr im Kommentar.";
    return text;
}

bool IstPlatzhalter(const TelbEintrag& e) {
    // The texts PlatzhalterSetzen puts in, compared in place: asked of every
    // entry of an export, so no placeholder entry is built for it.
    const TelbDatensatz& s = e.Satz();
    // The empty number is asked first, so an entry with a telephone number is settled without
    // comparing texts.
    return FieldText(s.Telefonnummer).empty() && FieldText(s.Bezeichnung) == "[Bezeichnung]" &&
           FieldText(s.Firma) == "[Firma]" && FieldText(s.Abteilung) == "[Abteilung]" &&
           FieldText(s.Name) == "[Name]" && FieldText(s.Vorname) == "[Vorname]" &&
           FieldText(s.Strasse) == "[Strasse]" && FieldText(s.Plz) == "[Plz]" &&
           FieldText(s.Ort) == "[Ort]" && FieldText(s.Kommentar) == "[Kommentar]";
}

VCardResult VCardLesen(std::string_view text, std::string_view eigeneLkz, std::string_view eigeneOkz,
                       Telefonbuch& buch) {
    VCardResult result;
    // Collected once, so that a card is checked without walking the whole book again. TakeCard
    // adds each number it takes.
    std::set<std::string> vorhanden;
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        const std::string_view n = FieldText(e->Satz().Telefonnummer);
        if (!n.empty())
            vorhanden.emplace(n);
    }
    // Only the first entry can be the placeholder. The pointer is held while entries are appended,
    // so appending must not move existing ones.
    TelbEintrag* platzhalter = buch.Erster() && IstPlatzhalter(*buch.Erster()) ? buch.Erster() : nullptr;

    bool offen = false;
    Card karte;
    // Hands the collected card to TakeCard and empties it for the next. With no card open it does
    // nothing, so a stray END is ignored and the call after the loop needs no test.
    auto abschliessen = [&] {
        if (!offen)
            return;
        ++result.Cards;
        TakeCard(karte, eigeneLkz, eigeneOkz, buch, vorhanden, result);
        karte = Card{};
        offen = false;
    };
    for (const std::string& zeile : LogicalLines(OhneBom(text))) {
        Property e;
        if (!Parse(zeile, e))
            continue;
        if (e.name == "BEGIN" && GleichOhneFall(Trimmed(e.value), "VCARD")) {
            abschliessen(); // a card without END ends where the next begins
            offen = true;
        } else if (e.name == "END" && GleichOhneFall(Trimmed(e.value), "VCARD")) {
            abschliessen();
        } else if (offen) {
            // Properties outside BEGIN and END are dropped.
            karte.properties.push_back(std::move(e));
        }
    }
    // Takes a last card whose END is missing, as in a text that was cut off.
    abschliessen();
    // The placeholder goes only once a real entry has come in; if no card was taken the book keeps
    // it.
    if (platzhalter && result.Uebernommen > 0)
        buch.EintragEntfernen(platzhalter);
    return result;
}

std::string VCardText(const Telefonbuch& buch, std::string_view eigeneLkz) {
    std::string out;
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        if (IstPlatzhalter(*e))
            continue;
        const TelbDatensatz& s = e->Satz();
        const std::string name(FieldText(s.Name)), vorname(FieldText(s.Vorname));
        // A card must have an FN, so the first text that is not empty serves: designation,
        // composed name, company, number. The composed name is built as TakeCard builds it for its
        // comparison, so reading the card back does not turn it into a designation.
        std::string fn(FieldText(s.Bezeichnung));
        if (fn.empty())
            fn = Trimmed(vorname + " " + name);
        if (fn.empty())
            fn = FieldText(s.Firma);
        if (fn.empty())
            fn = FieldText(s.Telefonnummer);
        Zeile(out, "BEGIN:VCARD");
        Zeile(out, "VERSION:4.0");
        Zeile(out, "FN:" + Escaped(fn));
        // Name and first name are escaped one by one; the ";" between them must stay bare to count
        // as separators.
        Zeile(out, "N:" + Escaped(name) + ";" + Escaped(vorname) + ";;;");
        if (!FieldText(s.Firma).empty() || !FieldText(s.Abteilung).empty())
            Zeile(out, "ORG:" + Escaped(FieldText(s.Firma)) + ";" + Escaped(FieldText(s.Abteilung)));
        // The types match the reading side: "work" gives the telephone number the best rank, and
        // "fax" sends the other one to the fax list.
        NummerZeile(out, FieldText(s.Telefonnummer), "work,voice", eigeneLkz);
        NummerZeile(out, FieldText(s.Faxnummer), "work,fax", eigeneLkz);
        // The empty components keep street, town and postcode at 2, 3 and 5, where TakeCard looks
        // for them.
        if (!FieldText(s.Strasse).empty() || !FieldText(s.Plz).empty() || !FieldText(s.Ort).empty())
            Zeile(out, "ADR;TYPE=work:;;" + Escaped(FieldText(s.Strasse)) + ";" + Escaped(FieldText(s.Ort)) +
                           ";;" + Escaped(FieldText(s.Plz)) + ";");
        if (!FieldText(s.Kommentar).empty())
            Zeile(out, "NOTE:" + Escaped(FieldText(s.Kommentar)));
        // The whole word is written as a decimal number, as TakeCard expects it. The X- prefix
        // marks a private property that other readers may ignore.
        if (s.KwzWort != 0)
            Zeile(out, "X-KALVORAN-KWZ:" + std::to_string(s.KwzWort));
        Zeile(out, "END:VCARD");
    }
    return out;
}

} // namespace kalvoran
