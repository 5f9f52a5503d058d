// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The PITI estimate (7053) and its summary (7054): principal and interest of a mortgage's
// payment with the yearly taxes and insurance spread over the payments of a year.
#pragma once

#include <memory>

#include "core/calculators/piti.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class PITI;
class PITIInfo;
}  // namespace Ui

namespace qm {

class PITI : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7053;
    static constexpr int kTaxesEdit = 7042;
    static constexpr int kTaxesPercent = 7043;
    static constexpr int kTaxesDollars = 7044;
    static constexpr int kInsuranceEdit = 7045;
    static constexpr int kInsurancePercent = 7046;
    static constexpr int kInsuranceDollars = 7047;
    static constexpr int kTaxableValueEdit = 7048;

    /// Starts afresh from `mortgage` every time: taxes and insurance 1.000 % a year of a
    /// taxable value equal to the amount borrowed.
    PITI(const Mortgage& mortgage, QWidget* parent);
    ~PITI() override;

    /// The estimate as the user left it; TotalPiti stays 0 unless Calculate showed a summary.
    const PitiValues& Values() const { return values_; }

  private:
    void ShowModes();
    void Calculate();

    std::unique_ptr<Ui::PITI> ui_;
    PitiValues values_;
};

class PITIInfo : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7054;
    static constexpr int kTotal = 7052;

    /// Shows the estimate of `values` per payment.
    PITIInfo(const PitiValues& values, QWidget* parent);
    ~PITIInfo() override;

    /// The total per payment the dialog shows.
    double TotalPiti() const { return summary_.Total; }

  private:
    std::unique_ptr<Ui::PITIInfo> ui_;
    PitiSummary summary_;
};

}  // namespace qm
