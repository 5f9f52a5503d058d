// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/dialog_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace qm {

// Sizes here are those of the contents, as resize() takes them, so the frame's margins are
// subtracted from the screen area first. The opening size is the size hint, raised to the minimum
// hint and cut to that room last, so the screen's limit wins.
void OpenAtContentsSize(QWidget* dialog) {
    dialog->ensurePolished();
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableGeometry().size() : QSize(640, 480);
    const QMargins frame = WindowFrameMargins(dialog);
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    dialog->resize(dialog->sizeHint().expandedTo(dialog->minimumSizeHint()).boundedTo(room));
}

QMargins WindowFrameMargins(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // Equal rectangles, like a hidden window, mean no frame is known yet, so the style's metrics
    // stand in.
    if (window->isVisible() && outer != inner)
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    const QStyle* style = window->style();
    const int border = std::max(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window));
    const int title =
        std::max(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), window->fontMetrics().height() + 8);
    return {border, title + border, border, border};
}

QRect HoldFrameInArea(const QRect& placed, const QMargins& frame, const QRect& area) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // The floor of 1 keeps the size positive when the frame alone fills the area.
    const int width = std::max(1, std::min(placed.width(), area.width() - frameWidth));
    const int height = std::max(1, std::min(placed.height(), area.height() - frameHeight));
    // The right and bottom edges first, so that a frame larger than the area keeps its
    // title bar and left edge in reach.
    const int left = std::max(std::min(placed.x(), area.x() + area.width() - width - frameWidth), area.x());
    // With an area 480 high from 0, margins of 34 and 4, and a window placed at 100 with height
    // 460, the height becomes 442 and the top 0.
    const int top = std::max(std::min(placed.y(), area.y() + area.height() - height - frameHeight), area.y());
    return {left, top, width, height};
}

}  // namespace qm
