/*
 * Maps phone numbers to places through an area-code file and serves the search over the same file.
 * Setzen cuts the file's bytes into line records and builds an index over the second and third
 * characters, which Nachschlagen uses to reach its candidate lines directly; OrtSuchenInBytes gets
 * the same answer by walking the raw bytes. OrtNachschlagen keeps a loaded directory in the
 * caller's cache and checks the file's stamp at each look-up before it trusts that copy.
 * AvonSearch holds its own directory and stores hits as line indices into it, so a search needs a
 * successful load first. Failed reads become a status that Searchable turns into a message box.
 */
#include "lists/Avon.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "base/FileDialog.h"
#include "base/FileStamp.h"
#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/Win1252.h"
#include "lists/ListenDatei.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

// Longer paths are cut to this length, both the name offered to the dialog and the one it returns.
constexpr std::size_t kPfadMax = 259;

std::string_view CodeVon(std::string_view zeile) {
    const std::size_t doppelpunkt = zeile.find(':');
    return doppelpunkt == std::string_view::npos ? zeile : zeile.substr(0, doppelpunkt);
}

// "0201:Essen Ruhr" gives "Essen". A blank directly behind the colon gives an empty place, as does
// a line without a colon.
std::string_view OrtWortVon(std::string_view zeile) {
    const std::size_t doppelpunkt = zeile.find(':');
    if (doppelpunkt == std::string_view::npos)
        return {};
    const std::string_view ort = zeile.substr(doppelpunkt + 1);
    return ort.substr(0, ort.find_first_of(" \t\r\n"));
}

// The data end at the first zero byte, as the loaded copy always did.
std::string_view BisNull(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

// The line starting at pos, without its line feed and a carriage return
// before it; pos moves to the next line.
std::string_view NextLine(std::string_view bytes, std::size_t& pos) {
    const std::size_t lf = bytes.find('\n', pos);
    const std::size_t ende = lf == std::string_view::npos ? bytes.size() : lf;
    std::string_view zeile = bytes.substr(pos, ende - pos);
    // A last line without a line feed moves pos to the end of the bytes, which is what ends the
    // callers' loops.
    pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.remove_suffix(1);
    return zeile;
}

// The first character is not compared, and a line or number shorter than three characters belongs
// to no group.
bool InGruppe(std::string_view zeile, std::string_view n) {
    return zeile.size() >= 3 && n.size() >= 3 && zeile[1] == n[1] && zeile[2] == n[2];
}

// The case fold of every byte, looked up instead of called: a list of
// numbers compares thousands of codes.
const std::array<unsigned char, 256>& Fold() {
    static const std::array<unsigned char, 256> tabelle = [] {
        std::array<unsigned char, 256> t{};
        for (unsigned c = 0; c < 256; ++c)
            t[c] = FoldCase1252(static_cast<unsigned char>(c));
        return t;
    }();
    return tabelle;
}

// n begins with k, ignoring case.
bool StartsWith(std::string_view n, std::string_view k) {
    // An empty k passes and begins every n.
    if (n.size() < k.size())
        return false;
    const auto& f = Fold();
    for (std::size_t i = 0; i < k.size(); ++i) {
        const auto a = static_cast<unsigned char>(n[i]), b = static_cast<unsigned char>(k[i]);
        if (a != b && f[a] != f[b])
            return false;
    }
    return true;
}

// Needs a k that begins n, as StartsWith has established: the rest is cut off at k's length. With
// k "0201", ort "Essen" and n "0201123456" the output is "Ort (Essen), Rufnummer 123456". ort must
// not point into output, which is overwritten before ort is appended.
void Result(std::string_view k, std::string_view ort, std::string_view n, int mitNummer,
            std::string& output) {
    const bool dienst = k.size() > 1 && k[1] == '1';
    if (mitNummer == 0) {
        if (!dienst)
            output.assign(ort);
        return;
    }
    if (dienst) {
        output.assign(ort);
        return;
    }
    // Built in place: a list calls this once per row with the same buffer.
    output.assign("Ort (");
    output.append(ort);
    output.append("), Rufnummer ");
    output.append(n.substr(k.size()));
}

std::string DateiWaehlen(void* owner, const std::string& vorgabe, bool* gewaehlt) {
    FileDialogRequest r;
    r.owner = owner;
    r.save = false;
    r.fileName = vorgabe.substr(0, kPfadMax);
    r.filters = filters::AreaCodes();
    std::string pfad;
    *gewaehlt = CurrentFileDialogService().Run(r, &pfad);
    return pfad.substr(0, kPfadMax);
}

bool Existiert(const std::string& pfad) {
    // The error code keeps exists from throwing; a path that cannot be examined counts as not
    // there.
    std::error_code ec;
    return !pfad.empty() && std::filesystem::exists(NativePath(pfad), ec);
}

// A directory that cannot be opened or read, or is empty, is reported the
// same way wherever it is read.
bool Searchable(const ListenDateiInhalt& inhalt, const std::string& pfad) {
    // The status is checked before the bytes, because a failed read has no bytes either and would
    // otherwise be reported as an empty file.
    if (inhalt.Status == ReadStatus::NichtGeoeffnet) {
        MsgBoxFmt(40017, 40080, MB_OK | MB_ICONERROR, pfad.c_str());
        return false;
    }
    if (inhalt.Status == ReadStatus::Lesefehler) {
        MsgBoxId(40101, 40080, MB_OK);
        return false;
    }
    if (inhalt.Status == ReadStatus::ZuGross) {
        MsgBoxId(40082, 40080, MB_OK);
        return false;
    }
    if (inhalt.Bytes.empty()) {
        MsgBoxId(40100, 40080, MB_OK);
        return false;
    }
    return true;
}

} // namespace

void AvonDaten::Setzen(std::string bytes) {
    bytes_ = std::move(bytes);
    // Only the size of the view is used, so it does not matter that resize changes the string the
    // view looked into.
    bytes_.resize(BisNull(bytes_).size());
    zeilen_.clear();
    const std::string_view b(bytes_);
    for (std::size_t pos = 0; pos < b.size();) {
        const std::size_t anfang = pos;
        const std::string_view z = NextLine(b, pos);
        Zeile zeile;
        // Offsets are stored instead of views, so the records stay right when the object is copied
        // or moved. 32 bits are enough for what AvonBytesLesen delivers, since it refuses files
        // above kAvonGrenze.
        zeile.Start = static_cast<std::uint32_t>(anfang);
        zeile.Length = static_cast<std::uint32_t>(z.size());
        zeile.CodeLength = static_cast<std::uint32_t>(CodeVon(z).size());
        // "0201:" has length 5 and code length 4, so it has a colon even though its place is
        // empty; without a colon both lengths are equal.
        zeile.WithColon = zeile.CodeLength < zeile.Length;
        zeilen_.push_back(zeile);
    }
    // One slot for each pair of byte values. The line "0201:Essen" has '2' (0x32) and '0' (0x30)
    // there and lands in slot 0x3230, that is 12848.
    groupStart_.assign(65536, 0);
    gruppeEnde_.assign(65536, 0);
    for (std::size_t i = 0; i < zeilen_.size();) {
        const std::string_view z = Text(i);
        // A line this short has no key and also ends the run before it, just as it does in
        // OrtSuchenInBytes.
        if (z.size() < 3) {
            ++i;
            continue;
        }
        // Without the casts, bytes from 0x80 up could be negative where char is signed and give an
        // index outside the table.
        const unsigned schluessel = static_cast<unsigned char>(z[1]) << 8 | static_cast<unsigned char>(z[2]);
        std::size_t j = i + 1;
        while (j < zeilen_.size() && Text(j).size() >= 3 && Text(j)[1] == z[1] && Text(j)[2] == z[2])
            ++j;
        // Only the first run counts: the walk stops where it ends.
        if (gruppeEnde_[schluessel] == 0) {
            groupStart_[schluessel] = static_cast<std::uint32_t>(i);
            // j is at least 1 here, which leaves 0 free to mean that the pair has no run.
            gruppeEnde_[schluessel] = static_cast<std::uint32_t>(j);
        }
        i = j;
    }
    geladen_ = true;
}

// The emptied index also makes Nachschlagen return -1 until the next Setzen. Views handed out by
// Text, Code or OrtWort are invalid afterwards.
void AvonDaten::Release() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    zeilen_.clear();
    groupStart_.clear();
    gruppeEnde_.clear();
    geladen_ = false;
}

// The index is not checked, and the view lasts only until the next Setzen or Release.
std::string_view AvonDaten::Text(std::size_t zeile) const {
    const Zeile& z = zeilen_[zeile];
    return std::string_view(bytes_).substr(z.Start, z.Length);
}

std::string_view AvonDaten::Code(std::size_t zeile) const {
    return Text(zeile).substr(0, zeilen_[zeile].CodeLength);
}

std::string_view AvonDaten::OrtWort(std::size_t zeile) const {
    return OrtWortVon(Text(zeile));
}

long AvonDaten::Nachschlagen(std::string_view n) const {
    if (n.size() < 3 || gruppeEnde_.empty())
        return -1;
    const unsigned schluessel = static_cast<unsigned char>(n[1]) << 8 | static_cast<unsigned char>(n[2]);
    // A pair without a run has start and end 0, so the loop does not start. File order decides,
    // not the longest code: for "0201234", a line "020:A" standing before "0201:B" in the same run
    // gives A.
    for (std::uint32_t i = groupStart_[schluessel]; i < gruppeEnde_[schluessel]; ++i) {
        if (StartsWith(n, Code(i)))
            return static_cast<long>(i);
    }
    return -1;
}

ListenDateiInhalt AvonBytesLesen(const AvonReader& lesen, std::uintmax_t size) {
    ListenDateiInhalt inhalt;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kAvonGrenze) {
        inhalt.Status = ReadStatus::ZuGross;
        return inhalt;
    }
    try {
        inhalt.Bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        inhalt.Status = ReadStatus::ZuGross;
        return inhalt;
    }
    // A read error, or a file that shrank meanwhile, leaves what was read.
    std::size_t gelesen = 0;
    while (gelesen < inhalt.Bytes.size()) {
        const std::size_t n = lesen(inhalt.Bytes.data() + gelesen, inhalt.Bytes.size() - gelesen);
        if (n == 0)
            break;
        gelesen += n;
    }
    // Cuts off the part of the buffer that was never filled. Zero bytes still count as read, and
    // Searchable then reports the file as empty.
    inhalt.Bytes.resize(gelesen);
    inhalt.Status = ReadStatus::Gelesen;
    return inhalt;
}

ListenDateiInhalt AvonDateiLesen(const std::string& pfad) {
    ListenDateiInhalt inhalt;
    if (pfad.empty())
        return inhalt;
    const std::string native = NativePath(pfad);
    std::error_code ec;
    // Directories and other special files are turned away here, with the same result as a file
    // that fopen refuses.
    if (!std::filesystem::is_regular_file(native, ec))
        return inhalt;
    // stdio tells how much came before an error; a stream throws it away.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> datei(std::fopen(native.c_str(), "rb"), &std::fclose);
    if (!datei)
        return inhalt;
    const std::uintmax_t size = std::filesystem::file_size(native, ec);
    if (ec) {
        inhalt.Status = ReadStatus::Lesefehler;
        return inhalt;
    }
    return AvonBytesLesen([&datei](char* ziel, std::size_t n) { return std::fread(ziel, 1, n, datei.get()); },
                          size);
}

int AvonLaden(void* owner, int interaktiv, AvonDaten& daten) {
    Grundeinst& g = Settings();
    std::string pfad = g.AvonFile;
    if (!Existiert(pfad)) {
        if (!interaktiv)
            return 0;
        bool gewaehlt = false;
        pfad = DateiWaehlen(owner, pfad, &gewaehlt);
        if (!gewaehlt)
            return 0;
    }
    ListenDateiInhalt inhalt = AvonDateiLesen(pfad);
    // On failure daten keeps what it held before; a caller that must not see the old directory
    // releases it first.
    if (!Searchable(inhalt, pfad))
        return 0;
    daten.Setzen(std::move(inhalt.Bytes));
    // Stored only after a successful load, so a chosen file that cannot be used leaves the setting
    // alone.
    g.AvonFile = pfad;
    return 1;
}

std::vector<std::uint32_t> AvonSuchen(const AvonDaten& daten, std::string_view text) {
    std::vector<std::uint32_t> treffer;
    if (text.empty())
        return treffer;
    // Digits are compared with the whole line, colon included, so "0201:E" still finds
    // "0201:Essen". Other text is compared from behind the colon, and lines without one are passed
    // over.
    const bool ziffern = text[0] >= '0' && text[0] <= '9';
    for (std::size_t i = 0; i < daten.ZeilenAnzahl(); ++i) {
        const std::string_view z = daten.Text(i);
        std::string_view vergleich = z;
        if (!ziffern) {
            const std::size_t doppelpunkt = z.find(':');
            if (doppelpunkt == std::string_view::npos)
                continue;
            vergleich = z.substr(doppelpunkt + 1);
        }
        if (StartsWith(vergleich, text))
            treffer.push_back(static_cast<std::uint32_t>(i));
    }
    return treffer;
}

void AvonSearch::Oeffnen(void* owner) {
    daten_.Release();
    letzterText_.clear();
    hits_.clear();
    loadFailed_ = false;
    // The result is not needed: if nothing was loaded, Geladen stays false and the first search
    // tries again.
    AvonLaden(owner, 1, daten_);
}

bool AvonSearch::TextGeaendert(void* owner, std::string text) {
    // Cut before the comparison with the last text, so characters typed beyond the limit do not
    // start another search.
    if (text.size() > kTextMax)
        text.resize(kTextMax);
    if (text.empty()) {
        // The user cleared the field: a search typed next may ask again.
        loadFailed_ = false;
        return false;
    }
    if (text == letzterText_)
        return false;
    letzterText_ = text;
    // Cleared before loading, so a failed load shows an empty list instead of the previous hits.
    hits_.clear();
    if (!daten_.Geladen()) {
        // Every keystroke is a search: asking again at each one would
        // bring back the dialog the user has just cancelled.
        if (loadFailed_)
            return true;
        if (AvonLaden(owner, 1, daten_) != 1) {
            loadFailed_ = true;
            return true;
        }
    }
    hits_ = AvonSuchen(daten_, text);
    return true;
}

// The hits are indices into daten_ and must go together with it.
void AvonSearch::Close() {
    daten_.Release();
    hits_.clear();
}

// zeile is a row of the hit list; hits_ translates it into a line of the directory. The returned
// copy outlives a Release.
std::string AvonSearch::Rufnummer(std::size_t zeile) const {
    return std::string(daten_.Code(hits_[zeile]));
}

std::string AvonSearch::OrtLand(std::size_t zeile) const {
    return std::string(daten_.OrtWort(hits_[zeile]));
}

std::string AvonSearch::Kopiertext(std::size_t zeile) const {
    return Rufnummer(zeile).substr(0, kCodeMax);
}

int OrtSuchenInBytes(std::string_view bytes, std::string_view n, std::string& output, int mitNummer) {
    bytes = BisNull(bytes);
    bool gruppeGesehen = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::string_view z = NextLine(bytes, pos);
        if (!InGruppe(z, n)) {
            // The first run of the group has ended without a match, and later runs do not count,
            // as in Nachschlagen.
            if (gruppeGesehen)
                return 0;
            continue;
        }
        gruppeGesehen = true;
        const std::string_view k = CodeVon(z);
        if (StartsWith(n, k)) {
            Result(k, OrtWortVon(z), n, mitNummer, output);
            return 1;
        }
    }
    return 0;
}

int OrtNachschlagenOhneCache(void* owner, std::string_view n, std::string& output, int mitNummer) {
    if (n.empty())
        return 0;
    const std::string& pfad = Settings().AvonFile;
    if (!Existiert(pfad))
        return 0;
    const ListenDateiInhalt inhalt = AvonDateiLesen(pfad);
    (void)owner;
    if (!Searchable(inhalt, pfad))
        return 0;
    return OrtSuchenInBytes(inhalt.Bytes, n, output, mitNummer);
}

// Clearing held_ alone forces the next read; releasing the directory gives up its contents at
// once.
void AreaCodeCache::Clear() {
    held_ = false;
    directory_.Release();
}

int OrtNachschlagen(AreaCodeCache& c, void* owner, std::string_view n, std::string& output, int mitNummer) {
    if (n.empty())
        return 0;
    const std::string& pfad = Settings().AvonFile;
    if (pfad.empty())
        return 0;
    // A new path makes the kept copy worthless whatever its stamp says. The native form is kept so
    // that it need not be converted for each number.
    if (c.path_ != pfad || c.nativePath_.empty()) {
        c.held_ = false;
        c.path_ = pfad;
        c.nativePath_ = NativePath(pfad);
    }
    // One look at the file decides whether the kept copy still holds.
    const FileStamp stamp = ReadFileStamp(c.nativePath_);
    // The kept copy stays while the file is missing and is used again if the file returns with the
    // same stamp.
    if (!stamp.vorhanden)
        return 0;
    if (!(c.held_ && c.stamp_ == stamp)) {
        // AvonLaden leaves the directory untouched when it fails, so the old one has to go first.
        c.directory_.Release();
        c.loaded_ = AvonLaden(owner, 0, c.directory_);
        // Only a file whose size and time are known can be recognised again.
        c.held_ = stamp.gueltig;
        // The stamp was taken before reading, so a file changed in between shows a different stamp
        // at the next look-up and is read again.
        c.stamp_ = stamp;
    }
    // A remembered failure ends here without another message.
    if (c.loaded_ != 1 || c.directory_.Leer())
        return 0;
    const long zeile = c.directory_.Nachschlagen(n);
    if (zeile < 0)
        return 0;
    Result(c.directory_.Code(static_cast<std::size_t>(zeile)),
           c.directory_.OrtWort(static_cast<std::size_t>(zeile)), n, mitNummer, output);
    // Also 1 for a code beginning "01" with mitNummer 0, where the output was left as it was.
    return 1;
}

} // namespace kalvoran
