/*
 * Builds the complete bytes of a current charge or call file in memory. Both public functions use
 * one template and differ only in header text, header length and record type.
 */
#include "data/DateiFormat.h"

#include <cstring>

#include "data/ByteOrder.h"

namespace kalvoran {

namespace {
template <class Satz>
std::string DateiBytes(const char* kennung, std::size_t kennungLaenge, std::span<const Satz> saetze) {
    // Zero filling also ends the header text, and the loader compares that zero; two charge
    // records give 20 + 2 + 60 = 82 bytes.
    std::string bytes(kennungLaenge + 2 + Satz::kGroesse * saetze.size(), '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::memcpy(p, kennung, std::strlen(kennung));
    PutLeU16(p + kennungLaenge, static_cast<std::uint16_t>(saetze.size()));
    p += kennungLaenge + 2;
    for (const Satz& s : saetze) {
        s.Write(p);
        p += Satz::kGroesse;
    }
    return bytes;
}
} // namespace

std::string GebDateiBytes(std::span<const GebSatz> saetze) {
    return DateiBytes(kGebKennung, 20, saetze);
}

std::string AnrDateiBytes(std::span<const AnrSatz> saetze) {
    return DateiBytes(kAnrKennung, 16, saetze);
}

} // namespace kalvoran
