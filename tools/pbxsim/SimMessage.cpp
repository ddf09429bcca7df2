/*
 * Turns exchange messages into bytes and back, and words them for the log. Encode and Decode share
 * one layout, ten header bytes followed by the data, so an offset changed in one has to change in
 * the other. DescribeMessage picks one of two name tables by direction, looks up command and
 * sub-code there, and appends details it reads from the data. It has to cope with short data,
 * because Decode accepts a message whose data is cut off.
 */
#include "pbxsim/SimMessage.h"

#include <cstdio>
#include <map>
#include <utility>

namespace kalvoran::pbxsim {

std::vector<std::uint8_t> SimMessage::Encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(10 + data.size());
    // The length byte counts what follows it: nine more header bytes and the data. It can hold 255
    // at most, so the data must not exceed 246 bytes.
    out.push_back(static_cast<std::uint8_t>(9 + data.size()));
    out.push_back(kMarker1);
    out.push_back(kMarker2);
    out.push_back(sequence);
    out.push_back(station);
    // The connection number goes low byte first: 0x1234 is sent as 34 12, and Decode joins bytes 5
    // and 6 in the same order.
    out.push_back(static_cast<std::uint8_t>(connection & 0xFF));
    out.push_back(static_cast<std::uint8_t>(connection >> 8));
    out.push_back(command);
    out.push_back(sub);
    out.push_back(static_cast<std::uint8_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::optional<SimMessage> SimMessage::Decode(const std::vector<std::uint8_t>& bytes) {
    // With at least ten bytes, each fixed offset below exists and size() - 10, which is unsigned,
    // cannot wrap around.
    if (bytes.size() < 10)
        return std::nullopt;
    SimMessage m;
    m.sequence = bytes[3];
    m.station = bytes[4];
    m.connection = static_cast<std::uint16_t>(bytes[5] | (bytes[6] << 8));
    m.command = bytes[7];
    m.sub = bytes[8];
    std::size_t n = bytes[9];
    // A message that announces 5 data bytes but is only 12 bytes long yields the 2 that are there.
    if (n > bytes.size() - 10)
        n = bytes.size() - 10;
    m.data.assign(bytes.begin() + 10, bytes.begin() + 10 + static_cast<std::ptrdiff_t>(n));
    return m;
}

namespace {

using Key = std::pair<int, int>;

// Keyed by command and sub-code, built on the first call and then reused. A pair left out here is
// still logged, with "?" as its name.
const std::map<Key, const char*>& RequestNames() {
    static const std::map<Key, const char*> names = {
        {{0x10, 0x00}, "Verbindungswunsch"},
        {{0x10, 0x02}, "Anlagentyp?"},
        {{0x10, 0x03}, "Version?"},
        {{0x10, 0x14}, "Kurzwahl Beginn"},
        {{0x10, 0x15}, "Kurzwahl Freigabe"},
        {{0x10, 0x16}, "Kurzwahl Vorbereiten"},
        {{0x10, 0x17}, "Kurzwahl Abschluss"},
        {{0x11, 0x1D}, "Freigabekennziffer"},
        {{0x11, 0x1E}, "Fernabfrage beenden"},
        {{0x13, 0x00}, "Verbindung freigeben"},
        {{0x18, 0x20}, "Lebenszeichen-Antwort"},
        {{0x20, 0x00}, "Landeskennzahl?"},
        {{0x20, 0x01}, "Ortskennzahl?"},
        {{0x20, 0x0B}, "Teilnehmer eines Ports?"},
        {{0x20, 0x0C}, "S0-Port-Modus?"},
        {{0x30, 0x02}, "Einheitenpreis?"},
        {{0x30, 0x0B}, "Verrechnungsfaktor?"},
        {{0x40, 0x05}, "Kurzwahl lesen"},
        {{0x41, 0x05}, "Kurzwahl schreiben"},
        {{0x43, 0x05}, "Kurzwahl loeschen"},
        {{0xB0, 0x0F}, "Satzstatistik?"},
        {{0xB0, 0x0B}, "Gebuehrensaetze?"},
        {{0xB0, 0x04}, "Anrufsaetze?"},
        {{0xB3, 0x0B}, "Gebuehrensaetze loeschen"},
        {{0xB3, 0x04}, "Anrufsaetze loeschen"},
    };
    return names;
}

// Kept apart from the requests because the direction decides the meaning. B8 and BC share their
// names for record blocks, and DescribeMessage treats both alike as well.
const std::map<Key, const char*>& ReplyNames() {
    static const std::map<Key, const char*> names = {
        {{0x10, 0x20}, "Lebenszeichen"},
        {{0x18, 0x00}, "Verbindung angenommen"},
        {{0x18, 0x02}, "Anlagentyp"},
        {{0x18, 0x03}, "Version"},
        {{0x18, 0x14}, "Kurzwahl Beginn ok"},
        {{0x18, 0x15}, "Kurzwahl Freigabe ok"},
        {{0x18, 0x16}, "Kurzwahl Vorbereiten ok"},
        {{0x18, 0x17}, "Kurzwahl Abschluss ok"},
        {{0x19, 0x18}, "Quittung"},
        {{0x19, 0x1D}, "Kennziffer angenommen"},
        {{0x19, 0x1E}, "Fernabfrage beendet"},
        {{0x19, 0x23}, "Fernabfrage aktiv"},
        {{0x1B, 0x00}, "Verbindung beendet"},
        {{0x1B, 0x23}, "Fernabfrage nicht mehr aktiv"},
        {{0x1C, 0x00}, "Verbindung abgewiesen"},
        {{0x1C, 0x14}, "Kurzwahl Beginn abgewiesen"},
        {{0x1C, 0x16}, "Kurzwahl Vorbereiten abgewiesen"},
        {{0x1C, 0x0B}, "Gebuehrensaetze loeschen abgewiesen"},
        {{0x1C, 0x04}, "Anrufsaetze loeschen abgewiesen"},
        {{0x1D, 0x1D}, "Kennziffer abgelehnt"},
        {{0x28, 0x00}, "Landeskennzahl"},
        {{0x28, 0x01}, "Ortskennzahl"},
        {{0x28, 0x0B}, "Teilnehmer eines Ports"},
        {{0x28, 0x0C}, "S0-Port-Modus"},
        {{0x38, 0x02}, "Einheitenpreis"},
        {{0x38, 0x0B}, "Verrechnungsfaktor"},
        {{0x48, 0x05}, "Kurzwahlziele"},
        {{0x49, 0x05}, "Kurzwahl geschrieben"},
        {{0x4B, 0x05}, "Kurzwahl geloescht"},
        {{0x4D, 0x05}, "Kurzwahl-Fehler"},
        {{0xB8, 0x0F}, "Satzstatistik"},
        {{0xB8, 0x0B}, "Gebuehrensaetze"},
        {{0xBC, 0x0B}, "Gebuehrensaetze"},
        {{0xB8, 0x04}, "Anrufsaetze"},
        {{0xBC, 0x04}, "Anrufsaetze"},
        {{0xBB, 0x0B}, "Gebuehrensaetze geloescht"},
        {{0xBB, 0x04}, "Anrufsaetze geloescht"},
    };
    return names;
}

} // namespace

std::string DescribeMessage(const SimMessage& m, bool fromExchange) {
    const auto& names = fromExchange ? ReplyNames() : RequestNames();
    const char* name = "?";
    // The table goes first; the refusal name below covers 2C and 3C with whatever sub-code, so
    // those need no entries of their own.
    if (auto it = names.find({m.command, m.sub}); it != names.end())
        name = it->second;
    else if (fromExchange && (m.command == 0x2C || m.command == 0x3C))
        name = "Abfrage abgewiesen";
    char head[160];
    std::snprintf(head, sizeof head, "%c %02X/%02X Vbdg %u n=%zu %s", m.station == 1 ? 'B' : 'A', m.command,
                  m.sub, m.connection, m.data.size(), name);
    std::string text = head;
    // Reads a 16-bit value, low byte first, and gives 0 when both bytes are not there: data 2C 01
    // at offset 0 gives 0x012C = 300.
    auto le = [&](std::size_t i) { return i + 1 < m.data.size() ? m.data[i] | m.data[i + 1] << 8 : 0; };
    char detail[96] = "";
    if ((m.command == 0xB0 || m.command == 0xB8 || m.command == 0xBC) && (m.sub == 0x0B || m.sub == 0x04)) {
        // Record blocks begin with the two-byte number of their first record, so only the rest
        // counts as records; shorter data counts as none rather than wrapping around.
        const std::size_t bytes = m.data.size() >= 2 ? m.data.size() - 2 : 0;
        // Call records are 19 bytes each, so 40 data bytes give (40 - 2) / 19 = 2 records. The
        // size of a charge record depends on the scenario's layout, which the message does not
        // carry, so for those the bytes are given.
        if (!fromExchange)
            std::snprintf(detail, sizeof detail, " (ab Satz %d)", le(0));
        else if (m.sub == 0x04)
            std::snprintf(detail, sizeof detail, " (ab Satz %d, %zu Saetze)", le(0), bytes / 19);
        else
            std::snprintf(detail, sizeof detail, " (ab Satz %d, %zu Bytes Saetze)", le(0), bytes);
    } else if (fromExchange && m.command == 0xB8 && m.sub == 0x0F) {
        // The two counts are 16-bit values at data offsets 0 and 2.
        std::snprintf(detail, sizeof detail, " (%d Gebuehrensaetze, %d Anrufe)", le(0), le(2));
    } else if (m.command == 0x18 && m.sub == 0x02 && m.data.size() >= 2) {
        // The type is a printable character in the second data byte, hence the size check in the
        // condition.
        std::snprintf(detail, sizeof detail, " (Typ %c)", m.data[1]);
    } else if (m.command == 0x18 && m.sub == 0x00 && !m.data.empty()) {
        std::snprintf(detail, sizeof detail, " (Zufallsbyte %02X)", m.data[0]);
    }
    return text + detail;
}

} // namespace kalvoran::pbxsim
