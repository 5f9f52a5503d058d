#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "ui/services/artwork.h"
#include "ui/shell/application.h"
#include "ui/shell/command_line.h"

int main(int argc, char** argv) {
    QCommandLineParser parser;
    qm::SetUpCommandLine(parser);
    if (qm::AsksForInformationOnly(argc, argv)) {
        // No window system: --help and --version answer on a machine without a display. Help
        // names the program, not the path it was started by.
        static char programName[] = "quillmont";
        argv[0] = programName;
        QCoreApplication app(argc, argv);
        parser.process(app);
        return 0;
    }

    QApplication app(argc, argv);
    parser.process(app);  // an unknown option: a message and exit 1
    if (parser.positionalArguments().size() > 1) {
        std::fprintf(stderr, "quillmont: give one mortgage file at most\n");
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Quillmont"));
    QApplication::setWindowIcon(qm::AppIcon());
    // The help viewer may still be open when the main window closes; the program ends anyway.
    QApplication::setQuitOnLastWindowClosed(false);

    qm::qmApp shell;
    qm::SDIDecFrame* frame = shell.InitMainWindow(qm::StartupFile(parser));
    QObject::connect(frame, &qm::SDIDecFrame::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frame->show();
    return QApplication::exec();
}
