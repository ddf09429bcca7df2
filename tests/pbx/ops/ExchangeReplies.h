/*
 * Builds the messages a test exchange sends back: single records, runs of them, and replies that
 * carry a starting index in front of the packed records. ServeRecords drives a download with them:
 * it takes the request lines the harness's link has recorded, reads index and station out of the
 * text, and delivers the matching slice of two imaginary record stores. A delivery may put further
 * requests on the link, and these are picked up in the next round.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OpsHarness.h"

namespace kalvoran::test {

using Bytes = std::vector<std::uint8_t>;

// A charge record in layout G3 whose time grows with `serial`, so that
// ordering by time is ordering by serial; the amount is the serial.
inline Bytes G3Record(int serial) {
    // The bytes not written below stay 0xFF, among them the twelve of the dialled number from byte
    // 12 on.
    Bytes r(24, 0xFF);
    // Just the low 16 bits reach the record, so amounts stay distinct up to serial 65535.
    const std::uint32_t betrag = static_cast<std::uint32_t>(serial);
    r[0] = static_cast<std::uint8_t>(betrag), r[1] = static_cast<std::uint8_t>(betrag >> 8), r[2] = 0;
    r[3] = 0x11;
    r[4] = 60, r[5] = 0;
    // The year is split over two bytes: 26 is 0x1A, so byte 6 becomes 0xA0 and byte 7, with month
    // 1 in its high nibble, 0x11. The low nibble of byte 6 belongs to the duration and stays 0.
    const int jahr = 26, monat = 1;
    r[6] = static_cast<std::uint8_t>((jahr & 0x0F) << 4);
    r[7] = static_cast<std::uint8_t>((jahr >> 4) | (monat << 4));
    // One serial is one minute. Serial 10000 gives day 7, 22:40; after 28 days, at serial 40320,
    // the times start again and the order no longer holds.
    const std::uint32_t tag = 1 + static_cast<std::uint32_t>(serial / 1440) % 28;
    // Day sits at bit 0, hour at 5, minute at 10 and project at 22; project 1023 is decoded as
    // none.
    const std::uint32_t w = tag | static_cast<std::uint32_t>((serial / 60) % 24) << 5 |
                            static_cast<std::uint32_t>(serial % 60) << 10 | 0x3FFu << 22;
    for (int i = 0; i < 4; ++i)
        r[8 + i] = static_cast<std::uint8_t>(w >> (8 * i));
    return r;
}

// A call record (19 bytes) whose time grows with `serial`; duration = serial.
inline Bytes CallRecord(int serial) {
    Bytes r(19, 0xFF);
    // The year counts from 1997 in the low six bits, followed by day at bit 6, hour at 11, month
    // at 16 and minute at 20.
    const std::uint32_t y = 29; // 2026
    const std::uint32_t d = y | (1u + static_cast<std::uint32_t>(serial / 1440) % 28) << 6 |
                            static_cast<std::uint32_t>((serial / 60) % 24) << 11 | 1u << 16 |
                            static_cast<std::uint32_t>(serial % 60) << 20;
    for (int i = 0; i < 4; ++i)
        r[i] = static_cast<std::uint8_t>(d >> (8 * i));
    r[4] = static_cast<std::uint8_t>(serial), r[5] = static_cast<std::uint8_t>(serial >> 8);
    r[6] = 0x21;
    return r;
}

// The length bytes in Msg hold at most 244 data bytes. With the two index bytes that allows 10
// charge records (242) or 12 call records (230) in one reply.
inline CtiMsg RecordsReply(std::uint8_t sub, std::uint8_t station, std::uint16_t first,
                           const std::vector<Bytes>& records, std::uint8_t cmd = cti::kRecordReply) {
    Bytes data{static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(first >> 8)};
    for (const Bytes& r : records)
        data.insert(data.end(), r.begin(), r.end());
    return Msg(cmd, sub, data, station);
}

inline std::vector<Bytes> G3Records(int from, int count) {
    std::vector<Bytes> out;
    for (int i = 0; i < count; ++i)
        out.push_back(G3Record(from + i));
    return out;
}

inline std::vector<Bytes> CallRecords(int from, int count) {
    std::vector<Bytes> out;
    for (int i = 0; i < count; ++i)
        out.push_back(CallRecord(from + i));
    return out;
}

inline CtiMsg ChargeReply(std::uint8_t station, std::uint16_t first, int serialFrom, int count) {
    return RecordsReply(cti::kChargeRecords, station, first, G3Records(serialFrom, count));
}

// Answers every records request of the harness's link like an exchange
// holding `countA` and `countB` records (serials from 0 and from 10000),
// `perReply` at a time, until no request is left. Returns the requests seen.
inline std::vector<std::string> ServeRecords(OpsHarness& h, bool charges, int countA, int countB,
                                             int perReply, std::size_t maxReplies = 100000) {
    std::vector<std::string> seen;
    while (seen.size() < maxReplies) {
        // Taking the list empties the link, so requests raised by Deliver below land in a fresh
        // list and do not disturb this loop. Lines of another kind are dropped.
        auto calls = h.link.Take();
        bool answered = false;
        for (const std::string& c : calls) {
            const std::string prefix = charges ? "Charges(" : "Calls(";
            if (c.rfind(prefix, 0) != 0)
                continue;
            if (seen.size() == maxReplies) {
                h.link.calls.push_back(c); // left outstanding for the caller
                continue;
            }
            seen.push_back(c);
            const int index = std::stoi(c.substr(prefix.size()));
            const int station = c.back() - '0';
            const int have = station ? countB : countA;
            // With 12 records and 8 per reply, index 0 gets 8, index 8 gets 4 and index 12 gets a
            // reply with the index alone.
            const int n = std::max(0, std::min(perReply, have - index));
            const int base = (station ? 10000 : 0) + index;
            h.Deliver(charges ? ChargeReply(static_cast<std::uint8_t>(station),
                                            static_cast<std::uint16_t>(index), base, n)
                              : RecordsReply(cti::kCallRecords, static_cast<std::uint8_t>(station),
                                             static_cast<std::uint16_t>(index), CallRecords(base, n)));
            answered = true;
        }
        if (!answered)
            return seen;
    }
    return seen;
}

} // namespace kalvoran::test
