#pragma once

#include <cstdint>
#include <string>

namespace kalvoran {

// Text of a port and MSN: "P1:Msn3" for an MSN below 10, "Q1" for 10,
// "P1" for 11 and above (the port shown one-based).
std::string PortText(std::uint8_t port, std::uint8_t msn);

} // namespace kalvoran
