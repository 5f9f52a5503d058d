// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Command hints: the status bar shows the text before "\n" of a command's string, and the
// tool bar's buttons show the text after it in the program's tooltip, after a short delay.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <cstdint>

class QAction;

namespace qm {

/// The two parts of a command string: the status hint and the tooltip (empty without "\n").
struct CommandHint {
    QString status;
    QString tip;
};
CommandHint SplitHint(const QString& text);

/// The program's one tooltip window: a pale yellow box near the pointer. Any key hides it.
class TToolTip : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDelayMs = 600;
    static constexpr int kQuickDelayMs = 150;

    explicit TToolTip(QWidget* parent = nullptr);

    /// A non-empty text schedules the tooltip: shown after kDelayMs, or kQuickDelayMs when the
    /// last one was hidden just now (the pointer slid from one button onto the next). No or
    /// an empty text hides it.
    void SetTipText(const QString& text);
    QString TipText() const { return text_; }
    bool Pending() const { return delay_.isActive(); }
    int PendingDelay() const { return delay_.interval(); }

    /// Where a tip of `size` goes for the pointer at `cursor`: 2 pixels left of and 22 below
    /// it, kept on `screen`.
    static QRect TipRect(QPoint cursor, QSize size, QRect screen);

    /// Shows the pending tip at once (what the delay does when it runs out).
    void ShowNow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString text_;
    QTimer delay_;
    std::uint32_t lastHide_ = 0;
};

/// The status bar: a command string's status part in the hint area, its tip part in the
/// tooltip when the hint comes from the tool bar.
class TTipStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    TTipStatusBar(TToolTip* tip, QWidget* parent);

    /// Shows the hint of a command string; an empty text ends the hint.
    void SetHintText(const QString& text, bool fromToolBar);

    /// Shows what a command has done ("Saved HOUSE.MOR") until the next one, and has a running
    /// screen reader say it.
    void Confirm(const QString& text);
    QString Confirmation() const;

  private:
    QPointer<TToolTip> tip_;
    QLabel* confirmation_;
};

/// Confirms a finished command on the main window's status bar (nothing without one).
void ConfirmOnStatusBar(const QString& text);

/// The tool bar: its buttons report their command's string to the status bar as the pointer
/// enters them, and hide the tooltip when pressed or left.
class TTipControlBar : public QToolBar {
    Q_OBJECT
  public:
    TTipControlBar(TToolTip* tip, TTipStatusBar* status, QWidget* parent);

    /// Adds a button for `action`, whose data() holds its command string.
    void AddCommand(QAction* action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<TToolTip> tip_;
    QPointer<TTipStatusBar> status_;
};

}  // namespace qm
