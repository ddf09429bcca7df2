#pragma once

#include <QDate>
#include <QDialog>

#include <optional>
#include <utility>

class QDateEdit;

namespace kalvoran {

// The period of "Aus dem Archiv öffnen…": two dates, the last calendar month
// by default.
class ArchivOeffnenDlg final : public QDialog {
    Q_OBJECT
public:
    ArchivOeffnenDlg(QDate von, QDate bis, QWidget* parent = nullptr);

    QDate Von() const;
    QDate Bis() const;

    // The last calendar month before `heute`.
    static std::pair<QDate, QDate> LetzterMonat(QDate heute);

    // Runs the dialog; nullopt when cancelled.
    static std::optional<std::pair<QDate, QDate>> Waehlen(QWidget* owner, QDate von, QDate bis);

private:
    QDateEdit* von_ = nullptr;
    QDateEdit* bis_ = nullptr;
};

} // namespace kalvoran
