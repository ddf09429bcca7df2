/*
 * Builds a dialog that names the program and the operating system it runs on, and paints its own
 * background. The constructor lays out the widgets and fills the system line once from
 * RunningSystem(), so SystemZeile() later returns that stored text without asking the system
 * again. Painting depends only on the dialog's current size.
 */
#include "shell/ui/InfoDlg.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/Resources.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "base/ui/QtText.h"
#include "shell/InfoSystemText.h"

namespace kalvoran {

QString RunningSystem() {
    const QString kernel = QSysInfo::kernelType();
    SystemVersion v;
    if (kernel == QLatin1String("winnt")) {
        v = SystemAusKernel("", FromQString(QSysInfo::kernelVersion()));
        // Set after the call, because the assignment replaces the whole of v; the kernel name
        // passed for "winnt" is empty.
        v.art = SystemVersion::Art::WindowsNt;
    } else {
        QString name = kernel;
        // An empty name has no first character to change; otherwise "linux" becomes "Linux".
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        v = SystemAusKernel(FromQString(name), FromQString(QSysInfo::kernelVersion()));
    }
    return ToQString(InfoSystemText(v));
}

InfoDlg::InfoDlg(QWidget* owner) : QDialog(owner) {
    LoadResources();
    setObjectName(QStringLiteral("InfoDlg"));
    setWindowTitle(QStringLiteral("Info \u00fcber ..."));
    ContextHelp::Install(this, QStringLiteral("tip_info.html#info"));

    auto* gruppe = new QGroupBox(this);
    // Without its own background the group box would let the painted gradient show through behind
    // the text.
    gruppe->setAutoFillBackground(true);
    auto* icon = new QLabel(gruppe);
    icon->setObjectName(QStringLiteral("id107"));
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/kalvoran-32.png")));
    auto* text = new QLabel(
        QStringLiteral("Kalvoran Geb\u00fchrenauswertungsprogramm\nVersion 1.00 Revision 1.07"), gruppe);
    auto* top = new QHBoxLayout(gruppe);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1);

    system_ = new QLineEdit(this);
    system_->setObjectName(QStringLiteral("SystemVersion"));
    system_->setReadOnly(true);
    system_->setAlignment(Qt::AlignCenter);
    system_->setText(RunningSystem());
    // Measured from the text, so it must follow setText(); a line edit does not grow with its
    // contents.
    system_->setMinimumWidth(system_->fontMetrics().horizontalAdvance(system_->text()) + 24);

    auto* beenden = new QPushButton(QStringLiteral("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id40227"));
    beenden->setDefault(true);
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(12);
    layout->addWidget(gruppe);
    layout->addWidget(system_);
    layout->addWidget(beenden, 0, Qt::AlignHCenter);
}

QString InfoDlg::SystemZeile() const {
    return system_->text();
}

void InfoDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Concentric squares in a 512 x 512 space stretched to the client area,
    // from black at the edge to blue in the middle.
    p.scale(width() / 512.0, height() / 512.0);
    p.setPen(Qt::NoPen);
    // Each square covers the middle of the one before, leaving a ring one unit wide: i = 0 fills
    // 512 x 512 in black, i = 255 ends with 2 x 2 in full blue.
    for (int i = 0; i < 256; ++i) {
        p.setBrush(QColor(0, 0, i));
        p.drawRect(QRectF(i, i, 512 - 2 * i, 512 - 2 * i));
    }
}

} // namespace kalvoran
