// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Estimated Yearly Tax Savings (7017, YearlyTaxSavings) and Estimated Tax Adjusted
// Payments (7018, YearlyTaxSavingsByPayment) dialogs: per calendar year, what the interest
// saves in taxes at three brackets, and the payment less that saving.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "core/reports/tax_savings.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class YearlyTaxSavings;
class YearlyTaxSavingsByPayment;
}  // namespace Ui

namespace qm {

class TVbxSpreadSheet;

class YearlyTaxSavings : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7017;
    static constexpr int kGridId = 4606;
    static constexpr int kAdjustedPayments = 189;

    YearlyTaxSavings(const Mortgage& mortgage, const TaxBrackets& brackets, QWidget* parent);
    ~YearlyTaxSavings() override;

    TVbxSpreadSheet* Grid() const;
    /// Print (114): the grid goes to the Output Contents dialog.
    void Print();

  private:
    std::unique_ptr<Ui::YearlyTaxSavings> ui_;
    const Mortgage& mortgage_;
};

class YearlyTaxSavingsByPayment : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7018;
    static constexpr int kGridId = 4606;

    YearlyTaxSavingsByPayment(const Mortgage& mortgage, const TaxBrackets& brackets, QWidget* parent);
    ~YearlyTaxSavingsByPayment() override;

    TVbxSpreadSheet* Grid() const;
    void Print();

  private:
    std::unique_ptr<Ui::YearlyTaxSavingsByPayment> ui_;
    const Mortgage& mortgage_;
};

}  // namespace qm
