#include "shell/ui/Resources.h"

#include <QIconEngine>
#include <QtGlobal>

#include <memory>

// Q_INIT_RESOURCE must be used outside any namespace.
static void Laden() {
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(misc);
}

namespace kalvoran {

void LoadResources() {
    static const bool geladen = [] {
        Laden();
        return true;
    }();
    (void)geladen;
}

QIcon DecodedProgramIcon() {
    LoadResources();
    QIcon i;
    for (const int size : {16, 32, 48, 64, 128})
        i.addFile(QStringLiteral(":/icons/kalvoran-%1.png").arg(size), QSize(size, size));
    return i;
}

namespace {

// QIcon::addFile decodes every size at once, although most platforms draw
// none of them at start (offscreen and Wayland never, X11 when the window is
// mapped). This engine builds that very icon when a picture or a size is
// first asked for and passes every request on to it, so that what is drawn
// does not change; only the decoding moves out of the start.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine() : icon_(std::make_shared<Built>()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The rect is already the icon's aligned size: centring it again
        // keeps it where it is.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // QIcon::actualSize would scale a second time on a high-density
        // screen: the size of the picture for exactly this size instead.
        return Icon().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // QIcon::pixmap asks its engine for size * scale again; size is in
        // device pixels already, and dividing first gives back exactly the
        // size asked for, since scale is above 1 here.
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; } // the files are compiled in
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Built {
        QIcon icon;
        bool done = false;
    };
    QIcon& Icon() {
        if (!icon_->done) {
            icon_->icon = DecodedProgramIcon();
            icon_->done = true;
        }
        return icon_->icon;
    }
    std::shared_ptr<Built> icon_; // shared by the clones
};

} // namespace

QIcon ProgrammIcon() {
    // Built once: every copy shares it, so each size is decoded at most once
    // however often the icon is asked for. Never destroyed, since its pixmaps
    // must not outlive the application object.
    static const QIcon* const icon = new QIcon(new DeferredIconEngine);
    return *icon;
}

} // namespace kalvoran
