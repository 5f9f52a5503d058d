#include <QApplication>

#include "ui/services/artwork.h"
#include "ui/shell/application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmont"));
    QApplication::setWindowIcon(qm::AppIcon());
    // The help viewer may still be open when the main window closes; the program ends anyway.
    QApplication::setQuitOnLastWindowClosed(false);

    qm::qmApp shell;
    qm::SDIDecFrame* frame = shell.InitMainWindow();
    QObject::connect(frame, &qm::SDIDecFrame::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frame->show();
    return QApplication::exec();
}
