#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Message.h"
#include "evaluation/Auswertung.h"
#include "print/PrintMask.h"
#include "print/PrintPages.h"

namespace kalvoran {

struct Grundeinst;

// A print through one of the four masks: the context, the collected data and
// the two callbacks.
class MaskPrint final : public PrintSource {
public:
    MaskPrint(PrintContext k, PrintData daten, PrintLookups q);

    PageHead Head(int seite) override;
    std::size_t Anzahl() const override { return daten_.elements.size(); }
    std::string Zeile(std::size_t i, int chars) override;
    std::size_t TailCount() override { return tail_.size(); }
    std::string Tail(std::size_t k, int chars) override;

    PrintContext& Context() { return k_; }
    // Header lines of the mask beyond kMaskHeadMax, left out of every page.
    std::size_t HeadLinesLeftOut() const { return leftOut_; }
    // The mask's bytes come from here (the file by default).
    std::function<std::optional<std::string>(const std::string& pfad)> lesen;

private:
    PrintContext k_;
    PrintData daten_;
    PrintLookups q_;
    std::vector<std::string> tail_;
    std::size_t leftOut_ = 0;
};

// The steps of a mask command before the print job: the mask must exist
// (40015 with its path), something must be collected (40113). `tln` is the
// participant of 40243/40244 (ignored by the sum commands).
// 40015 with the path when the mask is not a file that exists.
std::optional<Message> CheckMask(const std::string& pfad);

struct MaskPrintPreparation {
    std::optional<Message> message;
    std::unique_ptr<MaskPrint> print;
};
MaskPrintPreparation PrepareMaskPrint(int command, const GebDaten& d, const Grundeinst& g, std::uint8_t tln,
                                      PrintLookups q);

// The participant of 40243/40244 without a dialog: the tree's participant
// when the selection is one, else nullopt (the dialog chooses).
std::optional<std::uint8_t> TreeParticipant(const Auswertung& a);

// The evaluation list's printout (command 3012): its rows in the list's order.
class EvaluationListPrint final : public PrintSource {
public:
    EvaluationListPrint(const Auswertung& a, const GebDaten& d, const Grundeinst& g, AuswertungSources q);

    PageHead Head(int seite) override;
    std::size_t Anzahl() const override { return a_.zeilen.size(); }
    std::string Zeile(std::size_t i, int chars) override;

private:
    const Auswertung& a_;
    const GebDaten& d_;
    const Grundeinst& g_;
    AuswertungSources q_;
};

// A head line underlined as the list printouts do: the title at x 4 in line
// `zeile`, a row of "_" as long as it 4 units below the next line.
void AddUnderlinedLine(PageHead& kopf, int zeile, const std::string& titel);

// Cuts a line to the line buffer of a job (twice the characters per line,
// with room for the terminator).
std::string CutToLineBuffer(std::string text, int chars);

} // namespace kalvoran
