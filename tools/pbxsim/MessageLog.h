#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kalvoran::pbxsim {

struct SimMessage;

// The optional log of everything that passes: each message in both
// directions in hex and decoded, line events, the handset's lines. A log is
// a stream that grows while the simulator runs, so it is appended and
// flushed line by line rather than rewritten.
class MessageLog {
public:
    MessageLog() = default;
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // "-" logs to stderr. Returns false when the file cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }

    void Message(const SimMessage& m, bool fromExchange);
    void Text(const std::string& text);

    // "aa e0 7e" style text of bytes.
    static std::string Hex(const std::vector<std::uint8_t>& bytes);

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

} // namespace kalvoran::pbxsim
