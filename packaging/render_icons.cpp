// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as PNG files of the sizes the icon theme asks for, from the same
// drawing the window icon uses, so the installed icons and the running program agree.
//   render_icons OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/apps/quillmont.png
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ui/services/artwork.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUTDIR SIZE...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "render_icons: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            qm::DrawCommandGlyph(painter, QRectF(0, 0, size, size), qm::kAppIconId);
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(dir) || !image.save(dir + QStringLiteral("/quillmont.png"), "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
