// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/mortgage_compare.h"

#include <algorithm>

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

// The defaults put the mortgage's own figures inside the grid. A principal of 200,000.00 gives
// columns 190,000.00 to 210,000.00 with its own in the middle, and an average rate of 6 % gives
// rows 4.8 to 7.8 in steps of 0.3 with 6.0 in the fifth.
Figures InitialCompareTexts(const Mortgage& m) {
    using namespace compare_ctl;
    double start = m.Principal * 0.95;
    // Holding the start within its limits leaves the step alone, which still comes from the unheld
    // principal, so near a limit the mortgage's own principal may leave the middle column.
    if (start > kMaxPrincipal) start = kMaxPrincipal;
    if (start < kMinPrincipal) start = kMinPrincipal;
    const double rate = AverageRate(m, false);
    double startRate = rate * 0.8;
    if (startRate > kMaxRate) startRate = kMaxRate;
    if (startRate < kMinRate) startRate = kMinRate;
    return {
        {kStartPrincipal, FormatMoney(start)},
        {kPrincipalSteps, "5"},
        {kPrincipalStep, FormatMoney(m.Principal * 0.025)},
        {kStartRate, FormatFixed(startRate, 3)},
        {kRateSteps, "11"},
        {kRateStep, FormatFixed(rate * 0.05, 3)},
    };
}

CompareInputs ReadCompareInputs(const std::string& startPrincipal, const std::string& principalSteps,
                                const std::string& principalStep, const std::string& startRate,
                                const std::string& rateSteps, const std::string& rateStep) {
    // Holds the count from above; the lower bound of zero is applied in the CompareGrid
    // constructor.
    auto count = [](const std::string& text) {
        return std::min(ReadCountField(text.substr(0, 255)), kMaxCompareSteps);
    };
    auto number = [](const std::string& text) { return ReadNumberField(text.substr(0, 255)); };
    CompareInputs inputs;
    inputs.startPrincipal = number(startPrincipal);
    inputs.principalSteps = count(principalSteps);
    inputs.principalStep = number(principalStep);
    inputs.startRate = number(startRate);
    inputs.rateSteps = count(rateSteps);
    inputs.rateStep = number(rateStep);
    return inputs;
}

// The percent sign written here does no harm on the next read, which keeps digits and the point:
// "5.100%" reads back as 5.1.
Figures CompareFieldTexts(const CompareInputs& in) {
    using namespace compare_ctl;
    return {
        {kStartPrincipal, FormatMoney(in.startPrincipal)}, {kPrincipalSteps, FormatCount(in.principalSteps)},
        {kPrincipalStep, FormatMoney(in.principalStep)},   {kStartRate, FormatRate(in.startRate)},
        {kRateSteps, FormatCount(in.rateSteps)},           {kRateStep, FormatRate(in.rateStep)},
    };
}

CompareGrid::CompareGrid(const CompareInputs& in, int paymentsPerYear, int numberPayments)
    : paymentsPerYear_(paymentsPerYear), numberPayments_(std::max(numberPayments, 1)) {
    const long columns = std::clamp(in.principalSteps, 0L, kMaxCompareSteps);
    const long rows = std::clamp(in.rateSteps, 0L, kMaxCompareSteps);
    principals_.reserve(static_cast<std::size_t>(columns));
    rates_.reserve(static_cast<std::size_t>(rows));
    // Each value is the one before plus the step, as a running sum, so the columns and rows
    // are the same however far the grid is read.
    double p = in.startPrincipal;
    // The start value is stored as given and the ceiling applies from the second value on. Once a
    // sum reaches it, the remaining columns repeat it.
    for (long c = 0; c < columns; ++c) {
        principals_.push_back(p);
        p = std::min(p + in.principalStep, kMaxPrincipal);
    }
    double r = in.startRate;
    for (long i = 0; i < rows; ++i) {
        rates_.push_back(r);
        r = std::min(r + in.rateStep, kMaxRate);
    }
}

float CompareGrid::ColWidth(int col) const {
    if (col == 0) return 8.0f;
    return col >= 1 && col <= MaxCols() ? 12.0f : 0.0f;
}

std::string CompareGrid::CellText(int row, int col) const {
    // Must come first, because Principal and Rate index their lists unchecked. An empty grid still
    // answers for cell (0, 0).
    if (row < 0 || col < 0 || row > MaxRows() || col > MaxCols()) return std::string();
    if (row == 0) return col == 0 ? "% vs $" : FormatMoney(Principal(col));
    if (col == 0) return FormatRate(Rate(row));
    // Rates are kept in percent, while the payment formula takes a fraction.
    return FormatMoney(PaymentAmount(Principal(col), Rate(row) / 100.0, paymentsPerYear_, numberPayments_));
}

}  // namespace qm
