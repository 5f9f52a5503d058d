// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pre-qualification ratios (7131): the housing and debt ratios from monthly PITI, other
// monthly payments and gross monthly income; the PITI fields can take a PITI estimate.
#pragma once

#include <memory>

#include "core/calculators/ratios.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class MortgageRatios;
}

class QLineEdit;

namespace qm {

class MortgageRatios : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7131;
    static constexpr int kHousingPitiButton = 7132;
    static constexpr int kHousingPitiEdit = 7133;
    static constexpr int kHousingIncomeEdit = 7134;
    static constexpr int kDebtPitiButton = 7135;
    static constexpr int kDebtPitiEdit = 7136;
    static constexpr int kOtherPaymentsEdit = 7137;
    static constexpr int kDebtIncomeEdit = 7138;

    /// Both PITI fields start with the monthly equivalent of `mortgage`'s payment; the PITI
    /// estimate starts from `mortgage` too.
    MortgageRatios(const Mortgage& mortgage, QWidget* parent);
    ~MortgageRatios() override;

  private:
    QLineEdit* Field(RatioField field) const;
    void MonthlyPiti(PitiTarget target);
    void Calculate();

    std::unique_ptr<Ui::MortgageRatios> ui_;
    Mortgage mortgage_;
};

}  // namespace qm
