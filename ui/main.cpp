// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

#include "ui/services/artwork.h"
#include "ui/services/font_configuration.h"
#include "ui/shell/application.h"
#include "ui/shell/command_line.h"

int main(int argc, char** argv) {
    QCommandLineParser parser;
    qm::SetUpCommandLine(parser);
    // Everything the command line can answer or refuse is done before the window system
    // starts: without a display, starting it ends the program at once.
    const std::optional<QString> problem = qm::CommandLineProblem(parser, argc, argv);
    if (qm::AsksForInformationOnly(argc, argv) ||
        (!problem && (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))))) {
        // Help names the program, not the path it was started by.
        static char programName[] = "quillmont";
        argv[0] = programName;
        QCoreApplication app(argc, argv);
        parser.process(app);
        return 0;
    }
    if (problem) {
        std::fprintf(stderr, "quillmont: %s\n%s\n", qPrintable(*problem), qm::kGuiUsageLine);
        return 1;
    }

    const qm::FontConfigurationAhead fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmont"));
    QApplication::setWindowIcon(qm::AppIcon());
    // The help viewer may still be open when the main window closes; the program ends anyway.
    QApplication::setQuitOnLastWindowClosed(false);

    // The start-up picture and glyphs, drawn by an earlier start for the same sizes.
    qm::SetArtCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                             QStringLiteral("/quillmont"));
    qm::qmApp shell;
    qm::SDIDecFrame* frame = shell.InitMainWindow(qm::StartupFile(argc, argv));
    QObject::connect(frame, &qm::SDIDecFrame::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frame->show();
    return QApplication::exec();
}
