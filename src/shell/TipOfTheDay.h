#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/TipListe.h"

namespace kalvoran {

// What the tip dialog shows while it is open: the list is built when the
// dialog opens and dropped when it closes.
class TipOfTheDay {
public:
    // Reads the tip file. False when it does not exist: then no dialog is
    // shown.
    bool AusDatei(const std::string& tipFile, std::uint16_t tipOfDayNr);
    void AusText(std::string_view dateiText, std::uint16_t tipOfDayNr);

    bool HatListe() const { return liste_ != nullptr; }

    // The next tip with its escapes replaced; the cursor moves on (after the
    // last tip comes the first). Without a list the last text shown.
    const std::string& Naechster();
    const std::string& Shown() const { return zuletzt_; }

    // Closing: returns the position of the tip to show next time and drops
    // the list.
    std::uint16_t Close();

private:
    std::unique_ptr<TipListe> liste_;
    std::string zuletzt_;
};

} // namespace kalvoran
