#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Meldung.h"
#include "evaluation/Auswertung.h"
#include "print/DruckMaske.h"
#include "print/DruckSeiten.h"

namespace kalvoran {

struct Grundeinst;

// A print through one of the four masks: the context, the collected data and
// the two callbacks.
class MaskenDruck final : public DruckQuelle {
public:
    MaskenDruck(DruckKontext k, DruckDaten daten, DruckQuellen q);

    DruckKopf Kopf(int seite) override;
    std::size_t Anzahl() const override { return daten_.elemente.size(); }
    std::string Zeile(std::size_t i, int zeichen) override;
    std::size_t SchlussAnzahl() override { return schluss_.size(); }
    std::string Schluss(std::size_t k) override;

    DruckKontext& Kontext() { return k_; }
    // The mask's bytes come from here (the file by default).
    std::function<std::optional<std::string>(const std::string& pfad)> lesen;

private:
    DruckKontext k_;
    DruckDaten daten_;
    DruckQuellen q_;
    std::vector<std::string> schluss_;
};

// The steps of a mask command before the print job: the mask must exist
// (40015 with its path), something must be collected (40113). `tln` is the
// participant of 40243/40244 (ignored by the sum commands).
// 40015 with the path when the mask is not a file that exists.
std::optional<Meldung> MaskePruefen(const std::string& pfad);

struct MaskenDruckVorbereitung {
    std::optional<Meldung> meldung;
    std::unique_ptr<MaskenDruck> druck;
};
MaskenDruckVorbereitung MaskenDruckVorbereiten(int befehl, const GebDaten& d, const Grundeinst& g,
                                               std::uint8_t tln, DruckQuellen q);

// The participant of 40243/40244 without a dialog: the tree's participant
// when the selection is one, else nullopt (the dialog chooses).
std::optional<std::uint8_t> BaumTeilnehmer(const Auswertung& a);

// The evaluation list's printout (command 3012): its rows in the list's order.
class AuswertungsListenDruck final : public DruckQuelle {
public:
    AuswertungsListenDruck(const Auswertung& a, const GebDaten& d, const Grundeinst& g, AuswertungsQuellen q);

    DruckKopf Kopf(int seite) override;
    std::size_t Anzahl() const override { return a_.zeilen.size(); }
    std::string Zeile(std::size_t i, int zeichen) override;

private:
    const Auswertung& a_;
    const GebDaten& d_;
    const Grundeinst& g_;
    AuswertungsQuellen q_;
};

// A head line underlined as the list printouts do: the title at x 4 in line
// `zeile`, a row of "_" as long as it 4 units below the next line.
void UnterstricheneZeile(DruckKopf& kopf, int zeile, const std::string& titel);

// Cuts a line to the line buffer of a job (twice the characters per line,
// with room for the terminator).
std::string ZeilePuffer(std::string text, int zeichen);

} // namespace kalvoran
