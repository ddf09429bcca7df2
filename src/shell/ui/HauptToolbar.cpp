/*
 * Builds the main toolbar from a list of positions in the button table and keeps that list in
 * QSettings. The constructor reads the stored list and creates the actions from it; SetzeAnordnung
 * replaces the list, rebuilds the bar and stores it. A triggered action just emits the signal
 * Befehl with its command id, so running the command is left to the receiver of the signal.
 */
#include "shell/ui/HauptToolbar.h"
#include "shell/ui/Ressourcen.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QToolButton>

#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "shell/ui/TbAnpassenDlg.h"

namespace kalvoran {

QIcon ToolbarBild(int bild) {
    // The resources come first, as the ":/" path is looked up in them: bild 3 becomes
    // ":/icons/toolbar/3.png".
    RessourcenLaden();
    return QIcon(QStringLiteral(":/icons/toolbar/%1.png").arg(bild));
}

QString ToolbarKnopfText(const TbKnopf& k) {
    if (k.IstTrenner())
        return QStringLiteral("Trennzeichen");
    return ToQString(LoadStr(k.befehl, 1023));
}

TbAnordnung HauptToolbar::GespeicherteAnordnung() {
    QSettings s(QStringLiteral("Kalvoran"), QStringLiteral("TB_CUSTOMIZE"));
    // The default is filled in first and is returned as it stands when no value is stored.
    TbAnordnung a = ToolbarStandard();
    const QVariant v = s.value(QStringLiteral("Toolbar"));
    if (v.isValid())
        AnordnungLesen(FromQString(v.toString()), &a);
    return a;
}

void HauptToolbar::AnordnungSpeichern(const TbAnordnung& a) {
    QSettings s(QStringLiteral("Kalvoran"), QStringLiteral("TB_CUSTOMIZE"));
    s.setValue(QStringLiteral("Toolbar"), ToQString(AnordnungText(a)));
}

HauptToolbar::HauptToolbar(QWidget* parent, std::uint32_t tbFlags, bool mitText)
    : QToolBar(parent), flach_((tbFlags & kTbFlat) != 0), mitText_(mitText) {
    setObjectName(QStringLiteral("id1801"));
    setWindowTitle(QStringLiteral("Symbolleiste"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(mitText_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Without this policy customContextMenuRequested is not emitted.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu m(this);
        m.addAction(QStringLiteral("Symbolleiste &anpassen..."), this, &HauptToolbar::Anpassen);
        m.exec(mapToGlobal(pos));
    });
    // Must be read before Aufbauen, which walks through anordnung_.
    anordnung_ = GespeicherteAnordnung();
    Aufbauen();
}

void HauptToolbar::Aufbauen() {
    clear();
    const std::vector<std::string> labels = ToolbarLabels(LoadStr(40040, 1023));
    for (int pos : anordnung_) {
        // Each position has to be a valid index of ToolbarKnoepfe().
        const TbKnopf& k = ToolbarKnoepfe()[static_cast<std::size_t>(pos)];
        if (k.IstTrenner()) {
            addSeparator();
            continue;
        }
        QString label;
        // A negative label, or one past the end of the label table, leaves the button without
        // text.
        if (mitText_ && k.label >= 0 && static_cast<std::size_t>(k.label) < labels.size())
            label = ToQString(labels[static_cast<std::size_t>(k.label)]);
        QAction* a = addAction(ToolbarBild(k.bild), label);
        a->setObjectName(QStringLiteral("id%1").arg(k.befehl));
        a->setData(k.befehl);
        a->setToolTip(ToQString(LoadStr(k.befehl, 78)));
        // Copied so that the lambda holds the id itself and not a reference into the table.
        const int befehl = k.befehl;
        connect(a, &QAction::triggered, this, [this, befehl] { emit Befehl(befehl); });
        if (auto* b = qobject_cast<QToolButton*>(widgetForAction(a)))
            b->setAutoRaise(flach_);
    }
}

void HauptToolbar::SetzeAnordnung(const TbAnordnung& a) {
    anordnung_ = a;
    Aufbauen();
    AnordnungSpeichern(anordnung_);
}

// Separators are skipped because they carry no data: their toInt() would give 0 and match a search
// for 0.
QAction* HauptToolbar::Knopf(int befehl) const {
    for (QAction* a : actions())
        if (!a->isSeparator() && a->data().toInt() == befehl)
            return a;
    return nullptr;
}

void HauptToolbar::Anpassen() {
    TbAnpassenDlg dlg(this);
    dlg.exec();
}

// A double click on a button goes to the base class.
void HauptToolbar::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !actionAt(e->pos()))
        Anpassen();
    else
        QToolBar::mouseDoubleClickEvent(e);
}

} // namespace kalvoran
