#include "data/DeleteGuard.h"

#include "base/StringTable.h"

namespace kalvoran {

namespace {
constexpr int kGebQuestion = 40260;
constexpr int kAnrQuestion = 40261;
constexpr int kGebNotSaved = 40380;
constexpr int kAnrNotSaved = 40381;
} // namespace

std::string DeleteQuestion(DatenArt art, const RecordMarks& marks) {
    const bool geb = art == DatenArt::Charges;
    // The records of that download may be gone from memory (a file loaded
    // over them) and still exist nowhere but in the exchange.
    const std::string frage = LoadStr(geb ? kGebQuestion : kAnrQuestion);
    if (!marks.unverified)
        return frage;
    return LoadStr(geb ? kGebNotSaved : kAnrNotSaved) + "\n\n" + frage;
}

} // namespace kalvoran
