#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "print/PrintPages.h"

class QPrinter;
class QPainter;

namespace kalvoran {

// Where a job's pages go. The printer implementation draws with QPainter;
// tests put a recorder in its place.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual PageMetrics Metrics() = 0;
    // Starts the document and its first page.
    virtual bool Begin(const QString& dokument) = 0;
    // Ends the current page and starts the next.
    virtual bool NewPage() = 0;
    virtual void Text(int x, int y, const std::string& cp1252) = 0;
    virtual bool Beenden() = 0;
    virtual void Abbrechen() = 0;
    // Copies the device makes itself are made by the job instead.
    virtual int Copies() const { return 1; }
    virtual bool Collated() const { return true; }
};

// QPrinter as a print device: a fixed-pitch font, metrics from the printer.
class PrinterDevice final : public PrintDevice {
public:
    explicit PrinterDevice(QPrinter& p);
    ~PrinterDevice() override;
    PageMetrics Metrics() override;
    bool Begin(const QString& dokument) override;
    bool NewPage() override;
    void Text(int x, int y, const std::string& cp1252) override;
    bool Beenden() override;
    void Abbrechen() override;
    int Copies() const override { return copies_; }
    bool Collated() const override { return collated_; }

private:
    QPrinter& p_;
    std::unique_ptr<QPainter> painter_;
    int copies_ = 1;
    bool collated_ = true;
    int ascent_ = 0;
};

// "AbortDlg": shown while the pages go to the spooler.
class AbortDlg final : public QDialog {
    Q_OBJECT
public:
    explicit AbortDlg(QWidget* owner);
    bool Abgebrochen() const { return abgebrochen_; }

private:
    bool abgebrochen_ = false;
};

enum class PrintResult { Printed, DialogCancelled, Cancelled, Failed };

// The program's one printer set-up (collating preset, pages 1..65535, one
// copy), kept between jobs.
QPrinter& SharedPrinter();

// The print job: the print dialog, then the pages to the chosen printer.
PrintResult PrintJob(QWidget* owner, PrintSource& q);
// The pages of a job drawn on a device, stopped early when `abgebrochen`
// says so. The print job and the preview both draw through it, so that the
// preview shows what the printer gets.
PrintResult DrawPages(PrintDevice& geraet, PrintSource& q, const QString& dokument,
                      const std::function<bool()>& abgebrochen = {});
// The pages to a device, the owner disabled and "AbortDlg" shown meanwhile.
PrintResult PrintToDevice(QWidget* owner, PrintDevice& geraet, PrintSource& q);
// The pages to a printer already set up by the print dialog. When the dialog
// chose "Print to File" (a PDF), the file is written atomically at the end:
// a failed or cancelled job leaves an existing file as it was.
PrintResult PrintOnPrinter(QWidget* owner, QPrinter& drucker, PrintSource& q, std::string* fehler = nullptr);

// The same job into a PDF file (A4), without dialogs.
// The path is UTF-8 as the system names it.
PrintResult PrintToPdf(const QString& pfad, PrintSource& q, QWidget* owner = nullptr,
                       std::string* fehler = nullptr);

} // namespace kalvoran
