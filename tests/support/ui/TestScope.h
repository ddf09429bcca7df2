#pragma once

class QObject;

namespace kalvoran::test {

// An object that lives for the current test only: timers and watchers
// parented to it stop when the test ends, so one that never found what it
// waited for cannot reach into the next test's dialogs.
QObject* TestScope();

// Ends the current scope (called between tests).
void EndTestScope();

} // namespace kalvoran::test
