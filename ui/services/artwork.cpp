// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/artwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
#include <utility>

namespace qm {

namespace {

// One palette for every glyph: a deep blue outline, a light blue fill, a green and a gold
// accent.
const QColor kInk(0x1f, 0x3a, 0x5f);
const QColor kFill(0xd6, 0xe6, 0xf5);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kGold(0xe0, 0xa8, 0x2e);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kPaper(0xfc, 0xfc, 0xf7);

// Widths are in grid units and scale with the painter: the default of 2 becomes one pixel in a
// 16-pixel icon.
QPen InkPen(qreal width = 2.0) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Glyphs are drawn on a 32 x 32 grid.
void Exit(QPainter& p) {
    p.setPen(InkPen());
    p.setBrush(kFill);
    p.drawRoundedRect(QRectF(5, 4, 14, 24), 1.5, 1.5);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(15.5, 16), 1.2, 1.2);
    p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 16), QPointF(28, 16));
    p.drawPolyline(std::array<QPointF, 3>{QPointF(24, 12), QPointF(28, 16), QPointF(24, 20)}.data(), 3);
}

void Open(QPainter& p) {
    p.setPen(InkPen());
    p.setBrush(kGold.lighter(130));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(14, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    // The front flap is painted after the back, in a darker gold, and covers its lower part.
    p.setBrush(kGold);
    QPainterPath front;
    front.moveTo(3, 26);
    front.lineTo(8, 15);
    front.lineTo(31, 15);
    front.lineTo(27, 26);
    front.closeSubpath();
    p.drawPath(front);
}

// Draws a page with its top right corner cut by 6 units, so r has to be wider and taller than
// that. For QRectF(4, 3, 18, 26) the cut runs from (16, 3) to (22, 9).
void Document(QPainter& p, QRectF r) {
    p.setPen(InkPen());
    p.setBrush(kPaper);
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - 6, r.top());
    page.lineTo(r.right(), r.top() + 6);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.drawPath(page);
}

// Draws count rules, gap units apart: top 11, count 4 and gap 4 give heights 11, 15, 19 and 23.
// The thinner pen stays set, so callers choose their own again before drawing on.
void Lines(QPainter& p, qreal left, qreal right, qreal top, int count, qreal gap) {
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + i * gap), QPointF(right, top + i * gap));
}

void Modify(QPainter& p) {
    Document(p, QRectF(4, 3, 18, 26));
    Lines(p, 8, 17, 11, 4, 4);
    p.save();
    // The pencil is described upright around the origin, then turned 45 degrees clockwise at (22,
    // 17). Its point at (0, 9) thus lands near (15.6, 23.4), down to the left on the page. The
    // save and restore keep the turn from affecting later drawing.
    p.translate(22, 17);
    p.rotate(45);
    p.setPen(InkPen(1.6));
    p.setBrush(kGold);
    p.drawRect(QRectF(-2.8, -12, 5.6, 16));
    p.setBrush(kRed);
    p.drawRect(QRectF(-2.8, -14.5, 5.6, 2.5));
    p.setBrush(kPaper);
    QPainterPath tip;
    tip.moveTo(-2.8, 4);
    tip.lineTo(2.8, 4);
    tip.lineTo(0, 9);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

void Preferences(QPainter& p) {
    p.setPen(InkPen());
    for (int i = 0; i < 3; ++i) {
        const qreal y = 8 + i * 8;
        p.drawLine(QPointF(4, y), QPointF(28, y));
    }
    p.setBrush(kGreen);
    const std::array<qreal, 3> knobs{11, 21, 15};
    // Each knob is centred on its rail: the rails are at 8, 16 and 24, and a knob 7 high starts
    // 3.5 above.
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(knobs[i] - 3, 8 + i * 8 - 3.5, 6, 7), 1.5, 1.5);
}

// The inner ring lies 2.5 units inside the rim, so r has to be larger than that. The brush is left
// empty for whatever follows.
void Coin(QPainter& p, QPointF c, qreal r) {
    p.setPen(InkPen(1.6));
    p.setBrush(kGold);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 2.5, r - 2.5);
}

void Cost(QPainter& p) {
    p.setPen(InkPen(1.6));
    p.setBrush(kGold.darker(110));
    // Stacks the coins upward from the bottom, with tops at 24, 20, 16 and 12; each is 4 high, so
    // they touch.
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(3, 24 - i * 4, 14, 4), 1.5, 1.5);
    Coin(p, QPointF(22, 14), 8);
    QFont font(QStringLiteral("Sans"));
    // A pixel size is measured in grid units here and scales with the glyph, whereas a point size
    // would also depend on the device's resolution.
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(14, 6, 16, 16), Qt::AlignCenter, QStringLiteral("$"));
}

void WhatIf(QPainter& p) {
    p.setPen(InkPen());
    p.setBrush(kFill);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kGreen.darker(120));
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void Arc(QPainter& p, qreal start, QColor color) {
    p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. Starts
    // of 20 and 200 therefore cover 20 to 160 and 200 to 340 degrees, leaving gaps of 40 degrees
    // at the sides.
    p.drawArc(QRectF(5, 5, 22, 22), int(start * 16), 140 * 16);
}

void Refinance(QPainter& p) {
    // A small house between two turning arrows.
    Arc(p, 20, kGreen);
    Arc(p, 200, kGold.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    QPainterPath head1;
    head1.moveTo(7, 8);
    head1.lineTo(3, 14);
    head1.lineTo(10.5, 13.5);
    head1.closeSubpath();
    p.drawPath(head1);
    p.setBrush(kGold.darker(115));
    QPainterPath head2;
    head2.moveTo(25, 24);
    head2.lineTo(29, 18);
    head2.lineTo(21.5, 18.5);
    head2.closeSubpath();
    p.drawPath(head2);
    p.setPen(InkPen(1.6));
    p.setBrush(kFill);
    QPainterPath house;
    house.moveTo(11, 21);
    house.lineTo(11, 15);
    house.lineTo(16, 10.5);
    house.lineTo(21, 15);
    house.lineTo(21, 21);
    house.closeSubpath();
    p.drawPath(house);
}

// Strokes and rings are fractions of r, so the sign keeps its proportions at other sizes: a width
// of 14 gives a slash 2 thick and rings about 4.4 across.
void Percent(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, r.width() / 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.right(), r.top()), QPointF(r.left(), r.bottom()));
    p.setBrush(Qt::NoBrush);
    const qreal d = r.width() / 3.2;
    p.setPen(QPen(kInk, r.width() / 9));
    p.drawEllipse(QRectF(r.left(), r.top(), d, d));
    p.drawEllipse(QRectF(r.right() - d, r.bottom() - d, d, d));
}

void RateConversion(QPainter& p) {
    Percent(p, QRectF(9, 9, 14, 14));
    p.setPen(QPen(kGreen, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(4, 5), QPointF(25, 5));
    p.drawPolyline(std::array<QPointF, 3>{QPointF(22, 2), QPointF(26, 5), QPointF(22, 8)}.data(), 3);
    p.setPen(QPen(kGold.darker(115), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(28, 27), QPointF(7, 27));
    p.drawPolyline(std::array<QPointF, 3>{QPointF(10, 24), QPointF(6, 27), QPointF(10, 30)}.data(), 3);
}

void Schedule(QPainter& p) {
    p.setPen(InkPen());
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(3, 4, 26, 24), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kFill.darker(108));
    p.drawRect(QRectF(4, 5, 24, 5));
    p.setPen(QPen(kInk, 1.2));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 14.5 + i * 4.5), QPointF(28, 14.5 + i * 4.5));
    p.drawLine(QPointF(12, 5), QPointF(12, 27));
    p.drawLine(QPointF(20, 5), QPointF(20, 27));
    // The frame is drawn a second time, without a fill, because the ends of the grid lines run
    // into its inner edge.
    p.setPen(InkPen());
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 4, 26, 24), 1.5, 1.5);
}

void Bars(QPainter& p, const std::array<qreal, 4>& heights, const std::array<QColor, 4>& colors) {
    p.setPen(InkPen(1.6));
    p.drawLine(QPointF(3, 28), QPointF(29, 28));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colors[i]);
        // Heights are measured up from the base line at 28 while y grows downward, so a bar of
        // height 8 starts at 20. Bars are 4.5 wide at steps of 6, which leaves gaps of 1.5.
        p.drawRect(QRectF(5 + i * 6, 28 - heights[i], 4.5, heights[i]));
    }
}

void YearlyPI(QPainter& p) {
    Bars(p, {8, 13, 18, 23}, {kGreen, kGold, kGreen, kGold});
}

void Compare(QPainter& p) {
    // Two columns of figures side by side.
    Document(p, QRectF(3, 6, 13, 22));
    Document(p, QRectF(16, 3, 13, 22));
    Lines(p, 6, 12, 13, 4, 3.5);
    Lines(p, 19, 25, 10, 4, 3.5);
    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 29.5), QPointF(21, 29.5));
}

void TaxSavings(QPainter& p) {
    Document(p, QRectF(4, 3, 20, 26));
    Lines(p, 8, 16, 9, 2, 4);
    p.setPen(InkPen(1.4));
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(22, 22), 8, 8);
    p.save();
    p.setPen(QPen(kPaper, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(25, 18.5), QPointF(19, 25.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(18.3, 18.0, 3.2, 3.2));
    p.drawEllipse(QRectF(22.5, 22.8, 3.2, 3.2));
    p.restore();
}

void RefinanceCostGlyph(QPainter& p) {
    // The advantage rising through the break-even line, the crossing marked.
    p.setPen(InkPen(1.6));
    p.drawPolyline(std::array<QPointF, 3>{QPointF(4, 4), QPointF(4, 28), QPointF(29, 28)}.data(), 3);
    p.setPen(QPen(kInk, 1.2, Qt::DashLine));
    p.drawLine(QPointF(5, 19), QPointF(29, 19));
    p.setPen(QPen(kGreen.darker(110), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(std::array<QPointF, 4>{QPointF(6, 26), QPointF(12, 23.5), QPointF(19, 17.5), QPointF(28, 7)}.data(),
                   4);
    p.setPen(InkPen(1.4));
    p.setBrush(kRed);
    // The curve's segment from (12, 23.5) to (19, 17.5) reaches the dashed line's height of 19 at
    // about x = 17.25, which is where this dot sits.
    p.drawEllipse(QPointF(17, 19), 2.6, 2.6);
    Coin(p, QPointF(11, 10), 5.5);
}

void HelpGlyph(QPainter& p) {
    // An open book with a question mark.
    p.setPen(InkPen(1.8));
    p.setBrush(kPaper);
    // The two halves share the spine from (16, 9) to (16, 27) and mirror each other around x = 16.
    QPainterPath left;
    left.moveTo(16, 9);
    left.cubicTo(12, 6, 7, 6, 3, 8);
    left.lineTo(3, 26);
    left.cubicTo(7, 24, 12, 24, 16, 27);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(16, 9);
    right.cubicTo(20, 6, 25, 6, 29, 8);
    right.lineTo(29, 26);
    right.cubicTo(25, 24, 20, 24, 16, 27);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kGreen.darker(120));
    p.drawText(QRectF(17, 8, 12, 17), Qt::AlignCenter, QStringLiteral("?"));
    Lines(p, 6, 13, 13, 3, 3.5);
}

void MatchStatements(QPainter& p) {
    // A statement with its lines, ticked off: the schedule agrees with it.
    Document(p, QRectF(4, 3, 20, 26));
    Lines(p, 8, 20, 9, 4, 4);
    p.save();
    p.setPen(QPen(kGreen.darker(110), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(14, 21);
    tick.lineTo(19, 26.5);
    tick.lineTo(29, 13);
    p.drawPath(tick);
    p.restore();
}

void ExportBooksGlyph(QPainter& p) {
    // A ledger's page with columns, and an arrow carrying the payments into it.
    Document(p, QRectF(11, 3, 18, 26));
    Lines(p, 15, 25, 9, 4, 4);
    p.save();
    p.setPen(QPen(kGreen.darker(110), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(3, 22), QPointF(16, 22));
    QPainterPath head;
    head.moveTo(12, 17.5);
    head.lineTo(17, 22);
    head.lineTo(12, 26.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(head);
    p.restore();
}

void House(QPainter& p, QRectF r) {
    // Roof, walls, door and a dollar sign in the gable, on a 32 x 32 grid scaled to r.
    p.save();
    p.translate(r.topLeft());
    // Multiplies with the scale the painter already has; DrawPicture's square of 150 units gives a
    // further factor of about 4.7.
    p.scale(r.width() / 32.0, r.height() / 32.0);
    p.setPen(InkPen(1.8));
    p.setBrush(kFill);
    p.drawRect(QRectF(7, 14, 18, 14));
    p.setBrush(kGreen);
    QPainterPath roof;
    roof.moveTo(3, 15);
    roof.lineTo(16, 4);
    roof.lineTo(29, 15);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(kGold);
    p.drawRect(QRectF(13.5, 20, 5, 8));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 17, 3.5, 3.5));
    p.drawRect(QRectF(19.5, 17, 3.5, 3.5));
    p.restore();
}

// Two balances falling to zero: the loan as it is (solid) and paid off sooner with extra
// principal (dashed), under a coin with a plus.
void ExtraPaymentsGlyph(QPainter& p) {
    p.setPen(InkPen(2.0));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath asIs;
    asIs.moveTo(5, 9);
    asIs.cubicTo(14, 10, 22, 16, 28, 27);
    p.drawPath(asIs);
    p.setPen(QPen(kGreen, 2.6, Qt::DashLine, Qt::FlatCap));
    QPainterPath sooner;
    sooner.moveTo(5, 9);
    sooner.cubicTo(10, 12, 14, 19, 16, 27);
    p.drawPath(sooner);
    p.setPen(InkPen(1.2));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(18, 2, 11, 11));
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23.5, 4.8), QPointF(23.5, 10.2));
    p.drawLine(QPointF(20.8, 7.5), QPointF(26.2, 7.5));
}

// A payment stepping up at each rate change under the dashed line of the lifetime cap.
void AdjustableRateGlyph(QPainter& p) {
    p.setPen(InkPen(2.0));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGreen, 1.8, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(5, 7), QPointF(29, 7));
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath steps;
    steps.moveTo(6, 23);
    steps.lineTo(13, 23);
    steps.lineTo(13, 17);
    steps.lineTo(19, 17);
    steps.lineTo(19, 12);
    steps.lineTo(27, 12);
    p.drawPath(steps);
    p.setPen(InkPen(1.2));
    p.setBrush(kGold);
    for (const QPointF& at : {QPointF(13, 17), QPointF(19, 12)}) p.drawEllipse(at, 2.2, 2.2);
}

// Fits the largest centred square into rect, so glyphs are not stretched: a rect of 40 x 20 gives
// a side of 20, an offset of 10 from the left and a scale of 0.625. Drawers leave pens, brushes
// and fonts changed, and the restore undoes that for the caller.
void DrawOn32(QPainter& painter, const QRectF& rect, void (*draw)(QPainter&)) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const qreal side = std::min(rect.width(), rect.height());
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 32.0, side / 32.0);
    draw(painter);
    painter.restore();
}

using Drawer = void (*)(QPainter&);

Drawer GlyphFor(int command) {
    switch (command) {
        case 24310:
            return Exit;
        case 25021:
            return Open;
        case 25024:
            return Modify;
        case 24350:
            return Preferences;
        case 25002:
            return Cost;
        case 25004:
            return WhatIf;
        case 26000:
            return ExtraPaymentsGlyph;
        case 26700:
            return AdjustableRateGlyph;
        case 25005:
            return Refinance;
        case 26200:
            return RefinanceCostGlyph;
        case 25007:
            return RateConversion;
        case 24335:
            return Schedule;
        case 24337:
            return YearlyPI;
        case 24336:
            return Compare;
        case 26400:
            return MatchStatements;
        case 26800:
            return ExportBooksGlyph;
        case 24338:
            return TaxSavings;
        case 24381:
            return HelpGlyph;
        case kAppIconId:
            return [](QPainter& p) { House(p, QRectF(0, 0, 32, 32)); };
        default:
            return nullptr;
    }
}

// A glyph in an icon mode: disabled ones faded.
void DrawGlyphIn(QPainter& painter, const QRectF& rect, int command, QIcon::Mode mode) {
    painter.save();
    // Other modes, such as active and selected, look the same as the normal one.
    if (mode == QIcon::Disabled) painter.setOpacity(0.35);
    DrawCommandGlyph(painter, rect, command);
    painter.restore();
}

// A glyph drawn into an image of `size` pixels. Images, unlike pixmaps, may be drawn on any
// thread.
QImage GlyphImage(int command, const QSize& size, QIcon::Mode mode) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this the area around the glyph would show
    // garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawGlyphIn(painter, QRectF(QPointF(0, 0), QSizeF(size)), command, mode);
    return image;
}

// The picture drawn into an image for a rectangle of `size` on a device of pixel ratio `dpr`.
QImage PictureImage(const QSize& size, qreal dpr) {
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that drawing uses logical units while the image holds the
    // extra pixels: 400 x 150 at a ratio of 1.5 is stored as 600 x 225.
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawPicture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// What DrawArtAhead's workers drew, once they have finished.
struct AheadGlyph {
    int command;
    // In device pixels. Command, size and mode together are the key GlyphAhead searches by.
    QSize size;
    QIcon::Mode mode;
    QImage image;
};
struct AheadArt {
    // In logical units, compared together with dpr. It stays empty until a picture is asked for,
    // and DrawCachedPicture turns away empty requests before comparing.
    QSize pictureSize;
    qreal dpr = 1.0;
    QImage picture;
    std::vector<AheadGlyph> glyphs;
};

struct Ahead {
    // Reads the art from the cache, or draws it (the picture here, the glyphs on a thread of
    // their own) and writes it there.
    std::thread worker;
    AheadArt art;
    QString cacheDirectory;
};

Ahead& AheadState() {
    static Ahead ahead;
    return ahead;
}

// The cache: one file per set of sizes, of raw premultiplied pixels (no image format to
// decode, so no image plugin loads): a header, then for each image its command (the picture's
// id for the picture), mode, size and pixel ratio, and its pixels. Bump the revision with any
// change to a drawing, so that no start shows an old one.
constexpr char kArtMagic[8] = {'Q', 'M', 'A', 'R', 'T', '0', '1', '\n'};
constexpr int kArtRevision = 1;

struct CachedImageHeader {
    qint32 command;
    qint32 mode;
    qint32 width;
    qint32 height;
    double dpr;
};

QString ArtCacheFile(const QString& directory, const AheadArt& art) {
    if (directory.isEmpty()) return {};
    QSize glyph;
    for (const AheadGlyph& g : art.glyphs)
        if (g.command != kAppIconId) glyph = g.size;
    return directory + QStringLiteral("/art-%1-%2-%3x%4-%5x%6-%7.bin")
                           .arg(QStringLiteral(QM_VERSION))
                           .arg(kArtRevision)
                           .arg(art.pictureSize.width())
                           .arg(art.pictureSize.height())
                           .arg(glyph.width())
                           .arg(glyph.height())
                           .arg(qRound(art.dpr * 100));
}

// Reads the pixels of an image of `header`'s size; a null image when the file falls short.
QImage ReadPixels(QFile& file, const CachedImageHeader& header) {
    if (header.width <= 0 || header.height <= 0 || header.width > 16384 || header.height > 16384) return {};
    QImage image(header.width, header.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    image.setDevicePixelRatio(header.dpr);
    return image;
}

// Fills every image `art` asks for from the cache; false (and nothing filled) when the file
// is missing, damaged, or lacks one of them.
bool ReadArtCache(const QString& path, AheadArt& art) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    char magic[sizeof kArtMagic];
    qint32 count = 0;
    if (file.read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kArtMagic, sizeof magic) != 0 ||
        file.read(reinterpret_cast<char*>(&count), sizeof count) != sizeof count || count < 0 || count > 1000)
        return false;
    QImage picture;
    std::vector<QImage> glyphs(art.glyphs.size());
    for (qint32 i = 0; i < count; ++i) {
        CachedImageHeader header{};
        if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header) return false;
        // Only an image of a size asked for is read: a file of other sizes is not this start's.
        const QSize size(header.width, header.height);
        const bool asked =
            size == (QSizeF(art.pictureSize) * art.dpr).toSize() ||
            std::any_of(art.glyphs.begin(), art.glyphs.end(), [&size](const AheadGlyph& g) { return g.size == size; });
        if (!asked) return false;
        QImage image = ReadPixels(file, header);
        if (image.isNull()) return false;
        if (header.command == kPictureId && header.mode < 0) {
            picture = std::move(image);
            continue;
        }
        for (std::size_t g = 0; g < art.glyphs.size(); ++g) {
            const AheadGlyph& glyph = art.glyphs[g];
            if (glyph.command == header.command && static_cast<int>(glyph.mode) == header.mode &&
                glyph.size == image.size())
                glyphs[g] = image;
        }
    }
    if (!art.pictureSize.isEmpty() &&
        (picture.isNull() || picture.size() != (QSizeF(art.pictureSize) * art.dpr).toSize()))
        return false;
    for (const QImage& glyph : glyphs)
        if (glyph.isNull()) return false;
    art.picture = std::move(picture);
    for (std::size_t g = 0; g < glyphs.size(); ++g) art.glyphs[g].image = std::move(glyphs[g]);
    return true;
}

void WriteImage(QSaveFile& file, int command, int mode, const QImage& image) {
    const CachedImageHeader header{command, mode, image.width(), image.height(), image.devicePixelRatio()};
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// Writes what was drawn, whole or not at all; a cache that cannot be written is only slower.
void WriteArtCache(const QString& directory, const QString& path, const AheadArt& art) {
    if (path.isEmpty() || !QDir().mkpath(directory)) return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    const qint32 count = static_cast<qint32>(art.glyphs.size()) + (art.picture.isNull() ? 0 : 1);
    file.write(kArtMagic, sizeof kArtMagic);
    file.write(reinterpret_cast<const char*>(&count), sizeof count);
    if (!art.picture.isNull()) WriteImage(file, kPictureId, -1, art.picture);
    for (const AheadGlyph& glyph : art.glyphs)
        WriteImage(file, glyph.command, static_cast<int>(glyph.mode), glyph.image);
    file.commit();
}

// The workers' images, after waiting for them to finish; empty when none was started. Only
// the main thread calls this, and it reads the images only after the wait.
AheadArt& FinishedAhead() {
    Ahead& ahead = AheadState();
    if (ahead.worker.joinable()) ahead.worker.join();
    return ahead.art;
}

// The workers' image of a glyph, waiting for them only when it is one they draw (the list is
// fixed before they start, and they write nothing but the images).
AheadGlyph* GlyphAhead(int command, const QSize& size, QIcon::Mode mode) {
    for (AheadGlyph& glyph : AheadState().art.glyphs) {
        if (glyph.command == command && glyph.size == size && glyph.mode == mode) {
            // The image may still be being written at this moment. The wait covers both workers,
            // so a glyph asked for early can also wait for the picture.
            FinishedAhead();
            return &glyph;
        }
    }
    return nullptr;
}

// Renders a glyph afresh at whatever size is asked, disabled ones faded.
class GlyphEngine : public QIconEngine {
  public:
    explicit GlyphEngine(int command) : command_(command) {}

    // Draws straight onto the caller's painter as vectors, without touching the pixmap cache.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        DrawGlyphIn(*painter, rect, command_, mode);
    }

    // The tool bar asks again at every repaint and every enable or disable: each size and
    // mode is drawn once, or taken from what was drawn ahead.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // Command 24310 at 24 x 24 in disabled mode gives "qm-glyph-24310-24x24-1". The on or off
        // state is left out because the drawing does not depend on it.
        const QString key = QStringLiteral("qm-glyph-%1-%2x%3-%4")
                                .arg(command_)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(static_cast<int>(mode));
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap)) return pixmap;
        QImage image;
        // Moves the image out of the store, so its memory is not held twice. If the cache later
        // drops the pixmap, the search finds a null image and the next line draws it again.
        if (AheadGlyph* glyph = GlyphAhead(command_, size, mode)) image = std::exchange(glyph->image, QImage());
        if (image.isNull()) image = GlyphImage(command_, size, mode);
        // Pixmaps belong to the main thread, so the conversion is done here and not by the
        // workers.
        pixmap = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    // Qt asks with the size already in device pixels (the logical size times `scale`).
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap result = pixmap(size, mode, state);
        // The ratio is set on a copy, which detaches from the shared data, so the cached pixmap
        // keeps its own ratio.
        result.setDevicePixelRatio(scale);
        return result;
    }

    // The command is the whole state of an engine, and cache keys are built from it, so clones
    // share the pixmaps already drawn.
    QIconEngine* clone() const override { return new GlyphEngine(command_); }

  private:
    int command_;
};

}  // namespace

// For a command without a glyph it returns false and leaves the painter untouched, so a caller can
// draw something else.
bool DrawCommandGlyph(QPainter& painter, const QRectF& rect, int command) {
    const Drawer draw = GlyphFor(command);
    if (!draw) return false;
    DrawOn32(painter, rect, draw);
    return true;
}

QIcon CommandIcon(int command) {
    // An unknown command gets a null icon instead of one that paints nothing. QIcon takes
    // ownership of the engine made below.
    if (!GlyphFor(command)) return {};
    return QIcon(new GlyphEngine(command));
}

QIcon AppIcon() {
    return QIcon(new GlyphEngine(kAppIconId));
}

// Paints back to front in fixed picture units, so the order of the layers matters. Width and
// height are scaled separately, and a rect of other proportions stretches the picture. It also
// runs on a worker thread through PictureImage, so it must not use widgets, pixmaps or shared
// state that changes.
void DrawPicture(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / kPictureWidth, rect.height() / kPictureHeight);
    const QRectF area(0, 0, kPictureWidth, kPictureHeight);

    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0.0, QColor(0x2b, 0x57, 0x8a));
    sky.setColorAt(1.0, QColor(0x9c, 0xc3, 0xe6));
    painter.fillRect(area, sky);

    // Rolling hills along the bottom.
    QPainterPath hills;
    // The outline follows the hilltops from left to right, then drops to 219 and returns along the
    // bottom, so the fill reaches the lower edge.
    hills.moveTo(0, 175);
    hills.cubicTo(120, 140, 220, 190, 330, 165);
    hills.cubicTo(430, 142, 510, 170, 581, 150);
    hills.lineTo(581, 219);
    hills.lineTo(0, 219);
    hills.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3f, 0x8f, 0x5a));
    painter.drawPath(hills);

    // A rising row of payments on the far hill, below the title.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 2));
    // The twelve bars stand on height 186 and grow from 8 to 52 units, from x = 340 to 549, while
    // the alpha of the fill rises from 50 to 138.
    for (int i = 0; i < 12; ++i) {
        const qreal x = 340 + i * 19;
        const qreal h = 8 + i * 4;
        painter.setBrush(QColor(255, 255, 255, 50 + i * 8));
        painter.drawRect(QRectF(x, 186 - h, 12, h));
    }
    // The near hill comes after the far one and overlaps its lower part.
    QPainterPath near;
    near.moveTo(0, 200);
    near.cubicTo(150, 180, 300, 215, 581, 190);
    near.lineTo(581, 219);
    near.lineTo(0, 219);
    near.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x72, 0x47));
    painter.drawPath(near);

    House(painter, QRectF(36, 48, 150, 150));

    QFont title(QStringLiteral("Serif"));
    title.setPixelSize(64);
    title.setBold(true);
    painter.setFont(title);
    // The title is drawn twice: first in translucent black, 3 units to the right and down, as a
    // shadow, then in white on top.
    painter.setPen(QColor(0, 0, 0, 80));
    painter.drawText(QRectF(203, 33, 360, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillmont"));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(200, 30, 360, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillmont"));
    QFont subtitle(QStringLiteral("Sans"));
    subtitle.setPixelSize(20);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xf4, 0xe3, 0xb5));
    painter.drawText(QRectF(204, 102, 360, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Mortgage analysis for your desktop"));
    painter.restore();
}

void DrawCachedPicture(QPainter& painter, const QRect& rect, qreal dpr) {
    // The main window's and the About box's sizes: two images at most.
    struct Drawn {
        QSize size;
        qreal dpr;
        QImage image;
    };
    // Kept between calls without a lock, so this function belongs to the main thread.
    static std::array<Drawn, 2> drawn;
    static std::size_t next = 0;
    // An empty size would yield a null image, which could never be found again and would push a
    // useful one out of its slot.
    if ((QSizeF(rect.size()) * dpr).toSize().isEmpty()) return;
    for (const Drawn& d : drawn) {
        if (!d.image.isNull() && d.size == rect.size() && d.dpr == dpr) {
            painter.drawImage(rect.topLeft(), d.image);
            return;
        }
    }
    QImage image;
    AheadArt& ahead = AheadState().art;
    // Size and ratio are compared before FinishedAhead is called, so a request for another size
    // does not wait for the workers. The exchange leaves a null picture behind, and from then on
    // the copy in drawn serves.
    if (ahead.pictureSize == rect.size() && ahead.dpr == dpr) image = std::exchange(FinishedAhead().picture, QImage());
    if (image.isNull()) image = PictureImage(rect.size(), dpr);
    drawn[next] = {rect.size(), dpr, image};
    // The slots are overwritten in turn, 0, 1, 0 and so on, so a third size replaces the oldest
    // entry even if that was used last.
    next = (next + 1) % drawn.size();
    painter.drawImage(rect.topLeft(), image);
}

void DrawArtAhead(const QSize& pictureSize, qreal dpr, const std::vector<std::pair<int, QIcon::Mode>>& glyphs,
                  const QSize& glyphSize) {
    // The workers must not outlive the application object, whose fonts they draw with.
    static bool waitRegistered = false;
    if (!waitRegistered) {
        qAddPostRoutine([] { FinishedAhead(); });
        waitRegistered = true;
    }
    FinishedAhead() = AheadArt{};
    Ahead& ahead = AheadState();
    AheadArt& art = ahead.art;
    art.pictureSize = pictureSize;
    art.dpr = dpr;
    const QSize glyphPixels = (QSizeF(glyphSize) * dpr).toSize();
    for (const auto& [command, mode] : glyphs) art.glyphs.push_back({command, glyphPixels, mode, QImage()});
    // The sizes the window system asks of the program's icon when the first window shows.
    if (!glyphs.empty())
        for (int side : {16, 32, 64, 128})
            art.glyphs.push_back({kAppIconId, (QSizeF(side, side) * dpr).toSize(), QIcon::Normal, QImage()});
    if (pictureSize.isEmpty() && art.glyphs.empty()) return;
    const QString directory = ahead.cacheDirectory;
    ahead.worker = std::thread([&art, directory] {
        const QString path = ArtCacheFile(directory, art);
        if (ReadArtCache(path, art)) return;
        std::thread glyphWorker([&art] {
            for (AheadGlyph& glyph : art.glyphs) glyph.image = GlyphImage(glyph.command, glyph.size, glyph.mode);
        });
        if (!art.pictureSize.isEmpty()) art.picture = PictureImage(art.pictureSize, art.dpr);
        glyphWorker.join();
        WriteArtCache(directory, path, art);
    });
}

void SetArtCacheDirectory(const QString& directory) {
    FinishedAhead();
    AheadState().cacheDirectory = directory;
}

}  // namespace qm
