/*
 * Reads and writes the reference lists' files as plain bytes; the record layouts belong to the
 * callers. Reading reports its outcome in Status and shows no message, while writing shows its own
 * error box.
 */
#include "lists/ListenDatei.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/AtomicFile.h"
#include "base/MessageBox.h"
#include "base/NativePath.h"

namespace kalvoran {

namespace {
// No reference list comes near this: 65535 participants are 6 MB.
constexpr std::uintmax_t kLimit = 16u * 1024 * 1024;
} // namespace

ListenDateiInhalt ListenDateiLesen(const std::string& pfad) {
    ListenDateiInhalt inhalt;
    if (pfad.empty())
        return inhalt;
    const std::string native = NativePath(pfad);
    std::error_code ec;
    // The early returns up to the size query rely on Status starting as NichtGeoeffnet.
    if (!std::filesystem::is_regular_file(native, ec))
        return inhalt;
    std::ifstream in(native, std::ios::binary);
    if (!in.is_open())
        return inhalt;
    const std::uintmax_t size = std::filesystem::file_size(native, ec);
    if (ec) {
        inhalt.Status = ReadStatus::Lesefehler;
        return inhalt;
    }
    const std::size_t lesen = static_cast<std::size_t>(std::min(size, kLimit));
    inhalt.Bytes.resize(lesen);
    in.read(inhalt.Bytes.data(), static_cast<std::streamsize>(lesen));
    // Only bad() counts as an error: a read that meets the end early sets eof and fail, and gcount
    // then gives the real length.
    if (in.bad()) {
        inhalt.Bytes.clear();
        inhalt.Status = ReadStatus::Lesefehler;
        return inhalt;
    }
    // A file that shrank meanwhile gives what is there.
    inhalt.Bytes.resize(static_cast<std::size_t>(in.gcount()));
    inhalt.Status = ReadStatus::Gelesen;
    return inhalt;
}

bool ListenDateiSchreiben(const std::string& pfad, std::string_view bytes) {
    // The choice of message below searches this text for German fragments, so rewording the
    // reasons in WriteFileAtomic can change which box appears.
    std::string reason;
    if (!pfad.empty() && WriteFileAtomic(NativePath(pfad), bytes, &reason))
        return true;
    // Failing before the first byte is written means the file could not be
    // created; anything later is a write error.
    const bool erzeugen = pfad.empty() || reason.find("angelegt") != std::string::npos ||
                          reason.find("Verzeichnis") != std::string::npos ||
                          reason.find("leer") != std::string::npos;
    MsgBoxFmt(erzeugen ? 40005 : 40301, 40080, MB_OK | MB_ICONERROR, pfad.c_str());
    return false;
}

void LesefehlerZeigen(const std::string& pfad) {
    MsgBoxFmt(listenmeldung::kLesefehler, 40080, MB_OK | MB_ICONERROR, pfad.c_str());
}

std::string FieldText(const unsigned char* field, std::size_t maxChars) {
    // The search stops at maxChars. With a limit of 12, "Halle" and a zero gives 5 characters, and
    // twelve non-zero bytes give all 12.
    const void* ende = std::memchr(field, 0, maxChars);
    const std::size_t n =
        ende ? static_cast<std::size_t>(static_cast<const unsigned char*>(ende) - field) : maxChars;
    return std::string(reinterpret_cast<const char*>(field), n);
}

} // namespace kalvoran
