/*
 * Connects F1 and Shift+F1 of a dialog with the help window and the controls' pop-up texts. The
 * two Install functions create the helper as a child of the dialog, which therefore deletes it,
 * and F1 then opens either the page or the context it was given.
 */
#include "shell/ui/ContextHelp.h"

#include <QDialog>
#include <QKeySequence>
#include <QShortcut>
#include <QWhatsThis>
#include <QWidget>

#include "shell/ui/HelpWindow.h"

namespace kalvoran {

ContextHelp::ContextHelp(QDialog* dialog, int context, QString seite)
    : QObject(dialog), context_(context), page_(std::move(seite)) {}

// Context 0 is a mere filler here, as F1 prefers the page. Shift+F1 is not set up.
ContextHelp* ContextHelp::Install(QDialog* dialog, const QString& seite) {
    auto* h = new ContextHelp(dialog, 0, seite);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, h, &ContextHelp::F1);
    return h;
}

ContextHelp* ContextHelp::Install(QDialog* dialog, int dialogContext, Tabelle tabelle) {
    auto* h = new ContextHelp(dialog, dialogContext);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, h, &ContextHelp::F1);
    // The other help request: the pop-up of the control that has the focus,
    // or the pointer that asks which control is meant.
    auto* umschaltF1 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), dialog);
    umschaltF1->setContext(Qt::WindowShortcut);
    connect(umschaltF1, &QShortcut::activated, h, [dialog] {
        // A focused control without a pop-up text leads to the pointer mode as well.
        QWidget* w = dialog->focusWidget();
        if (w && !w->whatsThis().isEmpty())
            QWhatsThis::showText(w->mapToGlobal(w->rect().center()), w->whatsThis(), w);
        else
            QWhatsThis::enterWhatsThisMode();
    });
    for (const auto& [control, context] : tabelle) {
        auto* w = dialog->findChild<QWidget*>(QStringLiteral("id%1").arg(control));
        const QString text = HilfeText(context);
        // Pairs whose control is not in the dialog or whose text is empty are passed over
        // silently.
        if (w && !text.isEmpty())
            w->setWhatsThis(text);
    }
    return h;
}

void ContextHelp::F1() {
    if (!page_.isEmpty())
        HelpWindow::Instance().Page(page_);
    else
        HelpWindow::Instance().Context(context_);
}

} // namespace kalvoran
