// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/tooltips.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "ui/services/clock.h"
#include "ui/services/dialog_support.h"

namespace qm {

namespace {

// Two hides and shows within one tick of the old system clock count as "just now".
constexpr std::uint32_t kSameMomentMs = 55;

}  // namespace

// Only the first newline splits the string, so "Opens a file\nOpen" gives the status "Opens a
// file" and the tip "Open", and a second newline would stay inside the tip. Without a newline the
// whole text is the status and the tip is empty, which SetTipText takes as a request to hide.
CommandHint SplitHint(const QString& text) {
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    if (newline < 0) return {text, QString()};
    return {text.left(newline), text.mid(newline + 1)};
}

TToolTip::TToolTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window opens close to the pointer. If it took mouse events, the button below could get a
    // Leave, which hides the tip again.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Single shot, so one SetTipText leads to at most one ShowNow.
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &TToolTip::ShowNow);
    // Any key hides the tip.
    if (qApp) qApp->installEventFilter(this);
}

QRect TToolTip::TipRect(QPoint cursor, QSize size, QRect screen) {
    QRect r(cursor.x() - 2, cursor.y() + 22, size.width(), size.height());
    // A tip that sticks out sideways is moved to 2 pixels inside that edge. With the pointer at x
    // = 0 on a screen starting at 0, the left edge is -2, the shift is 2 + 2 = 4, and the tip
    // starts at 2.
    if (r.left() < screen.left())
        r.translate(2 - (r.left() - screen.left()), 0);
    else if (r.right() + 1 > screen.right() + 1)
        r.translate(-(r.right() + 1 - (screen.right() + 1) + 2), 0);
    // Too low for the screen, the tip goes above the pointer instead: its top moves from 22 below
    // to 20 above.
    if (r.bottom() + 1 > screen.bottom() + 1) r.translate(0, -42);
    return r;
}

void TToolTip::SetTipText(const QString& text) {
    text_ = text;
    const std::uint32_t now = Timer::TickCount();
    if (!text.isEmpty()) {
        const QSize textSize = fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text);
        // Leaves room around the text for the frame: a text of 40 by 13 gives a window of 51 by
        // 17. ShowNow places the tip by this size, so it must be set before the delay runs out.
        resize(textSize.width() + 5 + 6, textSize.height() + 4);
        hide();
        // Zero in lastHide_ means no hide to compare with. The unsigned difference stays right
        // when the tick count wraps. After a hide at tick 1000, a text at 1030 waits 150 ms and
        // one at 1055 waits the full 600.
        const bool quick = lastHide_ != 0 && now - lastHide_ < kSameMomentMs;
        delay_.start(quick ? kQuickDelayMs : kDelayMs);
        lastHide_ = 0;
    } else {
        delay_.stop();
        hide();
        // A hide at tick 0 is stored as 1, because 0 is kept for "no recent hide".
        lastHide_ = now == 0 ? 1 : now;
    }
}

void TToolTip::ShowNow() {
    // ShowNow can also be called directly, and a delay still running would then show the tip a
    // second time.
    delay_.stop();
    if (text_.isEmpty()) return;
    // The pointer is read now, not when the text was set, so the tip appears where the pointer has
    // come to rest during the delay.
    const QPoint cursor = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    setGeometry(TipRect(cursor, size(), area));
    show();
    update();
}

void TToolTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(QColor(255, 255, 128));
    // A one-pixel outline reaches one pixel past the rectangle's width and height. Without the -1
    // the right and bottom lines would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    // "&&" in a command string is drawn as "&", as menus draw it.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text_);
}

bool TToolTip::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the application and sees events of every object, hence the test for a tip
    // that is pending or visible. ShortcutOverride is included because a key taken as a shortcut
    // may never arrive as a KeyPress. The key itself is not consumed.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        (!text_.isEmpty() || isVisible()))
        SetTipText(QString());
    return QWidget::eventFilter(watched, event);
}

TTipStatusBar::TTipStatusBar(TToolTip* tip, QWidget* parent) : QStatusBar(parent), tip_(tip) {
    setSizeGripEnabled(true);
}

void TTipStatusBar::SetHintText(const QString& text, bool fromToolBar) {
    // An empty text clears both places whatever fromToolBar says.
    if (text.isEmpty()) {
        if (tip_) tip_->SetTipText(QString());
        clearMessage();
        return;
    }
    const CommandHint hint = SplitHint(text);
    if (fromToolBar && tip_) tip_->SetTipText(hint.tip);
    showMessage(hint.status);
}

TTipControlBar::TTipControlBar(TToolTip* tip, TTipStatusBar* status, QWidget* parent)
    : QToolBar(parent), tip_(tip), status_(status) {
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

// The action's data must be set before this call, since the accessible name is taken from it once,
// here. The hover hint reads the data afresh each time.
void TTipControlBar::AddCommand(QAction* action) {
    addAction(action);
    if (QWidget* button = widgetForAction(action)) {
        // The status bar and our tooltip take over from the button's own hint handling.
        button->setStatusTip(QString());
        button->installEventFilter(this);
        // A screen reader says what the tooltip shows ("Open", "Yearly P&I" for "Yearly
        // P&&I"), not the menu item's text.
        if (const QString tip = SplitHint(action->data().toString()).tip; !tip.isEmpty())
            button->setAccessibleName(SpokenText(tip));
    }
}

bool TTipControlBar::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button) return QToolBar::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ToolTip:
            // Swallows the event so that Qt does not show its own tooltip beside ours.
            return true;
        case QEvent::Enter:
            // A disabled button gives no hint, but Leave below clears without that test, so a
            // button disabled under the pointer still loses its hint.
            if (status_ && button->defaultAction() && button->isEnabled())
                status_->SetHintText(button->defaultAction()->data().toString(), true);
            break;
        case QEvent::Leave:
            if (status_) status_->SetHintText(QString(), true);
            break;
        case QEvent::MouseButtonPress:
            // Pressing hides only the tooltip; the status hint stays until the pointer leaves.
            if (tip_) tip_->SetTipText(QString());
            break;
        default:
            break;
    }
    return QToolBar::eventFilter(watched, event);
}

}  // namespace qm
