#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pbx/link/SerialPort.h"

namespace kalvoran::test {

// A serial port in memory: keeps every write with the time it happened (from an
// optional clock) and lets a test feed bytes to the listener.
class MemorySerialPort final : public SerialPort {
public:
    struct Written {
        std::int64_t at;
        std::vector<std::uint8_t> bytes;
    };

    explicit MemorySerialPort(std::function<std::int64_t()> now = {}) : now_(std::move(now)) {}

    bool Open(int portNumber, int baudIndex, Listener* listener) override {
        if (failOpen)
            return false;
        openedPort = portNumber;
        openedBaud = baudIndex;
        listener_ = listener;
        open_ = true;
        return true;
    }
    void Close() override {
        open_ = false;
        listener_ = nullptr;
    }
    bool IsOpen() const override { return open_; }
    bool Write(const std::uint8_t* bytes, std::size_t size) override {
        writes.push_back({now_ ? now_() : 0, std::vector<std::uint8_t>(bytes, bytes + size)});
        if (onWrite)
            onWrite(bytes, size);
        return open_;
    }

    void Feed(const std::vector<std::uint8_t>& bytes) {
        if (listener_)
            listener_->OnPortBytes(bytes.data(), bytes.size());
    }
    void Feed(std::uint8_t b) { Feed(std::vector<std::uint8_t>{b}); }

    // Every byte written so far, in order.
    std::vector<std::uint8_t> AllWritten() const {
        std::vector<std::uint8_t> all;
        for (const auto& w : writes)
            all.insert(all.end(), w.bytes.begin(), w.bytes.end());
        return all;
    }

    std::vector<Written> writes;
    std::function<void(const std::uint8_t*, std::size_t)> onWrite;
    bool failOpen = false;
    int openedPort = 0;
    int openedBaud = -1;

private:
    std::function<std::int64_t()> now_;
    Listener* listener_ = nullptr;
    bool open_ = false;
};

} // namespace kalvoran::test
