// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Mortgage Comparisons grid: the regular payment for a range of principals (columns)
// against a range of annual rates (rows), at the mortgage's frequency and number of payments.
#pragma once

#include <string>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/reports/figures.h"
#include "core/reports/grid_table.h"

namespace qm {

namespace compare_ctl {
inline constexpr int kStartPrincipal = 7031;
inline constexpr int kPrincipalSteps = 7032;
inline constexpr int kPrincipalStep = 7033;
inline constexpr int kStartRate = 7088;
inline constexpr int kRateSteps = 7029;
inline constexpr int kRateStep = 7030;
}  // namespace compare_ctl

/// The most steps either side of the grid takes; a larger count is held to it.
inline constexpr long kMaxCompareSteps = 1000;

/// The six fields, as numbers. Rates in percent.
struct CompareInputs {
    double startPrincipal = 0.0;
    long principalSteps = 0;
    double principalStep = 0.0;
    double startRate = 0.0;
    long rateSteps = 0;
    double rateStep = 0.0;
};

/// The six fields' first texts for a mortgage, by control: 95 % of the principal (held within
/// $100.00 .. $999,999,999.99), 5 steps of 2.5 % of it, 80 % of the average rate (lock
/// respected; held within 0.1 .. 50) and 11 steps of 5 % of the rate. The rates are written
/// without a percent sign, as "%0.3f".
Figures InitialCompareTexts(const Mortgage& mortgage);

/// Reads the six field texts (in the order of CompareInputs): digits and "." kept, money and
/// rates converted, counts as their leading whole number held to kMaxCompareSteps.
CompareInputs ReadCompareInputs(const std::string& startPrincipal, const std::string& principalSteps,
                                const std::string& principalStep, const std::string& startRate,
                                const std::string& rateSteps, const std::string& rateStep);

/// The fields' texts in their normal forms after a read, by control: money, "%d", rates as
/// "%0.3f%%".
Figures CompareFieldTexts(const CompareInputs& inputs);

/// The comparison as a grid whose cells are computed when they are read, so a grid of a
/// million cells costs two short lists. Row 0: "% vs $" and the principals; column 0: the
/// rates; cell (r, c): the payment of principal c at rate r. Each principal and rate is the one
/// before plus its step, held at $999,999,999.99 and 50 %. Every cell is locked; data cells
/// are right-aligned.
class CompareGrid final : public GridSource {
  public:
    CompareGrid() = default;
    CompareGrid(const CompareInputs& inputs, int paymentsPerYear, int numberPayments);

    int MaxRows() const override { return static_cast<int>(rates_.size()); }
    int MaxCols() const override { return static_cast<int>(principals_.size()); }
    /// 8 for column 0, 12 for the principal columns.
    float ColWidth(int col) const override;
    std::string CellText(int row, int col) const override;

    /// Principal of column c and rate (percent) of row r, 1-based.
    double Principal(int col) const { return principals_[static_cast<std::size_t>(col - 1)]; }
    double Rate(int row) const { return rates_[static_cast<std::size_t>(row - 1)]; }

  private:
    std::vector<double> principals_;
    std::vector<double> rates_;
    int paymentsPerYear_ = 12;
    int numberPayments_ = 1;
};

}  // namespace qm
