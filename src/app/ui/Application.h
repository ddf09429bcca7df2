#pragma once

namespace kalvoran {

// The program: start-up, message loop and shutdown. Returns the exit code.
// Expects the QApplication to exist.
int RunKalvoran(int argc, char** argv);

// The steps after the main window is shown, and the shutdown after the loop
// (also used by the tests).
class MainWindow;
class Program;
struct Registry;
void StartAfterShow(MainWindow& window, Registry& e, Program& program);
void ShutDown(Registry& e, Program& program);

} // namespace kalvoran
