#pragma once

#include <cstdint>
#include <string>

#include "data/ByteOrder.h"
#include "settings/Grundeinst.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace kalvoran::test {

// Keeps the settings as they were, records the message boxes and gives a
// fresh directory.
class ListenTest {
protected:
    ListenTest() : saved_(Settings()) {}
    ~ListenTest() { Settings() = saved_; }

    std::string TextDerBox(std::size_t i) const { return boxen.Boxes().at(i).text; }

    TempDir dir;
    ScriptedMessageBoxes boxen;

private:
    Grundeinst saved_;
};

// A text field of a record: the text, then zero bytes up to size (a text of
// exactly size bytes has no terminator).
inline std::string Field(const std::string& text, std::size_t size) {
    std::string f = text.substr(0, size);
    f.resize(size, '\0');
    return f;
}

inline std::string TlnSatz(std::uint8_t tln, std::uint16_t faktor, std::uint8_t gruppe,
                           const std::string& name, const std::string& abt = "", const std::string& uabt = "",
                           const std::string& sg = "") {
    std::string r(4, '\0');
    PutLeU16(reinterpret_cast<std::uint8_t*>(r.data()), faktor);
    r[2] = static_cast<char>(tln);
    r[3] = static_cast<char>(gruppe);
    return r + Field(name, 13) + Field(abt, 25) + Field(uabt, 25) + Field(sg, 25);
}

inline std::string TlnHeader() {
    return std::string("InterneTln V2.0\0", 16);
}

inline std::string PrjSatz(std::uint16_t nummer, const std::string& bezeichnung, const std::string& kommentar,
                           char fuell = 0) {
    std::string r(2, '\0');
    PutLeU16(reinterpret_cast<std::uint8_t*>(r.data()), nummer);
    return r + Field(bezeichnung, 13) + Field(kommentar, 128) + std::string(1, fuell);
}

inline std::string PrjHeader() {
    return "[Projecte.V2.01]";
}

} // namespace kalvoran::test
