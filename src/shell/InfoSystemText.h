#pragma once

#include <string>

namespace kalvoran {

struct SystemVersion {
    enum class Art { Windows9x, WindowsNt, Other };
    Art art = Art::Other;
    std::string name; // for Other: the system's name, e.g. "Linux"
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
};

// The operating-system line of the info dialog. Other systems get the shape of
// the NT line with their own name.
std::string InfoSystemText(const SystemVersion& v);

// Splits a kernel release such as "6.1.0-13-amd64" into major, minor and
// build (the third number).
SystemVersion SystemAusKernel(const std::string& name, const std::string& release);

} // namespace kalvoran
