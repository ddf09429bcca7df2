#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Liste.h"

namespace kalvoran {

struct TipEintrag final : ListEintrag {
    explicit TipEintrag(std::string t) : text(std::move(t)) {}
    std::string text; // as in the file, escapes not yet replaced
};

// The tips of the tip file, with the cursor on the tip to show next.
class TipListe final : public Liste {
public:
    bool geladen = false;

    // Builds the list from the whole file text (Windows-1252). The cursor ends
    // on the tip at position startNr, or on the first tip when the file has
    // fewer.
    void Build(std::string_view dateiText, std::uint16_t startNr);

    static TipEintrag* Tip(ListEintrag* e) { return static_cast<TipEintrag*>(e); }
};

// The tip a line holds: the text behind its first comma. A comment line (";"
// first), a line without a comma and a line with "=" before the first comma
// hold none.
bool TipAusZeile(std::string_view zeile, std::string* tip);

// Replaces the escapes of a tip: backslash-n a line break, backslash-t a tab,
// a backslash before any other character that character.
std::string ReplaceTipEscapes(std::string_view tip);

} // namespace kalvoran
