#pragma once

#include <QString>
#include <QWidget>
#include <map>

#include "phonebook/TelbDatensatz.h"
#include "shell/ui/ContextHelp.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace kalvoran {

class TelbEintrag;

// The pop-up help of the form's fields (control id, help context): the
// notebook view's table without its tree.
inline const ContextHelp::Tabelle kTelbFormHelp = {{1095, 30466}, {1100, 30467}, {1101, 30468}, {1108, 30469},
                                                   {1109, 30470}, {1102, 30471}, {1106, 30472}, {1107, 30473},
                                                   {1105, 30474}, {1103, 30475}, {1104, 30476}};

// The entry form shared by the notebook view and the list view's entry
// editor: one control per field, named "id<control id>" (1095 Bezeichnung,
// 1100 Firma, 1101 Abteilung, 1108/1109 Name/Vorname, 1102 Strasse,
// 1106/1107 Plz/Ort, 1103 Telefonnummer, 1104 Faxnummer, 1105 Kommentar,
// 1183 Kurzwahlziel with its arrows 1185, 1206 the T9 box).
class TelbForm final : public QWidget {
    Q_OBJECT
public:
    // mitT9: the notebook view's form has the "T9 Eintrag" box. mitGrenzen:
    // the fields take no more characters than the record holds (the
    // notebook view); without, longer texts are cut when read.
    TelbForm(bool mitT9, bool mitGrenzen, QWidget* parent = nullptr);

    // Puts the entry's texts, its Kwz (0 when none) and its T9 mark into the
    // controls.
    void EintragZeigen(const TelbEintrag& e);

    // Reads the controls into a record (Kwz: the typed number, 0 for text
    // that is none, kept to 15 bits; T9 from the box, or the entry's own mark
    // without a box; Reserve zero) and hands it to the entry's Aendern, with
    // or without the duplicate check. Afterwards the box shows the entry's
    // mark (Aendern may have cleared it).
    void FormLesen(TelbEintrag& e, bool doppeltePruefen);

    QLineEdit* Field(int id) const;
    QPlainTextEdit* Kommentar() const { return kommentar_; }
    QLineEdit* Kwz() const { return kwz_; }
    QCheckBox* T9() const { return t9_; }

private:
    void KwzStep(int richtung);
    void LimitKommentar();

    // What EintragZeigen put into each control, and the record it came from:
    // a control the user did not touch gives back the record's own bytes, so
    // that looking at an entry never changes it (a lone line feed in a
    // comment, a character the edit does not keep).
    const TelbEintrag* shown_ = nullptr;
    TelbDatensatz source_;
    std::map<int, QString> shownTexts_;

    QPlainTextEdit* kommentar_ = nullptr;
    QLineEdit* kwz_ = nullptr;
    QCheckBox* t9_ = nullptr;
    bool limits_;
};

} // namespace kalvoran
