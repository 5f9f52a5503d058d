// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/amortization_table.h"

#include "core/engine/text_forms.h"
#include "core/reports/details_cost.h"

namespace qm {

// Builds the schedule grid and the figures shown above it from a calculated mortgage.
// AmortizationGrid formats the per-payment values into a row of seven texts, and
// AmortizationHeaderFigures picks its texts out of MortgageDetailsFigures, so the same control
// reads the same in both places.
GridTable AmortizationGrid(const Mortgage& m) {
    GridTable grid;
    grid.columns = {
        {"Pymt#", 5.1f, true, CellAlignment::Centre},    {"Date", 10.0f, true, CellAlignment::Right},
        {"To Pri", 12.0f, false, CellAlignment::Right},  {"Extra Pri", 10.0f, false, CellAlignment::Right},
        {"To Int", 12.0f, false, CellAlignment::Right},  {"Rate", 7.0f, false, CellAlignment::Right},
        {"Balance", 11.0f, false, CellAlignment::Right},
    };
    const int n = UsablePayments(m);
    grid.rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Payment i + 1 is stored at index i. The cells must stay in the order of grid.columns,
        // since nothing else ties a text to its heading.
        grid.rows.push_back({FormatCount(i + 1), FormatDate(m.DateByPayment[at]), FormatMoney(m.PrincipalByPayment[at]),
                             FormatMoney(m.ExtraPrincipalByPayment[at]), FormatMoney(m.InterestByPayment[at]),
                             FormatRate(m.RateByPayment[at]), FormatMoney(m.BalanceByPayment[at])});
    }
    return grid;
}

Figures AmortizationHeaderFigures(const Mortgage& m) {
    using namespace details;
    const Figures all = MortgageDetailsFigures(m);
    Figures figures;
    // This list sets the order of the result, whatever order the details come in; a control
    // without a figure there is skipped.
    for (const int control : {kStartDate, kPrincipal, kAverageRate, kTerm, kTermYears})
        for (const Figure& figure : all)
            if (figure.control == control) figures.push_back(figure);
    return figures;
}

}  // namespace qm
