// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/tax_savings.h"

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/reports/yearly_pi.h"

namespace qm {

namespace {

// Both grids: the year (not aligned), then four right-aligned money columns; the data cells
// stay unlocked so the user may adjust a figure before printing.
GridTable TaxGrid(const Mortgage& m, const TaxBrackets& brackets, const char* prefix, float interestWidth,
                  double (*figure)(const Mortgage&, int, double)) {
    // Both grids share this body and differ in the heading prefix, the width of the interest
    // column and the figure function, which gets the bracket in percent, so 25 means 25%.
    GridTable grid;
    grid.columns.push_back({"Year", 7.0f, false, CellAlignment::Default});
    grid.columns.push_back({"Interest", interestWidth, false, CellAlignment::Right});
    for (double bracket : brackets)
        grid.columns.push_back({std::string(prefix) + FormatRate(bracket), 14.0f, false, CellAlignment::Right});
    // YearCount keeps every k below inside the yearly arrays, so no index is checked again in this
    // loop.
    const int years = YearCount(m);
    grid.rows.reserve(static_cast<std::size_t>(years));
    for (int k = 0; k < years; ++k) {
        std::vector<std::string> row{FormatCount(m.FirstYear + k),
                                     FormatMoney(m.YearlyInterest[static_cast<std::size_t>(k)])};
        // The cells follow the same bracket order as the headings pushed above; changing one loop
        // alone would put figures under the wrong rate.
        for (double bracket : brackets) row.push_back(FormatMoney(figure(m, k, bracket)));
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

}  // namespace

TaxBrackets BracketsOf(const Preferences& p) {
    return {p.TaxBracket1, p.TaxBracket2, p.TaxBracket3};
}

// A NaN fails both comparisons and so gets the message too. An index outside 0 to 2 is worded as
// the first bracket rather than read past the ordinals.
std::optional<std::string> CheckTaxBracket(int which, double percent) {
    if (percent >= kMinTaxBracket && percent <= kMaxTaxBracket) return std::nullopt;
    static const char* const kOrdinal[] = {"First", "Second", "Third"};
    return std::string(kOrdinal[which < 0 || which > 2 ? 0 : which]) +
           " tax bracket, used for tax adjusted payments (0.000% to 99.999%)";
}

double TaxSaving(const Mortgage& m, int k, double bracket) {
    return m.YearlyInterest[static_cast<std::size_t>(k)] * bracket / 100.0;
}

double TaxAdjustedPayment(const Mortgage& m, int k, double bracket) {
    const int count = m.YearlyPaymentCount[static_cast<std::size_t>(k)];
    // This must come before the division by count below.
    if (count <= 0 || m.NumberPayments < 1) return 0.0;
    // The level payment is worked out from the original principal and the full term, not from what
    // is still owed, so between years it changes only with the average rate.
    const double level = PaymentAmount(m.Principal, m.YearlyAverageRate[static_cast<std::size_t>(k)] / 100.0,
                                       m.PaymentsPerYear, m.NumberPayments);
    // The saving is spread over the payments that fall in the year: with a level payment of 1,000,
    // interest of 2,000, a 30% bracket and 4 payments, 600 / 4 = 150 comes off and 850 is left.
    return level - TaxSaving(m, k, bracket) / count;
}

GridTable YearlyTaxSavingsGrid(const Mortgage& m, const TaxBrackets& brackets) {
    return TaxGrid(m, brackets, "Save ", 12.0f, TaxSaving);
}

GridTable TaxAdjustedPaymentsGrid(const Mortgage& m, const TaxBrackets& brackets) {
    return TaxGrid(m, brackets, "Pymt ", 14.0f, TaxAdjustedPayment);
}

}  // namespace qm
