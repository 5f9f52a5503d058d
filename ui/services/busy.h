// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long tasks: the message pump step, the program-wide busy flag that refuses a second task,
// the wait cursor, and a helper that runs a guarded task with the "Working:" box.
#pragma once

#include <functional>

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

/// Runs `steps` steps of a guarded task for `dialog`: refuses while another task runs, else
/// takes TaskActive, shows the wait cursor and the "Working:" box with the percentage done,
/// pumps messages once per step, and releases everything at the end. `step` gets 1 .. steps.
/// Returns false when refused.
bool RunGuardedTask(QWidget* dialog, int steps, const std::function<void(int)>& step);

}  // namespace qm
