// Runs every dialog of the command table as the menu would and hands each open dialog to a
// visitor, so a test covers the dialogs that exist today and those added later alike.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>

#include "ui/shell/application.h"

namespace qm::testing_support {

/// Runs `dialog` modally and calls `visit` from inside its exec(), then closes it.
inline void ExecAndVisit(QDialog& dialog, const std::function<void(QDialog&)>& visit) {
    QPointer<QDialog> guard(&dialog);
    QTimer::singleShot(0, &dialog, [guard, &visit] {
        if (!guard) return;
        visit(*guard);
        if (guard) guard->reject();
    });
    dialog.exec();
}

/// For each command of qmApp::DialogCommands(): runs it through `app` and, once its dialog is
/// open (inside its exec()), calls `visit(command, dialog)`, then closes the dialog with
/// reject(). Returns the commands that opened no dialog (those that only showed a message,
/// say).
inline QList<int> WalkDialogs(qmApp& app, const std::function<void(int, QDialog&)>& visit) {
    QList<int> withoutDialog;
    for (int command : qmApp::DialogCommands()) {
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        bool visited = false;
        // Polls from inside the dialog's own event loop until it is up.
        auto* poll = new QTimer(&app);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (!dialog || !dialog->isVisible() || before.contains(dialog)) continue;
                poll->stop();
                visited = true;
                QPointer<QDialog> guard(dialog);
                visit(command, *dialog);
                if (guard) guard->reject();
                return;
            }
        });
        poll->start();
        app.RunCommand(command);
        QCoreApplication::processEvents();
        poll->stop();
        delete poll;
        if (!visited) withoutDialog << command;
    }
    return withoutDialog;
}

}  // namespace qm::testing_support
