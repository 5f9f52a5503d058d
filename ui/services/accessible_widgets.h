// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility interfaces where Qt's own do not say what a screen reader needs: a combo box
// that is named by its label (Qt names it by its current entry on Linux), and a help page whose
// links are objects of their own, so they are reached and announced as links.
#pragma once

class QTextBrowser;

namespace qm {

/// Installs the interfaces once per application (after the QApplication exists).
void InstallAccessibleWidgets();

/// Makes `browser`'s links objects of the accessibility tree, and moves the screen reader's
/// focus to a link when the keyboard selects it.
void ExposeLinks(QTextBrowser* browser);

}  // namespace qm
