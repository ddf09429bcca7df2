/*
 * Writes the records of a scenario back as text in the line format the scenario parser reads.
 * ListRecords walks the exchanges and their two record lists, and Head supplies the part that
 * charges and calls have in common.
 */
#include "pbxsim/ScenarioListing.h"

#include <cstdio>

#include "pbxsim/Scenario.h"

namespace kalvoran::pbxsim {

namespace {

// Two-digit years as the exchange keeps them; the listing writes four digits
// with the same pivot the generator and the layouts use (from 1997 on).
int FullYear(int y) {
    // 97 gives 1997, 26 gives 2026 and 96 gives 2096.
    return y >= 97 ? 1900 + y : 2000 + y;
}

std::string Head(int year, int month, int day, int hour, int minute, std::uint8_t tln, std::uint8_t port,
                 std::uint8_t msn) {
    char b[96];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d tln=%02X port=%u msn=%u", FullYear(year), month, day,
                  hour, minute, tln, port, msn);
    return b;
}

} // namespace

std::string ListRecords(const Scenario& s) {
    std::string out;
    // Exchange B is listed only in a networked scenario, whatever records it holds.
    for (int st = 0; st < (s.networked ? 2 : 1); ++st) {
        const ExchangeConfig& ex = s.Station(st);
        out += st == 0 ? "[A]\n" : "[B]\n";
        for (const ChargeRecord& r : ex.charges) {
            char amount[32];
            if (r.amountUnknown)
                std::snprintf(amount, sizeof amount, "?");
            else
                std::snprintf(amount, sizeof amount, "%u,%03u", r.amount / 1000, r.amount % 1000);
            char project[16];
            if (r.project == ChargeRecord::kNoProject)
                std::snprintf(project, sizeof project, "-");
            else
                std::snprintf(project, sizeof project, "%u", r.project);
            out += "charge " + Head(r.year, r.month, r.day, r.hour, r.minute, r.tln, r.port, r.msn) +
                   " dur=" + std::to_string(r.duration) + " amount=" + amount +
                   " number=" + NumberText(r.number) + " project=" + project + "\n";
        }
        // Calls have neither amount nor project, and the parser refuses both fields on a "call"
        // line.
        for (const CallRecord& r : ex.calls)
            out += "call " + Head(r.year, r.month, r.day, r.hour, r.minute, r.tln, r.port, r.msn) +
                   " dur=" + std::to_string(r.duration) + " number=" + NumberText(r.number) + "\n";
    }
    return out;
}

} // namespace kalvoran::pbxsim
