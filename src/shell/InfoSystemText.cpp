#include "shell/InfoSystemText.h"

#include <cstdio>

namespace kalvoran {

std::string InfoSystemText(const SystemVersion& v) {
    char buf[256];
    switch (v.art) {
    case SystemVersion::Art::Windows9x:
        std::snprintf(buf, sizeof buf, "           Microsoft Windows 95 Version %u.%u", v.major, v.minor);
        break;
    case SystemVersion::Art::WindowsNt:
        std::snprintf(buf, sizeof buf, "Microsoft Windows NT Version %u.%u (Build: %u)", v.major, v.minor,
                      v.build);
        break;
    case SystemVersion::Art::Other:
        std::snprintf(buf, sizeof buf, "%.200s Version %u.%u (Build: %u)", v.name.c_str(), v.major, v.minor,
                      v.build);
        break;
    }
    return buf;
}

// "6.1.0-13-amd64" gives 6, 1 and 0. Parsing stops at the first part that isn't a number, and the
// remaining fields stay 0.
SystemVersion SystemAusKernel(const std::string& name, const std::string& release) {
    SystemVersion v;
    v.name = name;
    unsigned* teile[] = {&v.major, &v.minor, &v.build};
    std::size_t i = 0;
    for (unsigned* t : teile) {
        if (i >= release.size() || release[i] < '0' || release[i] > '9')
            break;
        unsigned n = 0;
        // The limit stops after at most nine significant digits, so n can't overflow.
        while (i < release.size() && release[i] >= '0' && release[i] <= '9' && n < 100000000)
            n = n * 10 + static_cast<unsigned>(release[i++] - '0');
        *t = n;
        if (i < release.size() && release[i] == '.')
            ++i;
        else
            break;
    }
    return v;
}

} // namespace kalvoran
