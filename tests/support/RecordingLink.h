#pragma once

#include <cstdint>
#include <vector>

#include "pbx/link/TkLink.h"

namespace kalvoran::test {

// A link that keeps every message handed to Send (byte 0 and the bytes it counts).
class RecordingLink final : public TkLink {
public:
    bool Open(TkLinkTarget* target, int, int) override {
        target_ = target;
        return open_ = true;
    }
    bool Close() override {
        const bool was = open_;
        open_ = false;
        return was;
    }
    bool Send(const CtiMsg& msg) override {
        sent.emplace_back(msg.bytes.begin(), msg.bytes.begin() + 1 + msg.Length());
        return sendResult;
    }
    void SetTarget(TkLinkTarget* target) override { target_ = target; }
    TkLinkTarget* Target() const { return target_; }

    std::vector<std::vector<std::uint8_t>> sent;
    bool sendResult = true;

private:
    TkLinkTarget* target_ = nullptr;
    bool open_ = false;
};

} // namespace kalvoran::test
