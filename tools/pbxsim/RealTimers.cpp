/*
 * Keeps one due time per timer id and is polled: the loop sleeps for MillisToNext, then calls
 * TakeDue until it returns 0.
 */
#include "pbxsim/RealTimers.h"

#include <algorithm>

namespace kalvoran::pbxsim {

int RealTimers::MillisToNext(int idleMs) const {
    if (due_.empty())
        return idleMs;
    auto next = due_.begin()->second;
    for (const auto& [id, t] : due_)
        next = std::min(next, t);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - ClockType::now()).count();
    if (left <= 0)
        return 0;
    return static_cast<int>(std::min<long long>(left, idleMs));
}

int RealTimers::TakeDue() {
    const auto now = ClockType::now();
    // 0 means that nothing was found, so timer ids must not be 0.
    int best = 0;
    ClockType::time_point bestAt{};
    for (const auto& [id, t] : due_) {
        // The longest overdue timer wins; on a tie the smaller id does.
        if (t <= now && (best == 0 || t < bestAt)) {
            best = id;
            bestAt = t;
        }
    }
    if (best != 0)
        due_.erase(best);
    return best;
}

} // namespace kalvoran::pbxsim
