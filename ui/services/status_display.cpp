// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/status_display.h"

#include <QApplication>
#include <QScreen>

#include "ui/services/dialog_support.h"
#include "ui/services/state.h"
#include "ui_status_display.h"

namespace qm {

namespace {

int& Delay() {
    static int ms = StatusDisplay::kDefaultShowDelay;
    return ms;
}

}  // namespace

int StatusDisplay::ShowDelay() {
    return Delay();
}
void StatusDisplay::SetShowDelay(int ms) {
    Delay() = ms;
}

StatusDisplay::StatusDisplay(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::StatusDisplay>()) {
    ui_->setupUi(this);
    setProperty("dialogId", kId);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

StatusDisplay::~StatusDisplay() = default;

void StatusDisplay::Create() {
    created_ = true;
    clock_.start();
}

QString StatusDisplay::PercentText() const {
    return ui_->percent->text();
}

void StatusDisplay::SetPercent(int percent) {
    if (!created_) return;
    ui_->percent->setText(QStringLiteral("%1%").arg(percent));
    if (!isVisible() && clock_.elapsed() >= Delay()) {
        adjustSize();
        // Over the main window, whichever dialog runs the task.
        QWidget* frame = State().MainFrame;
        const QScreen* screen = frame ? frame->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 640, 480);
        move(CenterPosition(frame ? std::optional<QRect>(frame->frameGeometry()) : std::nullopt, frameGeometry().size(),
                            area));
        show();
        // Paint at once: a task that lets no messages through would leave the box blank.
        repaint();
    } else if (isVisible()) {
        ui_->percent->repaint();
    }
}

}  // namespace qm
