#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace kalvoran {

// The help window: the program's own German help pages (":/help/"), one
// anchor "ctx<id>" per help context. It stays open beside the program like a
// help viewer, and is reused by every help request.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // The one help window, created on first use.
    static HelpWindow& Instance();
    // The window if it was ever created (for tests).
    static HelpWindow* Vorhanden();
    // Closes and deletes the window (at the end of the program).
    static void Close();

    // Shows the page that holds context, scrolled to it; the contents page
    // when no page holds it.
    void Context(int context);
    void Inhalt();
    // A page of the help by name, with an optional "#anchor".
    void Page(const QString& seiteMitAnker);
    void HilfeUeberHilfe();

    QUrl Source() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    HelpWindow();
    ~HelpWindow() override;
    // A modal dialog blocks every window that is not its own; the help joins
    // the dialog while it runs and becomes a window of its own again after.
    void BindToDialog();
    void Detach();
    // Moves the window beside the dialog when it covers any of it.
    void PlaceBesideDialog(QWidget* dialog);
    void Zeigen(const QUrl& url);

    QTextBrowser* browser_ = nullptr;
};

// The address of the page and anchor of a context id, empty when no page of
// the help holds it.
QUrl HelpAddress(int context);

// The text of the element that carries the anchor of context, as rich text:
// the pop-up of a control. Empty when the help has none.
QString HilfeText(int context);

} // namespace kalvoran
