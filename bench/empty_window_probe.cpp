// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of any Qt 6 start: an empty QMainWindow, of the size the program's main window
// takes on the same screen by default, ending as soon as its first frame is painted, as the
// start-up probe does.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        window.resize(size.width() * 4 / 5, size.height() * 3 / 5);
    }
    if (!qm::bench::ShowAndWaitForPaint(window)) return 1;
    std::fflush(stdout);
    std::_Exit(0);
}
