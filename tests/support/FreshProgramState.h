#pragma once

#include <functional>

namespace kalvoran {
class Program;
}

namespace kalvoran::test {

// Puts everything the program holds for its whole run back to how a fresh
// start finds it: the settings, the lists, the phone book, the installed
// dialog services and clocks. Widget-side state is reset by the
// function the widget tests add.
void ResetProgramState();

// Runs ResetProgramState (and then `more`) before every test of the run, so
// that a test sees the same state alone, after any other, in any order; runs
// `after` when the test ends. At the end of every test, a child process still
// running fails that test and is killed.
void InstallFreshProgramState(std::function<void()> more = {}, std::function<void()> after = {});

// The program the running test works on: built fresh before each test and
// destroyed after it, as the window's start-up or a command builds one.
Program& ProgramOfTheTest();

} // namespace kalvoran::test
