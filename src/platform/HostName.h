#pragma once

#include <string>

namespace kalvoran::platform {

// The machine's host name (without the domain), or "localhost" when the
// system does not say.
std::string HostName();

} // namespace kalvoran::platform
