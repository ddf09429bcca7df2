/*
 * Searches the phone book by the beginning of a name or number and takes snapshots of its records,
 * each in one pass along the entry list.
 */
#include "phonebook/TelbSearch.h"

#include "base/Win1252.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

bool IsLetterOrDigit1252(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
    case 0x83: // f with hook
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
        return true;
    default:
        // From 0xC0 on Windows-1252 holds letters, except the multiplication sign 0xD7 and the
        // division sign 0xF7.
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

std::vector<TelbEintrag*> TelbSuchen(const Telefonbuch& buch, std::string_view text) {
    std::vector<TelbEintrag*> treffer;
    if (text.empty() || !IsLetterOrDigit1252(static_cast<unsigned char>(text[0])))
        return treffer;
    // The first character alone picks the field: "4a" is still compared with numbers.
    const bool nummer = text[0] >= '0' && text[0] <= '9';
    for (TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        const std::string_view field =
            nummer ? FieldText(e->Satz().Telefonnummer) : FieldText(e->Satz().Name);
        // A field shorter than the text cannot match: "mei" finds "Meier" but not "Me".
        if (field.size() >= text.size() && EqualsNoCase1252(field.substr(0, text.size()), text))
            treffer.push_back(e);
    }
    return treffer;
}

TelbStand TakeTelbStand(const Telefonbuch& buch) {
    TelbStand s;
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster())
        s.Records.push_back(e->Satz().Bytes());
    return s;
}

} // namespace kalvoran
