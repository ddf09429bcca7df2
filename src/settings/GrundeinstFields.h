#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/Grundeinst.h"

namespace kalvoran {

// The separators the settings dialog offers, in its order.
inline constexpr char kSeparator[] = ",;.:-/#+!$&=|";
inline constexpr int kSeparatorCount = 13;

// The fields of the settings dialog "GrundeinstDlg", as typed.
struct GrundeinstFields {
    std::string Ptt, Lkz, Okz, Currency;
    bool Vernetzt = false;
    int Port = 0; // 0 = COM1 .. 3 = COM4
    int Baud = 2; // 0 = 2400 .. 2 = 9600
    bool Dde = false;
    int Trenner = -1; // position in kSeparator, -1 = none selected
    bool Autosave = true;
    bool V2 = true;  // software generation 2 (else 3)
    int Shorten = 0; // digits of dialled numbers masked on outputs, 0..6
    std::string Datenverzeichnis;
};

// The fields that show the settings. A separator that is not one of the
// thirteen selects none, so that it stays unless the user picks another.
GrundeinstFields FieldsOf(const Grundeinst& g);

// The own codes as stored: an area code gets its "0", a country code its
// "00" (49, 049 and 0049 all become 0049). Texts are first cut to the fields'
// 8 characters; a result longer than the 9 characters the settings hold is
// cut as well, and `shortened` is set.
std::string OkzFromField(const std::string& field, bool* shortened = nullptr);
std::string LkzFromField(const std::string& field, bool* shortened = nullptr);

// The unit price field as an unsigned number (digits up to the first other
// character); 0 becomes 121; at most 9999.
std::uint16_t PttFromField(const std::string& field);

// Takes the fields over ("Beenden"), in the dialog's order. Returns the
// notes the dialog shows (a code that had to be cut), empty when none.
std::vector<std::string> GrundeinstUebernehmen(Grundeinst& g, const GrundeinstFields& f);

// "Abgleichen" uses the port and baud rate of the lists at once.
void PortUebernehmen(Grundeinst& g, int port, int baud);

// The device a COM port stands for, as the section "Com" of the ini file
// holds it (empty: the default /dev/ttyS{n-1}); storing an empty path removes
// the key. Written at once, atomically.
std::string ComDevice(const std::string& iniPath, int portNumber);
bool SaveComDevice(const std::string& iniPath, int portNumber, const std::string& geraet);

} // namespace kalvoran
