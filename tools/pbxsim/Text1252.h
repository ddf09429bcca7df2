#pragma once

#include <string>

namespace kalvoran::pbxsim {

// Scenario files are usually written in UTF-8; the exchange and the
// telephone speak Windows-1252. A text that is not valid UTF-8 is taken as
// Windows-1252 already. Characters without a Windows-1252 code become "?".
std::string Utf8To1252(const std::string& text);
std::string Cp1252ToUtf8(const std::string& text);

} // namespace kalvoran::pbxsim
