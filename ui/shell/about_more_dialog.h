// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About box's additional information (dialog 7000): name, version and credits.
#pragma once

#include <memory>

#include "ui/services/dialog_support.h"

namespace Ui {
class AboutMore;
}

namespace qm {

class AboutMore : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7000;

    explicit AboutMore(QWidget* parent);
    ~AboutMore() override;

  private:
    std::unique_ptr<Ui::AboutMore> ui_;
};

}  // namespace qm
