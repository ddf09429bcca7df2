#pragma once

class QWidget;

namespace kalvoran {

struct Erweiterungen;
class ConnectionEngine;
class Operation;
struct GebDaten;
struct AnrDaten;

// The program's one connection engine (made at the first use).
ConnectionEngine& PbxEngine();
// Closes the link and drops the engine with its devices; the next use makes
// a new one from the settings of the moment.
void ReleasePbxEngine();
// Sets the operation-start flag and runs the modal operation dialog
// "V24AbortDlg" with the operation.
void OperationsDialogAusfuehren(QWidget* owner, Operation& operation);

// What the exchange operations add to the main window: the operation dialogs
// behind the commands 40229, 40230, 40231, 40232, 40238, 40240, 40241 and
// 40249, the release-code dialog "FwzKzDlg", and stopping the link at
// shutdown. The downloads fill the containers given.
void PbxRegistrieren(Erweiterungen& e, GebDaten& gebDaten, AnrDaten& anrDaten);

} // namespace kalvoran
