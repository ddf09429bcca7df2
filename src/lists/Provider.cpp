#include "lists/Provider.h"

#include "base/Text.h"

namespace kalvoran {

bool ProviderUebernehmen(ProviderEintrag& e, const ProviderFields& f) {
    std::string name = f.Name.substr(0, Grundeinst::kProviderNameMax);
    std::string nummer = f.Nummer.substr(0, Grundeinst::kProviderNumberMax);
    if (name.empty() || nummer.empty()) {
        e = ProviderEintrag();
        return false;
    }
    std::string kommentar = f.Kommentar.substr(0, Grundeinst::kProviderCommentMax);
    Trim(name);
    Trim(nummer);
    Trim(kommentar);
    // Blanks alone are no name: the entry would be a free one that still
    // holds a number, and the ini file has no key for it.
    if (name.empty() || nummer.empty()) {
        e = ProviderEintrag();
        return false;
    }
    e = {name, nummer, kommentar};
    return true;
}

std::size_t ProviderAnzahl(const ProviderTabelle& t) {
    std::size_t n = 0;
    while (n < t.size() && !t[n].Name.empty())
        ++n;
    return n;
}

void ProviderEntfernen(ProviderTabelle& t, std::size_t i) {
    if (i >= t.size())
        return;
    for (std::size_t k = i; k + 1 < t.size(); ++k)
        t[k] = std::move(t[k + 1]);
    t.back() = ProviderEintrag();
}

int ProviderNeu(ProviderTabelle& t) {
    const std::size_t n = ProviderAnzahl(t);
    if (n >= t.size())
        return -1;
    // The run of used entries must end in a complete one (the "Leer" tab of
    // an empty table stands for no entry at all).
    if (n == 0 || t[n - 1].Nummer.empty())
        return -1;
    t[n] = {kProviderNeu, "", ""};
    return static_cast<int>(n);
}

} // namespace kalvoran
