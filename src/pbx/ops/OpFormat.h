#pragma once

#include <cstdio>
#include <string>

namespace kalvoran {

// printf-style formatting of the short texts of the operation dialog.
template <typename... Args> std::string OpFormat(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace kalvoran
