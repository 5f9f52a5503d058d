// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/artwork.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "ui/shell/actions.h"

using namespace qm;

namespace {

QImage Transparent(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage PictureOnTheSpot(const QSize& size) {
    QImage image = Transparent(size);
    QPainter painter(&image);
    DrawPicture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage CachedPicture(const QSize& size) {
    QImage image = Transparent(size);
    QPainter painter(&image);
    DrawCachedPicture(painter, QRect(QPoint(0, 0), size), 1.0);
    return image;
}

QImage GlyphOnTheSpot(int command, const QSize& size, QIcon::Mode mode) {
    QImage image = Transparent(size);
    QPainter painter(&image);
    if (mode == QIcon::Disabled) painter.setOpacity(0.35);
    DrawCommandGlyph(painter, QRectF(QPointF(0, 0), QSizeF(size)), command);
    return image;
}

}  // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    // What the workers draw ahead is what the first paint would have drawn itself, and a size
    // they did not draw is drawn on the spot. The sizes are ones no other paint has cached.
    void drawnAheadIsDrawnAsOnTheSpot() {
        const int command = cmd::kModifyMortgage;
        DrawArtAhead(QSize(333, 211), 1.0, {{command, QIcon::Normal}, {command, QIcon::Disabled}}, QSize(27, 27));
        QCOMPARE(CachedPicture(QSize(333, 211)), PictureOnTheSpot(QSize(333, 211)));
        QCOMPARE(CachedPicture(QSize(301, 187)), PictureOnTheSpot(QSize(301, 187)));
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            QCOMPARE(CommandIcon(command).pixmap(QSize(27, 27), mode).toImage(),
                     GlyphOnTheSpot(command, QSize(27, 27), mode == QIcon::Active ? QIcon::Normal : mode));
        }
        QCOMPARE(CommandIcon(cmd::kOpenMortgage).pixmap(QSize(27, 27)).toImage(),
                 GlyphOnTheSpot(cmd::kOpenMortgage, QSize(27, 27), QIcon::Normal));
    }

    // A second start of the workers waits for the first and drops what it drew.
    void drawingAheadAgainReplacesTheFirst() {
        DrawArtAhead(QSize(250, 150), 1.0, {}, QSize(27, 27));
        DrawArtAhead(QSize(251, 151), 1.0, {}, QSize(27, 27));
        QCOMPARE(CachedPicture(QSize(251, 151)), PictureOnTheSpot(QSize(251, 151)));
        QCOMPARE(CachedPicture(QSize(250, 150)), PictureOnTheSpot(QSize(250, 150)));
    }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
