#include "data/DateiFormat.h"

#include <cstring>

#include "data/ByteOrder.h"

namespace kalvoran {

namespace {
template <class Satz>
std::string DateiBytes(const char* kennung, std::size_t kennungLaenge, std::span<const Satz> records) {
    std::string bytes(kennungLaenge + 2 + Satz::kSize * records.size(), '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::memcpy(p, kennung, std::strlen(kennung));
    PutLeU16(p + kennungLaenge, static_cast<std::uint16_t>(records.size()));
    p += kennungLaenge + 2;
    for (const Satz& s : records) {
        s.Write(p);
        p += Satz::kSize;
    }
    return bytes;
}
} // namespace

std::string GebDateiBytes(std::span<const GebSatz> records) {
    return DateiBytes(kGebKennung, 20, records);
}

std::string AnrDateiBytes(std::span<const AnrSatz> records) {
    return DateiBytes(kAnrKennung, 16, records);
}

} // namespace kalvoran
