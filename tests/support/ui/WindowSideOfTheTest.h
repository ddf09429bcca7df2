#pragma once

namespace kalvoran {
struct Registry;
class PbxConnection;
} // namespace kalvoran

namespace kalvoran::test {

// What the window's start-up owns beside the Program, made fresh for each
// widget test and dropped after it: the registry the test's windows and
// registrations share, and the connection to the exchange (its engine is
// made at the first use, as in the program).
Registry& RegistryOfTheTest();
PbxConnection& ConnectionOfTheTest();

// Called by the widget tests' main before and after every test.
void BeginWindowSide();
void EndWindowSide();

} // namespace kalvoran::test
