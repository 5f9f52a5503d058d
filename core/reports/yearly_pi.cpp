// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/yearly_pi.h"

#include <algorithm>

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

// Both end years count, so 2020 to 2049 gives 30. A last year before the first gives 0, and then
// the graph and the grids have no rows.
int YearCount(const Mortgage& m) {
    return std::clamp(m.LastYear - m.FirstYear + 1, 0, kComputedYears);
}

double PrincipalShare(const Mortgage& m, int k) {
    const auto slot = static_cast<std::size_t>(k);
    const double principal = m.YearlyPrincipal[slot];
    const double paid = principal + m.YearlyInterest[slot];
    // The tests are written as negations so that a NaN also ends here with 0 instead of reaching
    // the division.
    if (!(principal > 0.0) || !(paid > 0.0)) return 0.0;
    // Principal of 300 beside interest of 900 gives 0.25. The clamp matters if interest is
    // negative, when the quotient would pass 1.
    return std::clamp(principal / paid, 0.0, 1.0);
}

std::vector<float> YearlyGraphValues(const Mortgage& m) {
    std::vector<float> values;
    const int years = YearCount(m);
    values.reserve(static_cast<std::size_t>(years));
    for (int k = 0; k < years; ++k) values.push_back(static_cast<float>(100.0 * PrincipalShare(m, k)));
    return values;
}

GridTable YearlyPIGrid(const Mortgage& m) {
    GridTable grid;
    grid.columns = {
        {"", 3.0f, true, CellAlignment::Centre},         {"Year", 5.0f, true, CellAlignment::Right},
        {"%Mort", 7.5f, true, CellAlignment::Right},     {"$Pri", 10.0f, true, CellAlignment::Right},
        {"+$Pri", 8.0f, true, CellAlignment::Right},     {"%Pri", 8.0f, true, CellAlignment::Right},
        {"$Int", 10.0f, true, CellAlignment::Right},     {"%Int", 8.0f, true, CellAlignment::Right},
        {"$Balance", 11.5f, true, CellAlignment::Right},
    };
    const int years = YearCount(m);
    grid.rows.reserve(static_cast<std::size_t>(years));
    // The balance and the flag carry over from one year to the next, so the years must be visited
    // in order.
    double balance = m.Principal;
    bool paidOff = false;
    for (int k = 0; k < years; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        // Later years get two cells instead of nine, and their yearly totals are not read.
        if (paidOff) {
            grid.rows.push_back({FormatCount(k + 1), FormatCount(m.FirstYear + k)});
            continue;
        }
        // The extra principal is already part of this figure, so subtracting YearlyExtraPrincipal
        // as well would count it twice.
        balance -= m.YearlyPrincipal[slot];
        // What is left once the running sum reaches the principal is nothing, however the
        // cents of the sum fell.
        if (RoundToCents(balance) <= 0.0) {
            // Setting exact zero keeps a leftover such as -0.003 out of the balance cell. The
            // payoff year itself still gets its full row.
            balance = 0.0;
            paidOff = true;
        }
        // Both percentages come from this one share, so 0.25 shows as 25 and 75 and they add up to
        // 100 before formatting.
        const double share = PrincipalShare(m, k);
        grid.rows.push_back({FormatCount(k + 1), FormatCount(m.FirstYear + k), FormatRate(m.YearlyAverageRate[slot]),
                             FormatMoney(m.YearlyPrincipal[slot]), FormatMoney(m.YearlyExtraPrincipal[slot]),
                             FormatRate(100.0 * share), FormatMoney(m.YearlyInterest[slot]),
                             FormatRate((1.0 - share) * 100.0), FormatMoney(balance)});
    }
    return grid;
}

}  // namespace qm
