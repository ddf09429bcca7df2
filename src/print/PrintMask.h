#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GebDaten.h"
#include "evaluation/AuswertungSources.h"

namespace kalvoran {

// Limits of the mask buffers: longer mask lines are cut when the file is
// split, longer templates when they are stored, longer expansions when
// they are produced, so nothing ever runs past a buffer.
inline constexpr std::size_t kMaskLineMax = 119;
inline constexpr std::size_t kTemplateMax = 179;
// Header lines a mask's head holds: more than any page has lines (the head is
// cut to the page anyway). Those beyond are counted, never expanded or kept,
// so a mask of millions of lines costs no more than its bytes.
inline constexpr std::size_t kMaskHeadMax = 255;

// The four mask commands of the evaluation window.
namespace printcommand {
inline constexpr int kTlnCalls = 40243;   // mask 1, service calls of one participant
inline constexpr int kTlnPrivate = 40244; // mask 2, private calls of one participant
inline constexpr int kSumCalls = 40246;   // mask 5, service-call sums per participant
inline constexpr int kSumPrivate = 40248; // mask 4, private-call sums per participant
} // namespace printcommand

// Index into PrnMaskFileName of a command's mask (0-based), -1 for none.
int MaskIndex(int command);
// Commands 40243 and 40244 print one participant's calls.
bool OneParticipant(int command);

// First and last call of the collected data.
struct PrintTime {
    bool gesetzt = false;
    std::uint8_t Tag = 0, Monat = 0, Jahr = 0, Stunde = 0, Minute = 0;
};

struct PrintSums {
    std::uint32_t Betrag = 0; // thousandths
    std::uint32_t Dauer = 0;  // seconds
    std::uint16_t Anzahl = 0;
    PrintTime Erster, Letzter;
};

// What a mask command collected: the elements (copies of the records, or
// per-participant summaries with Betrag/Dauer summed and the number of calls
// in Projekt's place) and the totals.
struct PrintData {
    std::vector<GebSatz> elements;
    PrintSums summen;
};

// Collects the records of d for a mask command, in container order, ignoring
// the evaluation's filter. `tln` names the participant of 40243/40244.
PrintData CollectPrintData(const GebDaten& d, int command, std::uint8_t tln);

// What the fields look up. Unset functions find nothing.
struct PrintLookups {
    // The participant's listed name (nullopt when not listed).
    std::function<std::optional<std::string>(std::uint8_t tln)> tlnName;
    // The listed participant's settlement factor.
    std::function<std::uint16_t(std::uint8_t tln)> verrechnungsfaktor;
    std::function<std::string(std::uint8_t tln)> abteilung, unterabteilung, sachgebiet;
    // The place the area-code directory names for a number text, or empty.
    std::function<std::string(const std::string& nummer)> ort;
    // The phone book's name for a number text (list printouts).
    std::function<std::optional<std::string>(const std::string& nummer)> nummerNachschlagen;
};

// The look-ups wired to the program's lists (participants, area codes with
// the kept directory, phone book).
PrintLookups ProgramPrintLookups(const ProgramLists& listen);

// The state one print works on, created before the print job and dropped
// after it.
struct PrintContext {
    int Page = 0;
    const GebSatz* current = nullptr;
    PrintSums summen;
    std::string maskPath;
    std::string lineTemplate;
    std::array<std::string, 5> tailTemplates;
    std::uint16_t Faktor = 121;
    std::uint16_t PttFaktor = 121;
    std::uint8_t Tln = 255;
    // "date" reads this clock; defaults to the program's clock when unset.
    std::function<std::string()> jetzt;
};

// Expands the fields of one line (Windows-1252). The result is cut at
// `grenze` characters.
std::string ExpandMask(const PrintContext& k, const PrintLookups& q, std::string_view zeile,
                       std::size_t grenze = kTemplateMax);

// The header of one page: the expanded header lines of the mask (templates of
// the directives are stored into k), at most kMaskHeadMax of them;
// `weggelassen` counts the header lines beyond. An unreadable mask gives no
// lines and `gelesen` false.
struct MaskHead {
    bool gelesen = false;
    std::vector<std::string> zeilen;
    std::size_t leftOut = 0;
};
MaskHead ReadMaskHead(PrintContext& k, const PrintLookups& q);
// The same from the mask's bytes (tests, and the reading above).
MaskHead MaskHeadFrom(PrintContext& k, const PrintLookups& q, std::string_view bytes);

// The non-empty closing templates 1..5 in order.
std::vector<std::string> ClosingTemplates(const PrintContext& k);

} // namespace kalvoran
