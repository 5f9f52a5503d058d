// The program's start-up as main() runs it, with the mortgage file named on the command line,
// ending as soon as the main window is on the screen; startup_bench times it as a process.
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "ui/services/artwork.h"
#include "ui/shell/application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(qm::AppIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    qm::qmApp shell;
    qm::SDIDecFrame* frame = shell.InitMainWindow(argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt);
    frame->show();
    QElapsedTimer waited;
    waited.start();
    while (!(frame->windowHandle() && frame->windowHandle()->isExposed())) {
        if (waited.elapsed() > 10000) return 1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Paint once, as the first frame on a screen would.
    frame->repaint();
    return 0;
}
