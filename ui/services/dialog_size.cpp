// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/dialog_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qm {

// Polishes the dialog first so its size hints reflect the final style and font, then takes the
// larger hint in each direction and caps it at the available screen area.
void OpenAtContentsSize(QWidget* dialog) {
    dialog->ensurePolished();
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(640, 480);
    dialog->resize(dialog->sizeHint().expandedTo(dialog->minimumSizeHint()).boundedTo(room));
}

}  // namespace qm
