#pragma once

#include <functional>

namespace kalvoran {

class ConnectionEngine;
class OperationRunner;
struct AnrDaten;
struct GebDaten;
struct Grundeinst;

// The main-menu commands that work on the exchange: each sets the
// operation-start flag, runs its operation dialog and does what follows it
// (the automatic save after a charge download, opening the windows that show
// what was read).
class PbxCommands {
public:
    PbxCommands(ConnectionEngine& engine, Grundeinst& settings, GebDaten& geb, AnrDaten& anr,
                OperationRunner& runner);

    // Windows of later parts of the program; nothing happens while unset.
    std::function<void()> OpenChargeEvaluation;
    std::function<void()> OpenCallList;

    // Runs command id if it is one of these; false for any other id.
    bool Execute(int commandId);

    void ReadCharges();      // 40229
    void DeleteCharges();    // 40230
    void ReadCalls();        // 40231
    void DeleteCalls();      // 40232
    void ReadVersion();      // 40238
    void RemoteQuery();      // 40240
    void EndRemoteQuery();   // 40241
    void ChargeStatistics(); // 40249

private:
    int Run(class Operation& operation);

    ConnectionEngine& engine_;
    Grundeinst& settings_;
    GebDaten& geb_;
    AnrDaten& anr_;
    OperationRunner& runner_;
};

} // namespace kalvoran
