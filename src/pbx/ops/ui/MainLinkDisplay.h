#pragma once

#include <functional>
#include <utility>

#include "pbx/ops/LinkDisplay.h"

namespace kalvoran {

class StatusBar;

// The connection engine's view of the link state: the main window's status
// bar, asked for at every change (nothing happens while there is none).
class MainLinkDisplay final : public LinkDisplay {
public:
    using StatusBarOf = std::function<StatusBar*()>;
    explicit MainLinkDisplay(StatusBarOf statusBar) : statusBar_(std::move(statusBar)) {}

    void ShowOnline(const std::string& text, bool blink) override;
    void ShowOffline(bool blink) override;

private:
    StatusBar* Bar() const { return statusBar_ ? statusBar_() : nullptr; }

    StatusBarOf statusBar_;
};

} // namespace kalvoran
