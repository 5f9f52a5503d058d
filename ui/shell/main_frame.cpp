// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_frame.h"

#include <QCloseEvent>
#include <QPainter>

#include "ui/services/artwork.h"
#include "ui/services/clock.h"
#include "ui/services/state.h"
#include "ui/services/tooltips.h"

namespace qm {

// Builds the main window from a client area, a status bar with a clock and a tool bar. The client
// paints the start-up picture only while State().StartupPicturePending is set. The frame signals
// its first paint once and lets the close check veto closing before it emits Closed.
ClientWindow::ClientWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("client"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void ClientWindow::paintEvent(QPaintEvent*) {
    if (!State().StartupPicturePending) return;
    QPainter painter(this);
    DrawCachedPicture(painter, rect(), devicePixelRatioF());
}

SDIDecFrame::SDIDecFrame(TToolTip* tip) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromLatin1(kAppTitle));
    setWindowIcon(AppIcon());
    client_ = new ClientWindow(this);
    setCentralWidget(client_);

    // Created before the tool bar, whose constructor takes it.
    statusBar_ = new TTipStatusBar(tip, this);
    setStatusBar(statusBar_);
    clock_ = new DClockGadget(true, statusBar_);
    statusBar_->addPermanentWidget(clock_);

    toolBar_ = new TTipControlBar(tip, statusBar_, this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setWindowTitle(QStringLiteral("Tool bar"));
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

Placement SDIDecFrame::CurrentPlacement() const {
    // A maximized or minimized window reports its normal geometry, so the size it would return to
    // is stored. Otherwise the corner is pos(), which includes the window's border as move() does,
    // while the size leaves it out as resize() does. ApplyPlacement can thus restore the values
    // without shifting the window.
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QPoint outer = (isMaximized() || isMinimized()) ? g.topLeft() : pos();
    return {outer.x(), outer.y(), g.width(), g.height()};
}

void SDIDecFrame::ApplyPlacement(const Placement& p) {
    resize(p.width, p.height);
    move(p.left, p.top);
}

bool SDIDecFrame::event(QEvent* event) {
    // The children paint in the same pass after the frame's own paint event: the queued
    // signal comes once the whole frame is drawn.
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QMetaObject::invokeMethod(this, &SDIDecFrame::FirstFramePainted, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void SDIDecFrame::closeEvent(QCloseEvent* event) {
    if (closeCheck_ && !closeCheck_()) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

}  // namespace qm
