#include "shell/TipOfTheDay.h"

#include "base/AtomicFile.h"

namespace kalvoran {

bool TipOfTheDay::AusDatei(const std::string& tipFile, std::uint16_t tipOfDayNr) {
    if (!liste_) {
        const auto text = ReadWholeFileBytes(tipFile);
        if (!text)
            return false;
        AusText(*text, tipOfDayNr);
    }
    return true;
}

void TipOfTheDay::AusText(std::string_view dateiText, std::uint16_t tipOfDayNr) {
    liste_ = std::make_unique<TipListe>();
    liste_->Build(dateiText, tipOfDayNr);
}

const std::string& TipOfTheDay::Naechster() {
    if (liste_ && liste_->current()) {
        zuletzt_ = ReplaceTipEscapes(TipListe::Tip(liste_->current())->text);
        liste_->advance();
    }
    return zuletzt_;
}

std::uint16_t TipOfTheDay::Close() {
    const std::uint16_t nr = liste_ ? liste_->index() : 0;
    liste_.reset();
    return nr;
}

} // namespace kalvoran
