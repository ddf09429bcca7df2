#pragma once

#include <QObject>
#include <QString>
#include <initializer_list>
#include <utility>

class QDialog;

namespace kalvoran {

// The help convention of every dialog: F1 opens the help at the dialog's own
// context; the other help request (the title bar's "?" or Shift+F1, then a
// click on a control) shows that control's pop-up. The controls are found by
// their object names "id<control id>"; the pop-up texts come from the help
// pages.
class ContextHelp final : public QObject {
    Q_OBJECT
public:
    using Tabelle = std::initializer_list<std::pair<int, int>>; // (control id, context id)

    // Installs the convention on dialog; the helper lives as long as the dialog.
    static ContextHelp* Install(QDialog* dialog, int dialogContext, Tabelle tabelle = {});
    // For a dialog without a context id of its own: F1 opens the help page
    // and anchor given as "page.html#anchor".
    static ContextHelp* Install(QDialog* dialog, const QString& seite);

    int DialogContext() const { return context_; }

    // What F1 does.
    void F1();

private:
    ContextHelp(QDialog* dialog, int context, QString seite = {});
    int context_;
    QString page_;
};

} // namespace kalvoran
