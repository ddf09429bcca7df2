#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace kalvoran {

// The help window: the program's own German help pages (":/help/"), one
// anchor "ctx<id>" per help context. It stays open beside the program like a
// help viewer, and is reused by every help request.
class HilfeFenster final : public QWidget {
    Q_OBJECT
public:
    // The one help window, created on first use.
    static HilfeFenster& Instanz();
    // The window if it was ever created (for tests).
    static HilfeFenster* Vorhanden();
    // Closes and deletes the window (at the end of the program).
    static void Schliessen();

    // Shows the page that holds context, scrolled to it; the contents page
    // when no page holds it.
    void Kontext(int context);
    void Inhalt();
    // A page of the help by name, with an optional "#anchor".
    void Seite(const QString& seiteMitAnker);
    void HilfeUeberHilfe();

    QUrl Quelle() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    HilfeFenster();
    ~HilfeFenster() override;
    // A modal dialog blocks every window that is not its own; the help joins
    // the dialog while it runs and becomes a window of its own again after.
    void AnDialogBinden();
    void Loesen();
    // Moves the window beside the dialog when it covers any of it.
    void NebenDialogStellen(QWidget* dialog);
    void Zeigen(const QUrl& url);

    QTextBrowser* browser_ = nullptr;
};

// The address of the page and anchor of a context id, empty when no page of
// the help holds it.
QUrl HilfeAdresse(int context);

// The text of the element that carries the anchor of context, as rich text:
// the pop-up of a control. Empty when the help has none.
QString HilfeText(int context);

} // namespace kalvoran
