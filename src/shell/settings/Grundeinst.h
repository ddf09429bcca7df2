#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kalvoran {

class OperationDialog; // the running operation dialog, defined by the operations

// One call-by-call provider. Its name is the ini key.
struct ProviderEintrag {
    std::string Name;      // 1..40 characters; empty = free entry
    std::string Nummer;    // at most 8 characters (shown behind "010-")
    std::string Kommentar; // at most 127 characters
};

// The settings object. Every field stored in the ini file carries its key's
// name; texts are Windows-1252 and never longer than the limits below, which
// are the field sizes of the file's writer (a char[n] holds n - 1 characters).
//
// Exactly one instance is used by the program: Settings(). Start-up fills it
// with LoadGrundeinst, shutdown writes it with SaveGrundeinst.
struct Grundeinst {
    static constexpr std::size_t kPathMax = 255;
    static constexpr std::size_t kCityPlusMax = 23;
    static constexpr std::size_t kCodeMax = 7;     // EigeneOkz, EigeneLkz as read from the file
    static constexpr std::size_t kCurrencyMax = 4; // sCurrency as read
    static constexpr std::size_t kProviders = 20;
    static constexpr std::size_t kProviderNameMax = 40;
    static constexpr std::size_t kProviderNumberMax = 8;
    static constexpr std::size_t kProviderCommentMax = 127;

    std::array<std::string, 5> CityPlusRnr; // keys CityPlusRnr1..CityPlusRnr5
    std::array<ProviderEintrag, kProviders> Provider;

    std::string WorkPath; // data directory, ends with a separator
    std::string Telbook;
    std::string AnrFile;
    std::string GebFile;
    std::string ProjectFile;
    std::string IntTlnFile;
    std::string AvonFile;
    std::string TipFile;                        // not stored
    std::array<std::string, 5> PrnMaskFileName; // keys PrnMaskFileName1..5

    std::array<int, 8> TlnGebColum{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<int, 8> TlnGebViewLengths{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 6> AnrlColum{0, 1, 2, 3, 4, 5};
    std::array<int, 6> AnrlViewLengths{-1, -1, -1, -1, -1, -1};
    std::array<int, 13> TelbColum{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::array<int, 13> TelbViewLengths{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    std::uint16_t TlnGebFlags = 65535;
    std::uint16_t TelbFlags = 65535;
    std::uint16_t TlnGebSort = 0;
    std::uint32_t TelbAnsicht = 40205; // 40204 list view, 40205 notebook view
    std::uint32_t AnlVernetzt = 0;
    std::uint32_t TbFlags = 1417675009; // 0x54800101; bit 0x800 = flat buttons

    OperationDialog* OpDlg = nullptr; // not stored
    std::uint16_t LinkId = 0;         // not stored
    std::uint16_t TipOfDayNr = 0;
    std::uint16_t AccessDriver = 0; // not stored: 2 = Access driver found, 0 = none
    std::string ComName = "COM1";   // not stored: "COM%d" of ComPort + 1

    std::uint16_t PTTFaktor = 121; // 1..9999; wider than the 8 bits of old versions
    std::uint8_t AsciiTrenner = 59; // ';'
    std::uint8_t AnlSwVersion = 50; // '2' = V2.00, '3' = V3.00
    std::string EigeneOkz;
    std::string EigeneLkz;
    std::string sCurrency = "DM";
    std::string FwzKz; // not stored; exactly 4 characters when valid

    std::uint8_t ComPort = 0;  // 0 = COM1 .. 3 = COM4
    std::uint8_t Baudrate = 2; // 0 = 2400, 1 = 4800, 2 = 9600
    std::uint32_t DdeOn = 0;
    std::uint32_t AnrlGek = 0;
    std::uint32_t Text = 1;
    std::uint32_t IconsFlat = 0;
    std::uint32_t Init = 0;
    std::uint32_t ShowBar = 1;
    std::uint32_t TipOfDay = 1;
    std::uint32_t LinkOpen = 0; // not stored
    std::uint32_t GebAutosave = 1;

    std::string IniPath; // not stored: the file this object was loaded from
};

// The program's one settings object.
Grundeinst& Settings();

// Read by the link layer: a copy of DdeOn, and the constant of the link
// checksum (0xB000 for AnlSwVersion 50, 0x8000 otherwise).
extern std::uint32_t DdeMode;
extern std::uint16_t LinkChecksumBase;

// Set DdeMode from DdeOn, LinkChecksumBase from AnlSwVersion. Loading does
// both; the settings dialog calls them when it changes the fields.
void UpdateDdeMode(const Grundeinst& settings);
void UpdateLinkChecksumBase(const Grundeinst& settings);

} // namespace kalvoran
