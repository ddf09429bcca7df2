/*
 * Gives a dialog its help keys and the pop-ups of its controls. Einrichten creates a helper owned
 * by the dialog and connects F1 to it, which opens a named page or a context id in the one help
 * window. The variant with a table adds Shift+F1 as well.
 */
#include "shell/ui/KontextHilfe.h"

#include <QDialog>
#include <QKeySequence>
#include <QShortcut>
#include <QWhatsThis>
#include <QWidget>

#include "shell/ui/HilfeFenster.h"

namespace kalvoran {

KontextHilfe::KontextHilfe(QDialog* dialog, int context, QString seite)
    : QObject(dialog), kontext_(context), seite_(std::move(seite)) {}

KontextHilfe* KontextHilfe::Einrichten(QDialog* dialog, const QString& seite) {
    auto* h = new KontextHilfe(dialog, 0, seite);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, h, &KontextHilfe::F1);
    return h;
}

KontextHilfe* KontextHilfe::Einrichten(QDialog* dialog, int dialogContext, Tabelle tabelle) {
    auto* h = new KontextHilfe(dialog, dialogContext);
    // Changing a window flag hides a visible dialog, so this belongs before the dialog is first
    // shown.
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, h, &KontextHilfe::F1);
    // The other help request: the pop-up of the control that has the focus,
    // or the pointer that asks which control is meant.
    auto* umschaltF1 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), dialog);
    umschaltF1->setContext(Qt::WindowShortcut);
    connect(umschaltF1, &QShortcut::activated, h, [dialog] {
        QWidget* w = dialog->focusWidget();
        if (w && !w->whatsThis().isEmpty())
            QWhatsThis::showText(w->mapToGlobal(w->rect().center()), w->whatsThis(), w);
        else
            QWhatsThis::enterWhatsThisMode();
    });
    // The controls are looked up at once, so the dialog must have created and named them before. A
    // missing control or an empty text is passed over.
    for (const auto& [control, context] : tabelle) {
        auto* w = dialog->findChild<QWidget*>(QStringLiteral("id%1").arg(control));
        const QString text = HilfeText(context);
        if (w && !text.isEmpty())
            w->setWhatsThis(text);
    }
    return h;
}

void KontextHilfe::F1() {
    // A page takes precedence; the context id is then 0 and unused.
    if (!seite_.isEmpty())
        HilfeFenster::Instanz().Seite(seite_);
    else
        HilfeFenster::Instanz().Kontext(kontext_);
}

} // namespace kalvoran
