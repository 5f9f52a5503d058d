// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interest rate conversion (7006): a nominal annual rate compounded at one frequency as
// the rate compounded at another, with the effective annual rate they share.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class InterestRateConversion;
}

namespace qm {

class InterestRateConversion : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7006;
    static constexpr int kRateEdit = 7011;
    static constexpr int kFromList = 7012;
    static constexpr int kConverted = 7013;
    static constexpr int kToList = 7014;
    static constexpr int kEffective = 7015;

    /// Starts from `mortgage`'s average (or locked) rate and frequency, already converted.
    InterestRateConversion(const Mortgage& mortgage, QWidget* parent);
    ~InterestRateConversion() override;

  private:
    void Convert();

    std::unique_ptr<Ui::InterestRateConversion> ui_;
};

}  // namespace qm
