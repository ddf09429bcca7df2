/*
 * Stores a copy of each link message and counts closings, then hands the stored message's original
 * to the optional onMessage hook, so a hook already finds the message in received.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "pbx/link/TkLink.h"

namespace kalvoran::test {

// A link target that keeps every notification.
class RecordingTarget final : public TkLinkTarget {
public:
    struct Received {
        unsigned param;
        CtiMsg msg;
    };

    void OnLinkMessage(unsigned param, std::unique_ptr<CtiMsg> buffer) override {
        // Copied because buffer is freed on return.
        received.push_back({param, *buffer});
        if (onMessage)
            onMessage(param, *buffer);
    }
    void OnLinkClosed() override { ++closed; }

    std::vector<Received> received;
    int closed = 0;
    std::function<void(unsigned, const CtiMsg&)> onMessage;
};

} // namespace kalvoran::test
