// Renders SVG files to PNG at a given size with Qt's SVG renderer.
// usage: svg2png <size> <in.svg> <out.png> [<in.svg> <out.png> ...]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The size plus complete pairs make argc even: 4 and 6 pass, 5 lacks an output path.
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: svg2png <size|WxH> <in.svg> <out.png> ...\n");
        return 2;
    }
    QString sz = QString::fromLocal8Bit(argv[1]);
    int w = 0, h = 0;
    // "24x16" gives w=24 and h=16; "32" gives a 32 by 32 square.
    if (sz.contains('x')) {
        w = sz.section('x', 0, 0).toInt();
        h = sz.section('x', 1, 1).toInt();
    } else {
        w = h = sz.toInt();
    }
    int rc = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        QSvgRenderer r(QString::fromLocal8Bit(argv[i]));
        if (!r.isValid()) {
            std::fprintf(stderr, "invalid: %s\n", argv[i]);
            // A failed file only sets the exit code to 1; the remaining pairs are still rendered.
            rc = 1;
            continue;
        }
        int ww = w, hh = h;
        // Width 0, also what toInt returns for unreadable text, takes both dimensions from each
        // SVG's default size.
        if (w == 0) {
            QSize d = r.defaultSize();
            ww = d.width();
            hh = d.height();
        }
        QImage img(ww, hh, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so clear them before drawing.
        img.fill(Qt::transparent);
        QPainter p(&img);
        r.render(&p);
        p.end();
        if (!img.save(QString::fromLocal8Bit(argv[i + 1]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[i + 1]);
            rc = 1;
        }
    }
    return rc;
}
