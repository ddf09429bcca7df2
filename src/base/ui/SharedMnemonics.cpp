/*
 * Settles Alt letters that a text field's label shares with another control of the same window.
 * GuardSharedMnemonics groups buttons and labels by the letter MnemonicLetter finds, and puts a
 * Guard on each label in question. The Guard then catches the ambiguous shortcut event before the
 * label can pass the focus to its field. Texts are read once, so later changes of text or new
 * controls are not covered.
 */
#include "base/ui/SharedMnemonics.h"

#include <map>
#include <vector>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>

namespace kalvoran {

namespace {

bool TakesText(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return true;
    // A combo box counts only when it can be typed into; one that merely offers a choice has no
    // text to overwrite.
    const auto* c = qobject_cast<const QComboBox*>(w);
    return c && c->isEditable();
}

// The control that an Alt letter reaches: a button itself, a label's buddy.
QWidget* Target(QWidget* w) {
    if (qobject_cast<QAbstractButton*>(w))
        return w;
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->buddy();
    return nullptr;
}

// Event filter on one label. It is the label's child and goes with it, but it keeps plain pointers
// to the other controls, which must live as long as the label gets events.
class Guard final : public QObject {
public:
    Guard(QLabel* label, std::vector<QWidget*> others) : QObject(label), others_(std::move(others)) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* label = qobject_cast<QLabel*>(watched);
        // Qt marks the event ambiguous when several controls hold the key. A letter that is unique
        // at the moment, say because the other control is hidden, still works as usual.
        if (!label || e->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(e)->isAmbiguous())
            return false;
        for (QWidget* o : others_) {
            if (o->isVisible() && o->isEnabled() && o->focusPolicy() != Qt::NoFocus) {
                o->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
        // Swallowed even when no other control can take the focus, so the field does not get it
        // either.
        return true;
    }

private:
    std::vector<QWidget*> others_;
};

} // namespace

void GuardSharedMnemonics(QWidget* window) {
    std::map<QChar, std::vector<QWidget*>> traeger;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // findChildren also descends into dialogs owned by this window, whose letters are their
        // own. It follows that `window` has to be a top-level window, or nothing matches.
        if (w->window() != window)
            continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            text = l->text();
        // Stays null for other widgets, as their text was left empty. Upper case brings "&g" and
        // "&G" together.
        const QChar c = MnemonicLetter(text);
        if (!c.isNull())
            traeger[c].push_back(w);
    }
    for (auto& [letter, ws] : traeger) {
        if (ws.size() < 2)
            continue;
        for (QWidget* w : ws) {
            auto* l = qobject_cast<QLabel*>(w);
            if (!l || !TakesText(l->buddy()))
                continue;
            std::vector<QWidget*> others;
            for (QWidget* o : ws) {
                QWidget* t = Target(o);
                // Only controls without text entry qualify. If each sharer is a text field the
                // list stays empty, and Qt's own handling remains.
                if (o != w && t && !TakesText(t))
                    others.push_back(t);
            }
            if (!others.empty())
                l->installEventFilter(new Guard(l, std::move(others)));
        }
    }
}

QChar MnemonicLetter(const QString& text) {
    // Stops one short of the end, so a lone "&" at the end names no letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            // Steps over both signs; otherwise the second would count as a marker. "A && &B" gives
            // 'B'.
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

} // namespace kalvoran
