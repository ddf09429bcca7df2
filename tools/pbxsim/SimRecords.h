#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kalvoran::pbxsim {

using PackedNumber = std::array<std::uint8_t, 12>;

// A charge record as the exchange keeps it, before it is squeezed into the
// layout of its software generation.
struct ChargeRecord {
    std::uint32_t amount = 0;   // thousandths of the currency unit
    bool amountUnknown = false; // sent as the amount field with every bit set
    std::uint32_t duration = 0; // seconds
    std::uint8_t tln = 0x21;
    int year = 26; // two digits
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    std::uint8_t port = 0;
    std::uint8_t msn = 0;
    std::uint16_t project = kNoProject; // 0..1023 as held in the record's 10 bits
    PackedNumber number{};

    static constexpr std::uint16_t kNoProject = 1023;
};

// A call record: an incoming call.
struct CallRecord {
    std::uint16_t duration = 0;
    int year = 26;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    std::uint8_t tln = 0x21;
    std::uint8_t port = 0;
    std::uint8_t msn = 0;
    PackedNumber number{};
};

// Number texts of the scenario: digits, "#" and "*"; "privat" and
// "entparkt" give the two marker bytes; an empty text the unused number.
PackedNumber PackNumber(const std::string& text);

// Digits of a packed number, up to the first nibble that is no digit, "#"
// or "*"; the two markers give "privat" and "entparkt".
std::string NumberText(const PackedNumber& number);

} // namespace kalvoran::pbxsim
