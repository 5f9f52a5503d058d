// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Refinance Cost (26200): does refinancing the current mortgage pay over the years the owner
// stays? The new loan's terms and costs on the left; both loans' payment, interest, balance
// left and cost, the answer and both break-even points on the right, with a graph of the
// advantage over time.
#pragma once

#include <memory>
#include <optional>

#include "core/calculators/refinance.h"
#include "core/calculators/refinance_cost.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class RefinanceCostDialog;
}

namespace qm {

class TRangeSpinEdit;

class RefinanceCostDialog : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = refcost::kDialog;

    /// Opens on `mortgage` (its schedule computed), refinanced after the last payment due on
    /// or before `today`. `worksheet` is the refinance worksheet as the user last filled it
    /// this run: its fees become the closing costs and its points the points.
    RefinanceCostDialog(const Mortgage& mortgage, const std::optional<RefinanceCosts>& worksheet, DayNumber today,
                        QWidget* parent);
    ~RefinanceCostDialog() override;

    /// The worksheet as filled last, here or before.
    const std::optional<RefinanceCosts>& Worksheet() const { return worksheet_; }
    /// The figures the dialog shows.
    const RefinanceCostResult& Result() const { return result_; }

    /// Reads the fields and shows the figures; with `tell` an input outside its limits is
    /// reported in a message box and takes the focus. False when an input was refused.
    bool Recalculate(bool tell);

  private:
    /// The inputs as the fields show them, and the other way round.
    RefinanceCostInputs ReadInputs() const;
    void ShowInputs(const RefinanceCostInputs& in);
    void ShowResult();
    void DrawChart();
    void SetTerm(int years);
    void FrequencyChanged();
    void AfterPaymentChanged();
    void OpenWorksheet();
    void Print();

    std::unique_ptr<Ui::RefinanceCostDialog> ui_;
    Mortgage mortgage_;
    DayNumber today_;
    std::optional<RefinanceCosts> worksheet_;
    RefinanceCostResult result_;
};

}  // namespace qm
