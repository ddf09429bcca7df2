#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Liste.h"
#include "data/AsciiExport.h"
#include "lists/ListenDatei.h" // SetField for the fixed text fields

namespace kalvoran {

// The record of one project as the .PRJ file holds it (144 bytes).
struct ProjektDatensatz {
    static constexpr std::size_t kBezeichnungMax = 12;
    static constexpr std::size_t kKommentarMax = 127;

    std::uint16_t Projektnummer = 0; // 0..999 through the dialog
    char Bezeichnung[kBezeichnungMax + 1] = {};
    char Kommentar[kKommentarMax + 1] = {}; // may hold CR LF
    std::uint8_t Fuellbyte = 0;             // kept as read, never interpreted
};

inline constexpr std::size_t kPrjHeaderSize = 16;
inline constexpr std::size_t kPrjSatzSize = 144;
inline constexpr char kPrjHeader[] = "[Projecte.V2.01]"; // the first 16 bytes, no terminator
inline constexpr std::uint16_t kMaxProjekte = 100;
inline constexpr char kProjektNeu[] = "[Neu]";

struct ProjektEintrag final : ListEintrag {
    void* BaumEintrag = nullptr; // the dialog's tree item, none when it has none
    std::uint16_t Position = 0;  // index of its tab
    std::uint32_t Gueltig = 0;   // 1 = named and kept
    ProjektDatensatz Satz;
};

class Projektliste final : public Liste {
public:
    std::uint16_t Zaehler = 0;
    std::uint32_t Geladen = 0;

    ProjektEintrag* Erster() const { return static_cast<ProjektEintrag*>(first()); }
    ProjektEintrag* Letzter() const { return static_cast<ProjektEintrag*>(last()); }
    static ProjektEintrag* Naechster(const ProjektEintrag* e) {
        return static_cast<ProjektEintrag*>(e->next);
    }
    ProjektEintrag* An(std::uint16_t pos) const;

    // Appends a cleared project and returns it (none when the list is full).
    ProjektEintrag* ProjektAnhaengen();
    // Appends the default project: "[Neu]", Gueltig 1.
    ProjektEintrag* ProjektStandard();

    // The name text of a project number: empty for 1000 and above, the
    // Bezeichnung of the first project with that number, else "%3d".
    std::string ProjektName(std::uint16_t nummer) const;

    // Reads path (ProjectFile), appending at most 100 projects in all. Can't
    // open: 40017; read error: the error box; wrong signature: 0 silently.
    int ProjekteLaden(const std::string& path);
    // Writes every project (atomically); false after showing why.
    bool ProjekteSchreiben(const std::string& path) const;
};

// The validity rule of a project taken from the form.
bool ProjektGueltig(std::string_view bezeichnung);

std::string PrjDateiBytes(const Projektliste& liste);
enum class PrjReadResult { Gelesen, WrongHeader };
PrjReadResult PrjBytesLesen(std::string_view bytes, Projektliste& liste);

// The dialog's form, as typed.
struct ProjektFields {
    std::string Nummer;
    std::string Bezeichnung;
    std::string Kommentar;
};
// Copies the form into the project (no "unchanged" shortcut) and decides
// Gueltig; returns it.
bool ProjektUebernehmen(ProjektEintrag& e, const ProjektFields& f);
ProjektFields ProjektFieldsOf(const ProjektEintrag& e);
// Texts of a project's tab, its tab tooltip and its tree item.
std::string ProjektTabText(const ProjektEintrag& e);
std::string ProjektTabTip(const ProjektEintrag& e);
std::string ProjektBaumText(const ProjektEintrag& e);

// The names the text exports give projects, from liste (which must outlive
// the look-up).
ProjektNames ProjectNamesOf(const Projektliste& liste);

// Construction: the settings' ProjectFile when it names an existing file and
// reads; otherwise the default project alone.
void ProjekteErzeugen(Projektliste& liste);
// Frees every project: the list is the default project alone, as a fresh
// program starts with.
void ProjekteLoeschen(Projektliste& liste);

} // namespace kalvoran
