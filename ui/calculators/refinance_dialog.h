// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The refinance dialog (7005, Refinance): the terms of the current mortgage and of a proposed
// new one side by side, checked and handed to the break-even analysis; Browse lends either
// side the terms of a mortgage file, and the worksheet adds up the closing costs.
#pragma once

#include <memory>
#include <optional>

#include "core/calculators/refinance.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class Refinance;
}

class QComboBox;
class QLineEdit;

namespace qm {

class TRangeSpinEdit;

class Refinance : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7005;
    static constexpr int kFurtherReduce = 7104;
    static constexpr int kWorksheet = 7121;

    /// Both sides start from `mortgage`; `furtherReduce` is the check box's state.
    Refinance(const Mortgage& mortgage, bool furtherReduce, QWidget* parent);
    ~Refinance() override;

    bool FurtherReducePrincipal() const { return furtherReduce_; }
    const RefinanceLoan& CurrentLoan() const { return current_; }
    const RefinanceLoan& NewLoan() const { return new_; }
    /// The worksheet's costs when the user filled it in this dialog.
    const std::optional<RefinanceCosts>& WorksheetCosts() const { return worksheet_; }

    /// Checks both sides in order, writing the fields back and correcting the numbers of
    /// payments; stops at the first error with its message and the focus on the field.
    bool Validate();

  private:
    struct Side {
        TRangeSpinEdit* principal;
        TRangeSpinEdit* rate;
        QLineEdit* startDate;
        QComboBox* frequency;
        TRangeSpinEdit* numberPayments;
    };
    Side Controls(RefinanceSide side) const;
    RefinanceLoan& Loan(RefinanceSide side) { return side == RefinanceSide::Current ? current_ : new_; }
    int SelectedFrequency(RefinanceSide side) const;
    /// Reads the side's start date, writes it back in the standard form and keeps it in the
    /// side's loan; false (with the focus there and a message) for a date that is not one.
    bool TakeStartDate(RefinanceSide side);
    bool ValidateSide(RefinanceSide side);
    void CheckPaymentCount(RefinanceSide side);
    bool Display();
    bool DisplaySide(RefinanceSide side);
    void SetTerm(RefinanceSide side, int years);
    void Calculate();
    void Browse();
    void Worksheet();
    void EnableBrowse();

    std::unique_ptr<Ui::Refinance> ui_;
    RefinanceLoan current_;
    RefinanceLoan new_;
    bool furtherReduce_;
    std::optional<RefinanceCosts> worksheet_;
};

}  // namespace qm
