// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a window and returns once its first frame is painted: show() followed by one round of
// events may return before the window is exposed, and a window never shown paints nothing, so
// neither measures what a user waits for.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace qm::bench {

class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    ~FirstPaint() override { window_->removeEventFilter(this); }

    // The window paints its children in the same pass, right after its own paint event, so
    // once control is back here the whole frame is drawn. The loop ends there: what the
    // program queued for after its first frame is not counted.
    bool Wait(int timeoutMs = 10000) {
        if (painted_) return true;
        QTimer::singleShot(timeoutMs, &loop_, &QEventLoop::quit);
        loop_.exec();
        return painted_;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            loop_.quit();
        }
        return false;
    }

  private:
    QWidget* window_;
    QEventLoop loop_;
    bool painted_ = false;
};

/// show() and wait for the first paint; false when none came within the time-out.
inline bool ShowAndWaitForPaint(QWidget& window) {
    FirstPaint paint(&window);
    window.show();
    return paint.Wait();
}

}  // namespace qm::bench
