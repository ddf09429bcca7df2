/*
 * Turns online and offline into one status bar call that tells them apart by whether the text is
 * null.
 */
#include "pbx/ops/ui/MainLinkDisplay.h"

#include "shell/ui/StatusBar.h"

namespace kalvoran {

void MainLinkDisplay::ShowOnline(const std::string& text, bool blink) {
    if (StatusBar* bar = Bar())
        bar->LinkAnzeige(&text, blink);
}

void MainLinkDisplay::ShowOffline(bool blink) {
    if (StatusBar* bar = Bar())
        bar->LinkAnzeige(nullptr, blink);
}

} // namespace kalvoran
