// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long tasks: the message pump step, the program-wide busy flag that refuses a second task,
// and the wait cursor.
#pragma once

class QWidget;

namespace qm {

/// One pump step of a long loop: handles every waiting event when the preference
/// UseMessageLoops is on, else does nothing.
void PumpMessages();

/// "You must let the current task finish before starting a new task!" (caption "Task Active")
/// over `dialog` when a task is running; returns true when it refused.
bool RefuseWhileTaskActive(QWidget* dialog);

/// Holds TaskActive for its lifetime, when it could take it; otherwise it has shown the
/// refusal and Acquired() is false.
class TaskGuard {
  public:
    explicit TaskGuard(QWidget* dialog);
    ~TaskGuard();
    TaskGuard(const TaskGuard&) = delete;
    TaskGuard& operator=(const TaskGuard&) = delete;
    bool Acquired() const { return acquired_; }

  private:
    bool acquired_ = false;
};

/// Shows the wait cursor for its lifetime.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qm
