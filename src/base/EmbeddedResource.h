#pragma once

#include <string_view>

namespace kalvoran {

// Bytes of a file from resources/embed, compiled into the program; empty when
// there is no such resource.
std::string_view EmbeddedResource(std::string_view name);

} // namespace kalvoran
