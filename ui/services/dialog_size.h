// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The size a dialog opens at.
#pragma once

class QWidget;

namespace qm {

/// Gives `dialog` the size its contents ask for, as far as its screen's available area allows.
/// Qt opens a window at no more than two thirds of the screen, which cuts a dialog whose grid
/// would fit; one that cannot fit keeps its scroll bars.
void OpenAtContentsSize(QWidget* dialog);

}  // namespace qm
