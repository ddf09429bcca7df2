/*
 * Sends the pages of a print source to a device, either a QPrinter or a PDF file. The print job
 * shows the dialog on the shared printer; the pages are then laid out in full from the device's
 * metrics before the document begins, and drawn one by one while a small dialog offers to cancel.
 * The drawing loop knows only the device interface, and closes a document it has begun by
 * finishing or aborting it. PDF output goes through a temporary file, so the target changes only
 * after a complete print.
 */
#include "print/ui/PrintJob.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "base/AtomicFile.h"
#include "base/ui/QtText.h"
#include "data/Message.h"

namespace kalvoran {

namespace {

// Metrics and Begin both use this font, so the measured lines and columns match what is drawn. The
// style hint asks Qt for another typewriter face if none of the families is installed.
QFont PrintFont() {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

} // namespace

// The user's copy settings are kept here because Begin sets the printer's own count to 1;
// PageOrder repeats the pages instead. With both in force, 3 copies would come out as 9.
PrinterDevice::PrinterDevice(QPrinter& p) : p_(p) {
    copies_ = std::max(1, p.copyCount());
    collated_ = p.collateCopies();
}

PrinterDevice::~PrinterDevice() {
    // Ends a painter that is still active, since it must not outlive its use of the printer.
    if (painter_ && painter_->isActive())
        painter_->end();
}

PageMetrics PrinterDevice::Metrics() {
    // Measured against the printer, not the screen, so the sizes are in the printer's device
    // units. A negative leading counts as 0.
    const QFontMetrics fm(PrintFont(), &p_);
    ascent_ = fm.ascent();
    return MetricsFrom(fm.height(), std::max(0, fm.leading()), p_.width(), fm.averageCharWidth(),
                       p_.height());
}

bool PrinterDevice::Begin(const QString& dokument) {
    p_.setDocName(dokument);
    // The job makes the copies itself, in the order the user chose.
    p_.setCopyCount(1);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&p_))
        return false;
    painter_->setFont(PrintFont());
    ascent_ = painter_->fontMetrics().ascent();
    return true;
}

bool PrinterDevice::NewPage() {
    return p_.newPage();
}

void PrinterDevice::Text(int x, int y, const std::string& cp1252) {
    // The caller's y is the top of the line, but drawText expects the baseline: y 700 with an
    // ascent of 80 draws at 780.
    painter_->drawText(x, y + ascent_, ToQString(cp1252));
}

bool PrinterDevice::Beenden() {
    const bool ok = painter_->end();
    p_.setCopyCount(copies_);
    return ok;
}

void PrinterDevice::Abbrechen() {
    // The run is aborted while the painter is still active; ending the painter first would finish
    // the document as a normal one.
    p_.abort();
    if (painter_->isActive())
        painter_->end();
    p_.setCopyCount(copies_);
}

AbortDlg::AbortDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AbortDlg"));
    setWindowTitle(QStringLiteral("Print Daten"));
    // Its system menu's close item is greyed: only the button stops the job.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    auto* a = new QLabel(QStringLiteral("sende zum"), this);
    auto* b = new QLabel(QStringLiteral("printer spooler."), this);
    a->setAlignment(Qt::AlignCenter);
    b->setAlignment(Qt::AlignCenter);
    auto* knopf = new QPushButton(QStringLiteral("Abbrechen"), this);
    knopf->setObjectName(QStringLiteral("id2"));
    l->addWidget(a);
    l->addWidget(b);
    l->addWidget(knopf, 0, Qt::AlignCenter);
    // The click only sets a flag, which DrawPages polls between pages. The owner is enabled before
    // the dialog hides, so that it can become the active window again.
    connect(knopf, &QPushButton::clicked, this, [this] {
        abgebrochen_ = true;
        if (parentWidget())
            parentWidget()->setEnabled(true);
        hide();
    });
}

QPrinter& SharedPrinter() {
    // Created on the first call and not destroyed at exit, so no QPrinter destructor runs after
    // the application object is gone. Choices made in the print dialog stay for the next job.
    static QPrinter* drucker = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        p->setCollateCopies(true);
        p->setFromTo(1, 65535);
        p->setCopyCount(1);
        p->setPrintRange(QPrinter::AllPages);
        return p;
    }();
    return *drucker;
}

PrintResult DrawPages(PrintDevice& geraet, PrintSource& q, const QString& dokument,
                      const std::function<bool()>& abgebrochen) {
    const PageMetrics m = geraet.Metrics();
    const std::vector<std::vector<PrintText>> pages = BuildPages(q, m);
    // Copies are made by drawing pages again from the finished layout; the source is not asked
    // twice.
    const std::vector<int> folge =
        PageOrder(static_cast<int>(pages.size()), geraet.Copies(), geraet.Collated());
    auto halt = [&] { return abgebrochen && abgebrochen(); };
    // After a failed start neither Beenden nor Abbrechen is called.
    if (!geraet.Begin(dokument))
        return PrintResult::Failed;
    PrintResult result = PrintResult::Printed;
    for (std::size_t i = 0; i < folge.size(); ++i) {
        if (halt()) {
            result = PrintResult::Cancelled;
            break;
        }
        // Begin has already opened the first page, so a new one is started only from the second
        // on.
        if (i > 0 && !geraet.NewPage()) {
            result = PrintResult::Failed;
            break;
        }
        for (const PrintText& t : pages[static_cast<std::size_t>(folge[i])])
            geraet.Text(t.x, t.zeile * m.lh + t.extra, t.text);
    }
    // Catches a cancel that arrives while the last page is drawn; without this check the document
    // would be finished as printed.
    if (result == PrintResult::Printed && halt())
        result = PrintResult::Cancelled;
    if (result == PrintResult::Printed) {
        if (!geraet.Beenden())
            result = PrintResult::Failed;
    } else {
        geraet.Abbrechen();
    }
    return result;
}

PrintResult PrintToDevice(QWidget* owner, PrintDevice& geraet, PrintSource& q) {
    QPointer<QWidget> besitzer = owner;
    if (besitzer)
        besitzer->setEnabled(false);
    auto* dlg = new AbortDlg(owner);
    dlg->setModal(false);
    dlg->show();
    // The document name is the first three characters of the window title, so "Liste" gives "Lis".
    const QString name = owner ? owner->windowTitle().left(3) : QStringLiteral("Kal");
    const PrintResult result = DrawPages(geraet, q, name, [dlg] {
        // The loop does not return to the event loop between pages, so events are handled here;
        // otherwise a click on the button would go unnoticed.
        QApplication::processEvents();
        return dlg->Abgebrochen();
    });
    if (besitzer)
        besitzer->setEnabled(true);
    delete dlg;
    return result;
}

PrintResult PrintJob(QWidget* owner, PrintSource& q) {
    QPrinter& drucker = SharedPrinter();
    QPrintDialog dialog(&drucker, owner);
    dialog.setMinMax(1, 65535);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::DialogCancelled;
    std::string fehler;
    const PrintResult result = PrintOnPrinter(owner, drucker, q, &fehler);
    // Only failures that left a text are reported. The printer has the user's file name again by
    // now, so the message names that file and not the temporary one.
    if (result == PrintResult::Failed && !fehler.empty())
        ShowMessage(Message(message::kSchreiben, message::kFehler, FromQString(drucker.outputFileName()), 0,
                            0, fehler));
    return result;
}

namespace {

// QPrinter writes its file as it goes; the finished document reaches the
// named file in one atomic step, so a failed or cancelled print never leaves
// half a PDF in place of an old one.
PrintResult PdfThroughWriter(QPrinter& drucker, const QString& pfad, QWidget* owner, PrintSource& q,
                             std::string* fehler) {
    // The directory and the PDF in it are removed when this object goes out of scope, on each way
    // out.
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        if (fehler)
            *fehler = tmp.errorString().toStdString();
        return PrintResult::Failed;
    }
    const QString zwischen = tmp.filePath(QStringLiteral("druck.pdf"));
    drucker.setOutputFileName(zwischen);
    PrintResult result;
    {
        // The inner block destroys the device, and with it the painter, before the output name is
        // changed back.
        PrinterDevice geraet(drucker);
        result = PrintToDevice(owner, geraet, q);
    }
    // Restored before the result is looked at, so a failed or cancelled job also leaves the
    // printer with the user's file name.
    drucker.setOutputFileName(pfad);
    if (result != PrintResult::Printed)
        return result;
    QFile f(zwischen);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = f.errorString().toStdString();
        return PrintResult::Failed;
    }
    // The whole document is held in memory, then written to the target in one step.
    const QByteArray bytes = f.readAll();
    if (!WriteFileAtomic(pfad.toStdString(),
                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), fehler))
        return PrintResult::Failed;
    return PrintResult::Printed;
}

} // namespace

PrintResult PrintOnPrinter(QWidget* owner, QPrinter& drucker, PrintSource& q, std::string* fehler) {
    const QString ziel = drucker.outputFileName();
    // Other formats, and a PDF printer without a file name, are drawn on directly.
    if (drucker.outputFormat() == QPrinter::PdfFormat && !ziel.isEmpty())
        return PdfThroughWriter(drucker, ziel, owner, q, fehler);
    PrinterDevice geraet(drucker);
    return PrintToDevice(owner, geraet, q);
}

PrintResult PrintToPdf(const QString& pfad, PrintSource& q, QWidget* owner, std::string* fehler) {
    // A printer of its own, so the format and page size set here do not reach the shared one.
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setCollateCopies(true);
    return PdfThroughWriter(drucker, pfad, owner, q, fehler);
}

} // namespace kalvoran
