// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Modify Mortgage dialog (7002, ModifyMortgage): principal, rate and its lock, start date,
// frequency, number of payments, and a grid with each payment's rate and extra principal.
//
// The dialog edits its own copy of the mortgage and keeps a second copy as the backup that
// Cancel restores. Update, Print, Ranges and Calculate Payment copy the fields and the grid into
// the working copy and recompute it; the command that opened the dialog takes Result() on OK.
#pragma once

#include <memory>

#include "core/editing/modify_mortgage.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class ModifyMortgage;
}

class QLineEdit;

namespace qm {

class GridEditing;
class TVbxSpreadSheet;

class ModifyMortgage : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7002;
    static constexpr int kPrincipalEdit = 7031;
    static constexpr int kRateEdit = 7088;
    static constexpr int kLockBox = 7055;
    static constexpr int kStartDateEdit = 4600;
    static constexpr int kFrequencyList = 4602;
    static constexpr int kPaymentsEdit = 4601;
    static constexpr int k5YearButton = 7094;
    static constexpr int k10YearButton = 7095;
    static constexpr int k15YearButton = 7096;
    static constexpr int k20YearButton = 7097;
    static constexpr int k30YearButton = 7098;
    static constexpr int kCalculatePaymentButton = 7142;
    static constexpr int kGridId = 4605;

    /// Edits a copy of `mortgage`, whose schedule must be computed. `hasFile`: the mortgage
    /// has a file name, so OK may offer to save a change.
    ModifyMortgage(const Mortgage& mortgage, bool hasFile, QWidget* parent);
    ~ModifyMortgage() override;

    /// The edited mortgage, recomputed; after Cancel, the mortgage as it was given.
    const Mortgage& Result() const { return mortgage_; }
    /// The user answered Yes to "OK to save?".
    bool SaveRequested() const { return saveRequested_; }

    TVbxSpreadSheet* Grid() const;
    GridEditing* Editing() const { return editing_; }

    /// Shows the working mortgage in the fields and the grid, holding TaskActive with progress.
    /// With `checkLock`, a locked rate that differs from the mean of the payments' rates offers
    /// to replace every payment's rate with it.
    void FillFromMortgage(bool checkLock);
    bool ValidateFields();
    void LimitPaymentsToTerm();
    /// Copies the fields and the grid into the working mortgage and recomputes it.
    bool ApplyToMortgage();

    // The commands.
    void Ok();
    void Update();
    void Print();
    void Ranges();
    void LockClicked(bool checked);
    void CalculatePayment();
    void SetTerm(int years);

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    MortgageFields ReadFields() const;
    void WriteFields(const MortgageFields& fields);
    bool ShowFieldMessages(const FieldCheck& check);
    QWidget* FieldWidget(MortgageField field) const;
    /// Whether Cancel would lose anything: an edit of a field or cell, or an Update.
    /// True when nothing would be lost, or the user agreed to lose it (No the default).
    bool MayDropChanges();
    bool ChangesToLose() const;

    std::unique_ptr<Ui::ModifyMortgage> ui_;
    GridEditing* editing_ = nullptr;
    Mortgage mortgage_;
    Mortgage saved_;
    MortgageFields shownFields_;  // the fields as the last fill wrote them
    bool hasFile_ = false;
    bool saveRequested_ = false;
    bool closeDisabled_ = false;
};

}  // namespace qm
