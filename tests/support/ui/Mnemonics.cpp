/*
 * Finds Alt letters that are claimed more than once. Add gathers texts under their letter, and
 * OnlyClashes then drops the letters with fewer than two texts. MnemonicClashes pools a whole
 * window in one map, whereas MenuLevel gives each menu level a map of its own and passes on just
 * the clashes.
 */
#include "support/ui/Mnemonics.h"

#include "base/ui/SharedMnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

namespace kalvoran::test {

namespace {

// Texts without a mnemonic are skipped; otherwise they would all gather under the null QChar and
// look like a clash.
void Add(std::map<QChar, QStringList>& letters, const QString& text) {
    const QChar m = Mnemonic(text);
    if (!m.isNull())
        letters[m].append(text);
}

std::map<QChar, QStringList> OnlyClashes(std::map<QChar, QStringList> letters) {
    std::erase_if(letters, [](const auto& e) { return e.second.size() < 2; });
    return letters;
}

// Recurses with a fresh letters map, so a letter used once in a menu and once in its submenu is no
// clash. Clashes on the same letter from different levels end up in one list.
void MenuLevel(const QList<QAction*>& actions, std::map<QChar, QStringList>& clashes) {
    std::map<QChar, QStringList> letters;
    for (const QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        Add(letters, a->text());
        if (const QMenu* sub = a->menu())
            MenuLevel(sub->actions(), clashes);
    }
    for (auto& [letter, texts] : OnlyClashes(std::move(letters)))
        clashes[letter].append(texts);
}

} // namespace

QChar Mnemonic(const QString& text) {
    return MnemonicLetter(text);
}

std::map<QChar, QStringList> MnemonicClashes(QWidget* window) {
    std::map<QChar, QStringList> letters;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so the window need not
        // be on screen. findChildren also returns the widgets inside child windows, whose window()
        // differs.
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            Add(letters, b->text());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            Add(letters, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            Add(letters, g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                Add(letters, t->tabText(i));
        else if (auto* m = qobject_cast<QMenuBar*>(w))
            for (const QAction* a : m->actions())
                if (!a->isSeparator() && a->isVisible())
                    Add(letters, a->text());
    }
    return OnlyClashes(std::move(letters));
}

std::map<QChar, QStringList> MenuMnemonicClashes(const QMenu* menu) {
    std::map<QChar, QStringList> clashes;
    MenuLevel(menu->actions(), clashes);
    return clashes;
}

std::map<QChar, QStringList> MenuMnemonicClashes(const QMenuBar* bar) {
    std::map<QChar, QStringList> clashes;
    MenuLevel(bar->actions(), clashes);
    return clashes;
}

} // namespace kalvoran::test
