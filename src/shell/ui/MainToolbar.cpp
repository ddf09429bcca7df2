/*
 * Shows a row of command buttons whose order the user can change and which is stored in the user's
 * settings. An arrangement is a list of positions in ToolbarButtons(); the constructor loads it
 * and Build() turns it into actions. A click leaves as the Command signal with the button's id, so
 * the bar itself carries out no command. SetLayout() is the path for a new arrangement: it
 * rebuilds the bar and stores the list.
 */
#include "shell/ui/MainToolbar.h"
#include "shell/ui/Resources.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QToolButton>

#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "shell/ui/TbCustomiseDlg.h"

namespace kalvoran {

QIcon ToolbarImage(int image) {
    LoadResources();
    return QIcon(QStringLiteral(":/icons/toolbar/%1.png").arg(image));
}

QString ToolbarKnopfText(const TbKnopf& k) {
    if (k.IstTrenner())
        return QStringLiteral("Trennzeichen");
    return ToQString(LoadStr(k.command, 1023));
}

// Starts from the standard arrangement, which is therefore the result when no value has been
// stored yet.
TbLayout MainToolbar::SavedLayout() {
    QSettings s(QStringLiteral("Kalvoran"), QStringLiteral("TB_CUSTOMIZE"));
    TbLayout a = ToolbarStandard();
    const QVariant v = s.value(QStringLiteral("Toolbar"));
    if (v.isValid())
        ReadLayout(FromQString(v.toString()), &a);
    return a;
}

void MainToolbar::SaveLayout(const TbLayout& a) {
    QSettings s(QStringLiteral("Kalvoran"), QStringLiteral("TB_CUSTOMIZE"));
    s.setValue(QStringLiteral("Toolbar"), ToQString(LayoutText(a)));
}

MainToolbar::MainToolbar(QWidget* parent, std::uint32_t tbFlags, bool mitText)
    : QToolBar(parent), flat_((tbFlags & kTbFlat) != 0), mitText_(mitText) {
    setObjectName(QStringLiteral("id1801"));
    setWindowTitle(QStringLiteral("Symbolleiste"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(mitText_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu m(this);
        m.addAction(QStringLiteral("Symbolleiste &anpassen..."), this, &MainToolbar::Customise);
        m.exec(mapToGlobal(pos));
    });
    // Build() reads layout_, flat_ and mitText_, so all three must be set before it runs.
    layout_ = SavedLayout();
    Build();
}

void MainToolbar::Build() {
    clear();
    const std::vector<std::string> labels = ToolbarLabels(LoadStr(40040, 1023));
    for (int pos : layout_) {
        // An entry of layout_ is used directly as an index, so it must lie within the table.
        const TbKnopf& k = ToolbarButtons()[static_cast<std::size_t>(pos)];
        if (k.IstTrenner()) {
            addSeparator();
            continue;
        }
        QString label;
        // The label stays empty without text mode or when the index is outside the list: with 5
        // labels, 0 to 4 are used and -1 or 5 give none.
        if (mitText_ && k.label >= 0 && static_cast<std::size_t>(k.label) < labels.size())
            label = ToQString(labels[static_cast<std::size_t>(k.label)]);
        QAction* a = addAction(ToolbarImage(k.image), label);
        a->setObjectName(QStringLiteral("id%1").arg(k.command));
        a->setData(k.command);
        a->setToolTip(ToQString(LoadStr(k.command, 78)));
        // The click handler runs long after this loop, so it keeps its own copy of the id.
        const int command = k.command;
        connect(a, &QAction::triggered, this, [this, command] { emit Command(command); });
        if (auto* b = qobject_cast<QToolButton*>(widgetForAction(a)))
            b->setAutoRaise(flat_);
    }
}

void MainToolbar::SetLayout(const TbLayout& a) {
    layout_ = a;
    Build();
    SaveLayout(layout_);
}

QAction* MainToolbar::Knopf(int command) const {
    // Separators carry no data, which would read as 0, so they are passed over before the
    // comparison.
    for (QAction* a : actions())
        if (!a->isSeparator() && a->data().toInt() == command)
            return a;
    return nullptr;
}

void MainToolbar::Customise() {
    TbCustomiseDlg dlg(this);
    dlg.exec();
}

void MainToolbar::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !actionAt(e->pos()))
        Customise();
    else
        QToolBar::mouseDoubleClickEvent(e);
}

} // namespace kalvoran
