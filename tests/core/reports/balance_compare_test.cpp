// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/output/report_text.h"
#include "core/reports/balance_equity.h"
#include "core/reports/mortgage_compare.h"

namespace qm {
namespace {

Mortgage Computed(void (*adjust)(Mortgage&) = nullptr) {
    Mortgage m;
    SetNewMortgage(m);
    if (adjust) adjust(m);
    ComputeSchedule(m);
    return m;
}

// $100 of extra principal with every payment pays the loan off at payment 217, which overpays.
void ExtraEveryMonth(Mortgage& m) {
    m.LockedInterestRateActive = 0;
    m.StartDate = DateToDayNumber(1994, 12, 1);
    // Index 0 belongs to payment 1. All 360 elements are filled, although the loan ends at payment
    // 217.
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
}

std::string FigureText(const Figures& figures, int control) {
    for (const Figure& f : figures)
        if (f.control == control) return f.text;
    return "<none>";
}

TEST(PaymentNumber, TypedTextIsHeldWithinThePayments) {
    struct Case {
        const char* typed;
        int payments;
        int expected;
    };
    // Text without a usable number ends at the lower bound 1, and 999 at the upper bound 360. The
    // minus sign, dollar sign and comma are passed over, so "$1,2" reads as 12, while the decimal
    // point ends the number: "12.9" gives 12 and not 129.
    const Case cases[] = {
        {"0", 360, 1},  {"", 360, 1},      {"abc", 360, 1},   {"999", 360, 360},
        {"-5", 360, 5}, {"12.9", 360, 12}, {"$1,2", 360, 12}, {"7", 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadPaymentNumber(c.typed, c.payments), c.expected) << '"' << c.typed << '"';
    // Only the first 100 characters count.
    EXPECT_EQ(ReadPaymentNumber(std::string(100, 'x') + "25", 360), 1);
    for (auto [payments, digits] : {std::pair{9, 1}, {10, 2}, {99, 2}, {100, 3}, {360, 3}, {1000, 4}, {1300, 4}})
        EXPECT_EQ(PaymentDigitLimit(payments), digits) << payments;
}

TEST(BalanceEquity, FiguresAfterAPayment) {
    const Mortgage m = Computed();
    const Figures f = BalanceFigures(m, 1, true);
    EXPECT_EQ(FigureText(f, balance_ctl::kPrompt), "Number of payments made (1-360)?");
    EXPECT_EQ(FigureText(f, balance_ctl::kPaymentEdit), "1");
    EXPECT_EQ(FigureText(f, balance_ctl::kBalance), "Balance:  " + FormatMoney(m.BalanceByPayment[0]));
    EXPECT_EQ(FigureText(f, balance_ctl::kTerm), "360 months");
    EXPECT_EQ(FigureText(f, balance_ctl::kYears), "(30.00 years)");
    EXPECT_EQ(FigureText(BalanceFigures(m, 1, false), balance_ctl::kEquity), "<none>");
    // Half-way through the payments the equity pie is split evenly, whatever the equity is.
    EXPECT_EQ(PieQuickData(EquityPie(m, 180)), "50.00\t50.00\r\n");
    const double b = m.BalanceByPayment[179];
    const double b1 = m.BalanceByPayment[0];
    // Equity is measured against the original 80,000.00: a balance of 60,000.00 would give
    // $20,000.00 and 25 %.
    EXPECT_EQ(EquityText(m, 180),
              "Equity:  " + FormatMoney(80000.0 - b) + " (" + FormatRate((1 - b / 80000.0) * 100) + ")");
    // The share paid off comes first, then the share still owed; dividing by 800 is dividing by
    // 80,000 and multiplying by 100.
    EXPECT_EQ(PieQuickData(BalancePie(m, 1)), PieQuickData({100.0 - b1 / 800.0, b1 / 800.0}));
}

TEST(BalanceEquity, AtAndAfterAnEarlyPayoffNothingIsOwed) {
    const Mortgage m = Computed(ExtraEveryMonth);
    // Guards the premise of the loop below: payment 217 drives the stored balance below zero, yet
    // the texts and the balance pie must show it as zero.
    ASSERT_EQ(FormatMoney(m.BalanceByPayment[216]), "$-283.08");
    for (int p : {217, 300, 360}) {
        EXPECT_EQ(BalanceText(m, p), "Balance:  $0.00") << p;
        EXPECT_EQ(EquityText(m, p), "Equity:  $80,000.00 (100.000%)") << p;
        EXPECT_EQ(PieQuickData(BalancePie(m, p)), "100.00\t0.00\r\n") << p;
    }
    // The equity pie still counts the payments made.
    EXPECT_EQ(PieQuickData(EquityPie(m, 217)), "60.28\t39.72\r\n");
}

TEST(Compare, InitialTextsFollowTheMortgage) {
    struct Case {
        const char* name;
        double principal;
        double lockedRate;
        const char* startPrincipal;
        const char* step;
        const char* startRate;
        const char* rateStep;
    };
    // The texts are 95 % of the principal with steps of 2.5 %, and 80 % of the rate with steps of
    // 5 %. For 105.26 the start would be 99.997, below the $100.00 floor, while 105.27 gives
    // 100.0065 and stays. A rate of 0.1 would start at 0.08 and is lifted to 0.1, but its step
    // remains 0.005.
    const Case cases[] = {
        {"new mortgage", 80000.0, 9.5, "$76,000.00", "$2,000.00", "7.600", "0.475"},
        {"small: raised to $100.00", 105.26, 9.5, "$100.00", "$2.63", "7.600", "0.475"},
        {"just above", 105.27, 9.5, "$100.01", "$2.63", "7.600", "0.475"},
        {"largest: lowered", 999999999.99, 9.5, "$949,999,999.99", "$25,000,000.00", "7.600", "0.475"},
        {"low rate: raised to 0.1", 80000.0, 0.1, "$76,000.00", "$2,000.00", "0.100", "0.005"},
    };
    for (const Case& c : cases) {
        Mortgage m;
        SetNewMortgage(m);
        m.Principal = c.principal;
        m.LockedAverageInterestRate = c.lockedRate;
        const Figures f = InitialCompareTexts(m);
        EXPECT_EQ(FigureText(f, compare_ctl::kStartPrincipal), c.startPrincipal) << c.name;
        EXPECT_EQ(FigureText(f, compare_ctl::kPrincipalSteps), "5") << c.name;
        EXPECT_EQ(FigureText(f, compare_ctl::kPrincipalStep), c.step) << c.name;
        EXPECT_EQ(FigureText(f, compare_ctl::kStartRate), c.startRate) << c.name;
        EXPECT_EQ(FigureText(f, compare_ctl::kRateSteps), "11") << c.name;
        EXPECT_EQ(FigureText(f, compare_ctl::kRateStep), c.rateStep) << c.name;
    }
}

TEST(Compare, FieldsAreReadAndWrittenBackInTheirForms) {
    const CompareInputs in = ReadCompareInputs("80,000", "-3", "$2,500.5", "7.5", "5000", "abc");
    EXPECT_EQ(in.startPrincipal, 80000.0);
    EXPECT_EQ(in.principalSteps, 3);  // the sign is dropped
    EXPECT_EQ(in.rateSteps, kMaxCompareSteps);
    EXPECT_EQ(in.rateStep, 0.0);
    const Figures f = CompareFieldTexts(in);
    EXPECT_EQ(FigureText(f, compare_ctl::kStartPrincipal), "$80,000.00");
    EXPECT_EQ(FigureText(f, compare_ctl::kPrincipalSteps), "3");
    EXPECT_EQ(FigureText(f, compare_ctl::kPrincipalStep), "$2,500.50");
    EXPECT_EQ(FigureText(f, compare_ctl::kStartRate), "7.500%");
    EXPECT_EQ(FigureText(f, compare_ctl::kRateSteps), "1000");
    EXPECT_EQ(FigureText(f, compare_ctl::kRateStep), "0.000%");
}

TEST(Compare, DefaultGridOfTheNewMortgage) {
    const Mortgage m = Computed();
    const Figures t = InitialCompareTexts(m);
    // The six texts are passed by position, so InitialCompareTexts must list them in the order
    // ReadCompareInputs takes them: start, count and step of the principal, then the same for the
    // rate.
    const CompareInputs in = ReadCompareInputs(t[0].text, t[1].text, t[2].text, t[3].text, t[4].text, t[5].text);
    const CompareGrid grid(in, m.PaymentsPerYear, m.NumberPayments);
    EXPECT_EQ(grid.MaxRows(), 11);
    EXPECT_EQ(grid.MaxCols(), 5);
    EXPECT_EQ(grid.CellText(0, 0), "% vs $");
    EXPECT_EQ(grid.CellText(0, 1), "$76,000.00");
    EXPECT_EQ(grid.CellText(0, 5), "$84,000.00");
    EXPECT_EQ(grid.CellText(1, 0), "7.600%");
    // Row 0 and column 0 hold the headings, so row 11 is the eleventh rate: 7.6 + 10 * 0.475 =
    // 12.35.
    EXPECT_EQ(grid.CellText(11, 0), "12.350%");
    EXPECT_EQ(grid.CellText(1, 1), FormatMoney(PaymentAmount(76000.0, 0.076, 12, 360)));
    // 9.5 % on $80,000.00: the mortgage's own payment sits in the grid.
    EXPECT_EQ(grid.CellText(5, 3), "$672.68");
    EXPECT_EQ(grid.ColWidth(0), 8.0f);
    EXPECT_EQ(grid.ColWidth(5), 12.0f);
    EXPECT_EQ(grid.CellText(12, 1), "");
}

TEST(Compare, RatesAndPrincipalsStopAtTheirCaps) {
    CompareInputs in;
    in.startPrincipal = 999999000.0;
    in.principalSteps = 3;
    in.principalStep = 600.0;
    in.startRate = 45.0;
    in.rateSteps = 4;
    in.rateStep = 4.0;
    // The third principal would be 1,000,000,200.00 and stops at 999,999,999.99. The third and
    // fourth rates would be 53 and 57 and stop at 50, so those two rows show the same payments.
    const CompareGrid grid(in, 12, 360);
    EXPECT_EQ(grid.CellText(0, 2), "$999,999,600.00");
    EXPECT_EQ(grid.CellText(0, 3), "$999,999,999.99");
    EXPECT_EQ(grid.CellText(2, 0), "49.000%");
    EXPECT_EQ(grid.CellText(3, 0), "50.000%");
    EXPECT_EQ(grid.CellText(4, 0), "50.000%");
    EXPECT_EQ(grid.CellText(4, 3), grid.CellText(3, 3));
    // A count of 0 leaves that side empty.
    in.rateSteps = 0;
    EXPECT_EQ(CompareGrid(in, 12, 360).MaxRows(), 0);
}

TEST(Compare, ReportReadsTheCellsItNeeds) {
    CompareInputs in{100000.0, kMaxCompareSteps, 1000.0, 5.0, kMaxCompareSteps, 0.01};
    const CompareGrid grid(in, 12, 360);
    Mortgage m;
    SetNewMortgage(m);
    ComputeSchedule(m);
    const std::vector<std::string> lines = GridReportLines(grid, m);
    ASSERT_EQ(lines.size(), 1003u);  // header, empty line, headings, 1000 rates
    EXPECT_NE(lines[2].find("% vs $"), std::string::npos);
    EXPECT_NE(lines[1002].find("14.990%"), std::string::npos);
    // Three lines come before the rates, so index 1002 is grid row 1000. Column 10 has a principal
    // $1,000.00 larger than column 9, so its payment text differs and its absence shows that the
    // report stops before it.
    EXPECT_NE(lines[1002].find(grid.CellText(1000, 9)), std::string::npos);
    EXPECT_EQ(lines[1002].find(grid.CellText(1000, 10)), std::string::npos);  // columns 0 .. 9 only
}

}  // namespace
}  // namespace qm
