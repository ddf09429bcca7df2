/*
 * Runs the save and open dialogs of the phone book and carries the chosen path into the Telbook
 * setting. Both build their request with Request, which offers the current Telbook as file name.
 * Sichern asks until a path is accepted and then writes, whereas Oeffnen sets Telbook first and
 * then swaps in a newly created phone book.
 */
#include "phonebook/TelbFileDialogs.h"

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "phonebook/TelbTextFormats.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

constexpr int kSaveTitle = 40236;
constexpr int kOpenTitle = 40203;
constexpr std::size_t kTitleMax = 79;
constexpr std::size_t kPfadMax = 255;

class PlainTelbSichern final : public TelbSichernDialogService {
public:
    bool Run(const FileDialogRequest& anfrage, TelbSichernChoice* wahl) override {
        std::string pfad;
        if (!CurrentFileDialogService().Run(anfrage, &pfad))
            return false;
        if (wahl)
            *wahl = TelbSichernChoice{pfad};
        return true;
    }
};

FileDialogRequest Request(void* owner, int titel, bool save, const std::string& name) {
    FileDialogRequest a;
    a.owner = owner;
    a.title = LoadStr(titel, kTitleMax);
    a.save = save;
    a.fileName = name.substr(0, kPfadMax);
    a.filters = filters::PhoneBook();
    a.defaultExtension = "TLB";
    a.initialDirectory = Settings().WorkPath;
    return a;
}

} // namespace

void Sichern(void* owner, PhoneBookSlot& telefonbuch) {
    PlainTelbSichern plain;
    TelbSichernDialogService& dialog = telefonbuch.saveDialog ? *telefonbuch.saveDialog : plain;
    Grundeinst& g = Settings();
    // Telbook is overwritten in each round of the loop, so a cancel after a declined file needs
    // the value from before the first round.
    const std::string vorher = g.Telbook;
    TelbSichernChoice wahl;
    for (;;) {
        // Starts each round with the boxes at their defaults, not those of a declined choice.
        wahl = TelbSichernChoice{};
        if (!dialog.Run(Request(owner, kSaveTitle, true, g.Telbook), &wahl)) {
            g.Telbook = vorher;
            return;
        }
        if (wahl.pfad.size() > kPfadMax)
            wahl.pfad.resize(kPfadMax);
        g.Telbook = wahl.pfad;
        // FileExists answers false when the file may be written.
        if (!FileExists(wahl.pfad, 1, 0))
            break;
    }
    // The boxes are independent; with both unchecked nothing is written, yet Telbook keeps the new
    // path.
    if (wahl.telefonbuch)
        telefonbuch.Book().Schreiben();
    // The ASCII file's name is derived from Telbook, which therefore has to hold the final path by
    // now.
    if (wahl.ascii)
        AsciiExport(telefonbuch.Book(), g.Telbook, static_cast<char>(g.AsciiTrenner));
}

bool Oeffnen(void* owner, PhoneBookSlot& telefonbuch) {
    Grundeinst& g = Settings();
    FileDialogRequest anfrage = Request(owner, kOpenTitle, false, g.Telbook);
    anfrage.mustExist = false;
    std::string pfad;
    if (!CurrentFileDialogService().Run(anfrage, &pfad))
        return false;
    if (pfad.size() > kPfadMax)
        pfad.resize(kPfadMax);
    // Must precede TelefonbuchErzeugen, which gets no path as an argument.
    g.Telbook = pfad;
    // The new instance is built before the old one goes, so that the program
    // never runs without a phone book while the loader shows its messages.
    std::unique_ptr<Telefonbuch> neu = TelefonbuchErzeugen();
    telefonbuch.Replace(std::move(neu));
    return true;
}

} // namespace kalvoran
