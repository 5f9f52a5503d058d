// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, drawn as vector shapes so they are crisp at any size: one glyph per
// tool-bar command (by command number), the application icon (4000) and the start-up and
// About picture (25101).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

namespace qm {

inline constexpr int kAppIconId = 4000;
inline constexpr int kPictureId = 25101;
/// The picture's design size; it is drawn stretched to any rectangle.
inline constexpr int kPictureWidth = 581;
inline constexpr int kPictureHeight = 219;

/// The glyph of a command as an icon that renders at any size, each size and mode drawn once;
/// a null icon for a command without one.
QIcon CommandIcon(int command);

/// Draws a command's glyph into `rect` (a square works best); false when it has none.
bool DrawCommandGlyph(QPainter& painter, const QRectF& rect, int command);

QIcon AppIcon();

/// Draws the picture stretched over `rect`.
void DrawPicture(QPainter& painter, const QRectF& rect);

/// Draws the picture over `rect` from an image drawn once for that size: windows repaint it
/// on every expose, and its shapes and text take far longer to draw than an image to copy.
/// `dpr` is the device's pixel ratio (QWidget::devicePixelRatioF).
void DrawCachedPicture(QPainter& painter, const QRect& rect, qreal dpr);

/// Starts drawing, on worker threads, the picture for a rectangle of `pictureSize` and the
/// `glyphs` (command and mode) at `glyphSize`, for a device of pixel ratio `dpr`: the first
/// paint of a window then takes them as drawn (waiting for the workers if they are not done)
/// rather than drawing them itself, so the drawing overlaps the rest of the window's set-up.
/// What was drawn for other sizes goes unused; the workers are waited for, at the latest,
/// when the application object goes.
/// The program's icon at the sizes the window system asks when the first window shows comes
/// with the glyphs. With a cache directory set (SetArtCacheDirectory), the workers read the
/// images from there when an earlier start drew them for the same sizes, and write there what
/// they draw.
void DrawArtAhead(const QSize& pictureSize, qreal dpr, const std::vector<std::pair<int, QIcon::Mode>>& glyphs,
                  const QSize& glyphSize);

/// Where DrawArtAhead keeps what it drew, between runs; empty (the default): nowhere.
void SetArtCacheDirectory(const QString& directory);

}  // namespace qm
