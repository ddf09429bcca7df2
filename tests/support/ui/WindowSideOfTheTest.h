#pragma once

namespace kalvoran {
struct Erweiterungen;
}

namespace kalvoran::test {

// What the window's start-up owns beside the Program, made fresh for each
// widget test and dropped after it: the registry the test's windows and
// registrations share.
Erweiterungen& RegistryOfTheTest();

// Called by the widget tests' main before and after every test.
void BeginWindowSide();
void EndWindowSide();

} // namespace kalvoran::test
