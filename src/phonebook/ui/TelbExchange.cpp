#include "phonebook/ui/TelbExchange.h"

#include <QWidget>
#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "data/Meldung.h"
#include "data/SaveChargesRange.h"
#include "phonebook/TelbCsv.h"
#include "phonebook/TelbTextFormate.h"
#include "phonebook/TelbVCard.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbCommands.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

namespace {

constexpr int kKeinT9 = 40269;
constexpr int kFrageSchreiben = 40270;
constexpr int kFrageLoeschen = 40271;
constexpr int kFrageLesen = 40272;

constexpr int kTelbTitel = 40236;
constexpr int kVCardErgebnis = 40395;
constexpr int kKeineVCard = 40396;
constexpr int kNichtLesbar = 40320; // "Fehler beim Lesen des Files %s"
// Address books run to some megabytes with their photos.
constexpr std::size_t kVCardGrenze = 64u << 20;

} // namespace

void TelbVCardImport(QWidget* owner, Telefonbuch& buch, const std::function<void()>& zeigen) {
    std::string pfad;
    const std::vector<FileFilter> typen = {{"vCard Files (*.vcf)", "*.vcf"}, {"All Files (*.*)", "*.*"}};
    if (!FileDialog(owner, telb_command::kVCardImport, false, pfad, typen, "vcf"))
        return;
    std::string text;
    if (TelbDateiLesen(pfad, text, kVCardGrenze) != 0 || text.size() >= kVCardGrenze) {
        MsgBoxFmt(kNichtLesbar, 40080, MB_OK | MB_ICONERROR, pfad.c_str());
        return;
    }
    const VCardErgebnis r = VCardLesen(text, Settings().EigeneLkz, Settings().EigeneOkz, buch);
    if (r.Karten == 0) {
        MsgBoxFmt(kKeineVCard, 40080, MB_OK | MB_ICONERROR, pfad.c_str());
        return;
    }
    if (r.Uebernommen > 0)
        zeigen();
    // Every card is counted: what a full phone book or a full comment could
    // not keep is said below the Part-free counts of 40395.
    const std::string zusatz = VCardExtraText(r);
    ShowMessageBox(FormatId(kVCardErgebnis, static_cast<unsigned>(r.Karten),
                            static_cast<unsigned>(r.Uebernommen), static_cast<unsigned>(r.OhneNummer),
                            static_cast<unsigned>(r.Doppelt)) +
                       zusatz,
                   LoadStr(40081), MB_OK | (zusatz.empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

void TelbExport(QWidget* owner, int befehl, const Telefonbuch& buch) {
    const bool vcard = befehl == telb_command::kVCardExport;
    std::string pfad;
    const std::vector<FileFilter> typen = {vcard ? FileFilter{"vCard Files (*.vcf)", "*.vcf"}
                                                 : FileFilter{"CSV Files (*.csv)", "*.csv"},
                                           {"All Files (*.*)", "*.*"}};
    if (!FileDialog(owner, befehl, true, pfad, typen, vcard ? "vcf" : "csv") || FileExists(pfad, 1, 0))
        return;
    const Telefonbuch& b = buch;
    const std::string text = vcard ? VCardText(b, Settings().EigeneLkz) : TelbCsvText(b);
    if (auto fehler = DateiSchreiben(pfad, text))
        MeldungZeigen(*fehler);
}

void TelbKal98Export(QWidget* owner, const Telefonbuch& buch) {
    std::string pfad;
    if (FileDialog(owner, kTelbTitel, true, pfad, filters::PhoneBook(), "TLB"))
        Kal98Export(buch, pfad);
}

std::function<int(QWidget* owner)> RegisteredTelbCommand(const Erweiterungen& e, int befehl) {
    const auto& befehle = e.telbBefehle;
    const auto it = befehle.find(befehl);
    return it == befehle.end() ? nullptr : it->second;
}

bool HandsetBefehlBestaetigt(int befehl, const Telefonbuch& buch) {
    if (befehl == telb_command::kT9Write && !buch.HatT9Eintrag()) {
        MsgBoxId(kKeinT9, meldung::kInfo, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const int frage = befehl == telb_command::kT9Write    ? kFrageSchreiben
                      : befehl == telb_command::kT9Read   ? kFrageLesen
                      : befehl == telb_command::kT9Delete ? kFrageLoeschen
                                                          : 0;
    return frage == 0 || MsgBoxId(frage, meldung::kInfo, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool KopfOhneNummer(const Telefonbuch& b) {
    return b.count() > 1 && b.Erster() && FeldText(b.Erster()->Satz().Telefonnummer).empty();
}

} // namespace kalvoran
