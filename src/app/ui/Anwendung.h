#pragma once

namespace kalvoran {

// The program: start-up, message loop and shutdown. Returns the exit code.
// Expects the QApplication to exist.
int KalvoranAusfuehren(int argc, char** argv);

// The steps after the main window is shown, and the shutdown after the loop
// (also used by the tests).
class HauptFenster;
class Program;
struct Erweiterungen;
void StartNachAnzeige(HauptFenster& fenster, Erweiterungen& e, Program& program);
void Herunterfahren(Erweiterungen& e, Program& program);

} // namespace kalvoran
