/*
 * Runs a phone book transfer with the T9 telephone over a serial port, driven by incoming bytes, a
 * reply timer and the dialog's button. Start opens the port and sends the command;
 * HandsetLineBuffer cuts the bytes into lines, and OnLine answers or stores them according to the
 * mode. directory_ records that the telephone has announced its list, outcome_ how the transfer
 * went. A table that was read stays inside until OnButton hands it to merge_.
 */
#include "phonebook/HandsetProtocol.h"

#include <algorithm>

#include "base/StringTable.h"

namespace kalvoran {

namespace {

struct Pair {
    unsigned char pc, phone;
};
// Read in both directions, so no value may occur twice in one column. Phone 0x5B already stands
// for PC 0xC4, which is why PC 0x5B goes out as 0xFA.
constexpr Pair kCharset[] = {{0xC4, 0x5B}, {0xD6, 0x5C}, {0xDC, 0x5E}, {0xDF, 0xBE}, {0xE4, 0x7B},
                             {0xF6, 0x7C}, {0xFC, 0x7E}, {0x5B, 0xFA}, {0x5D, 0xFC}};

// Swaps single bytes and passes unlisted ones unchanged, so the length stays the same and a length
// limit holds before and after conversion.
std::string Convert(const std::string& in, bool toPhone) {
    std::string out = in;
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        for (const Pair& p : kCharset) {
            if (c == (toPhone ? p.pc : p.phone)) {
                ch = static_cast<char>(toPhone ? p.phone : p.pc);
                break;
            }
        }
    }
    return out;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool IsLoneControl(unsigned char c) {
    return c == 0x11 || c == 0x13 || c == 0x06 || c == 0x15;
}

constexpr char kDirectory[] = "Directory\r\n";
constexpr std::size_t kDirectoryLength = sizeof kDirectory - 1;

} // namespace

std::string ToHandsetCharset(const std::string& cp1252) {
    return Convert(cp1252, true);
}
std::string FromHandsetCharset(const std::string& phone) {
    return Convert(phone, false);
}

// Returns the lines completed by this chunk, line ends included, and keeps an unfinished rest for
// the next call: "Dir" and then "ectory\r\n" give one line, on the second call.
std::vector<std::string> HandsetLineBuffer::Feed(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::string> lines;
    if (buffer_.empty() && !skipping_ && size > 0 && bytes[0] == 0)
        return lines;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (skipping_) {
            skipping_ = c != '\n';
            continue;
        }
        buffer_.push_back(c);
        if (c == '\n') {
            lines.push_back(std::move(buffer_));
            buffer_.clear();
        } else if (buffer_.size() >= kCapacity) {
            // Nothing the telephone sends is this long; what came so far
            // cannot be read as an entry, so the whole line goes.
            buffer_.clear();
            skipping_ = true;
            ++overlong_;
        }
    }
    if (!buffer_.empty() && IsLoneControl(static_cast<unsigned char>(buffer_[0]))) {
        lines.push_back(std::move(buffer_));
        buffer_.clear();
    }
    return lines;
}

// The port and the timers are only referenced and still used in the destructor, so they must
// outlive this object.
HandsetTransfer::HandsetTransfer(Mode mode, SerialPort& port, int portNumber, OpDialogView& view,
                                 TimerHost& timers)
    : mode_(mode), port_(port), portNumber_(portNumber), view_(view), timers_(timers) {}

HandsetTransfer::~HandsetTransfer() {
    ClosePort();
}

// open_ lets both OnButton and the destructor come here while the port is closed only once.
void HandsetTransfer::ClosePort() {
    timers_.StopTimer(kReplyTimer);
    if (open_) {
        port_.Close();
        open_ = false;
    }
}

void HandsetTransfer::Send(const std::string& cp1252Line) {
    const std::string bytes = ToHandsetCharset(cp1252Line);
    port_.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void HandsetTransfer::ShowFinished(Outcome outcome) {
    // Failed replaces Complete, but Complete does not replace Failed.
    if (outcome_ == Outcome::Running || outcome == Outcome::Failed)
        outcome_ = outcome;
    finished_ = true;
    view_.SetButtonText("Beenden");
}

void HandsetTransfer::Start() {
    // The telephone always speaks 9600 baud.
    if (!port_.Open(portNumber_, 2, this)) {
        view_.SetLineText(OpDialogView::kLine1, "Fehler beim Initialisieren der Schnittstelle");
        outcome_ = Outcome::Failed;
        finished_ = true;
        return;
    }
    open_ = true;
    directory_ = false;
    cursor_ = 0;
    const bool read = mode_ == Mode::Read;
    view_.SetLineText(OpDialogView::kLine1, read ? "lese Daten" : "schreibe Daten");
    // The commands are put from the telephone's side: to have its phone book read, it is told to
    // WRITE. Deleting starts like writing and then sends no entries.
    const std::string command = read ? "WRITE\r\n" : "READ\r\n";
    if (!port_.Write(reinterpret_cast<const std::uint8_t*>(command.data()), command.size())) {
        view_.SetLineText(OpDialogView::kLine1, "Fehler beim schreiben");
        outcome_ = Outcome::Failed;
        finished_ = true;
        return;
    }
    timers_.StartTimer(kReplyTimer, kReplyMs);
}

void HandsetTransfer::OnPortBytes(const std::uint8_t* bytes, std::size_t size) {
    for (const std::string& line : lines_.Feed(bytes, size)) {
        if (ended_)
            return;
        OnLine(line);
    }
}

void HandsetTransfer::OnPortHangup() {
    // ShowFinished would turn Complete into Failed, so a hangup no longer counts once the transfer
    // has finished.
    if (ended_ || finished_)
        return;
    timers_.StopTimer(kReplyTimer);
    view_.SetLineText(OpDialogView::kLine1, LoadStr(40097));
    ShowFinished(Outcome::Failed);
}

// Called for a line received, so the telephone's replies set the pace. Entries without T9 are
// passed over, and when none is left END closes the list.
void HandsetTransfer::SendNextEntry() {
    while (cursor_ < source_.size() && !source_[cursor_].T9)
        ++cursor_;
    if (cursor_ >= source_.size()) {
        Send("END\r\n");
        view_.SetLineText(OpDialogView::kLine2, "Eintr\xE4ge gesendet");
        ShowFinished(Outcome::Complete);
        return;
    }
    const HandsetSource& e = source_[cursor_++];
    std::string name = e.Vorname.empty() ? e.Name : e.Name + "," + e.Vorname;
    name = name.substr(0, kFieldMax);
    view_.SetLineText(OpDialogView::kLine2, name);
    Send("Entry:" + name + "\t" + e.Telefonnummer + "\r\n");
}

// Takes entries off the front of the text. In "Bar\t123\r\n" the tab is at 3 and the CR at 7, so
// the number is the 7 - 3 - 1 = 3 characters from position 4, and 9 characters are erased.
void HandsetTransfer::TakeEntries(std::string text) {
    while (!text.empty() && !StartsWith(text, "\r\n")) {
        const std::size_t tab = text.find('\t');
        const std::size_t cr = tab == std::string::npos ? std::string::npos : text.find('\r', tab);
        if (table_.size() >= kTableSize || cr == std::string::npos) {
            timers_.StartTimer(kReplyTimer, kReplyMs);
            return;
        }
        HandsetEntry e;
        e.Name = FromHandsetCharset(text.substr(0, tab));
        e.Nummer = text.substr(tab + 1, cr - tab - 1);
        // A place holds 24 characters; the start of a name or number is
        // what tells it apart.
        for (std::string* field : {&e.Name, &e.Nummer}) {
            if (field->size() > kFieldMax) {
                field->resize(kFieldMax);
                ++cut_;
            }
        }
        // The first entry with a number stays. Numbers are compared after cutting, so two that
        // agree in their first 24 characters count as one.
        const bool known = std::any_of(table_.begin(), table_.end(),
                                       [&e](const HandsetEntry& t) { return t.Nummer == e.Nummer; });
        if (!known)
            table_.push_back(std::move(e));
        std::size_t next = cr + 1;
        if (next < text.size() && text[next] == '\n')
            ++next;
        text.erase(0, next);
    }
}

void HandsetTransfer::ShowProblems() {
    std::string text;
    if (cut_ > 0)
        text = std::to_string(cut_) + " Angaben auf 24 Zeichen gek\xFCrzt";
    if (lines_.Overlong() > 0) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(lines_.Overlong()) + " zu lange Zeilen \xFC"
                                                    "bergangen";
    }
    view_.SetLineText(OpDialogView::kLine2, text);
}

void HandsetTransfer::OnLine(const std::string& line) {
    if (ended_ || !open_)
        return;
    timers_.StopTimer(kReplyTimer);
    std::string text = line;
    if (StartsWith(line, kDirectory)) {
        directory_ = true;
        text = line.substr(kDirectoryLength);
        if (mode_ == Mode::Read) {
            haveTable_ = true;
            table_.clear();
            view_.SetLineText(OpDialogView::kLine1, "Starte lesen der Daten");
        } else {
            view_.SetLineText(OpDialogView::kLine1, "schreibe Daten");
        }
    }
    if (text.empty())
        return;
    if (StartsWith(text, "\r\n")) {
        if (mode_ == Mode::Read) {
            view_.SetLineText(OpDialogView::kLine1,
                              table_.empty() ? "Keine Eintr\xE4ge vorhanden" : "Telefonbuch geladen");
            ShowProblems();
            ShowFinished(Outcome::Complete);
        } else {
            // The outcome is left alone here: it became Complete when END was sent, and a blank
            // line before that leaves it Running.
            view_.SetButtonText("Beenden");
            finished_ = true;
        }
        return;
    }
    if (!directory_) {
        view_.SetLineText(OpDialogView::kLine2, "T9 nicht bereit");
        finished_ = true;
        if (outcome_ == Outcome::Running)
            outcome_ = Outcome::Failed;
        return;
    }
    switch (mode_) {
    case Mode::Write:
        SendNextEntry();
        // OnLine stopped the timer on entry, so the wait for the next reply has to be started
        // again.
        timers_.StartTimer(kReplyTimer, kReplyMs);
        break;
    case Mode::Delete:
        Send("END\r\n");
        timers_.StartTimer(kReplyTimer, kReplyMs);
        view_.SetLineText(OpDialogView::kLine2, "");
        view_.SetLineText(OpDialogView::kLine1, "Telefonbuch erfolgreich gel\xF6scht");
        ShowFinished(Outcome::Complete);
        break;
    case Mode::Read:
        view_.SetLineText(OpDialogView::kLine2,
                          FromHandsetCharset(text.substr(0, text.find_first_of("\r\n"))));
        TakeEntries(text);
        break;
    }
}

void HandsetTransfer::OnTimer(int timerId) {
    if (timerId != kReplyTimer || ended_)
        return;
    timers_.StopTimer(kReplyTimer);
    // Silence after at least one entry counts as the end of the list; the closing blank line is
    // not required.
    if (mode_ == Mode::Read && !table_.empty()) {
        view_.SetLineText(OpDialogView::kLine1, "Telefonbuch geladen");
        ShowProblems();
        ShowFinished(Outcome::Complete);
        return;
    }
    view_.SetLineText(OpDialogView::kLine1, LoadStr(40097));
    // A write whose END went out is complete even if the telephone does
    // not confirm it; anything else is not.
    ShowFinished(outcome_ == Outcome::Complete ? Outcome::Complete : Outcome::Failed);
}

// Hands over the table only when the list was announced and completed. haveTable_ is needed beside
// the outcome because a blank line without an announcement also gives Complete; an announced but
// empty list is handed over.
void HandsetTransfer::OnButton() {
    if (ended_)
        return;
    // Set first, so that bytes, a hangup or a timer arriving from here on change nothing and a
    // second press returns at once.
    ended_ = true;
    ClosePort();
    // A read that broke off leaves the phone book as it was.
    if (haveTable_ && outcome_ == Outcome::Complete) {
        view_.SetLineText(OpDialogView::kLine2, "\xFC"
                                                "berarbeite Telefonbuch");
        if (merge_)
            merge_(table_);
    }
    view_.EndDialog(0);
}

} // namespace kalvoran
