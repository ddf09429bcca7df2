#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// A speed-dial number k lives at position k - 100 of the exchange's memory,
// which has the positions 0 to 199.
inline constexpr std::uint16_t kSpeedDialFirst = 100;
inline constexpr std::uint16_t kSpeedDialLast = 299;
inline constexpr std::uint16_t kSpeedDialPositions = 200;
// The packed digits of one position: 24 digits.
inline constexpr std::size_t kSpeedDialMaxBytes = 12;

// One phone-book entry as the speed-dial write sees it, in phone-book order.
struct SpeedDialTarget {
    std::uint16_t Kwz = 0; // 0 = none
    std::string Telefonnummer;
};

// Writes the phone book's speed-dial numbers into the exchange ("Kurzwahl" ->
// "&Schreiben"): begin, prepare, clear all positions, one write per entry,
// finish, release, each step waiting for the exchange's acknowledgement.
class SpeedDialWrite final : public Operation {
public:
    enum class Outcome { Running, Written, Refused, Failed };

    SpeedDialWrite(ConnectionEngine& engine, std::vector<SpeedDialTarget> targets);
    TkOperation Kind() const override { return TkOperation::WriteSpeedDial; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;

    // Whether any entry would be written; without one, the command shows
    // "Keine Kurzwahlziel vorhanden" and opens no connection.
    bool HasTargets() const;
    // Speed-dial numbers outside 100..299 would land outside the exchange's
    // memory (below 100 they wrap to position 65535 and upwards): such
    // entries are not written. The numbers, comma-separated, or empty.
    std::string SkippedText() const;
    // Numbers the exchange cannot store: other characters than digits, "#"
    // and "*" before the filter, or more digits than a position holds (24).
    // Sending them would cut them ("089-123" arrives as "089"), so the
    // commands refuse the write while there are any, and the write itself
    // passes them over. "Kwz: number" items, comma-separated, or empty.
    std::string UnsendableText() const;

    Outcome Result() const { return outcome_; }
    int Written() const { return written_; }

private:
    // The next entry to write from the cursor on, or none (size()).
    std::size_t NextEntry();

    ConnectionEngine& engine_;
    std::vector<SpeedDialTarget> targets_;
    std::size_t cursor_ = 0;
    std::uint16_t counter_ = 0;
    bool failed_ = false;
    int written_ = 0;
    Outcome outcome_ = Outcome::Running;
};

// One position read back from the exchange.
struct SpeedDialPosition {
    std::uint16_t Kwz = 0; // position + 100
    std::string Nummer;
    // The exchange claimed more digits than a position holds (24); Nummer
    // holds the first 24.
    bool Cut = false;
};

// Reads the exchange's speed-dial memory ("Kurzwahl" -> "&Lesen"): twenty
// requests of ten positions each.
class SpeedDialRead final : public Operation {
public:
    explicit SpeedDialRead(ConnectionEngine& engine) : engine_(engine) {}
    TkOperation Kind() const override { return TkOperation::ReadSpeedDial; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;

    // All 200 positions arrived.
    bool Complete() const { return counter_ >= kSpeedDialPositions; }
    // The exchange answered twice with another position than asked for; the
    // read stopped there.
    bool WrongPosition() const { return wrongPosition_; }
    // The non-empty positions, in the order read.
    const std::vector<SpeedDialPosition>& Positions() const { return positions_; }

private:
    ConnectionEngine& engine_;
    std::uint16_t counter_ = 0;
    bool askedAgain_ = false;
    bool wrongPosition_ = false;
    std::vector<SpeedDialPosition> positions_;
};

// The positions of one reply 0x48/0x05 (the store step's input). Exposed for
// the tests of odd replies.
std::vector<SpeedDialPosition> DecodeSpeedDialReply(const CtiMsg& message);

} // namespace kalvoran
