// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/artwork.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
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

    // A later start shows the art an earlier one drew for the same sizes, as the cache holds
    // it; a damaged cache is drawn again, never shown.
    void laterStartsShowTheArtFromTheCache() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SetArtCacheDirectory(dir.path());
        const QSize picture(317, 199);
        auto start = [&] {
            DrawArtAhead(picture, 1.0, {{cmd::kYearlyPI, QIcon::Normal}}, QSize(29, 29));
            const QImage shown = CachedPicture(picture);
            // Two other sizes push it out of what the process holds, as a new process starts.
            CachedPicture(QSize(11, 7));
            CachedPicture(QSize(13, 7));
            return shown;
        };
        const QImage drawn = PictureOnTheSpot(picture);
        QCOMPARE(start(), drawn);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile cache(dir.filePath(files.first()));
        const qint64 whole = cache.size();

        // The picture's first pixel (after the file's header and the picture's own) made red.
        QVERIFY(cache.open(QIODevice::ReadWrite));
        QVERIFY(cache.seek(8 + 4 + 24));
        cache.write("\x00\x00\xff\xff", 4);
        cache.close();
        QImage marked = drawn;
        marked.setPixel(0, 0, qRgba(255, 0, 0, 255));
        QCOMPARE(start(), marked);

        QVERIFY(cache.resize(cache.size() / 2));
        QCOMPARE(start(), drawn);
        QVERIFY(cache.open(QIODevice::ReadWrite));
        cache.write("XX", 2);
        cache.close();
        QCOMPARE(start(), drawn);
        // Drawn again, it was written whole again.
        QCOMPARE(cache.size(), whole);
        SetArtCacheDirectory(QString());
    }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
