#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pbxsim/Scenario.h"

namespace kalvoran::pbxsim {

// The system telephone T9 on the serial port: its own phone book and the
// line protocol it speaks. "READ" makes it take a new phone book entry by
// entry (it answers "Directory" and then "Ready" before each entry) until
// "END", which replaces its phone book by what arrived (nothing arrived:
// the phone book is empty). "WRITE" makes it send "Directory", its entries
// as name, tab, number and an empty line.
class Handset {
public:
    using Writer = std::function<void(const std::string& bytes)>;
    using Note = std::function<void(const std::string& text)>;

    Handset(const Scenario& s, Writer write);

    void SetNote(Note note) { note_ = std::move(note); }
    // Called with the new phone book whenever a transfer into the telephone ends.
    void SetOnBookChanged(std::function<void(const std::vector<HandsetEntry>&)> f) {
        changed_ = std::move(f);
    }

    void OnBytes(const std::string& bytes);
    const std::vector<HandsetEntry>& Book() const { return book_; }

private:
    void OnLine(const std::string& line);
    void Ready();

    std::vector<HandsetEntry> book_;
    std::vector<HandsetEntry> incoming_;
    bool receiving_ = false;
    bool ready_;
    bool ackByte_;
    std::string pending_;
    Writer write_;
    Note note_;
    std::function<void(const std::vector<HandsetEntry>&)> changed_;
};

// The telephone's character set: Windows-1252 in and out, byte by byte.
std::string ToHandsetCharset(const std::string& cp1252);
std::string FromHandsetCharset(const std::string& phone);

} // namespace kalvoran::pbxsim
