#pragma once

#include <map>

#include <QChar>
#include <QStringList>

class QMenu;
class QMenuBar;
class QWidget;

namespace kalvoran::test {

// The letter a text answers to with Alt ("PTT-&Grundfaktor" gives 'G',
// "&&" is a plain "&"), upper-cased; a null QChar when there is none.
QChar Mnemonic(const QString& text);

// The letters that more than one control of the window answers to (buttons,
// labels with a buddy, group boxes, tabs, the titles of its menu bar; child
// windows left out), each with
// the texts that carry it.
std::map<QChar, QStringList> MnemonicClashes(QWidget* window);

// The same for the entries of one menu (or the titles of a menu bar), and of
// every submenu below it, each level on its own (the texts say where).
std::map<QChar, QStringList> MenuMnemonicClashes(const QMenu* menu);
std::map<QChar, QStringList> MenuMnemonicClashes(const QMenuBar* bar);

} // namespace kalvoran::test
