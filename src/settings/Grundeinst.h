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
// The sections, keys, defaults and limits of the stored fields are in
// SettingsTable.cpp.
//
// Exactly one instance is used by the program: Settings(). Start-up fills it
// with LoadGrundeinst, shutdown writes it with SaveGrundeinst.
struct Grundeinst {
    // Every stored field starts with its default from the settings table;
    // the defaults in the program directory are set only by loading.
    Grundeinst();

    static constexpr std::size_t kPathMax = 255;
    static constexpr std::size_t kCityPlusMax = 23;
    // EigeneOkz, EigeneLkz as read from the file: all that their fields hold,
    // since the settings dialog and the exchange's location read store up to
    // 9 characters; fewer would change the own codes at every start.
    static constexpr std::size_t kCodeMax = 9;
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

    std::array<int, 8> TlnGebColum;
    std::array<int, 8> TlnGebViewLengths;
    std::array<int, 6> AnrlColum;
    std::array<int, 6> AnrlViewLengths;
    std::array<int, 13> TelbColum;
    std::array<int, 13> TelbViewLengths;

    std::uint16_t TlnGebFlags;
    std::uint16_t TelbFlags;
    std::uint16_t TlnGebSort;
    std::uint32_t TelbAnsicht; // 40204 list view, 40205 notebook view
    std::uint32_t AnlVernetzt;
    std::uint32_t TbFlags; // bit 0x800 = flat buttons

    OperationDialog* OpDlg = nullptr; // not stored
    std::uint16_t LinkId = 0;         // not stored
    std::uint16_t TipOfDayNr;
    std::uint16_t AccessDriver = 0; // not stored: 2 = Access driver found, 0 = none
    std::string ComName = "COM1";   // not stored: "COM%d" of ComPort + 1

    std::uint16_t PTTFaktor;   // 1..9999; wider than the 8 bits of old versions
    std::uint8_t AsciiTrenner; // character code
    // The CSV exports' separator, set by hand in [Init]; read, never written,
    // so that saving leaves the file as before. Empty: the comma form.
    std::string CsvTrenner;
    std::uint8_t AnlSwVersion; // '2' = V2.00, '3' = V3.00
    std::string EigeneOkz;
    std::string EigeneLkz;
    std::string sCurrency;
    std::string FwzKz; // not stored; exactly 4 characters when valid

    std::uint8_t ComPort;  // 0 = COM1 .. 3 = COM4
    std::uint8_t Baudrate; // 0 = 2400, 1 = 4800, 2 = 9600
    std::uint32_t DdeOn;
    std::uint32_t AnrlGek;
    std::uint32_t Text;
    std::uint32_t IconsFlat;
    std::uint32_t Init;
    std::uint32_t ShowBar;
    std::uint32_t TipOfDay;
    std::uint32_t LinkOpen = 0; // not stored
    std::uint32_t GebAutosave;
    // Digits masked at the end of dialled numbers on every output (0 = off);
    // read through ShortenDigits(), which clamps it to 0..6.
    std::uint32_t ShortenRufnummer;
    // 1: every records packet of a download is read twice (see ReplyVote).
    std::uint32_t DoppeltLesen;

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
