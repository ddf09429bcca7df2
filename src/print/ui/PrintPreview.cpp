#include "print/ui/PrintPreview.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "print/ui/PrintJob.h"

namespace kalvoran {

int PrintPreview(QWidget* owner, PrintSource& q) {
    QPrinter& drucker = SharedPrinter();
    QPrintPreviewDialog dlg(&drucker, owner);
    dlg.setObjectName(QStringLiteral("printPreview"));
    dlg.setWindowTitle(QStringLiteral("Seitenansicht"));
    const QString name = owner ? owner->windowTitle().left(3) : QStringLiteral("Kal");
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&q, name](QPrinter* p) {
        PrinterDevice geraet(*p);
        DrawPages(geraet, q, name);
    });
    // The dialog's own print button would draw straight onto the printer,
    // without the cancel dialog and, for a PDF, without the atomic write:
    // it closes the preview and runs the print job instead.
    bool drucken = false;
    const QString druckText = QPrintPreviewDialog::tr("Print");
    for (QAction* a : dlg.findChildren<QAction*>()) {
        if (a->text() != druckText && a->text() != QStringLiteral("Print"))
            continue;
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QObject::connect(a, &QAction::triggered, &dlg, [&dlg, &drucken] {
            drucken = true;
            dlg.accept();
        });
    }
    const int result = dlg.exec();
    if (drucken)
        PrintJob(owner, q);
    return result;
}

} // namespace kalvoran
