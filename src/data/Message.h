#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kalvoran {

// String ids of the data file messages (texts in the string table).
namespace message {
inline constexpr int kFehler = 40080;        // title "Fehler"
inline constexpr int kInfo = 40081;          // title "Info"
inline constexpr int kErzeugen = 40005;      // "Fehler bein Erzeugen des Files %s"
inline constexpr int kOeffnen = 40017;       // "Fehler beinöffnen des Files %s"
inline constexpr int kSpeicherLeer = 40087;  // "Gebührendatenspeicher leer\nFunktion abgebrochen"
inline constexpr int kMonat = 40090;         // "Monatseintrag fehlerhaft!"
inline constexpr int kTag = 40091;           // "Tageseintrag fehlerhaft!"
inline constexpr int kZeitrahmen = 40092;    // "Zeitrahmen fehlerhaft!"
inline constexpr int kFileLeer = 40100;      // "File leer"
inline constexpr int kFilegroesse = 40101;   // "Filegröße fehlerhaft"
inline constexpr int kMaximum = 40112;       // "Maximale Anzahl von 2000 Einträgen ..."
inline constexpr int kBeschaedigt = 40300;   // file damaged: path, records taken, records claimed
inline constexpr int kSchreiben = 40301;     // writing failed: path
inline constexpr int kHeaderMissing = 40302; // file ends inside its header: path
inline constexpr int kOtherName = 40303;     // autosave: name taken, name used
inline constexpr int kGebUnsaved = 40304;    // closing with downloaded charges not saved
inline constexpr int kAnrUnsaved = 40305;    // the same for calls
inline constexpr int kGebReplace = 40308;    // a download or load is about to replace unsaved charges
inline constexpr int kAnrReplace = 40309;    // the same for calls
} // namespace message

// A message to show, as a value: the core reports it, the caller decides how
// to show it (a message box, a line on stderr). The text id's format takes,
// in this order and as far as it uses them, the path (%s) and two numbers.
struct Message {
    Message() = default;
    Message(int textId, int titelId, std::string pfad = {}, unsigned zahl1 = 0, unsigned zahl2 = 0,
            std::string reason = {})
        : TextId(textId), TitleId(titelId), Pfad(std::move(pfad)), Number1(zahl1), Number2(zahl2),
          Reason(std::move(reason)) {}

    int TextId = 0;
    int TitleId = message::kFehler;
    std::string Pfad;
    unsigned Number1 = 0;
    unsigned Number2 = 0;
    // The system's reason behind a failed write, shown on a line of its own.
    std::string Reason;

    bool operator==(const Message&) const = default;
};

using Messages = std::vector<Message>;

// The message text of m from the string table, formatted with its values.
std::string MessageText(const Message& m);

// Shows m in a message box (error icon, information icon under the title
// "Info").
void ShowMessage(const Message& m);
void ShowMessages(const Messages& m);

} // namespace kalvoran
