/*
 * Displays the program's HTML help from the resources in a single window that every request
 * shares. HilfeAdresse turns a context id into a page address by means of an index gathered on
 * first use, and the public calls pass their address to Zeigen, which loads and shows it. Since a
 * modal dialog shuts out windows that are not its own, the window attaches itself to such a dialog
 * with AnDialogBinden, keeps beside it while it moves or grows, and is released by Loesen when it
 * finishes. g_fenster holds the instance and is reset wherever the window is destroyed.
 */
#include "shell/ui/HilfeFenster.h"
#include "shell/ui/Ressourcen.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/ui/WindowPlacement.h"

namespace kalvoran {
namespace {

// Used for directory and file access; SeitenUrl writes the same folder as "qrc:/help/", the form
// the browser loads.
const QString kHilfeVerzeichnis = QStringLiteral(":/help");
const QString kInhalt = QStringLiteral("index.html");
const QString kHilfeUeberHilfe = QStringLiteral("hilfe.html");

// The one help viewer of the process, reused by the F1 of every dialog; the
// start-up closes it at the end of the run.
HilfeFenster* g_fenster = nullptr;

// Context id -> (page, the page's text), gathered once from all pages.
struct Seiten {
    // The file name found here is also the key into text.
    QHash<int, QString> seiteVon;
    QHash<QString, QString> text;
};

// RessourcenLaden has to run before the static is initialised. The pages are read a single time,
// and a list taken too early would remain empty.
const Seiten& AlleSeiten() {
    RessourcenLaden();
    static const Seiten s = [] {
        Seiten r;
        // Matches digits in double quotes only, so an anchor written in another way is not
        // indexed.
        static const QRegularExpression anker(QStringLiteral("id=\"ctx(\\d+)\""));
        const QStringList namen =
            QDir(kHilfeVerzeichnis).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        for (const QString& name : namen) {
            QFile f(kHilfeVerzeichnis + QLatin1Char('/') + name);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString html = QString::fromUtf8(f.readAll());
            r.text.insert(name, html);
            auto it = anker.globalMatch(html);
            while (it.hasNext()) {
                const int ctx = it.next().captured(1).toInt();
                // Keeps the first hit. Pages come sorted by name, so an id that occurs on two
                // pages leads to the one whose name sorts first.
                if (!r.seiteVon.contains(ctx))
                    r.seiteVon.insert(ctx, name);
            }
        }
        return r;
    }();
    return s;
}

// With an empty anchor the address has no fragment, and Zeigen then does not scroll.
QUrl SeitenUrl(const QString& name, const QString& anker = {}) {
    QUrl u(QStringLiteral("qrc:/help/") + name);
    if (!anker.isEmpty())
        u.setFragment(anker);
    return u;
}

} // namespace

QUrl HilfeAdresse(int context) {
    const Seiten& s = AlleSeiten();
    const auto it = s.seiteVon.constFind(context);
    if (it == s.seiteVon.constEnd())
        return {};
    return SeitenUrl(*it, QStringLiteral("ctx%1").arg(context));
}

// Works on the stored page text: from the anchor back to the '<' of its element, on to the end of
// the tag name, then from the tag's '>' to the next closing tag of that name. <b id="ctx7"> Hallo
// </b> gives "Hallo", trimmed of its spaces.
QString HilfeText(int context) {
    const Seiten& s = AlleSeiten();
    const auto it = s.seiteVon.constFind(context);
    if (it == s.seiteVon.constEnd())
        return {};
    const QString& html = s.text.value(*it);
    // Searching with the closing quote keeps id 7 from matching ctx70.
    const qsizetype at = html.indexOf(QStringLiteral("id=\"ctx%1\"").arg(context));
    const qsizetype open = html.lastIndexOf(QLatin1Char('<'), at);
    if (open < 0)
        return {};
    qsizetype nameEnd = open + 1;
    while (nameEnd < html.size() && html.at(nameEnd).isLetterOrNumber())
        ++nameEnd;
    const QString tag = html.mid(open + 1, nameEnd - open - 1);
    const qsizetype start = html.indexOf(QLatin1Char('>'), at);
    const qsizetype end = html.indexOf(QStringLiteral("</") + tag, start);
    if (start < 0 || end < 0)
        return {};
    return html.mid(start + 1, end - start - 1).trimmed();
}

// Created without a parent, so it starts as a window of its own.
HilfeFenster& HilfeFenster::Instanz() {
    if (!g_fenster)
        g_fenster = new HilfeFenster;
    return *g_fenster;
}

HilfeFenster* HilfeFenster::Vorhanden() {
    return g_fenster;
}

// The destructor already clears g_fenster when a window exists; with none, the delete has no
// effect.
void HilfeFenster::Schliessen() {
    delete g_fenster;
    g_fenster = nullptr;
}

HilfeFenster::HilfeFenster() {
    setObjectName(QStringLiteral("HilfeFenster"));
    setWindowTitle(QStringLiteral("Kalvoran Hilfe"));
    // Closing the last other window can end the application even while the help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(false);
    leiste->addAction(QStringLiteral("&Inhalt"), this, &HilfeFenster::Inhalt);
    QAction* zurueck = leiste->addAction(QStringLiteral("&Zur\u00fcck"), browser_, &QTextBrowser::backward);
    QAction* vor = leiste->addAction(QStringLiteral("&Vorw\u00e4rts"), browser_, &QTextBrowser::forward);
    // There is no history yet, and the signals connected below report later changes.
    zurueck->setEnabled(false);
    vor->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
    QAction* schliessen = leiste->addAction(QStringLiteral("&Schlie\u00dfen"), this, &QWidget::close);
    // As every dialog of the program closes with Escape.
    schliessen->setShortcut(QKeySequence(Qt::Key_Escape));
    schliessen->setShortcutContext(Qt::WindowShortcut);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leiste);
    layout->addWidget(browser_);
    resize(620, 520);
}

// When a dialog takes the window with it, nobody calls Schliessen, so the pointer is cleared here
// and the next Instanz() creates a fresh window.
HilfeFenster::~HilfeFenster() {
    // Deleted with the dialog it had joined.
    if (g_fenster == this)
        g_fenster = nullptr;
}

// WindowBlocked arrives when a modal dialog shuts this window out. The base class still handles
// the event.
bool HilfeFenster::event(QEvent* e) {
    // Not at once: Qt is still going through its windows.
    if (e->type() == QEvent::WindowBlocked)
        QMetaObject::invokeMethod(this, &HilfeFenster::AnDialogBinden, Qt::QueuedConnection);
    return QWidget::event(e);
}

// The dialog must be neither the help itself nor one of its descendants, and a help that already
// hangs below it is left alone.
void HilfeFenster::AnDialogBinden() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || isAncestorOf(modal))
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w == modal)
            return;
    // setParent hides the window, so its state and place are noted beforehand and restored
    // afterwards.
    const bool sichtbar = isVisible();
    const QRect platz = geometry();
    // The flags have to be passed again: a plain setParent clears the window flag and would put
    // the help inside the dialog.
    setParent(modal, windowFlags());
    setGeometry(platz);
    if (sichtbar)
        show();
    // A modal widget that is not a QDialog has no finished signal, so Loesen is not connected to
    // it. The unique connection prevents a second one when the help returns to a dialog it had
    // left for an inner one.
    if (auto* dlg = qobject_cast<QDialog*>(modal))
        connect(dlg, &QDialog::finished, this, &HilfeFenster::Loesen, Qt::UniqueConnection);
    // A dialog that grows (the operation dialog with a long line) or is moved
    // must not come to lie under the help.
    modal->installEventFilter(this);
    NebenDialogStellen(modal);
}

// Events of a former parent are ignored, because changing to another dialog does not remove the
// filter from the old one.
bool HilfeFenster::eventFilter(QObject* obj, QEvent* e) {
    if (obj == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
        QWidget* dlg = parentWidget();
        // Queued, so the placing happens after the dialog has handled its own resize or move.
        QMetaObject::invokeMethod(
            this,
            [this, dlg] {
                // The help may have been released or have changed dialogs in the meantime; dlg is
                // used only if it is still the parent.
                if (parentWidget() == dlg)
                    NebenDialogStellen(dlg);
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(obj, e);
}

// Tries the sides first, then below and above. Example with 1920 by 1080 free: a dialog from x 200
// to 1799 leaves 112 and 192 at the sides, both under 320. From y 100 to 599 it leaves 472 below
// and 92 above, so a help window 550 high goes below, is cut to 472 and starts at y 608, ending at
// 1079.
void HilfeFenster::NebenDialogStellen(QWidget* dialog) {
    const QRect dlg = dialog->frameGeometry();
    const QRect hilfe = frameGeometry();
    if (!isVisible() || !hilfe.intersects(dlg))
        return;
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // Without a screen, the area covering both windows serves as the limit.
    const QRect frei = screen ? screen->availableGeometry() : dlg.united(hilfe);
    const int rand = 8;
    // What the frame adds around the contents, kept when the size is cut.
    const QSize rahmen = hilfe.size() - size();
    const int rechts = frei.right() - dlg.right() - rand;
    const int links = dlg.left() - frei.left() - rand;
    const int unten = frei.bottom() - dlg.bottom() - rand;
    const int oben = dlg.top() - frei.top() - rand;
    const int kleinsteBreite = 320;
    const int kleinsteHoehe = 240;
    // Keeps the window's own position as far as the screen allows. For 1200 in height on a screen
    // of 1080 the upper limit would be -120; the max raises it to the top edge, as std::clamp
    // requires.
    auto senkrecht = [&](int h) {
        return std::clamp(hilfe.top(), frei.top(), std::max(frei.top(), frei.bottom() - h + 1));
    };
    auto waagrecht = [&](int w) {
        return std::clamp(hilfe.left(), frei.left(), std::max(frei.left(), frei.right() - w + 1));
    };
    // Beside the dialog, on the side with more room; its size stays unless
    // that side is narrower than the window.
    if (std::max(rechts, links) >= kleinsteBreite) {
        const bool nachRechts = rechts >= hilfe.width() || rechts >= links;
        const int w = std::min(hilfe.width(), nachRechts ? rechts : links);
        // The frame is subtracted because resize sets the inner size, while move below places the
        // outer corner.
        if (w != hilfe.width())
            resize(w - rahmen.width(), height());
        const int x = nachRechts ? dlg.right() + 1 + rand : dlg.left() - rand - w;
        move(x, senkrecht(hilfe.height()));
    } else if (std::max(unten, oben) >= kleinsteHoehe) {
        const bool nachUnten = unten >= hilfe.height() || unten >= oben;
        const int h = std::min(hilfe.height(), nachUnten ? unten : oben);
        if (h != hilfe.height())
            resize(width(), h - rahmen.height());
        const int y = nachUnten ? dlg.bottom() + 1 + rand : dlg.top() - rand - h;
        move(waagrecht(hilfe.width()), y);
    }
}

// Undoes AnDialogBinden; without a parent there is nothing to undo.
void HilfeFenster::Loesen() {
    if (!parentWidget())
        return;
    // Must come before setParent(nullptr), after which the dialog can no longer be reached through
    // parentWidget().
    parentWidget()->removeEventFilter(this);
    if (auto* dlg = qobject_cast<QDialog*>(parentWidget()))
        disconnect(dlg, &QDialog::finished, this, &HilfeFenster::Loesen);
    const bool sichtbar = isVisible();
    const QRect platz = geometry();
    setParent(nullptr, windowFlags());
    setGeometry(platz);
    if (sichtbar)
        show();
}

void HilfeFenster::Zeigen(const QUrl& url) {
    browser_->setSource(url);
    if (!url.fragment().isEmpty())
        browser_->scrollToAnchor(url.fragment());
    // NebenDialogStellen ignores a hidden window, so showing comes before placing.
    show();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && parentWidget() == modal)
        NebenDialogStellen(modal);
    // Wherever it was left or put, it opens where the user can reach it.
    MoveOntoScreen(this);
    raise();
    activateWindow();
}

// An id that no page holds opens the contents page, so a help request still shows something.
void HilfeFenster::Kontext(int context) {
    const QUrl u = HilfeAdresse(context);
    Zeigen(u.isEmpty() ? SeitenUrl(kInhalt) : u);
}

void HilfeFenster::Inhalt() {
    Zeigen(SeitenUrl(kInhalt));
}

// Splits at the first '#': "a.html#ctx5" becomes "a.html" and "ctx5", and a name alone opens the
// page without an anchor.
void HilfeFenster::Seite(const QString& seiteMitAnker) {
    const QString name = seiteMitAnker.section(QLatin1Char('#'), 0, 0);
    Zeigen(SeitenUrl(name, seiteMitAnker.section(QLatin1Char('#'), 1)));
}

// The page is optional: if its file is absent from the resources, the contents page opens.
void HilfeFenster::HilfeUeberHilfe() {
    Zeigen(QFile::exists(kHilfeVerzeichnis + QLatin1Char('/') + kHilfeUeberHilfe)
               ? SeitenUrl(kHilfeUeberHilfe)
               : SeitenUrl(kInhalt));
}

QUrl HilfeFenster::Quelle() const {
    return browser_->source();
}

} // namespace kalvoran
