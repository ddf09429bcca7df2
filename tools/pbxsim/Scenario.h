#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pbxsim/RecordLayout.h"
#include "pbxsim/SimRecords.h"

namespace kalvoran::pbxsim {

// Faults the simulator produces on demand. Counts start at 1; 0 = off.
struct Faults {
    int dropTx = 0;    // the k-th frame the exchange sends does not reach the line
    int corruptTx = 0; // the k-th frame the exchange sends carries a wrong checksum
    int dropRx = 0;    // the k-th frame received is neither acknowledged nor used
    // Once the answer to the n-th message received has gone out, the exchange
    // says nothing more, or its line is dead for lineLossMs and then back.
    int silentAfter = 0;
    int lineLossAfter = 0;
    int lineLossMs = 0;
    int lateMs = 0;   // replies go out this much later ...
    int lateFrom = 1; // ... from the k-th request on
    int endAfter = 0; // the exchange ends the connection after n requests in it
};

struct S0Port {
    std::uint8_t mode = 0x12;
    std::vector<std::uint8_t> tln; // up to ten participant numbers
};

// One exchange of the pair.
struct ExchangeConfig {
    char type = '6';
    bool statistics = true;
    std::map<int, std::uint8_t> analog; // analogue or door port index -> participant
    std::map<int, S0Port> s0;           // S0 port number from 1
    std::map<std::uint8_t, std::uint16_t> factors;
    std::vector<ChargeRecord> charges;
    std::vector<CallRecord> calls;
    int generateCharges = 0;
    int generateCalls = 0;
    // A call charged while the program talks to the exchange: one charge and
    // one call record more when the K-th request arrives (0: never).
    int growAt = 0;
    // The exchange refuses the delete requests and keeps its records.
    bool refuseDelete = false;

    int AnalogCount() const;
    int DoorCount() const;
    int S0Count() const;
    // Every participant number on a port, in port order, without 0xFF.
    std::vector<std::uint8_t> Participants() const;
};

struct HandsetEntry {
    std::string name; // Windows-1252
    std::string number;
};

enum class AbsentB { Silent, Empty };
enum class SpeedDialRefusal { None, Begin, Prepare };

struct Scenario {
    char generation = '3';
    ChargeLayout layout = ChargeLayout::G3;
    std::uint16_t checksumBase = 0x8000;
    bool networked = false;
    ExchangeConfig a;
    ExchangeConfig b;
    std::string version = "ORMALIX 3.10";
    std::string releaseCode = "1234";
    std::string country = "49";
    std::string area = "89"; // empty: the exchange has no area code
    std::uint8_t unitPrice = 121;
    int keepAliveSeconds = 0;
    int keepAliveMisses = 3;
    int refusals = 0;
    AbsentB absentB = AbsentB::Silent;
    SpeedDialRefusal speedDialRefusal = SpeedDialRefusal::None;
    int speedDialFail = 0;                // the k-th speed-dial write fails
    std::map<int, std::string> speedDial; // position -> digits
    std::vector<HandsetEntry> handset;
    bool handsetReady = true;    // false: the telephone answers without "Directory"
    bool handsetAckByte = false; // true: the telephone answers with the byte 0x06 instead of "Ready"
    Faults faults;
    std::uint64_t seed = 1;
    int fromYear = 2026, fromMonth = 11, fromDay = 2;
    int days = 28;
    // Whether generated charges include amounts the exchange does not know.
    // Its layouts carry them as an all-ones field, which the program reads as
    // a real amount (16 777,215 in generation 3), so only tests ask for them.
    bool generateUnknownAmounts = false;

    const ExchangeConfig& Station(int s) const { return s == 1 ? b : a; }
    ExchangeConfig& Station(int s) { return s == 1 ? b : a; }
};

// Reads a scenario text. Returns false with a German message naming the line
// when the text is not a valid scenario. Records asked for with "erzeuge" are
// generated from the seed at the end; records given line by line follow them.
bool ParseScenario(const std::string& text, Scenario& out, std::string& error);

// One line as a scenario would hold it, applied on top of `s` (used for
// faults given on the command line).
bool ApplyScenarioLine(const std::string& line, Scenario& s, std::string& error);

// The built-in scenario of --demo.
const std::string& DemoScenarioText();

} // namespace kalvoran::pbxsim
