/*
 * Shows the built-in HTML help pages in one reused window. A context id is looked up in an index
 * built once from the "ctx" anchors of the pages, and the resulting address goes to Zeigen, which
 * loads it, shows the window and brings it to the front. When a modal dialog blocks the window, it
 * becomes a child of that dialog, moves off its area and is detached when the dialog finishes.
 * g_window refers to the single instance and is cleared by the destructor too, since a parent
 * dialog may delete the window.
 */
#include "shell/ui/HelpWindow.h"
#include "shell/ui/Resources.h"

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

// The file form of the folder, for QDir and QFile; PageUrl names the same folder in its "qrc:"
// form for the browser.
const QString kHilfeVerzeichnis = QStringLiteral(":/help");
const QString kInhalt = QStringLiteral("index.html");
const QString kHilfeUeberHilfe = QStringLiteral("hilfe.html");

// The one help viewer of the process, reused by the F1 of every dialog; the
// start-up closes it at the end of the run.
HelpWindow* g_window = nullptr;

// Context id -> (page, the page's text), gathered once from all pages.
struct Pages {
    QHash<int, QString> pageOf;
    QHash<QString, QString> text;
};

// The resources are loaded before the static index is built: it is built once, so an index made
// without them would stay empty for the rest of the run.
const Pages& AllPages() {
    LoadResources();
    static const Pages s = [] {
        Pages r;
        static const QRegularExpression anchor(QStringLiteral("id=\"ctx(\\d+)\""));
        const QStringList namen =
            QDir(kHilfeVerzeichnis).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        for (const QString& name : namen) {
            QFile f(kHilfeVerzeichnis + QLatin1Char('/') + name);
            // The ids of a page that cannot be opened stay unknown, and Context then shows the
            // contents page for them.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString html = QString::fromUtf8(f.readAll());
            r.text.insert(name, html);
            auto it = anchor.globalMatch(html);
            while (it.hasNext()) {
                const int ctx = it.next().captured(1).toInt();
                // The first page in name order wins: with ctx12 in both a.html and b.html, the id
                // leads to a.html.
                if (!r.pageOf.contains(ctx))
                    r.pageOf.insert(ctx, name);
            }
        }
        return r;
    }();
    return s;
}

QUrl PageUrl(const QString& name, const QString& anchor = {}) {
    QUrl u(QStringLiteral("qrc:/help/") + name);
    if (!anchor.isEmpty())
        u.setFragment(anchor);
    return u;
}

} // namespace

QUrl HelpAddress(int context) {
    const Pages& s = AllPages();
    const auto it = s.pageOf.constFind(context);
    if (it == s.pageOf.constEnd())
        return {};
    return PageUrl(*it, QStringLiteral("ctx%1").arg(context));
}

// Cuts the element out of the raw HTML. For <p id="ctx12">Text</p>, at is 3, open is 0 and tag is
// "p"; start is the '>' at 13, end the "</p" at 18, and the result is "Text". Markup inside the
// element is kept.
QString HilfeText(int context) {
    const Pages& s = AllPages();
    const auto it = s.pageOf.constFind(context);
    if (it == s.pageOf.constEnd())
        return {};
    const QString& html = s.text.value(*it);
    // The closing quote belongs to the search, so that ctx1 does not find ctx12.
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

HelpWindow& HelpWindow::Instance() {
    if (!g_window)
        g_window = new HelpWindow;
    return *g_window;
}

HelpWindow* HelpWindow::Vorhanden() {
    return g_window;
}

// May be called when no window was ever created, as deleting null does nothing. A later Instance()
// creates a new window.
void HelpWindow::Close() {
    delete g_window;
    g_window = nullptr;
}

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("HilfeFenster"));
    setWindowTitle(QStringLiteral("Kalvoran Hilfe"));
    // An open help window does not keep the application running once the other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(false);
    leiste->addAction(QStringLiteral("&Inhalt"), this, &HelpWindow::Inhalt);
    QAction* zurueck = leiste->addAction(QStringLiteral("&Zur\u00fcck"), browser_, &QTextBrowser::backward);
    QAction* vor = leiste->addAction(QStringLiteral("&Vorw\u00e4rts"), browser_, &QTextBrowser::forward);
    // The history is empty at first; from then on the browser's signals switch both actions.
    zurueck->setEnabled(false);
    vor->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
    QAction* schliessen = leiste->addAction(QStringLiteral("&Schlie\u00dfen"), this, &QWidget::close);
    // As every dialog of the program closes with Escape.
    schliessen->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape works wherever the focus is inside this window.
    schliessen->setShortcutContext(Qt::WindowShortcut);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leiste);
    layout->addWidget(browser_);
    resize(620, 520);
}

// A parent widget deletes its children, so the pointer has to be cleared here as well; otherwise
// Instance() would return a deleted window.
HelpWindow::~HelpWindow() {
    // Deleted with the dialog it had joined.
    if (g_window == this)
        g_window = nullptr;
}

bool HelpWindow::event(QEvent* e) {
    // Not at once: Qt is still going through its windows.
    if (e->type() == QEvent::WindowBlocked)
        QMetaObject::invokeMethod(this, &HelpWindow::BindToDialog, Qt::QueuedConnection);
    return QWidget::event(e);
}

// Does nothing when the modal widget belongs to the help itself, which would turn the parent chain
// into a circle, or when the help already lies somewhere below it.
void HelpWindow::BindToDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || isAncestorOf(modal))
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w == modal)
            return;
    // Both are read before setParent, which hides the window and can change its position.
    const bool visible = isVisible();
    const QRect platz = geometry();
    // Passing the flags keeps the help a window of its own; without them it would be embedded in
    // the dialog's area.
    setParent(modal, windowFlags());
    setGeometry(platz);
    if (visible)
        show();
    // Moving on to an inner dialog leaves the connection to the outer one in place, so joining the
    // outer one again would otherwise connect twice.
    if (auto* dlg = qobject_cast<QDialog*>(modal))
        connect(dlg, &QDialog::finished, this, &HelpWindow::Detach, Qt::UniqueConnection);
    // A dialog that grows (the operation dialog with a long line) or is moved
    // must not come to lie under the help.
    modal->installEventFilter(this);
    PlaceBesideDialog(modal);
}

// Compares with the current parent because the filter also stays on an outer dialog when the help
// moves to an inner one. The event itself is passed on.
bool HelpWindow::eventFilter(QObject* obj, QEvent* e) {
    if (obj == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
        QWidget* dlg = parentWidget();
        QMetaObject::invokeMethod(
            this,
            [this, dlg] {
                // By the time of the queued call the help may have left the dialog. The pointer is
                // just compared until it proves to be the parent, so a deleted dialog is not
                // touched.
                if (parentWidget() == dlg)
                    PlaceBesideDialog(dlg);
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(obj, e);
}

// Example: on a screen 1920 wide, a dialog from x 600 to 1299 leaves 612 on the right and 592 on
// the left. A help window 636 wide fits neither, so it takes the right side, is cut to 612 and
// moves to x 1308, ending at 1919. With too little room on all four sides it stays where it is.
void HelpWindow::PlaceBesideDialog(QWidget* dialog) {
    const QRect dlg = dialog->frameGeometry();
    const QRect hilfe = frameGeometry();
    if (!isVisible() || !hilfe.intersects(dlg))
        return;
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const QRect frei = screen ? screen->availableGeometry() : dlg.united(hilfe);
    const int rand = 8;
    // What the frame adds around the contents, kept when the size is cut.
    const QSize rahmen = hilfe.size() - size();
    const int right = frei.right() - dlg.right() - rand;
    const int links = dlg.left() - frei.left() - rand;
    const int bottom = frei.bottom() - dlg.bottom() - rand;
    const int top = dlg.top() - frei.top() - rand;
    const int kleinsteBreite = 320;
    const int kleinsteHoehe = 240;
    // std::clamp needs an upper limit not below the lower one. The inner max ensures this for a
    // window taller than the screen, which then starts at the top edge.
    auto senkrecht = [&](int h) {
        return std::clamp(hilfe.top(), frei.top(), std::max(frei.top(), frei.bottom() - h + 1));
    };
    auto waagrecht = [&](int w) {
        return std::clamp(hilfe.left(), frei.left(), std::max(frei.left(), frei.right() - w + 1));
    };
    // Beside the dialog, on the side with more room; its size stays unless
    // that side is narrower than the window.
    if (std::max(right, links) >= kleinsteBreite) {
        const bool nachRechts = right >= hilfe.width() || right >= links;
        const int w = std::min(hilfe.width(), nachRechts ? right : links);
        // resize counts without the frame, while w includes it.
        if (w != hilfe.width())
            resize(w - rahmen.width(), height());
        const int x = nachRechts ? dlg.right() + 1 + rand : dlg.left() - rand - w;
        move(x, senkrecht(hilfe.height()));
    } else if (std::max(bottom, top) >= kleinsteHoehe) {
        const bool nachUnten = bottom >= hilfe.height() || bottom >= top;
        const int h = std::min(hilfe.height(), nachUnten ? bottom : top);
        if (h != hilfe.height())
            resize(width(), h - rahmen.height());
        const int y = nachUnten ? dlg.bottom() + 1 + rand : dlg.top() - rand - h;
        move(waagrecht(hilfe.width()), y);
    }
}

// The filter and the connection are removed first, while parentWidget() still gives the dialog.
void HelpWindow::Detach() {
    if (!parentWidget())
        return;
    parentWidget()->removeEventFilter(this);
    if (auto* dlg = qobject_cast<QDialog*>(parentWidget()))
        disconnect(dlg, &QDialog::finished, this, &HelpWindow::Detach);
    const bool visible = isVisible();
    const QRect platz = geometry();
    setParent(nullptr, windowFlags());
    setGeometry(platz);
    if (visible)
        show();
}

void HelpWindow::Zeigen(const QUrl& url) {
    browser_->setSource(url);
    if (!url.fragment().isEmpty())
        browser_->scrollToAnchor(url.fragment());
    // Shown before it is placed, since PlaceBesideDialog returns at once for a hidden window.
    show();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && parentWidget() == modal)
        PlaceBesideDialog(modal);
    // Wherever it was left or put, it opens where the user can reach it.
    MoveOntoScreen(this);
    raise();
    activateWindow();
}

void HelpWindow::Context(int context) {
    const QUrl u = HelpAddress(context);
    Zeigen(u.isEmpty() ? PageUrl(kInhalt) : u);
}

void HelpWindow::Inhalt() {
    Zeigen(PageUrl(kInhalt));
}

// "a.html#ctx5" gives the page "a.html" and the anchor "ctx5"; without a '#' the anchor is empty
// and the address gets no fragment.
void HelpWindow::Page(const QString& seiteMitAnker) {
    const QString name = seiteMitAnker.section(QLatin1Char('#'), 0, 0);
    Zeigen(PageUrl(name, seiteMitAnker.section(QLatin1Char('#'), 1)));
}

// Falls back to the contents page when the help has no such page.
void HelpWindow::HilfeUeberHilfe() {
    Zeigen(QFile::exists(kHilfeVerzeichnis + QLatin1Char('/') + kHilfeUeberHilfe) ? PageUrl(kHilfeUeberHilfe)
                                                                                  : PageUrl(kInhalt));
}

QUrl HelpWindow::Source() const {
    return browser_->source();
}

} // namespace kalvoran
