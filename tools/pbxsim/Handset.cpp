/*
 * Buffers serial bytes in pending_ until a line is complete, then lets OnLine act on it and answer
 * through write_. READ opens a transfer, Entry lines collect in incoming_, and END moves the
 * collection into book_, which WRITE sends out again. Names are kept in Windows-1252 and converted
 * only on the way in or out, while numbers pass as they come.
 */
#include "pbxsim/Handset.h"

namespace kalvoran::pbxsim {

namespace {

struct Pair {
    unsigned char pc, phone;
};
// Some codes stand on both sides: PC 0xC4 becomes phone 0x5B, while PC 0x5B becomes 0xFA. Bytes
// found in neither column pass unchanged.
constexpr Pair kTable[] = {{0xC4, 0x5B}, {0xD6, 0x5C}, {0xDC, 0x5E}, {0xDF, 0xBE}, {0xE4, 0x7B},
                           {0xF6, 0x7C}, {0xFC, 0x7E}, {0x5B, 0xFA}, {0x5D, 0xFC}};

std::string Convert(const std::string& in, bool toPhone) {
    std::string out = in;
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        for (const Pair& p : kTable) {
            if (c == (toPhone ? p.pc : p.phone)) {
                ch = static_cast<char>(toPhone ? p.phone : p.pc);
                // Stop at the first hit, so that each byte is converted once.
                break;
            }
        }
    }
    return out;
}

} // namespace

std::string ToHandsetCharset(const std::string& cp1252) {
    return Convert(cp1252, true);
}
std::string FromHandsetCharset(const std::string& phone) {
    return Convert(phone, false);
}

Handset::Handset(const Scenario& s, Writer write)
    : book_(s.handset), ready_(s.handsetReady), ackByte_(s.handsetAckByte), write_(std::move(write)) {}

void Handset::OnBytes(const std::string& bytes) {
    pending_ += bytes;
    for (;;) {
        const auto lf = pending_.find('\n');
        if (lf == std::string::npos)
            break;
        std::string line = pending_.substr(0, lf);
        // Taken out before OnLine runs, so pending_ holds only what follows this line.
        pending_.erase(0, lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        OnLine(line);
    }
    if (pending_.size() > 1024)
        pending_.clear(); // no line of the protocol is this long
}

void Handset::Ready() {
    write_(ackByte_ ? std::string("\x06") : std::string("Ready\r\n"));
}

void Handset::OnLine(const std::string& line) {
    if (note_)
        note_("T9 <- " + line);
    if (line == "READ") {
        if (!ready_) {
            write_("Ready\r\n"); // not switched to transfer: no directory
            return;
        }
        receiving_ = true;
        // A repeated READ drops the entries collected so far; book_ stays as it is until END.
        incoming_.clear();
        write_("Directory\r\n");
        Ready();
    } else if (line.rfind("Entry:", 0) == 0) {
        if (!receiving_)
            return;
        // Skips the six characters of "Entry:". "Entry:Anna", tab, "123" gives name Anna and
        // number 123; without a tab the whole rest is the name.
        const std::string body = line.substr(6);
        const auto tab = body.find('\t');
        HandsetEntry e;
        e.name = FromHandsetCharset(tab == std::string::npos ? body : body.substr(0, tab));
        e.number = tab == std::string::npos ? std::string() : body.substr(tab + 1);
        incoming_.push_back(e);
        Ready();
    } else if (line == "END") {
        if (!receiving_)
            return;
        receiving_ = false;
        book_ = incoming_;
        write_("\r\n");
        if (note_)
            note_("T9: Telefonbuch mit " + std::to_string(book_.size()) + " Eintraegen uebernommen");
        if (changed_)
            changed_(book_);
    } else if (line == "WRITE") {
        if (!ready_) {
            write_("Ready\r\n");
            return;
        }
        // Collected first, so that the whole directory goes out in a single write.
        std::string out = "Directory\r\n";
        for (const HandsetEntry& e : book_)
            out += ToHandsetCharset(e.name) + "\t" + e.number + "\r\n";
        out += "\r\n";
        write_(out);
    }
}

} // namespace kalvoran::pbxsim
