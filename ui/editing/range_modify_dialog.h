// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Modify Mortgage by Ranges (7056, MortgageRangeModify): one extra principal amount or one rate
// for a run of consecutive payments. Each Update writes into the dialog's copy of the mortgage
// and recomputes it; the dialog stays open for further ranges until All done.
#pragma once

#include <QStringList>
#include <memory>

#include "core/editing/range_modify.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class MortgageRangeModify;
}

namespace qm {

class MortgageRangeModify : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7056;
    static constexpr int kFirstEdit = 7060;
    static constexpr int kLastEdit = 7059;
    static constexpr int kRangeText = 7062;
    static constexpr int kValueEdit = 7061;
    static constexpr int kExtraMode = 7057;
    static constexpr int kRateMode = 7058;

    /// Works on a copy of `mortgage`, whose schedule must be computed.
    MortgageRangeModify(const Mortgage& mortgage, QWidget* parent);
    ~MortgageRangeModify() override;

    /// The mortgage with every range applied so far, recomputed.
    const Mortgage& Result() const { return mortgage_; }
    /// Whether an Update changed the mortgage, however the dialog then closed.
    bool Updated() const { return updated_; }

    /// Update (118): the range and value checked, then written and recomputed.
    void Update();

  private:
    void SetMode(RangeMode mode);
    void LimitValueText();
    /// Makes Update the default button while a typed value waits to be applied, else All done.
    void SetPending(bool pending);
    QStringList FieldTexts() const;

    std::unique_ptr<Ui::MortgageRangeModify> ui_;
    Mortgage mortgage_;
    RangeMode mode_ = RangeMode::ExtraPrincipal;
    bool updated_ = false;
    QStringList applied_;  // the fields as they were when last applied (or opened)
};

}  // namespace qm
