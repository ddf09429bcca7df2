#include "data/LoeschSchutz.h"

#include "base/StringTable.h"

namespace kalvoran {

namespace {
constexpr int kGebFrage = 40260;
constexpr int kAnrFrage = 40261;
constexpr int kGebNichtGesichert = 40380;
constexpr int kAnrNichtGesichert = 40381;
} // namespace

std::string LoeschFrage(DatenArt art, const RecordMarks& marks) {
    const bool geb = art == DatenArt::Gebuehren;
    // The records of that download may be gone from memory (a file loaded
    // over them) and still exist nowhere but in the exchange.
    const std::string frage = LoadStr(geb ? kGebFrage : kAnrFrage);
    if (!marks.unverified)
        return frage;
    return LoadStr(geb ? kGebNichtGesichert : kAnrNichtGesichert) + "\n\n" + frage;
}

} // namespace kalvoran
