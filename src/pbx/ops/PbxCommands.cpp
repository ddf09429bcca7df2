/*
 * Maps menu command ids to methods that build an operation on the stack and pass it to Run, which
 * raises the start flag and blocks until the dialog has ended. The download commands then look at
 * the record containers to decide on saving and opening windows. The deletions ask for
 * confirmation first, and the remote query checks the length of its code first.
 */
#include "pbx/ops/PbxCommands.h"

#include "data/AnrDaten.h"
#include "data/DataFileCommands.h"
#include "data/GebDaten.h"
#include "pbx/ops/CallDownload.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OperationRunner.h"
#include "pbx/ops/OperationStartFlag.h"
#include "pbx/ops/RecordDeletion.h"
#include "pbx/ops/RecordStatistics.h"
#include "pbx/ops/ReleaseCodeClear.h"
#include "pbx/ops/ReleaseCodeSet.h"
#include "pbx/ops/VersionQuery.h"
#include "shell/Befehle.h"
#include "shell/settings/Grundeinst.h"
#include "shell/util/MessageBox.h"

namespace kalvoran {

namespace {
constexpr char kIncompleteCode[] = "Kennziffer unvollst\xE4ndig\nFunktion abgebrochen";
}

PbxCommands::PbxCommands(ConnectionEngine& engine, Grundeinst& settings, GebDaten& geb, AnrDaten& anr,
                         OperationRunner& runner)
    : engine_(engine), settings_(settings), geb_(geb), anr_(anr), runner_(runner) {}

// True means only that the id belongs here, even when the user declined or the operation failed.
bool PbxCommands::Execute(int commandId) {
    switch (commandId) {
    case befehl::GebLesen: ReadCharges(); return true;
    case befehl::GebLoeschen: DeleteCharges(); return true;
    case befehl::AnrLesen: ReadCalls(); return true;
    case befehl::AnrLoeschen: DeleteCalls(); return true;
    case befehl::EpromVersion: ReadVersion(); return true;
    case befehl::FwzKennziffer: RemoteQuery(); return true;
    case befehl::FernabfrageBeenden: EndRemoteQuery(); return true;
    case befehl::GebStatistik: ChargeStatistics(); return true;
    default: return false;
    }
}

int PbxCommands::Run(Operation& operation) {
    // Must come before RunOperation, because OnActivate starts nothing unless it finds 1 here.
    OperationStartFlag = 1;
    return runner_.RunOperation(operation);
}

void PbxCommands::ReadCharges() {
    ChargeDownload download(engine_, geb_);
    Run(download);
    // The record count decides, not the result of Run, so records kept from a download that timed
    // out or was cancelled are saved and shown too.
    if (geb_.Anzahl == 0)
        return;
    if (settings_.GebAutosave == 1)
        AutosaveCharges();
    if (OpenChargeEvaluation)
        OpenChargeEvaluation();
}

void PbxCommands::DeleteCharges() {
    // Any answer but Yes returns before an operation exists, so the start flag stays untouched.
    if (MsgBoxId(40260, 40081, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RecordDeletion deletion(engine_, RecordDeletion::Records::Charges);
    Run(deletion);
}

void PbxCommands::ReadCalls() {
    CallDownload download(engine_, anr_);
    Run(download);
    if (anr_.Anzahl > 0 && OpenCallList)
        OpenCallList();
}

void PbxCommands::DeleteCalls() {
    if (MsgBoxId(40261, 40081, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RecordDeletion deletion(engine_, RecordDeletion::Records::Calls);
    Run(deletion);
}

void PbxCommands::ReadVersion() {
    VersionQuery query(engine_);
    Run(query);
}

void PbxCommands::RemoteQuery() {
    if (runner_.AskReleaseCode() == 0)
        return;
    // The length must be exactly four: a code of 3 or 5 characters brings up the message and no
    // operation runs.
    if (settings_.FwzKz.size() != 4) {
        ShowMessageBox(kIncompleteCode, "Info", MB_OK | MB_ICONINFORMATION);
        return;
    }
    ReleaseCodeSet set(engine_);
    Run(set);
}

void PbxCommands::EndRemoteQuery() {
    ReleaseCodeClear clear(engine_);
    Run(clear);
}

void PbxCommands::ChargeStatistics() {
    RecordStatistics statistics(engine_, geb_);
    Run(statistics);
}

} // namespace kalvoran
