// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extra Payments (26001): what paying extra buys, beside the mortgage as it is. The results
// and the chart follow the inputs as they change; Apply hands back the mortgage with the
// extra principal added.
#pragma once

#include <memory>
#include <vector>

#include "core/calculators/extra_payments.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"
#include "ui/services/message_box.h"

namespace Ui {
class ExtraPayments;
}

namespace qm {

class ChartArea;
class GridEditing;
class TVbxSpreadSheet;

class ExtraPayments : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 26001;
    static constexpr int kAmountEdit = extra::kAmount;
    static constexpr int kFromEdit = extra::kFromPayment;
    static constexpr int kToEdit = extra::kToPayment;
    static constexpr int kEveryEdit = extra::kEvery;
    static constexpr int kLumpGrid = extra::kLumpSums;
    static constexpr int kKeepPayment = 26015;
    static constexpr int kRecast = 26016;
    static constexpr int kTwoWeekly = extra::kTwoWeekly;
    static constexpr int kInsurance = 26018;
    static constexpr int kHomeValueEdit = extra::kHomeValue;
    static constexpr int kPremiumEdit = extra::kPremiumPercent;
    static constexpr int kTwoWeeklyWhy = 26021;
    static constexpr int kChart = 26070;
    static constexpr int kApply = 26090;
    /// Grid columns of the lump sums.
    static constexpr int kLumpAmountColumn = 1;
    static constexpr int kLumpPaymentColumn = 2;

    /// Works on a copy of `mortgage` (its schedule computed).
    ExtraPayments(const Mortgage& mortgage, QWidget* parent);
    ~ExtraPayments() override;

    /// The scenario as the fields show it.
    ExtraScenario Scenario() const;
    /// What the scenario gives: the figures of both schedules, the chart's balances.
    const ExtraPaymentsResult& Figures() const { return result_; }
    /// After Apply: the mortgage with the extra principal added (its schedule not computed).
    const Mortgage& AppliedMortgage() const { return mortgage_; }
    TVbxSpreadSheet* LumpGrid() const;
    /// The balance chart (a chart view from the chart module, or the words in its place).
    QWidget* Chart() const;

    /// Recomputes the results and the chart from the fields.
    void Recompute();

  private:
    /// Writes `s` into the fields and the lump-sum grid; Scenario() reads it back.
    void ShowScenario(const ExtraScenario& s);
    // The amount fields, each with the message that refuses a decimal comma in it.
    std::vector<FieldRefusal> AmountFields() const;
    void OpenAtContentsSize();
    void BuildChart();
    void ShowChart();
    void Apply();
    void Print();

    std::unique_ptr<Ui::ExtraPayments> ui_;
    Mortgage mortgage_;
    ExtraPaymentsResult result_;
    GridEditing* editing_ = nullptr;
    ChartArea* chart_ = nullptr;
};

}  // namespace qm
