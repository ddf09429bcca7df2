#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pbxsim/SimRecords.h"

namespace kalvoran::pbxsim {

struct Scenario;

// Plausible records of a small German office, the same for the same seed:
// local, national, mobile, international and call-by-call numbers, private
// and unparked calls, unknown amounts, projects and records of participant
// FF that take part in no evaluation. Amounts follow the unit price and are
// chosen so that the layout of the scenario's generation can hold them.
class RecordGenerator {
public:
    RecordGenerator(const Scenario& s, int station);

    std::vector<ChargeRecord> Charges(int count);
    std::vector<CallRecord> Calls(int count);

private:
    struct Stamp {
        int year, month, day, hour, minute;
    };

    std::uint64_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    std::vector<Stamp> Stamps(int count);
    std::string Subscriber(int minDigits, int maxDigits);
    std::string NationalNumber();
    std::string DialledNumber(int& secondsPerUnit);
    std::uint8_t Participant();

    const Scenario& s_;
    std::uint64_t state_;
    std::vector<std::uint8_t> participants_;
};

} // namespace kalvoran::pbxsim
