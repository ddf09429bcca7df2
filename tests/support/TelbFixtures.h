#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "phonebook/TelbDatensatz.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "support/FreshProgramState.h"

namespace kalvoran::test {

// A phone book record with the fields the look-ups and the formats use.
TelbDatensatz TelbSatz(const std::string& name, const std::string& vorname, const std::string& nummer,
                       const std::string& fax = "", std::uint16_t kwzWort = 0);

// The 512 bytes of a record laid out by hand from the file layout (offsets of
// the .TLB record), independent of TelbDatensatz's own writer. Texts are put
// in as given, without cutting; a text of the field's full size has no
// terminator.
struct TelbRaw {
    std::uint8_t reserve[4] = {0, 0, 0, 0};
    std::uint16_t kwzWort = 0;
    std::string bezeichnung, firma, abteilung, name, vorname, strasse, plz, ort, phone, fax, kommentar;
};
std::string TelbRawBytes(const TelbRaw& r);

// Appends an entry holding the record.
inline TelbEintrag* Neu(Telefonbuch& b, const TelbDatensatz& s) {
    TelbEintrag* e = b.EintragAnhaengen();
    e->DatensatzUebernehmen(s);
    return e;
}

// A .TLB file: the signature and the records.
std::string TlbDatei(const std::vector<TelbRaw>& records);

} // namespace kalvoran::test

namespace kalvoran {

// The list view with every column, in the file's order, each at its default
// width.
inline void ShowEveryTelbColumn(Grundeinst& g) {
    g.TelbFlags = 0xFFFF;
    g.TelbViewLengths.fill(-1);
    for (std::size_t i = 0; i < g.TelbColum.size(); ++i)
        g.TelbColum[i] = static_cast<int>(i);
}

// The phone book of the program the test works on.
inline PhoneBookSlot& ProgramSlot() {
    return test::ProgramOfTheTest().telefonbuch;
}
inline Telefonbuch& ProgramBook() {
    return ProgramSlot().Book();
}

} // namespace kalvoran
