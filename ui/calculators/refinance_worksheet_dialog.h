// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The refinance worksheet (7121, RefinanceWorksheet): the closing costs of the new loan
// added up, for the refinance dialog to take as the new amount borrowed.
#pragma once

#include <memory>

#include "core/calculators/refinance.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class RefinanceWorksheet;
}

namespace qm {

class RefinanceWorksheet : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7121;

    /// Opens with the default costs on `principalToRefinance`.
    RefinanceWorksheet(double principalToRefinance, QWidget* parent);
    ~RefinanceWorksheet() override;

    /// The total kept by the last Calculate or OK; 0 until then.
    double CalculatedTotal() const { return calculatedTotal_; }
    /// The costs as the last Calculate or OK read them.
    const RefinanceCosts& Costs() const { return costs_; }

  private:
    void ShowValues();
    // Reads the fields and works out the total; false when a field was refused.
    bool Recalculate();

    std::unique_ptr<Ui::RefinanceWorksheet> ui_;
    RefinanceCosts costs_;
    double calculatedTotal_ = 0.0;
};

}  // namespace qm
