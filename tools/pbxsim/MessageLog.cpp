/*
 * Writes time-stamped lines to a file or to stderr. Message builds its line from the decoded text
 * and the hex bytes and passes it to Text, which does the writing; both do nothing until Open has
 * succeeded.
 */
#include "pbxsim/MessageLog.h"

#include <chrono>
#include <ctime>

#include "pbxsim/SimMessage.h"

namespace kalvoran::pbxsim {

MessageLog::~MessageLog() {
    if (file_ && owned_)
        std::fclose(file_);
}

bool MessageLog::Open(const std::string& path) {
    if (path == "-") {
        file_ = stderr;
        // stderr belongs to the process, so the destructor must not close it.
        owned_ = false;
        return true;
    }
    file_ = std::fopen(path.c_str(), "a");
    owned_ = file_ != nullptr;
    return file_ != nullptr;
}

std::string MessageLog::Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : bytes) {
        // A blank goes before every byte but the first, so none trails.
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 0xF];
    }
    return s;
}

void MessageLog::Text(const std::string& text) {
    if (!file_)
        return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Only the part below one second: 1234567 ms gives 567.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    std::fprintf(file_, "%02d:%02d:%02d.%03lld %s\n", tm.tm_hour, tm.tm_min, tm.tm_sec,
                 static_cast<long long>(ms), text.c_str());
    std::fflush(file_);
}

void MessageLog::Message(const SimMessage& m, bool fromExchange) {
    if (!file_)
        return;
    Text(std::string(fromExchange ? "-> " : "<- ") + DescribeMessage(m, fromExchange) + " | " +
         Hex(m.Encode()));
}

} // namespace kalvoran::pbxsim
