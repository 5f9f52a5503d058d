// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Working:" box: a small captionless box over the main window with the percentage of a
// long task. It appears only once a task has run for a while, so quick fills do not flash it.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <memory>

namespace Ui {
class StatusDisplay;
}

namespace qm {

class StatusDisplay : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7008;
    static constexpr int kPercentId = 7009;

    explicit StatusDisplay(QWidget* parent);
    ~StatusDisplay() override;

    /// Starts the task's clock; the box shows itself at the first SetPercent after ShowDelay().
    void Create();

    /// Shows "n%".
    void SetPercent(int percent);
    QString PercentText() const;

    /// Milliseconds a task runs before the box appears; tests set 0 and put back the default.
    static constexpr int kDefaultShowDelay = 500;
    static int ShowDelay();
    static void SetShowDelay(int ms);

  private:
    std::unique_ptr<Ui::StatusDisplay> ui_;
    QElapsedTimer clock_;
    bool created_ = false;
};

}  // namespace qm
