/*
 * Builds the German texts that tell the user a download stopped early and how much was read.
 * CutShortCounts supplies the shared wording for the message and the status line, while
 * CutShortAfterSave first records the outcome of the save in the note and then builds the message
 * from it.
 */
#include "data/DownloadNote.h"

namespace kalvoran {

namespace {

std::string Records(std::uint16_t n) {
    return std::to_string(n) + (n == 1 ? " Datensatz" : " Datens\xE4tze");
}

} // namespace

std::string CutShortCounts(const DownloadNote& n) {
    std::string text = Records(n.fromA) + " von Anlage A";
    // Exchange B is mentioned only if the reading reached it or was meant to.
    if (n.reachedB)
        text += ", " + std::to_string(n.fromB) + " von Anlage B";
    else if (n.networked)
        text += ", Anlage B nicht gelesen";
    return text;
}

std::string CutShortMessage(const DownloadNote& n, DatenArt art) {
    const char* daten = art == DatenArt::Charges ? "Geb\xFChrendaten" : "Anrufdaten";
    std::string text;
    if (!n.file.empty())
        text = std::string("Die ") + daten + " wurden in " + n.file +
               " gespeichert.\nDas Lesen wurde vorzeitig beendet, die Daten sind unvollst\xE4ndig.";
    else
        text = std::string("Das Lesen der ") + daten +
               " wurde vorzeitig beendet, die Daten sind unvollst\xE4ndig und nicht gespeichert.";
    return text + "\nGelesen: " + CutShortCounts(n) + ".";
}

std::optional<std::string> CutShortAfterSave(std::optional<DownloadNote>& note, DatenArt art, bool saved,
                                             const std::string& file) {
    if (!note)
        return std::nullopt;
    // A failed save clears the name, so that CutShortMessage takes its branch for data that was
    // not saved.
    note->file = saved ? file : std::string();
    return CutShortMessage(*note, art);
}

std::string CutShortStatus(const DownloadNote& n) {
    return "Unvollst\xE4ndig gelesen: " + CutShortCounts(n);
}

} // namespace kalvoran
