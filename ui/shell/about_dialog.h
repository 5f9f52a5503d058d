// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About box (dialog 22000) and the picture button it shows.
#pragma once

#include <QAbstractButton>
#include <memory>

#include "ui/services/dialog_support.h"

namespace Ui {
class qmAboutDlg;
}

namespace qm {

/// A disabled button that shows a picture stretched over its whole area.
class TBitmapButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TBitmapButton(QWidget* parent = nullptr);
    void SetBitmap(int bitmapId) { bitmapId_ = bitmapId; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int bitmapId_ = 0;
};

class qmAboutDlg : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 22000;
    static constexpr int kPictureControlId = 7201;

    explicit qmAboutDlg(QWidget* parent);
    ~qmAboutDlg() override;

  private:
    std::unique_ptr<Ui::qmAboutDlg> ui_;
};

}  // namespace qm
