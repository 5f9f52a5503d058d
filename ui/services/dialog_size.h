// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The size a dialog opens at, and windows held to the screen with their frames.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace qm {

/// Gives `dialog` the size its contents ask for, as far as its screen's available area allows
/// with the window's frame counted. Qt opens a window at no more than two thirds of the screen,
/// which cuts a dialog whose grid would fit; one that cannot fit keeps its scroll bars.
void OpenAtContentsSize(QWidget* dialog);

/// The room the window manager's frame takes around `window`'s contents (title bar and
/// borders): the frame's own once the window shows one, else what the style's title bar and
/// borders take, so that a window placed before it is shown still fits with its frame.
QMargins WindowFrameMargins(const QWidget* window);

/// A window's place as move() and resize() take it (`placed`: the frame's top-left corner and
/// the contents' size) made to fit `area` whole, frame included: the size cut to what the area
/// holds, then the frame moved in from any edge it crosses.
QRect HoldFrameInArea(const QRect& placed, const QMargins& frame, const QRect& area);

}  // namespace qm
