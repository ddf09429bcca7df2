#pragma once

#include <QChar>
#include <QString>

class QWidget;

namespace kalvoran {

// The letter a text answers to with Alt ("PTT-&Grundfaktor" gives 'G',
// "&&" is a plain "&"), upper-cased; a null QChar when there is none.
QChar MnemonicLetter(const QString& text);

// Where two of a window's own texts answer to the same Alt letter and one of
// them labels a text field, the letter cannot tell which one the user meant;
// Qt would put the focus, text selected, into the field on some presses, and
// typing would replace what the user meant to keep. After this call such a
// press gives the focus to the other control instead (focus only, nothing
// toggled); the field is reached with Tab or the mouse. Call it once the
// window's controls exist.
void GuardSharedMnemonics(QWidget* window);

} // namespace kalvoran
