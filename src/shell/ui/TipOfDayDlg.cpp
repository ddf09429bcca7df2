#include "shell/ui/TipOfDayDlg.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/Resources.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/QtText.h"
#include "settings/Grundeinst.h"
#include "shell/ui/ShellFont.h"

namespace kalvoran {

TipOfDayDlg::TipOfDayDlg(QWidget* owner, TipOfTheDay& tips, bool tipOfDay) : QDialog(owner), tips_(tips) {
    LoadResources();
    setObjectName(QStringLiteral("TipOfDayDlg"));
    setWindowTitle(QStringLiteral("Tip des Tages"));
    ContextHelp::Install(this, QStringLiteral("tip_info.html#tip"));
    platzhalter_ = new QFrame(this);
    platzhalter_->setObjectName(QStringLiteral("id105"));
    platzhalter_->setMinimumSize(400, 200);
    QSizePolicy sp = platzhalter_->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    platzhalter_->setSizePolicy(sp);
    atStart_ = new QCheckBox(QStringLiteral("&Tips beim Starten anzeigen"), this);
    atStart_->setObjectName(QStringLiteral("id100"));
    atStart_->setChecked(tipOfDay);
    auto* naechster = new QPushButton(QStringLiteral("&N\u00e4chster Tip"), this);
    naechster->setObjectName(QStringLiteral("id103"));
    auto* beenden = new QPushButton(QStringLiteral("&Beenden"), this);
    beenden->setObjectName(QStringLiteral("id40227"));
    beenden->setDefault(true);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(beenden);
    knoepfe->addWidget(naechster);
    knoepfe->addStretch();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(12);
    grid->addWidget(platzhalter_, 0, 0);
    grid->addLayout(knoepfe, 0, 1);
    grid->addWidget(atStart_, 1, 0, 1, 2);

    connect(naechster, &QPushButton::clicked, this, &TipOfDayDlg::NaechsterTip);
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    // The placeholder only marks the area; the dialog paints it.
    platzhalter_->hide();
    NaechsterTip();
}

bool TipOfDayDlg::TipsAtStart() const {
    return atStart_->isChecked();
}

QRect TipOfDayDlg::TipArea() const {
    return platzhalter_->geometry();
}

void TipOfDayDlg::NaechsterTip() {
    text_ = ToQString(tips_.Naechster());
    update();
}

void TipOfDayDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect bereich = TipArea();
    const QColor grau(128, 128, 128);
    const QFontMetrics fm(font());
    // Dialog units of the dialog's font.
    const int streifen = fm.averageCharWidth() * 32 / 4;
    const int kopf = fm.height() * 24 / 8;
    const QColor window = palette().color(QPalette::Base);

    p.fillRect(bereich, window);
    p.fillRect(QRect(bereich.left(), bereich.top(), streifen, bereich.height()), grau);
    p.fillRect(QRect(bereich.left() + streifen, bereich.top() + kopf, bereich.width() - streifen, 1), grau);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bereich.adjusted(0, 0, -1, -1));

    const QPixmap birne(QStringLiteral(":/icons/tip/106.png"));
    if (!birne.isNull())
        p.drawPixmap(bereich.left() + (streifen - 32) / 2, bereich.top() + (kopf - 32) / 2 + 2, 32, 32,
                     birne);
    const QPixmap ueberschrift(QStringLiteral(":/icons/tip/114.png"));
    if (!ueberschrift.isNull())
        p.drawPixmap(bereich.left() + streifen + 6, bereich.top() + (kopf - 24) / 2, 200, 24, ueberschrift);

    const QRect body(bereich.left() + streifen + 1, bereich.top() + kopf + 1, bereich.width() - streifen - 1,
                     bereich.height() - kopf - 1);
    p.setFont(MsSansSerif(font(), 10));
    p.setPen(palette().color(QPalette::Text));
    p.drawText(body.adjusted(4, 4, -4, -4),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, text_);
}

void TipAnzeigen(QWidget* owner) {
    Grundeinst& g = Settings();
    TipOfTheDay tips;
    if (!tips.AusDatei(g.TipFile, g.TipOfDayNr))
        return;
    TipOfDayDlg dlg(owner, tips, g.TipOfDay == 1);
    dlg.exec();
    // "Beenden", Escape and the close box all end here.
    g.TipOfDayNr = tips.Close();
    g.TipOfDay = dlg.TipsAtStart() ? 1 : 0;
}

} // namespace kalvoran
