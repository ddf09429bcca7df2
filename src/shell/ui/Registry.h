#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

class QWidget;

namespace kalvoran {

// Where the later subsystems plug into the main window. The main window's
// command routing stays as it is; what a command opens or runs is looked up
// here, and a command whose dialog, window or operation is not registered yet
// does nothing. Register before the main window's message loop runs (start-up
// calls RegisterSubsystems, the one place to add calls). The
// start-up owns the one registry of the run beside the Program and hands it
// to the main window and to whatever looks something up in it.

// The registry's keys for dialogs: the dialog template names.
enum class RegistryDialog {
    GrundeinstDlg,
    TelbListDlg,
    TelbDlg,
    TelbDlgAufnehmen,
    ProviderDlg,
    CityPlusDlg,
    IntTlnDlg,
    IntTlnDlgPreselected,
    SearchDlg,
    ProjectDlg,
    FwzKzDlg,
};

// The registry's keys for windows opened by commands.
enum class RegistryWindow { Anrufliste, Gebuehrenerfassung };

struct Registry {
    using Dialog = std::function<int(QWidget* owner)>;  // modal; returns the dialog's result
    using Window = std::function<void(QWidget* owner)>; // a window of its own Part
    using Step = std::function<void()>;

    // Modal dialogs by template name (RegistryDialog). What the main menu
    // does before some of them belongs to their registration: TelbDlg sets
    // the phone book's cursor index to 0, IntTlnDlg opens on tab 0, FwzKzDlg
    // stores the code in FwzKz and returns non-zero when confirmed.
    // TelbDlgAufnehmen is the notebook view as the evaluation and the call
    // list open it after Telefonbuch::NummerAufnehmen: on the number's entry,
    // returning 1 when the user changed the phone book (then they ask 40083).
    // IntTlnDlgPreselected is the participants dialog as the evaluation opens
    // it: on the tab of the participant chosen there.
    std::map<RegistryDialog, Dialog> dialogs;

    // Windows opened by commands: Anrufliste (the call list on the call data
    // in memory), Gebuehrenerfassung (the charge evaluation window).
    std::map<RegistryWindow, Window> window;

    // The operation dialog behind a command (40229, 40230, 40231, 40232,
    // 40238, 40240, 40241, 40249): sets the operation-start flag and runs the
    // modal operation dialog with that command's procedure.
    std::map<int, Window> operations;

    // Operations started by a dialog's button rather than a menu command are
    // found in operationen under their operation number: the configuration
    // read behind "Abgleichen" (1151) of "IntTlnDlg" works on the
    // participant list its registration was given, the dialog's; the dialog
    // removes its empty placeholder before and rebuilds its tabs after.
    // While it is not registered the button is disabled.
    static constexpr int kKonfigurationLesen = 9;

    // A command that replaces the main window's own handling entirely.
    std::map<int, Window> commands;

    // The main window's own routing, set by the window while it exists: a
    // view it opened hands over to another view through it (the phone book's
    // notebook and list views). The command runs once the view has closed;
    // a view opened by another window (owner not the main window) hands
    // nothing over.
    std::function<void(QWidget* owner, int command)> mainWindowCommand;

    // Commands of the charge evaluation window that other subsystems supply
    // (printing 3012, 40243, 40244, 40246, 40248; export 40262), called with
    // the window as owner. Unregistered ones are shown disabled.
    std::map<int, Window> evaluationCommands;

    // Commands of the phone book views whose work belongs to other
    // subsystems: 40250 database import, 40251 database export, 40257
    // speed dial read, 40258 speed dial write, 40266 write into the T9, 40267
    // read from the T9, 40268 delete the T9's phone book. The view first
    // commits the entry it shows and asks the questions that are its own
    // (40266: "Kein T9-Eintrag" when no entry has the mark, then the "Sind Sie
    // sicher" question; 40267 and 40268 their questions); on "Ja" it calls the
    // handler with itself as owner. The handler runs the operation (usually
    // in "V24AbortDlg") and returns 1 when it changed or replaced the global
    // phone book, so that the view fills itself anew (after 40267 the view
    // also drops a head entry without number). Unregistered, the command does
    // nothing and asks nothing.
    std::map<int, Dialog> telbCommands;

    // Start-up, after the main window is shown, in this order: the phone
    // book, the projects list, the internal participants list, the print job
    // context; and the probe for an Access driver (its result goes to
    // AccessDriver).
    Step telefonbuchErzeugen, projekteErzeugen, intTlnErzeugen, druckjobLeeren;
    std::function<int()> accessTreiberSuchen;

    // After charge data were read: save them to the date-named file.
    Step gebAutosave;
    // After that save succeeded: the same records into the records archive.
    Step archiveCharges;

    // Whether a download brought records: charges (calls false) or calls in
    // memory. Unregistered, none came (no evaluation, no automatic save).
    std::function<bool(bool calls)> recordsInMemory;

    // After a download of charges (calls false) or calls and its automatic
    // save: the message when it stopped before its end, none when it read
    // everything. Unregistered, none.
    std::function<std::optional<std::string>(bool calls)> cutShortMessage;

    // The question before deleting the exchange's charges (calls false) or
    // calls. Unregistered, the delete commands do nothing.
    std::function<std::string(bool calls)> deleteQuestion;

    // Before the program closes: offers to save downloaded records not saved
    // yet. False when the program is to stay open.
    std::function<bool(QWidget* owner)> saveUnsaved;

    // Before a download replaces the charges (anrufe false) or the calls in
    // memory: the same offer for records not saved yet. False when the
    // download is not to run.
    std::function<bool(QWidget* owner, bool anrufe)> saveBeforeReplacing;

    // Shutdown: stop the link driver, reset the engine's operation; delete
    // the phone book, projects and participants (in this order).
    Step stopLink, resetOperation, telefonbuchLoeschen, projekteLoeschen, intTlnLoeschen;

    // Runs a registered dialog; 0 when there is none.
    int RunDialog(RegistryDialog name, QWidget* owner) const;
    void OpenWindow(RegistryWindow name, QWidget* owner) const;
    // False when the command has no operation yet.
    bool RunOperation(int command, QWidget* owner) const;
    static void Execute(const Step& s) {
        if (s)
            s();
    }
};

} // namespace kalvoran
