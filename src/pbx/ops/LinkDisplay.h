#pragma once

#include <string>

namespace kalvoran {

// The status bar's link field (`LinkAnzeige`): online with a text, or offline;
// either one blinking or steady.
class LinkDisplay {
public:
    virtual ~LinkDisplay() = default;
    virtual void ShowOnline(const std::string& text, bool blink) = 0;
    virtual void ShowOffline(bool blink) = 0;
};

} // namespace kalvoran
