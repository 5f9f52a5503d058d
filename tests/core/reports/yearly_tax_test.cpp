// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/reports/tax_savings.h"
#include "core/reports/yearly_pi.h"

namespace qm {
namespace {

// The new mortgage from 12/01/1994 (first payment in January 1995), with `extra` of extra
// principal on every payment.
Mortgage Monthly(double extra) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedInterestRateActive = 0;
    m.StartDate = DateToDayNumber(1994, 12, 1);
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = extra;
    ComputeSchedule(m);
    return m;
}

TEST(YearlyPI, SharesAreThoseOfTheMoneyPaid) {
    for (double extra : {0.0, 100.0}) {
        const Mortgage m = Monthly(extra);
        const GridTable grid = YearlyPIGrid(m);
        const std::vector<float> bars = YearlyGraphValues(m);
        ASSERT_EQ(grid.MaxRows(), 30) << extra;
        ASSERT_EQ(bars.size(), 30u) << extra;
        for (int row = 1; row <= 18; ++row) {
            const int k = row - 1;
            const double paid =
                m.YearlyPrincipal[static_cast<std::size_t>(k)] + m.YearlyInterest[static_cast<std::size_t>(k)];
            // "%Pri" is the graph's bar, and "%Pri" + "%Int" make up what was paid.
            EXPECT_EQ(grid.CellText(row, 5), FormatRate(bars[static_cast<std::size_t>(k)])) << extra << " " << row;
            EXPECT_EQ(grid.CellText(row, 5), FormatRate(100.0 * m.YearlyPrincipal[static_cast<std::size_t>(k)] / paid));
            EXPECT_EQ(grid.CellText(row, 7), FormatRate(100.0 * m.YearlyInterest[static_cast<std::size_t>(k)] / paid));
        }
    }
    // $100 a month extra: in 1995 the principal is 18.948 % of what was paid; counting the
    // extra, already in the year's principal, a second time would give 28.235 %.
    const GridTable withExtra = YearlyPIGrid(Monthly(100.0));
    EXPECT_EQ(withExtra.CellText(1, 1), "1995");
    EXPECT_EQ(withExtra.CellText(1, 4), "$1,200.00");
    EXPECT_EQ(withExtra.CellText(1, 5), "18.948%");
}

TEST(YearlyPI, YearsAfterThePayoffShowOnlyTheirYear) {
    const Mortgage m = Monthly(100.0);
    const GridTable grid = YearlyPIGrid(m);
    const int payoffRow = 2013 - 1995 + 1;
    EXPECT_EQ(grid.CellText(payoffRow, 1), "2013");
    EXPECT_EQ(grid.CellText(payoffRow - 1, 8) == "$0.00", false);
    EXPECT_EQ(grid.CellText(payoffRow, 8), "$0.00");  // overpaid by $283.08, shown as nothing owed
    EXPECT_EQ(grid.CellText(payoffRow + 1, 0), FormatCount(payoffRow + 1));
    EXPECT_EQ(grid.CellText(payoffRow + 1, 1), "2014");
    for (int col = 2; col <= 8; ++col) EXPECT_EQ(grid.CellText(payoffRow + 1, col), "") << col;
    EXPECT_EQ(grid.CellText(30, 1), "2024");
    // A year with no principal and no interest has a bar of 0.
    Mortgage empty = m;
    empty.YearlyPrincipal[20] = 0.0;
    empty.YearlyInterest[20] = 0.0;
    EXPECT_EQ(YearlyGraphValues(empty)[20], 0.0f);
    EXPECT_EQ(grid.CellText(0, 0), "");
    EXPECT_EQ(grid.CellText(0, 8), "$Balance");
    EXPECT_EQ(grid.ColWidth(8), 11.5f);
}

TEST(YearlyPI, RunningBalanceOfAPlainMortgage) {
    const Mortgage m = Monthly(0.0);
    const GridTable grid = YearlyPIGrid(m);
    double balance = m.Principal - m.YearlyPrincipal[0] - m.YearlyPrincipal[1];
    EXPECT_EQ(grid.CellText(2, 8), FormatMoney(balance));
    // The last year leaves what the schedule's last payment leaves.
    EXPECT_EQ(grid.CellText(30, 8), FormatMoney(m.BalanceByPayment[359]));
    EXPECT_EQ(grid.CellText(1, 2), "9.500%");
}

TEST(TaxSavings, ColumnsByBracket) {
    Mortgage m = Monthly(0.0);
    m.YearlyPaymentCount[3] = 0;  // a calendar year without payments
    const TaxBrackets brackets{0.0, 28.0, 31.5};
    const GridTable savings = YearlyTaxSavingsGrid(m, brackets);
    const GridTable payments = TaxAdjustedPaymentsGrid(m, brackets);
    EXPECT_EQ(savings.MaxCols(), 4);
    EXPECT_EQ(savings.MaxRows(), 30);
    EXPECT_EQ(savings.CellText(0, 2), "Save 0.000%");
    EXPECT_EQ(savings.CellText(0, 4), "Save 31.500%");
    EXPECT_EQ(payments.CellText(0, 3), "Pymt 28.000%");
    EXPECT_EQ(savings.ColWidth(1), 12.0f);
    EXPECT_EQ(payments.ColWidth(1), 14.0f);
    const double interest = m.YearlyInterest[1];
    EXPECT_EQ(savings.CellText(2, 0), "1996");
    EXPECT_EQ(savings.CellText(2, 1), FormatMoney(interest));
    EXPECT_EQ(savings.CellText(2, 2), "$0.00");
    EXPECT_EQ(savings.CellText(2, 3), FormatMoney(interest * 0.28));
    // A 0 % bracket leaves the level payment; the others take the saving per payment off it.
    EXPECT_EQ(payments.CellText(2, 2), "$672.68");
    EXPECT_EQ(payments.CellText(2, 3), FormatMoney(672.68 - interest * 28.0 / 100.0 / 12));
    for (int col = 2; col <= 4; ++col) EXPECT_EQ(payments.CellText(4, col), "$0.00") << col;
    EXPECT_EQ(savings.columns[0].align, CellAlignment::Default);
    EXPECT_FALSE(savings.columns[3].locked);
}

TEST(TaxSavings, BracketRange) {
    EXPECT_FALSE(CheckTaxBracket(0, 0.0));
    EXPECT_FALSE(CheckTaxBracket(2, 99.999));
    EXPECT_EQ(CheckTaxBracket(2, 100.0).value_or(""),
              "Third tax bracket, used for tax adjusted payments (0.000% to 99.999%)");
    Preferences p;
    EXPECT_EQ(BracketsOf(p), (TaxBrackets{15.0, 28.0, 31.0}));
}

}  // namespace
}  // namespace qm
