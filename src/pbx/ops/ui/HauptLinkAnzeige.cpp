/*
 * Passes both link states through one status bar call: a text pointer means online, a null pointer
 * offline.
 */
#include "pbx/ops/ui/HauptLinkAnzeige.h"

#include "shell/ui/StatusLeiste.h"

namespace kalvoran {

void HauptLinkAnzeige::ShowOnline(const std::string& text, bool blink) {
    if (StatusLeiste* bar = Bar())
        bar->LinkAnzeige(&text, blink);
}

void HauptLinkAnzeige::ShowOffline(bool blink) {
    if (StatusLeiste* bar = Bar())
        bar->LinkAnzeige(nullptr, blink);
}

} // namespace kalvoran
