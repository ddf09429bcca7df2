#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace kalvoran {

struct Registry;
class ConnectionEngine;
class Operation;
struct GebDaten;
struct AnrDaten;
class StatusBar;

// The window's connection to the exchange: the engine with its devices and
// the link display. The start-up owns the one of the run beside the registry;
// the engine is made at the first operation (the settings are loaded by then)
// and closed and dropped with the connection.
class PbxConnection {
public:
    PbxConnection();
    ~PbxConnection();
    PbxConnection(const PbxConnection&) = delete;
    PbxConnection& operator=(const PbxConnection&) = delete;

    ConnectionEngine& Engine();
    // Closes the link and drops the engine with its devices; the next use
    // makes a new one from the settings of the moment.
    void Release();
    // Whether the engine has been made (and not released since).
    bool Made() const { return parts_ != nullptr; }
    // Where the link state is shown: the main window's status bar while it
    // has one; null or unset, nowhere.
    void ShowLinkIn(std::function<StatusBar*()> statusBar) { statusBar_ = std::move(statusBar); }

private:
    struct Parts;
    std::function<StatusBar*()> statusBar_;
    std::unique_ptr<Parts> parts_;
};

// Sets the operation-start flag and runs the modal operation dialog
// "V24AbortDlg" with the operation on the connection's engine.
void RunOperationDialog(PbxConnection& pbx, QWidget* owner, Operation& operation);

// What the exchange operations add to the main window: the operation dialogs
// behind the commands 40229, 40230, 40231, 40232, 40238, 40240, 40241 and
// 40249, the release-code dialog "FwzKzDlg", and stopping the link at
// shutdown. The registry and the connection outlive what is registered; the
// downloads fill the containers given.
void RegisterPbx(Registry& e, PbxConnection& pbx, GebDaten& gebDaten, AnrDaten& anrDaten);

} // namespace kalvoran
