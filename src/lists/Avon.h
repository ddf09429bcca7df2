#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileStamp.h"

namespace kalvoran {

struct ListenDateiInhalt; // lists/ListenDatei.h

// The area-code directory ("AVON" file): Windows-1252 lines "code:place",
// ended by a line feed (a carriage return before it is tolerated). The code
// is the text before the first colon (the whole line when it has none), the
// place the text behind it, of which only the first word is ever shown.
class AvonDaten {
public:
    struct Zeile {
        std::uint32_t Start = 0;
        std::uint32_t Length = 0;     // without the line end
        std::uint32_t CodeLength = 0; // up to the first colon
        bool WithColon = false;
    };

    // Takes the file's bytes; a zero byte ends the data, as it always has.
    void Setzen(std::string bytes);
    void Release();
    bool Geladen() const { return geladen_; }
    bool Leer() const { return zeilen_.empty(); }

    std::size_t ZeilenAnzahl() const { return zeilen_.size(); }
    std::string_view Text(std::size_t zeile) const;
    std::string_view Code(std::size_t zeile) const;
    // The first word of the place: up to the first blank, tab, CR or LF.
    std::string_view OrtWort(std::size_t zeile) const;

    // Lines whose code begins the number n, by the group rule: only the first
    // run of lines whose second and third characters equal n's is looked at,
    // and the first line in it whose code begins n (ignoring case) wins.
    // Returns the line, or -1.
    long Nachschlagen(std::string_view n) const;

private:
    std::string bytes_;
    std::vector<Zeile> zeilen_;
    // For each pair of second and third characters, the first run of lines
    // that has it: [anfang, ende) in zeilen_; ende 0 = none.
    std::vector<std::uint32_t> groupStart_, gruppeEnde_;
    bool geladen_ = false;
};

// Loads the file named by the settings' AvonFile into daten. When it does
// not exist: 0 if not interactive, otherwise the open dialog (a chosen file
// is remembered in AvonFile). Errors show their box and give 0: cannot be
// opened (40017), size unknown (40101), larger than memory takes (40082),
// nothing read (40100).
int AvonLaden(void* owner, int interaktiv, AvonDaten& daten);

// The largest area-code file read (the published directory is a few
// megabytes); a larger one is "Nicht genug Speicher." like a failed
// allocation, never read in part.
inline constexpr std::uintmax_t kAvonGrenze = std::uintmax_t{1} << 30;

// The whole area-code file. A read error after opening keeps the bytes read
// before it (empty bytes: nothing could be read).
ListenDateiInhalt AvonDateiLesen(const std::string& pfad);
// The reading of an opened file of groesse bytes: lesen fills up to n bytes
// and tells how many it gave, 0 at the end or on an error.
using AvonReader = std::function<std::size_t(char* ziel, std::size_t n)>;
ListenDateiInhalt AvonBytesLesen(const AvonReader& lesen, std::uintmax_t size);

// The search dialog's rule: a text beginning with a digit matches the lines
// that begin with it, any other text the lines whose place (behind the first
// colon) begins with it; both ignore case. The lines in file order.
std::vector<std::uint32_t> AvonSuchen(const AvonDaten& daten, std::string_view text);

// The search dialog's state: its directory and the last search text.
class AvonSearch {
public:
    static constexpr std::size_t kTextMax = 24;
    static constexpr std::size_t kCodeMax = 19; // what the clipboard receives

    // Opening: forgets everything and loads interactively.
    void Oeffnen(void* owner);
    // A change of the search field. Returns false when nothing was searched
    // (empty text, or the text searched last). Once loading the directory
    // has failed for a search, the next keystrokes do not ask again; an
    // emptied field starts a new search, which does.
    bool TextGeaendert(void* owner, std::string text);
    void Close();

    const AvonDaten& Daten() const { return daten_; }
    std::size_t Zeilen() const { return hits_.size(); }
    std::string Rufnummer(std::size_t zeile) const;
    std::string OrtLand(std::size_t zeile) const;
    // The code of a row as it goes to the clipboard.
    std::string Kopiertext(std::size_t zeile) const;

private:
    AvonDaten daten_;
    std::string letzterText_;
    std::vector<std::uint32_t> hits_;
    bool loadFailed_ = false;
};

// The directory OrtNachschlagen keeps, and the stamp of the file it was read
// from. A file that could not be loaded is remembered as well, so that a
// list of many numbers shows its message once, not once per number.
class AreaCodeCache {
public:
    // Forgets the directory: the next look-up reads the file.
    void Clear();

private:
    friend int OrtNachschlagen(AreaCodeCache& cache, void* owner, std::string_view nummer,
                               std::string& output, int mitNummer);
    bool held_ = false;
    std::string path_;
    std::string nativePath_;
    FileStamp stamp_;
    int loaded_ = 0;
    AvonDaten directory_;
};

// Which place a number belongs to. With mitNummer 0 the output receives the
// place, except for codes beginning "01" (service and mobile numbers), which
// leave it as it was; with mitNummer 1 it receives "Ort (place), Rufnummer
// rest" for ordinary codes and the place for "01" codes. Returns 1 when the
// number was found. The directory is read into cache once and read again
// only when AvonFile, the file's size or its modification time change.
int OrtNachschlagen(AreaCodeCache& cache, void* owner, std::string_view nummer, std::string& output,
                    int mitNummer);

// The same rule on the bytes of a directory, walking them as they are (no
// index): what every look-up did before the directory was kept in memory.
int OrtSuchenInBytes(std::string_view bytes, std::string_view nummer, std::string& output, int mitNummer);

// The look-up reading the whole file at every call.
int OrtNachschlagenOhneCache(void* owner, std::string_view nummer, std::string& output, int mitNummer);

} // namespace kalvoran
