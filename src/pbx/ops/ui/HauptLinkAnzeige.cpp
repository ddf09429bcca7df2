#include "pbx/ops/ui/HauptLinkAnzeige.h"

#include "shell/ui/StatusLeiste.h"

namespace kalvoran {

void HauptLinkAnzeige::ShowOnline(const std::string& text, bool blink) {
    LinkAnzeige(&text, blink);
}

void HauptLinkAnzeige::ShowOffline(bool blink) {
    LinkAnzeige(nullptr, blink);
}

} // namespace kalvoran
