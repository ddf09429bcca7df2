#pragma once

#include "base/Clock.h"

namespace kalvoran::test {

// A settable wall clock, installed for the lifetime of the object.
class FakeClock final : public Clock {
public:
    explicit FakeClock(LocalDateTime now) : now_(now) { SetCurrentClock(this); }
    ~FakeClock() override { SetCurrentClock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime now) { now_ = now; }

private:
    LocalDateTime now_;
};

} // namespace kalvoran::test
