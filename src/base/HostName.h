#pragma once

#include <string>

namespace kalvoran::platform {

// The machine's host name (without the domain), or "localhost" when the
// system does not say. Declared here for the core (the archive's default
// location), defined by the platform layer (platform/HostName.cpp).
std::string HostName();

} // namespace kalvoran::platform
