#include "base/TextField.h"

#include <algorithm>
#include <cstring>

namespace kalvoran {

void SetField(char* field, std::size_t maxChars, std::string_view text) {
    std::memset(field, 0, maxChars + 1);
    // A zero byte inside the text would end it early anyway.
    const std::size_t n = std::min({text.size(), maxChars, text.find('\0')});
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (n > 0)
        std::memcpy(field, text.data(), n);
}

} // namespace kalvoran
