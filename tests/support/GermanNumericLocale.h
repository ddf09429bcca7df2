#pragma once

#include <string>

namespace kalvoran::test {

// LC_NUMERIC set to German (decimal comma) for its lifetime, as the program's
// toolkit sets it from a German user's environment; the previous setting
// comes back at the end. An installed German locale is taken; without one,
// one is compiled with localedef into a temporary folder once per process.
// Active() is false when neither is possible (no locale sources).
class GermanNumericLocale {
public:
    GermanNumericLocale();
    ~GermanNumericLocale();
    GermanNumericLocale(const GermanNumericLocale&) = delete;
    GermanNumericLocale& operator=(const GermanNumericLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string before_;
    bool active_ = false;
};

} // namespace kalvoran::test
