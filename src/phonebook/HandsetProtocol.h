#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Timers.h"
#include "pbx/link/SerialPort.h"
#include "pbx/ops/OpDialogView.h"

namespace kalvoran {

// The character set of the system telephone T9: Windows-1252 with the German
// letters and the brackets moved, byte by byte.
std::string ToHandsetCharset(const std::string& cp1252);
std::string FromHandsetCharset(const std::string& phone);

// Cuts the telephone's byte stream into lines as its reader has always done:
// a line is everything up to and including a line feed; a lone flow-control
// or acknowledgement byte (0x11, 0x13, 0x06, 0x15) counts as a line of its
// own; zero bytes that start a new line are dropped.
class HandsetLineBuffer {
public:
    // A line of the telephone has at most this many characters.
    static constexpr std::size_t kCapacity = 259;

    // The lines complete after these bytes.
    std::vector<std::string> Feed(const std::uint8_t* bytes, std::size_t size);
    // Lines longer than the buffer were dropped (up to their line feed).
    int Overlong() const { return overlong_; }

private:
    std::string buffer_;
    bool skipping_ = false;
    int overlong_ = 0;
};

// One entry as the write into the telephone sees the phone book (in its order).
struct HandsetSource {
    bool T9 = false;
    std::string Name, Vorname, Telefonnummer; // Windows-1252
};

// One entry read from the telephone, converted back to Windows-1252.
struct HandsetEntry {
    std::string Name; // as the telephone holds it: "Name,Vorname" or a name
    std::string Nummer;
};

// The exchange of phone-book entries with the telephone, one transfer at a
// time, in the operation dialog's view (title "Datenübertragung"): write the
// entries marked T9 into it, read its phone book, or empty it. The port is
// the serial port of the exchange (ComName), 9600 baud.
class HandsetTransfer final : public SerialPort::Listener, public DialogProcedure {
public:
    enum class Mode { Write, Read, Delete };
    enum class Outcome { Running, Complete, Failed };

    static constexpr int kReplyTimer = 1025;
    static constexpr int kReplyMs = 2000;
    static constexpr std::size_t kTableSize = 200;
    static constexpr std::size_t kFieldMax = 24;

    HandsetTransfer(Mode mode, SerialPort& port, int portNumber, OpDialogView& view, TimerHost& timers);
    ~HandsetTransfer() override;

    void SetSource(std::vector<HandsetSource> entries) { source_ = std::move(entries); }
    // Called at the end of a read with what the telephone sent (the merge).
    void SetOnRead(std::function<void(const std::vector<HandsetEntry>&)> merge) { merge_ = std::move(merge); }

    // The dialog's start: opens the port and sends the first command.
    void Start();
    // The first activation of the dialog starts the transfer.
    void OnActivate() override {
        if (!started_) {
            started_ = true;
            Start();
        }
    }
    // One line from the telephone (as the line buffer hands it over).
    void OnLine(const std::string& line);
    void OnTimer(int timerId) override;
    // The button: closes the port; a read merges what it got; the dialog ends.
    void OnButton() override;

    void OnPortBytes(const std::uint8_t* bytes, std::size_t size) override;
    void OnPortHangup() override;

    Outcome Result() const { return outcome_; }
    bool Finished() const { return finished_; }
    const std::vector<HandsetEntry>& Table() const { return table_; }
    // Names or numbers longer than the 24 characters a place holds were cut;
    // lines too long for the reader were dropped.
    int CutFields() const { return cut_; }
    int DroppedLines() const { return lines_.Overlong(); }

private:
    void Send(const std::string& cp1252Line);
    void ShowFinished(Outcome outcome);
    void SendNextEntry();
    void TakeEntries(std::string text);
    void ShowProblems();
    void ClosePort();

    Mode mode_;
    bool started_ = false;
    SerialPort& port_;
    int portNumber_;
    OpDialogView& view_;
    TimerHost& timers_;
    HandsetLineBuffer lines_;
    std::vector<HandsetSource> source_;
    std::function<void(const std::vector<HandsetEntry>&)> merge_;
    std::size_t cursor_ = 0;
    bool directory_ = false;
    bool haveTable_ = false;
    std::vector<HandsetEntry> table_;
    bool open_ = false;
    bool finished_ = false;
    bool ended_ = false;
    int cut_ = 0;
    Outcome outcome_ = Outcome::Running;
};

} // namespace kalvoran
