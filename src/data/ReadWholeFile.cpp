#include "data/ReadWholeFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/NativePath.h"

namespace kalvoran {

DateiInhalt ReadWholeFile(const std::string& pfad) {
    DateiInhalt inhalt;
    const std::string native = NativePath(pfad);
    std::error_code ec;
    // A directory opens on this platform but is no file to load; a named pipe
    // or device would block the open or the read (a frozen window) and is
    // none either.
    std::ifstream in;
    if (std::filesystem::is_regular_file(native, ec))
        in.open(native, std::ios::binary);
    if (!in.is_open() || !in) {
        inhalt.Fehler = Message{message::kOeffnen, message::kFehler, pfad};
        return inhalt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        inhalt.Fehler = Message{message::kFilegroesse, message::kFehler, pfad};
        return inhalt;
    }
    // No data file comes near this size (the largest old one that can be
    // loaded in full is under 2 MB); a larger file of another kind is read
    // only in part instead of being taken whole into memory.
    const std::streamoff lesen = std::min<std::streamoff>(size, kReadLimit);
    inhalt.Bytes.resize(static_cast<std::size_t>(lesen));
    in.read(inhalt.Bytes.data(), lesen);
    inhalt.Bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (inhalt.Bytes.empty())
        inhalt.Fehler = Message{message::kFileLeer, message::kFehler, pfad};
    return inhalt;
}

} // namespace kalvoran
