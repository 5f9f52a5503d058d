// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/busy.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "ui/services/message_box.h"
#include "ui/services/state.h"

namespace qm {

// One flag in State() keeps long tasks from overlapping: a TaskGuard claims it when built and
// clears it when destroyed. PumpMessages can deliver user commands in the middle of a task, and
// those find the flag set.
void PumpMessages() {
    if (State().Prefs.UseMessageLoops != 0) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool RefuseWhileTaskActive(QWidget* dialog) {
    if (!State().TaskActive) return false;
    ShowMessage(dialog, QStringLiteral("You must let the current task finish before starting a new task!"),
                QStringLiteral("Task Active"), MsgIcon::Stop);
    return true;
}

TaskGuard::TaskGuard(QWidget* dialog) {
    if (RefuseWhileTaskActive(dialog)) return;
    State().TaskActive = true;
    acquired_ = true;
}

TaskGuard::~TaskGuard() {
    // A refused guard leaves the flag alone, because it belongs to the task still running.
    if (acquired_) State().TaskActive = false;
}

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace qm
