/*
 * Sends a print source to a printer or into a PDF file. Both ways meet in DruckAufGeraet, which
 * lays out the pages once and then plays them to the device in copy order while a small dialog
 * offers to cancel. A device is used in a fixed order: metrics, begin, texts with page changes
 * between them, then either a normal end or an abort.
 */
#include "print/ui/DruckJob.h"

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

#include "shell/util/AtomicFile.h"
#include "shell/util/ui/QtText.h"

namespace kalvoran {

namespace {

// Fixed width is needed because list columns are lined up with spaces. Measuring and drawing both
// use this font, so the computed lines per page match what is drawn.
QFont DruckSchrift() {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

} // namespace

PrinterGeraet::PrinterGeraet(QPrinter& p) : p_(p) {
    // Read here because Beginnen later sets the printer's own copy count to 1. The object must
    // therefore be created after the user has made a choice in the print dialog.
    kopien_ = std::max(1, p.copyCount());
    sortiert_ = p.collateCopies();
}

// The painter has to let go of the printer before the printer is destroyed.
PrinterGeraet::~PrinterGeraet() {
    if (maler_ && maler_->isActive())
        maler_->end();
}

SeitenMetrik PrinterGeraet::Metrik() {
    // Measured against the printer, so the results are in its device units and not in those of the
    // screen.
    const QFontMetrics fm(DruckSchrift(), &p_);
    ascent_ = fm.ascent();
    return MetrikAus(fm.height(), std::max(0, fm.leading()), p_.width(), fm.averageCharWidth(), p_.height());
}

bool PrinterGeraet::Beginnen(const QString& dokument) {
    p_.setDocName(dokument);
    // The job makes the copies itself, in the order the user chose.
    p_.setCopyCount(1);
    maler_ = std::make_unique<QPainter>();
    if (!maler_->begin(&p_))
        return false;
    maler_->setFont(DruckSchrift());
    ascent_ = maler_->fontMetrics().ascent();
    return true;
}

bool PrinterGeraet::NeueSeite() {
    return p_.newPage();
}

void PrinterGeraet::Text(int x, int y, const std::string& cp1252) {
    // drawText expects the baseline, while y is the top of the line; adding the ascent bridges the
    // two.
    maler_->drawText(x, y + ascent_, ToQString(cp1252));
}

bool PrinterGeraet::Beenden() {
    const bool ok = maler_->end();
    // The shared printer outlives this job, so the user's count is put back for the next dialog.
    p_.setCopyCount(kopien_);
    return ok;
}

void PrinterGeraet::Abbrechen() {
    // Aborted first, because ending the painter beforehand would finish the document normally.
    p_.abort();
    if (maler_->isActive())
        maler_->end();
    p_.setCopyCount(kopien_);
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
    // The click only sets a flag, which the print loop reads between pages. The parent is enabled
    // before the dialog hides, so that activation can return to it.
    connect(knopf, &QPushButton::clicked, this, [this] {
        abgebrochen_ = true;
        if (parentWidget())
            parentWidget()->setEnabled(true);
        hide();
    });
}

QPrinter& GemeinsamerDrucker() {
    // Created on the first call and kept until the program ends, so that choices made in the print
    // dialog carry over to later jobs.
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

DruckErgebnis DruckAufGeraet(QWidget* owner, DruckGeraet& geraet, DruckQuelle& q) {
    const SeitenMetrik m = geraet.Metrik();
    // Pages are built once, before the device begins; copies replay the same texts without asking
    // the source again.
    const std::vector<std::vector<DruckText>> seiten = SeitenBauen(q, m);
    const std::vector<int> folge =
        SeitenFolge(static_cast<int>(seiten.size()), geraet.Kopien(), geraet.Sortiert());

    // Events are processed while printing and could destroy the owner; this pointer then turns
    // null instead of dangling.
    QPointer<QWidget> besitzer = owner;
    if (besitzer)
        besitzer->setEnabled(false);
    auto* dlg = new AbortDlg(owner);
    // Must not be modal, or the loop below would not get to run. As a window of its own it stays
    // usable while the owner is disabled.
    dlg->setModal(false);
    dlg->show();
    auto aufraeumen = [&] {
        if (besitzer)
            besitzer->setEnabled(true);
        delete dlg;
    };

    const QString name = owner ? owner->windowTitle().left(3) : QStringLiteral("Kal");
    if (!geraet.Beginnen(name)) {
        aufraeumen();
        return DruckErgebnis::Fehler;
    }
    DruckErgebnis ergebnis = DruckErgebnis::Gedruckt;
    for (std::size_t i = 0; i < folge.size(); ++i) {
        // Lets a click on the cancel button arrive. The flag is checked once per page, so a page
        // already started is still drawn in full.
        QApplication::processEvents();
        if (dlg->Abgebrochen()) {
            ergebnis = DruckErgebnis::Abgebrochen;
            break;
        }
        // Beginning the job has already opened the first page, so only later ones need a page
        // change.
        if (i > 0 && !geraet.NeueSeite()) {
            ergebnis = DruckErgebnis::Fehler;
            break;
        }
        for (const DruckText& t : seiten[static_cast<std::size_t>(folge[i])])
            geraet.Text(t.x, t.zeile * m.lh + t.extra, t.text);
    }
    // One more round catches a click made during the last page, while the job can still be
    // aborted.
    QApplication::processEvents();
    if (ergebnis == DruckErgebnis::Gedruckt && dlg->Abgebrochen())
        ergebnis = DruckErgebnis::Abgebrochen;
    if (ergebnis == DruckErgebnis::Gedruckt) {
        if (!geraet.Beenden())
            ergebnis = DruckErgebnis::Fehler;
    } else {
        geraet.Abbrechen();
    }
    aufraeumen();
    return ergebnis;
}

DruckErgebnis PrintJob(QWidget* owner, DruckQuelle& q) {
    QPrinter& drucker = GemeinsamerDrucker();
    QPrintDialog dialog(&drucker, owner);
    dialog.setMinMax(1, 65535);
    if (dialog.exec() != QDialog::Accepted)
        return DruckErgebnis::DialogAbgebrochen;
    // Created only after the dialog was accepted, so it picks up the copies and collation chosen
    // there.
    PrinterGeraet geraet(drucker);
    return DruckAufGeraet(owner, geraet, q);
}

DruckErgebnis DruckAlsPdf(const QString& pfad, DruckQuelle& q, QWidget* owner, std::string* fehler) {
    // QPrinter writes its file as it goes; the finished document reaches the
    // named file in one atomic step, so a failed print never leaves half a
    // PDF in place of an old one.
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        if (fehler)
            *fehler = tmp.errorString().toStdString();
        return DruckErgebnis::Fehler;
    }
    const QString zwischen = tmp.filePath(QStringLiteral("druck.pdf"));
    DruckErgebnis ergebnis;
    {
        // Printer and device live only in this block. They are gone before the file is read below,
        // so the PDF has been written out completely by then.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(zwischen);
        drucker.setPageSize(QPageSize(QPageSize::A4));
        drucker.setCollateCopies(true);
        PrinterGeraet geraet(drucker);
        ergebnis = DruckAufGeraet(owner, geraet, q);
    }
    // A cancelled or failed print returns here with the target file untouched and without an error
    // text.
    if (ergebnis != DruckErgebnis::Gedruckt)
        return ergebnis;
    QFile f(zwischen);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = f.errorString().toStdString();
        return DruckErgebnis::Fehler;
    }
    const QByteArray bytes = f.readAll();
    if (!WriteFileAtomic(pfad.toStdString(),
                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), fehler))
        return DruckErgebnis::Fehler;
    return DruckErgebnis::Gedruckt;
}

} // namespace kalvoran
