/*
 * Draws plausible charge and call records for one exchange from a seeded random sequence. Charges
 * and Calls first let Stamps produce the sorted times and then fill one record per time, field by
 * field, with the number helpers. All draws come from the same state_, so their order and number
 * are part of the result: an extra, dropped or moved draw shifts the values after it. For the same
 * reason the calls depend on how many charges were generated before them.
 */
#include "pbxsim/RecordGenerator.h"

#include <algorithm>

#include "pbxsim/Scenario.h"

namespace kalvoran::pbxsim {

namespace {

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, so a leap day is the last
    // day of its year.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days lie between 0000-03-01 and 1970-01-01. Check: 1970-01-01 gives era 4, yoe 369,
    // doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes the leap days out of doe before dividing, so that the last day of a leap year does not
    // spill into the next year.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The digit limits are for the subscriber number alone, without the area code.
struct Area {
    const char* code; // without the leading 0
    int minDigits, maxDigits;
};

constexpr Area kAreas[] = {
    {"30", 7, 8},  {"40", 7, 8},  {"69", 7, 8},  {"89", 7, 8},   {"221", 6, 8},  {"211", 6, 8},
    {"711", 6, 8}, {"911", 6, 8}, {"341", 6, 8}, {"351", 6, 8},  {"421", 6, 8},  {"511", 6, 8},
    {"231", 6, 8}, {"201", 6, 8}, {"761", 5, 7}, {"6221", 5, 7}, {"8031", 5, 6}, {"8161", 5, 6},
};
constexpr const char* kMobile[] = {"151", "160", "170", "171", "172", "173", "175", "176", "177", "179"};
constexpr const char* kForeign[] = {"00431", "004144", "00331", "003906", "003120", "001212", "004822"};
// Put in front of a whole national number, which keeps its leading 0.
constexpr const char* kProviders[] = {"01019", "01033", "01070", "01013", "01051"};

} // namespace

// The station number is added to the scaled seed, so exchanges A and B get different records from
// one seed. The scenario is held by reference and must outlive the generator.
RecordGenerator::RecordGenerator(const Scenario& s, int station)
    : s_(s), state_(s.seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(station) + 1),
      participants_(s.Station(station).Participants()) {
    // Participant needs at least one entry: Below(0) would divide by zero.
    if (participants_.empty())
        participants_ = {0x21, 0x22};
}

std::uint64_t RecordGenerator::Next() {
    // SplitMix64: tiny, and the same sequence on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::vector<RecordGenerator::Stamp> RecordGenerator::Stamps(int count) {
    int fy = s_.fromYear, fm = s_.fromMonth, fd = s_.fromDay;
    int days = s_.days;
    // Generation 2 counts years from 1997 in four bits.
    if (s_.generation == '2' && (fy < 1997 || fy > 2012)) {
        fy = 1998;
        fm = 10;
        fd = 5;
    }
    const long first = DaysFromCivil(fy, fm, fd);
    // Clips the range to the last year the field can hold: from 2012-12-30 with 30 days, 2 remain.
    // 2012-12-31 is a Monday, so the weekend shift below stays inside too.
    if (s_.generation == '2')
        days = static_cast<int>(std::min<long>(days, DaysFromCivil(2012, 12, 31) - first + 1));
    std::vector<long> minutes;
    for (int i = 0; i < count; ++i) {
        long day = first + Below(std::max(days, 1));
        int w = static_cast<int>((day + 4) % 7); // 0 = Sunday
        if ((w == 0 || w == 6) && Chance(70))
            day += w == 6 ? 2 : 1; // offices are mostly closed at the weekend
        const int hour = Chance(90) ? 7 + Below(12) : Below(24);
        minutes.push_back(day * 1440 + hour * 60 + Below(60));
    }
    // Sorted before the records are filled, so they come out in time order. Two may share a
    // minute.
    std::sort(minutes.begin(), minutes.end());
    std::vector<Stamp> out;
    for (long m : minutes) {
        Stamp st{};
        CivilFromDays(m / 1440, st.year, st.month, st.day);
        st.year %= 100;
        st.hour = static_cast<int>(m % 1440 / 60);
        st.minute = static_cast<int>(m % 60);
        out.push_back(st);
    }
    return out;
}

std::string RecordGenerator::Subscriber(int minDigits, int maxDigits) {
    const int n = minDigits + Below(maxDigits - minDigits + 1);
    // The first digit is 2 to 9, so a local number never starts with the 0 of a prefix.
    std::string s(1, static_cast<char>('2' + Below(8)));
    while (static_cast<int>(s.size()) < n)
        s += static_cast<char>('0' + Below(10));
    return s;
}

std::string RecordGenerator::NationalNumber() {
    const Area& a = kAreas[Below(static_cast<int>(std::size(kAreas)))];
    return std::string("0") + a.code + Subscriber(a.minDigits, a.maxDigits);
}

// The shares add up to 100: 22 local, 40 national, 18 mobile, 6 foreign, 9 by provider, 3 for
// 01805 and 2 for 0800. secondsPerUnit is the length of one charge unit; 0 means the call costs
// nothing.
std::string RecordGenerator::DialledNumber(int& secondsPerUnit) {
    const int kind = Below(100);
    if (kind < 22) {
        secondsPerUnit = 90;
        return Subscriber(6, 8);
    }
    if (kind < 62) {
        secondsPerUnit = 30;
        return NationalNumber();
    }
    if (kind < 80) {
        secondsPerUnit = 12;
        return std::string("0") + kMobile[Below(static_cast<int>(std::size(kMobile)))] + Subscriber(7, 7);
    }
    if (kind < 86) {
        secondsPerUnit = 6;
        std::string prefix = kForeign[Below(static_cast<int>(std::size(kForeign)))];
        return prefix + Subscriber(6, 8);
    }
    if (kind < 95) {
        secondsPerUnit = 45;
        return std::string(kProviders[Below(static_cast<int>(std::size(kProviders)))]) + NationalNumber();
    }
    if (kind < 98) {
        secondsPerUnit = 20;
        return "01805" + Subscriber(6, 6);
    }
    secondsPerUnit = 0;
    return "0800" + Subscriber(7, 7);
}

std::uint8_t RecordGenerator::Participant() {
    // The first participants phone most.
    const int n = static_cast<int>(participants_.size());
    // The smaller of two draws favours low indices: with two participants the first gets about 3
    // of 4 records.
    const int a = Below(n), b = Below(n);
    return participants_[static_cast<std::size_t>(std::min(a, b))];
}

namespace {

// Charge and call records carry their minute in the same fields.
template <typename Record, typename Stamp> void SetStamp(Record& r, const Stamp& st) {
    r.year = st.year;
    r.month = st.month;
    r.day = st.day;
    r.hour = st.hour;
    r.minute = st.minute;
}

} // namespace

std::vector<ChargeRecord> RecordGenerator::Charges(int count) {
    std::vector<ChargeRecord> out;
    // A price of 0 would make each amount 0 and break the division by price below.
    const std::uint32_t price = s_.unitPrice ? s_.unitPrice : 121;
    for (const Stamp& st : Stamps(count)) {
        ChargeRecord r;
        SetStamp(r, st);
        r.tln = Chance(2) ? 0xFF : Participant();
        r.port = static_cast<std::uint8_t>(Below(2));
        r.msn = Chance(4) ? static_cast<std::uint8_t>(10 + Below(2)) : static_cast<std::uint8_t>(Below(3));
        r.duration = static_cast<std::uint32_t>(Chance(70) ? 15 + Below(300) : 300 + Below(2400));
        int spu = 30;
        std::string number = DialledNumber(spu);
        // A started unit counts in full: 100 seconds at 30 per unit make 1 + 3 = 4 units.
        std::uint32_t units = spu ? 1 + r.duration / static_cast<std::uint32_t>(spu) : 0;
        if (s_.layout == ChargeLayout::G2_24)
            units = std::min<std::uint32_t>(units, 0xFFFE / price); // the field has 16 bits
        r.amount = units * price;
        if (s_.layout == ChargeLayout::G2_22)
            r.amount = r.amount / 10 * 10; // this layout counts hundredths
        // Drawn in any case, so the other values of a seed stay the same.
        r.amountUnknown = Chance(3) && s_.generateUnknownAmounts;
        if (r.amountUnknown)
            r.amount = 0;
        r.project = Chance(25) ? static_cast<std::uint16_t>(1 + Below(12)) : ChargeRecord::kNoProject;
        if (Chance(7)) {
            // A private call: the marker byte, then what the exchange left
            // of the number.
            PackedNumber digits = PackNumber(number);
            r.number.fill(0xFF);
            r.number[0] = 0xE0;
            // The number moves up by one byte to make room for the marker, so its last packed byte
            // is lost.
            std::copy(digits.begin(), digits.end() - 1, r.number.begin() + 1);
        } else if (Chance(1)) {
            r.number = PackNumber("entparkt");
        } else {
            r.number = PackNumber(number);
        }
        out.push_back(r);
    }
    return out;
}

std::vector<CallRecord> RecordGenerator::Calls(int count) {
    std::vector<CallRecord> out;
    for (const Stamp& st : Stamps(count)) {
        CallRecord r;
        SetStamp(r, st);
        const int who = Below(100);
        // About 5 in 100 calls get 0xAA and 2 get 0xFF, the rest a drawn participant.
        r.tln = who < 5 ? 0xAA : who < 7 ? 0xFF : Participant();
        r.port = static_cast<std::uint8_t>(Below(2));
        r.msn = static_cast<std::uint8_t>(Below(3));
        r.duration = static_cast<std::uint16_t>(Chance(15) ? 0 : 5 + Below(900));
        const int kind = Below(100);
        if (kind < 15)
            r.number = PackNumber("");
        else if (kind < 35)
            r.number = PackNumber(std::string("0") + kMobile[Below(static_cast<int>(std::size(kMobile)))] +
                                  Subscriber(7, 7));
        else
            r.number = PackNumber(NationalNumber());
        out.push_back(r);
    }
    return out;
}

} // namespace kalvoran::pbxsim
