/*
 * Moves phone book entries in and out of files and holds small decisions for the views around a
 * handset command. An import goes from the file dialog through one read into memory and the vCard
 * parser to the caller's refresh and then a report. The vCard and CSV export builds its whole text
 * in memory before it writes. No state is kept between calls: book, registry and parent window
 * come from the caller.
 */
#include "phonebook/ui/TelbExchange.h"

#include <QWidget>
#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "data/Message.h"
#include "data/SaveChargesRange.h"
#include "phonebook/TelbCsv.h"
#include "phonebook/TelbTextFormats.h"
#include "phonebook/TelbVCard.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbCommands.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {

constexpr int kKeinT9 = 40269;
constexpr int kAskWrite = 40270;
constexpr int kAskDelete = 40271;
constexpr int kAskRead = 40272;

constexpr int kTelbTitle = 40236;
constexpr int kVCardResult = 40395;
constexpr int kKeineVCard = 40396;
constexpr int kUnreadable = 40320; // "Fehler beim Lesen des Files %s"
// Address books run to some megabytes with their photos.
constexpr std::size_t kVCardLimit = 64u << 20;

} // namespace

void TelbVCardImport(QWidget* owner, Telefonbuch& buch, const std::function<void()>& zeigen) {
    std::string pfad;
    const std::vector<FileFilter> types = {{"vCard Files (*.vcf)", "*.vcf"}, {"All Files (*.*)", "*.*"}};
    if (!FileDialog(owner, telb_command::kVCardImport, false, pfad, types, "vcf"))
        return;
    std::string text;
    // A file that can be read but fills the limit is refused too: from 64 MiB (67108864 bytes) on
    // it gets the read error and does not reach the parser.
    if (TelbDateiLesen(pfad, text, kVCardLimit) != 0 || text.size() >= kVCardLimit) {
        MsgBoxFmt(kUnreadable, 40080, MB_OK | MB_ICONERROR, pfad.c_str());
        return;
    }
    const VCardResult r = VCardLesen(text, Settings().EigeneLkz, Settings().EigeneOkz, buch);
    if (r.Cards == 0) {
        MsgBoxFmt(kKeineVCard, 40080, MB_OK | MB_ICONERROR, pfad.c_str());
        return;
    }
    // A file with 3 cards of which 0 were taken skips the refresh but still gets the report.
    if (r.Uebernommen > 0)
        zeigen();
    // Every card is counted: what a full phone book or a full comment could
    // not keep is said below the Part-free counts of 40395.
    const std::string zusatz = VCardExtraText(r);
    ShowMessageBox(FormatId(kVCardResult, static_cast<unsigned>(r.Cards),
                            static_cast<unsigned>(r.Uebernommen), static_cast<unsigned>(r.OhneNummer),
                            static_cast<unsigned>(r.Doppelt)) +
                       zusatz,
                   LoadStr(40081), MB_OK | (zusatz.empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

void TelbExport(QWidget* owner, int command, const Telefonbuch& buch) {
    const bool vcard = command == telb_command::kVCardExport;
    std::string pfad;
    const std::vector<FileFilter> types = {vcard ? FileFilter{"vCard Files (*.vcf)", "*.vcf"}
                                                 : FileFilter{"CSV Files (*.csv)", "*.csv"},
                                           {"All Files (*.*)", "*.*"}};
    // FileExists is asked only once a name was chosen, and a true result ends the export before
    // any text is built or written.
    if (!FileDialog(owner, command, true, pfad, types, vcard ? "vcf" : "csv") || FileExists(pfad, 1, 0))
        return;
    const Telefonbuch& b = buch;
    const std::string text = vcard ? VCardText(b, Settings().EigeneLkz) : TelbCsvText(b);
    if (auto fehler = DateiSchreiben(pfad, text))
        ShowMessage(*fehler);
}

void TelbKal98Export(QWidget* owner, const Telefonbuch& buch) {
    std::string pfad;
    if (FileDialog(owner, kTelbTitle, true, pfad, filters::PhoneBook(), "TLB"))
        Kal98Export(buch, pfad);
}

// Returns a copy of the handler. An unknown command gives an empty function, and calling that
// throws std::bad_function_call, so the caller has to test it first.
std::function<int(QWidget* owner)> RegisteredTelbCommand(const Registry& e, int command) {
    const auto& commands = e.telbCommands;
    const auto it = commands.find(command);
    return it == commands.end() ? nullptr : it->second;
}

bool HandsetCommandConfirmed(int command, const Telefonbuch& buch) {
    if (command == telb_command::kT9Write && !buch.HatT9Eintrag()) {
        MsgBoxId(kKeinT9, message::kInfo, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Commands other than these three get 0 and pass without a question; the list view sends its
    // database commands through here as well.
    const int frage = command == telb_command::kT9Write    ? kAskWrite
                      : command == telb_command::kT9Read   ? kAskRead
                      : command == telb_command::kT9Delete ? kAskDelete
                                                           : 0;
    return frage == 0 || MsgBoxId(frage, message::kInfo, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool HeadWithoutNumber(const Telefonbuch& b) {
    // The count test keeps a sole entry even when it has no number, so dropping the head cannot
    // empty the book. With 3 entries and no number in the first the result is true, with 1 entry
    // it is false.
    return b.count() > 1 && b.Erster() && FieldText(b.Erster()->Satz().Telefonnummer).empty();
}

} // namespace kalvoran
