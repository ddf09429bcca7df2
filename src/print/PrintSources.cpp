/*
 * Supplies the heads, lines and closing lines of two kinds of printout: one expanded from the
 * templates of a mask file, one listing the evaluation rows in fixed-width columns. For a mask,
 * the preparation step checks the file, collects the records and returns either a print source or
 * a message to show. A mask print works on one context that its calls share, so a head has to be
 * fetched before the lines of its page and the closing lines come last. The evaluation list refers
 * to the caller's rows, records and settings, which must outlive it.
 */
#include "print/PrintSources.h"

#include <filesystem>
#include <system_error>

#include "base/FixedWidth.h"
#include "base/StringTable.h"
#include "data/ReadWholeFile.h"
#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

// Works on its own copy, so the stored path keeps its backslashes, for instance in the message of
// CheckMask.
std::string NativePathOf(std::string pfad) {
    for (char& c : pfad)
        if (c == '\\')
            c = '/';
    return pfad;
}

bool MaskExists(const std::string& pfad) {
    // With an error code the query does not throw on a file system error; such a path counts as
    // missing, and so does a directory.
    std::error_code ec;
    return std::filesystem::is_regular_file(NativePathOf(pfad), ec);
}

} // namespace

// With 80 characters per line the limit is 2 * 80 - 1 = 159 bytes. The lower bound of 1 keeps a
// zero or negative `chars` from becoming a huge unsigned size.
std::string CutToLineBuffer(std::string text, int chars) {
    const std::size_t grenze = static_cast<std::size_t>(std::max(1, 2 * chars - 1));
    if (text.size() > grenze)
        text.resize(grenze);
    return text;
}

MaskPrint::MaskPrint(PrintContext k, PrintData daten, PrintLookups q)
    : k_(std::move(k)), daten_(std::move(daten)), q_(std::move(q)) {
    k_.summen = daten_.summen;
}

PageHead MaskPrint::Head(int seite) {
    // The page number goes into the context before the mask is expanded, since the head may show
    // it. The mask is fetched anew for each page.
    k_.Page = seite;
    MaskHead m;
    if (lesen) {
        if (std::optional<std::string> bytes = lesen(k_.maskPath))
            m = MaskHeadFrom(k_, q_, *bytes);
    } else {
        m = ReadMaskHead(k_, q_);
    }
    // Until the first Head call tail_ is empty and TailCount gives 0, so the closing lines can be
    // counted only after it.
    tail_ = ClosingTemplates(k_);
    leftOut_ = m.leftOut;
    PageHead kopf;
    if (!m.gelesen)
        return kopf;
    // Slot 0 stays blank: three mask lines go into slots 1 to 3 and the head occupies 4. Without a
    // readable mask the head is empty and the lines start at slot 0.
    for (std::size_t i = 0; i < m.zeilen.size(); ++i)
        kopf.texts.push_back({static_cast<int>(i) + 1, 0, 4, m.zeilen[i]});
    kopf.zeilen = static_cast<int>(m.zeilen.size()) + 1;
    return kopf;
}

std::string MaskPrint::Zeile(std::size_t i, int chars) {
    if (i >= daten_.elements.size())
        return {};
    const GebSatz& e = daten_.elements[i];
    // The context keeps pointing into daten_.elements after the return, so that vector must not
    // change during a job. Closing lines and later heads are expanded with the last record set
    // here.
    k_.current = &e;
    k_.Tln = e.Tln;
    return CutToLineBuffer(ExpandMask(k_, q_, k_.lineTemplate), chars);
}

std::string MaskPrint::Tail(std::size_t k, int chars) {
    if (k >= tail_.size())
        return {};
    return CutToLineBuffer(ExpandMask(k_, q_, tail_[k]), chars);
}

std::optional<Message> CheckMask(const std::string& pfad) {
    if (MaskExists(pfad))
        return std::nullopt;
    return Message(40015, message::kFehler, pfad);
}

// A result with neither message nor print means there is nothing to do: the command has no mask,
// or it needs a participant and `tln` is 255, the value for none.
MaskPrintPreparation PrepareMaskPrint(int command, const GebDaten& d, const Grundeinst& g, std::uint8_t tln,
                                      PrintLookups q) {
    MaskPrintPreparation v;
    const int index = MaskIndex(command);
    if (index < 0)
        return v;
    const std::string& pfad = g.PrnMaskFileName[static_cast<std::size_t>(index)];
    if ((v.message = CheckMask(pfad)))
        return v;
    if (OneParticipant(command) && tln == 255)
        return v;
    PrintData daten = CollectPrintData(d, command, tln);
    if (daten.elements.empty()) {
        v.message = Message(40113, message::kInfo);
        return v;
    }
    PrintContext k;
    k.maskPath = pfad;
    k.PttFaktor = PttFaktor(g);
    k.Faktor = k.PttFaktor;
    k.Tln = 255;
    if (OneParticipant(command)) {
        k.Tln = tln;
        // The participant's own factor applies to the private printout alone, and only if both
        // lookups are set and a name is found; otherwise PttFaktor stays.
        if (command == printcommand::kTlnPrivate && q.tlnName) {
            if (q.tlnName(tln) && q.verrechnungsfaktor)
                k.Faktor = q.verrechnungsfaktor(tln);
        }
    }
    v.print = std::make_unique<MaskPrint>(std::move(k), std::move(daten), std::move(q));
    return v;
}

// A selection outside the table and a slot holding 255 both count as no participant.
std::optional<std::uint8_t> TreeParticipant(const Auswertung& a) {
    if (a.Auswahl < 0 || a.Auswahl >= static_cast<std::int32_t>(Auswertung::kTlnSlots))
        return std::nullopt;
    const std::uint8_t tln = a.TlnTabelle[static_cast<std::size_t>(a.Auswahl)];
    if (tln == 255)
        return std::nullopt;
    return tln;
}

void AddUnderlinedLine(PageHead& kopf, int zeile, const std::string& titel) {
    kopf.texts.push_back({zeile, 0, 4, titel});
    kopf.texts.push_back({zeile + 1, 4, 0, std::string(titel.size(), '_')});
}

EvaluationListPrint::EvaluationListPrint(const Auswertung& a, const GebDaten& d, const Grundeinst& g,
                                         AuswertungSources q)
    : a_(a), d_(d), g_(g), q_(std::move(q)) {}

PageHead EvaluationListPrint::Head(int) {
    PageHead kopf;
    const Summen& s = a_.summen;
    // Day 127 marks sums without a first record: the head then drops the period and total lines
    // and takes 5 slots instead of 7.
    if (s.Erster.Tag == 127) {
        kopf.texts.push_back({1, 0, 0, " "});
        AddUnderlinedLine(kopf, 2, LoadStr(40095));
        kopf.texts.push_back({4, 0, 0, " "});
        kopf.zeilen = 5;
        return kopf;
    }
    kopf.texts.push_back(
        {1, 0, 4,
         FormatId(40010, s.Erster.Tag, s.Erster.Monat, s.Erster.Jahr, s.Erster.Stunde, s.Erster.Minute,
                  s.Letzter.Tag, s.Letzter.Monat, s.Letzter.Jahr, s.Letzter.Stunde, s.Letzter.Minute)});
    // The amount is split into thousands and a rest, so 12345 gives 12 and 345. The thousands wrap
    // at 16 bits: 70000 becomes 4464.
    kopf.texts.push_back({2, 0, 4,
                          FormatId(40011, static_cast<int>(static_cast<std::uint16_t>(s.Betrag / 1000)),
                                   static_cast<int>(s.Betrag % 1000), g_.sCurrency.c_str(),
                                   static_cast<int>(a_.zeilen.size()))});
    kopf.texts.push_back({3, 0, 0, " "});
    AddUnderlinedLine(kopf, 4, LoadStr(40095));
    kopf.texts.push_back({6, 0, 0, " "});
    kopf.zeilen = 7;
    return kopf;
}

std::string EvaluationListPrint::Zeile(std::size_t i, int chars) {
    // A row whose record index lies beyond the container gives an empty text, which still takes a
    // slot on the page.
    if (i >= a_.zeilen.size() || a_.zeilen[i] >= d_.Anzahl)
        return {};
    const GebSatz& s = d_.Satz[a_.zeilen[i]];
    std::string tln;
    if (s.Tln == 0)
        tln = "Tln NN";
    else if (q_.tlnBezeichnung)
        tln = q_.tlnBezeichnung("Tln %2X", s.Tln);
    else
        tln = TlnFormatText("Tln %2X", s.Tln);
    const std::string voll = RufnummerText(s.Nummer);
    std::string nummer = ShortenRufnummer(voll, ShortenDigits(g_.ShortenRufnummer));
    // The lookup needs the full number, not the shortened one; without a hit the shortened number
    // stays.
    if (a_.TelbAnzeige && q_.nummerNachschlagen && !voll.empty())
        if (auto name = q_.nummerNachschlagen(voll))
            nummer = ShortenName(*name, voll, ShortenDigits(g_.ShortenRufnummer));
    // " %12s | %02d.%02d %2d:%02d | %2d.%02d:%02d | %24s | %s", by hand; the
    // amount "%3d,%03d %s" of its thousands cut to 16 bits.
    std::string z(1, ' ');
    AppendRight(z, tln, 12);
    z += " | ";
    AppendDateTime(z, s, false, " ");
    z += " | ";
    // 3725 seconds print as " 1.02:05". The hours are cut to 8 bits, so 256 hours show as 0.
    AppendNumber(z, static_cast<std::uint8_t>(s.Dauer / 3600), 2);
    z += '.';
    AppendNumber(z, s.Dauer / 60 % 60, 2, '0');
    z += ':';
    AppendNumber(z, s.Dauer % 60, 2, '0');
    z += " | ";
    AppendRight(z, nummer, 24);
    z += " | ";
    // Tested before the division, as the marker value would otherwise print as an amount.
    if (s.Betrag == kBetragUnbekannt) {
        z += "keine Info";
    } else {
        AppendNumber(z, static_cast<std::uint16_t>(s.Betrag / 1000), 3);
        z += ',';
        AppendNumber(z, s.Betrag % 1000, 3, '0');
        z += ' ';
        z += AsCString(g_.sCurrency);
    }
    return CutToLineBuffer(z, chars);
}

} // namespace kalvoran
