#include "data/LoeschSchutz.h"

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "data/Ungesichert.h"
#include "shell/util/StringTable.h"

namespace kalvoran {

namespace {
constexpr int kGebFrage = 40260;
constexpr int kAnrFrage = 40261;
constexpr int kGebNichtGesichert = 40380;
constexpr int kAnrNichtGesichert = 40381;
} // namespace

std::string LoeschFrage(DatenArt art) {
    const bool geb = art == DatenArt::Gebuehren;
    const bool ungesichert = geb ? GebuehrenUngesichert() && GlobalGebDaten().Anzahl > 0
                                 : AnrufeUngesichert() && GlobalAnrDaten().Anzahl > 0;
    const std::string frage = LoadStr(geb ? kGebFrage : kAnrFrage);
    if (!ungesichert)
        return frage;
    return LoadStr(geb ? kGebNichtGesichert : kAnrNichtGesichert) + "\n\n" + frage;
}

} // namespace kalvoran
