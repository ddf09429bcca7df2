#include "shell/ui/EinzelInstanz.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace kalvoran {
namespace {

QString EindeutigerName() {
    return QStringLiteral("KalvoranTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(std::rand());
}

TEST(EinzelInstanz, SecondStartRestoresTheFirstWindow) {
    EinzelInstanz niemand(EindeutigerName());
    EXPECT_FALSE(niemand.AndereAktivieren());
    // A window minimised from its maximised state comes back maximised.
    for (const bool maximiert : {false, true}) {
        SCOPED_TRACE(maximiert ? "maximised" : "normal");
        const QString name = EindeutigerName();
        EinzelInstanz erste(name);
        ASSERT_TRUE(erste.Lauschen());
        QWidget fenster;
        if (maximiert)
            fenster.showMaximized();
        else
            fenster.show();
        fenster.showMinimized();
        erste.SetzeFenster(&fenster);
        QSignalSpy aktiviert(&erste, &EinzelInstanz::Aktiviert);

        EinzelInstanz zweite(name);
        EXPECT_TRUE(zweite.AndereAktivieren());
        ASSERT_TRUE(aktiviert.wait(3000));
        EXPECT_FALSE(fenster.isMinimized());
        EXPECT_TRUE(fenster.isVisible());
        EXPECT_EQ(fenster.isMaximized(), maximiert);
    }
}

TEST(EinzelInstanz, SocketLeftBehindIsTakenOver) {
    const QString name = EindeutigerName();
    {
        EinzelInstanz alt(name);
        ASSERT_TRUE(alt.Lauschen());
    }
    EinzelInstanz neu(name);
    EXPECT_FALSE(neu.AndereAktivieren());
    EXPECT_TRUE(neu.Lauschen());
}

} // namespace
} // namespace kalvoran
