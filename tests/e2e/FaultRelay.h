#pragma once

#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <random>
#include <stdlib.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "pbx/link/LinkCodec.h"

namespace kalvoran::e2e {

// A line between the program and the simulator that spoils a share of the
// frames in both directions: it drops a frame, damages its first byte, or
// lets it through and swallows the acknowledgement that answers it. Control
// bytes other than that ACK pass unchanged.
//
// Inside mode damages instead the records replies on their way to the program
// and sends them on behind a checksum that fits, as line noise does that the
// checksum misses: a byte added or dropped inside the records, or a record's
// date or time made impossible. The first must be refused by the frame's
// byte count, the second by the download's plausibility check.
//
// Rewrite mode changes one bit of an amount or a duration in every third
// records reply (the first, the fourth, ...), behind a fitting checksum and
// with every count right: a damage that no check of a single reply can see.
//
// The cutting modes take records from exchange A's replies behind a fitting
// checksum and a fitting byte count, as an exchange that ends its reading
// early would: Shorten drops the last record of the reply for index 8,
// EmptyMiddle sends that reply without records, and EmptyRepeat answers
// every repetition of the request for index 0 (the second of two reads and
// any further one) without records.
class FaultRelay {
public:
    enum class Mode { Frames, Inside, Rewrite, Shorten, EmptyMiddle, EmptyRepeat };

    FaultRelay(const std::string& simPath, double share, unsigned seed, Mode mode = Mode::Frames,
               std::uint16_t checksumBase = kChecksumBaseDefault)
        : share_(share), random_(seed), mode_(mode), base_(checksumBase) {
        sim_ = ::open(simPath.c_str(), O_RDWR | O_NOCTTY);
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master_);
        ::unlockpt(master_);
        path_ = ::ptsname(master_);
        Raw(sim_);
        // Keep the far end open so that the program's closing does not hang
        // the master up between two operations.
        keep_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        Raw(keep_);
        thread_ = std::thread([this] { Loop(); });
    }
    ~FaultRelay() {
        stop_ = true;
        thread_.join();
        for (int fd : {sim_, master_, keep_})
            if (fd >= 0)
                ::close(fd);
    }
    FaultRelay(const FaultRelay&) = delete;
    FaultRelay& operator=(const FaultRelay&) = delete;

    // The device the program opens.
    const std::string& Path() const { return path_; }
    int Spoiled() const { return spoiled_; }
    int Frames() const { return frames_; }

private:
    struct Direction {
        int from, to;
        bool toProgram;
        std::vector<std::uint8_t> frame;
        bool dropNextAck = false; // set on this direction by a frame of the other
    };

    static void Raw(int fd) {
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }

    void Loop() {
        Direction toSim{master_, sim_, false, {}, false};
        Direction toProgram{sim_, master_, true, {}, false};
        while (!stop_) {
            pollfd fds[2] = {{master_, POLLIN, 0}, {sim_, POLLIN, 0}};
            if (::poll(fds, 2, 50) <= 0)
                continue;
            if (fds[0].revents & POLLIN)
                Pump(toSim, toProgram);
            if (fds[1].revents & POLLIN)
                Pump(toProgram, toSim);
        }
    }

    void Pump(Direction& d, Direction& other) {
        std::uint8_t buffer[256];
        const ssize_t n = ::read(d.from, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i) {
            const std::uint8_t b = buffer[i];
            // Frame bytes: data (0xF0 and above included), escapes, the end.
            if (b < 0xE1 || b >= 0xF0 || (b == 0xE8 && !d.frame.empty())) {
                d.frame.push_back(b);
                if (b == 0xE8)
                    EndOfFrame(d, other);
            } else if (b == 0xE4 && d.dropNextAck) {
                d.dropNextAck = false; // the acknowledgement is lost
            } else {
                Write(d.to, &b, 1);
            }
        }
    }

    void EndOfFrame(Direction& d, Direction& other) {
        ++frames_;
        if (mode_ != Mode::Frames) {
            if (d.toProgram && mode_ == Mode::Inside)
                DamageInside(d.frame);
            else if (d.toProgram && mode_ == Mode::Rewrite)
                Rewrite(d.frame);
            else if (d.toProgram)
                Cut(d.frame);
            Write(d.to, d.frame.data(), d.frame.size());
            d.frame.clear();
            return;
        }
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        if (chance(random_) < share_) {
            ++spoiled_;
            switch (random_() % 3) {
            case 0:
                d.frame.clear();
                return; // lost
            case 1:
                d.frame[0] ^= 0x01;
                break; // damaged
            default:
                other.dropNextAck = true;
                break;
            }
        }
        Write(d.to, d.frame.data(), d.frame.size());
        d.frame.clear();
    }

    // A reply that carries charge (0x0B) or call (0x04) records.
    static bool IsRecordsReply(const CtiMsg& m) {
        return (m.Command() == 0xB8 || m.Command() == 0xBC) && (m.SubCode() == 0x0B || m.SubCode() == 0x04);
    }

    void DamageInside(std::vector<std::uint8_t>& wire) {
        const auto msg = DecodeFrame(wire.data(), wire.size(), base_);
        if (!msg)
            return;
        const bool records = IsRecordsReply(*msg);
        const std::size_t n = msg->DataLength();
        const std::size_t recordSize = msg->SubCode() == 0x04 ? 19 : 24;
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        if (!records || n < 2 + recordSize || chance(random_) >= share_)
            return;
        ++spoiled_;
        // Message bytes 1 .. count-2 (the checksum bytes are made anew).
        std::vector<std::uint8_t> bytes(msg->bytes.begin() + 1, msg->bytes.begin() + msg->Length() - 1);
        const std::size_t recordsAt = 9 + 2; // behind the header and the first index
        const std::size_t records_n = (n - 2) / recordSize;
        const std::size_t at = recordsAt + random_() % (records_n * recordSize);
        switch (random_() % 3) {
        case 0:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         static_cast<std::uint8_t>(random_()));
            break;
        case 1:
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        default: {
            const std::size_t record = recordsAt + (random_() % records_n) * recordSize;
            if (msg->SubCode() == 0x04)
                bytes[record + 1] |= 0xC0; // hour 24 and above
            else
                bytes[record + 7] |= 0xD0; // month 13 and above
            break;
        }
        }
        CtiMsg out;
        if (bytes.size() > CtiMsg::kSize - 1)
            return;
        out.bytes[0] = static_cast<std::uint8_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), out.bytes.begin() + 1);
        wire = EncodeFrame(out, base_);
    }

    void Rewrite(std::vector<std::uint8_t>& wire) {
        const auto msg = DecodeFrame(wire.data(), wire.size(), base_);
        if (!msg)
            return;
        const bool calls = msg->SubCode() == 0x04;
        const bool records = IsRecordsReply(*msg);
        const std::size_t recordSize = calls ? 19 : 24;
        if (!records || msg->DataLength() < 2 + recordSize || ++recordReplies_ % 3 != 1)
            return;
        ++spoiled_;
        CtiMsg out = *msg;
        out.bytes[0] = static_cast<std::uint8_t>(msg->Length() - 2); // the decoded length holds the checksum
        // A record's amount (charges) or duration (calls): any value is plausible.
        const std::size_t record =
            1 + 9 + 2 + (random_() % ((msg->DataLength() - 2) / recordSize)) * recordSize;
        out.bytes[record + (calls ? 4 : 0)] ^= static_cast<std::uint8_t>(1u << (random_() % 8));
        wire = EncodeFrame(out, base_);
    }

    void Cut(std::vector<std::uint8_t>& wire) {
        const auto msg = DecodeFrame(wire.data(), wire.size(), base_);
        if (!msg)
            return;
        const bool calls = msg->SubCode() == 0x04;
        const bool records = IsRecordsReply(*msg);
        const std::size_t n = msg->DataLength();
        if (!records || msg->Station() != 0 || n < 2)
            return;
        const std::size_t recordSize = calls ? 19 : 24;
        const std::uint16_t first = msg->DataLE(0);
        const int seen = ++repliesFor_[first];
        std::size_t keep = (n - 2) / recordSize;
        if (mode_ == Mode::Shorten && first == 8 && keep > 0)
            --keep;
        else if (mode_ == Mode::EmptyMiddle && first == 8)
            keep = 0;
        else if (mode_ == Mode::EmptyRepeat && first == 0 && seen > 1)
            keep = 0;
        else
            return;
        ++spoiled_;
        // Message bytes 1 .. count-2 (the checksum bytes are made anew), the
        // data length in byte 9 fitted to the records kept.
        std::vector<std::uint8_t> bytes(msg->bytes.begin() + 1,
                                        msg->bytes.begin() + 1 + 9 + 2 +
                                            static_cast<std::ptrdiff_t>(keep * recordSize));
        bytes[8] = static_cast<std::uint8_t>(2 + keep * recordSize);
        CtiMsg out;
        out.bytes[0] = static_cast<std::uint8_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), out.bytes.begin() + 1);
        wire = EncodeFrame(out, base_);
    }

    static void Write(int fd, const std::uint8_t* bytes, std::size_t size) {
        while (size > 0) {
            const ssize_t w = ::write(fd, bytes, size);
            if (w <= 0)
                return;
            bytes += w;
            size -= static_cast<std::size_t>(w);
        }
    }

    double share_;
    std::mt19937 random_;
    Mode mode_;
    std::uint16_t base_;
    int sim_ = -1, master_ = -1, keep_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> spoiled_{0};
    std::atomic<int> frames_{0};
    int recordReplies_ = 0;
    std::map<std::uint16_t, int> repliesFor_; // records replies of A seen per first index
    std::thread thread_;
};

} // namespace kalvoran::e2e
