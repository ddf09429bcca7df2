#pragma once

#include "pbx/ops/LinkDisplay.h"

namespace kalvoran {

// The connection engine's view of the link state: the main window's status
// bar (nothing happens while it has none).
class HauptLinkAnzeige final : public LinkDisplay {
public:
    void ShowOnline(const std::string& text, bool blink) override;
    void ShowOffline(bool blink) override;
};

} // namespace kalvoran
