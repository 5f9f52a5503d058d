// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/break_even.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {
namespace {

// Checks the search for the first payment of a new loan that is due no later than some payment of
// the old loan and leaves no larger balance. The small builders make loan records,
// AnalyzeBreakEven turns two of them into schedules and a verdict, and BreakEvenFigures turns that
// result into texts looked up by control number. The search is also run alone on hand-filled
// schedules and compared with a plain double loop, which serves as the definition of a right
// answer. The remaining tests cover the payment saving put towards the new principal, the printed
// lists and the filling of a Mortgage from a loan record.
RefinanceLoan Loan(double principal, double rate, int perYear, int payments, DayNumber start) {
    RefinanceLoan loan;
    loan.Principal = principal;
    loan.RatePercent = rate;
    loan.PaymentsPerYear = static_cast<std::int16_t>(perYear);
    loan.NumberPayments = static_cast<std::int16_t>(payments);
    loan.StartDate = start;
    return loan;
}

// A loan whose level payment is exactly `payment`.
RefinanceLoan LoanPaying(double payment, double rate, int perYear, int payments, DayNumber start) {
    const double principal = PrincipalFromPayment(payment, rate / 100.0, perYear, payments);
    // The principal is solved backwards from the payment, so the round trip is checked to the last
    // bit. Without it, the later exact comparisons with 100.0 and 3.08 could fail for reasons
    // outside the code they test.
    EXPECT_EQ(PaymentAmount(principal, rate / 100.0, perYear, payments), payment);
    return Loan(principal, rate, perYear, payments, start);
}

std::string Text(const Figures& figures, int control) {
    for (const Figure& f : figures)
        if (f.control == control) return f.text;
    return "<none>";
}

const DayNumber k1995 = DateToDayNumber(1995, 2, 1);

TEST(BreakEven, Verdicts) {
    struct Case {
        const char* name;
        RefinanceLoan current;
        RefinanceLoan next;
        const char* verdict;
    };
    // In the second case the old loan's last payment falls on 02/01/1996, before the new loan
    // starts, so no new payment is due in time. In the third the new loan runs 120 payments longer
    // at the same rate, so its balance stays above the old one on each shared date.
    const Case cases[] = {
        {"identical loans meet at the first payment", Loan(80000, 9.5, 12, 360, k1995),
         Loan(80000, 9.5, 12, 360, k1995), "Break even occurs on new mortgage payment 001 on 03/01/1995."},
        {"a new loan after every old payment", Loan(80000, 9.5, 12, 12, k1995),
         Loan(1000, 9.5, 12, 12, DateToDayNumber(2000, 1, 1)), "Break even never occurs!"},
        {"a larger, longer new loan", Loan(80000, 9.5, 12, 360, k1995), Loan(90000, 9.5, 12, 480, k1995),
         "Break even never occurs!"},
    };
    for (const Case& c : cases) {
        const BreakEvenAnalysis a = AnalyzeBreakEven(c.current, c.next, false);
        const Figures figures = BreakEvenFigures(a);
        EXPECT_EQ(Text(figures, breakeven::kVerdict), c.verdict) << c.name;
        EXPECT_EQ(Text(figures, breakeven::kPrincipalNote),
                  "Break even analysis looks only at the principal reduction!");
        EXPECT_EQ(Text(figures, breakeven::kDifferenceNote),
                  "Calculations assume you do not re-invest any payment differences.");
        // Holds even for the second case, whose new payment is far smaller: without the flag a
        // saving is not applied.
        EXPECT_EQ(a.differenceApplied, 0.0);
    }
}

TEST(BreakEven, TheBalanceOfEachPairDecides) {
    // The earliest old payment for which some new one qualifies, then the earliest new one.
    Mortgage current, next;
    for (Mortgage* m : {&current, &next}) {
        m->NumberPayments = 3;
        m->DateByPayment = {10, 20, 30};
    }
    // Old payment 1 (date 10, balance 100) rejects 120, and old payment 2 (date 20, balance 50)
    // rejects 120 and 60. Only old payment 3 accepts new payment 3, at date 30 with balance 0. The
    // result is a zero-based index, hence 2.
    current.BalanceByPayment = {100, 50, 0};
    next.BalanceByPayment = {120, 60, 0};
    EXPECT_EQ(FindBreakEven(current, next), 2);  // old payment 3, new payment 3
    next.DateByPayment = {5, 15, 31};
    // Old payment 1 rejects 110, and the other new payments are due after date 10. Old payment 2
    // then accepts the second new one, with date 15 against 20 and balance 50 against 50.
    next.BalanceByPayment = {110, 50, 0};
    EXPECT_EQ(FindBreakEven(current, next), 1);  // equal balances and an earlier date qualify
    // Both balances are now one above the limit, and the zero balance is due on 31, a day past the
    // last old payment. The answer for no match is -1.
    next.BalanceByPayment = {101, 51, 0};
    EXPECT_EQ(FindBreakEven(current, next), -1);  // the one lower balance falls after every old payment
}

// The search as stated: every old payment in order, within it every new one.
int EveryPair(const Mortgage& current, const Mortgage& next) {
    // The old payments form the outer loop, so the earliest old payment with a match decides, even
    // if a later one would match an earlier new payment.
    for (int j = 0; j < UsablePayments(current); ++j) {
        const auto sj = static_cast<std::size_t>(j);
        for (int i = 0; i < UsablePayments(next); ++i) {
            const auto si = static_cast<std::size_t>(i);
            // Written as a rejection on "greater" so that equal values pass and so does NaN, for
            // which the comparison is false. Turning it into an acceptance on "less or equal"
            // would change the answer for the NaN cases below.
            if (next.DateByPayment[si] > current.DateByPayment[sj] ||
                next.BalanceByPayment[si] > current.BalanceByPayment[sj])
                continue;
            return i;
        }
    }
    return -1;
}

TEST(BreakEven, FindsWhatEveryPairWouldFind) {
    struct Case {
        const char* name;
        std::vector<DayNumber> currentDates;
        std::vector<double> currentBalances;
        std::vector<DayNumber> newDates;
        std::vector<double> newBalances;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The unsorted cases catch a search that relies on rising dates or falling balances. With old
    // dates {30, 10, 20}, the first old balance of 10 rejects all three new ones, then date 10
    // with balance 100 accepts the new payment at date 5 with balance 95, giving 0. With new dates
    // {25, 5, 15}, the first is too late for date 10 and the second matches, giving 1.
    const Case cases[] = {
        {"a new balance that rises again", {10, 20, 30}, {100, 90, 80}, {10, 20, 30}, {95, 120, 85}},
        {"the first qualifying, not the lowest", {10, 20}, {100, 50}, {1, 2, 3}, {200, 40, 10}},
        {"new payments all after the old ones", {10, 20}, {100, 50}, {21, 22}, {0, 0}},
        {"equal dates qualify", {10, 20}, {100, 50}, {20, 20}, {60, 40}},
        {"a NaN new balance qualifies", {10, 20}, {100, 50}, {15, 16}, {200, nan}},
        {"a NaN old balance takes the first due", {10, 20}, {nan, 50}, {5, 15}, {500, 400}},
        {"old dates out of order", {30, 10, 20}, {10, 100, 90}, {5, 15, 25}, {95, 92, 50}},
        {"new dates out of order", {10, 20, 30}, {100, 90, 80}, {25, 5, 15}, {50, 95, 85}},
        {"no payments", {}, {}, {1}, {0}},
    };
    for (const Case& c : cases) {
        Mortgage current, next;
        // The assignments below replace the vectors, length included, so the payment count must
        // come from the same case or the loops would index past their end.
        current.NumberPayments = static_cast<std::int16_t>(c.currentDates.size());
        current.DateByPayment = c.currentDates;
        current.BalanceByPayment = c.currentBalances;
        next.NumberPayments = static_cast<std::int16_t>(c.newDates.size());
        next.DateByPayment = c.newDates;
        next.BalanceByPayment = c.newBalances;
        EXPECT_EQ(FindBreakEven(current, next), EveryPair(current, next)) << c.name;
    }
    // Whole schedules: the same loans, a longer and larger one that never breaks even, a
    // cheaper one that does, different frequencies and starts.
    const RefinanceLoan loans[][2] = {
        {Loan(80000, 9.5, 26, 1300, k1995), Loan(90000, 9.5, 26, 1300, k1995)},
        {Loan(80000, 9.5, 12, 360, k1995), Loan(78000, 7.0, 26, 780, k1995 + 400)},
        {Loan(80000, 9.5, 12, 360, k1995 + 3000), Loan(80000, 9.5, 24, 720, k1995)},
        {Loan(150000, 12.0, 4, 120, k1995), Loan(150000, 6.0, 1, 30, k1995)},
    };
    for (const auto& pair : loans) {
        const BreakEvenAnalysis a = AnalyzeBreakEven(pair[0], pair[1], false);
        EXPECT_EQ(a.breakEven, EveryPair(a.current, a.next)) << pair[1].NumberPayments;
        // Swapping the two finished schedules tests the opposite direction, with the dearer or
        // later loan as the new one, without building them again.
        EXPECT_EQ(FindBreakEven(a.next, a.current), EveryPair(a.next, a.current)) << pair[1].NumberPayments;
    }
}

TEST(BreakEven, FurtherReduceAppliesTheSaving) {
    const RefinanceLoan current = LoanPaying(700.00, 9.5, 12, 360, k1995);
    const RefinanceLoan cheaper = LoanPaying(600.00, 8.0, 12, 360, k1995);
    const BreakEvenAnalysis plain = AnalyzeBreakEven(current, cheaper, false);
    const BreakEvenAnalysis reduced = AnalyzeBreakEven(current, cheaper, true);
    EXPECT_EQ(reduced.differenceApplied, 100.0);
    // The first and the last of the 360 payments both carry the extra, so it isn't limited to the
    // start of the schedule.
    for (int i : {0, 359}) EXPECT_EQ(reduced.next.ExtraPrincipalByPayment[static_cast<std::size_t>(i)], 100.0);
    EXPECT_LT(PaymentsUntilZeroBalance(reduced.next), PaymentsUntilZeroBalance(plain.next));
    EXPECT_EQ(Text(BreakEvenFigures(reduced), breakeven::kDifferenceNote),
              "Payment difference of $100.00 applied to reduce new principal.");

    // With the roles swapped the new payment is $100.00 larger. Although the flag is set, the
    // amount applied must be 0 and not -100, which would add to the principal.
    const BreakEvenAnalysis dearer = AnalyzeBreakEven(cheaper, current, true);
    EXPECT_EQ(dearer.differenceApplied, 0.0);
    EXPECT_EQ(dearer.next.ExtraPrincipalByPayment[0], 0.0);
    EXPECT_EQ(Text(BreakEvenFigures(dearer), breakeven::kDifferenceNote),
              "New payment is not smaller than old payment.  No difference to apply!");
}

TEST(BreakEven, DifferentFrequenciesShareTheYearlySaving) {
    // $700 a month against $320 every two weeks saves $80 a year: $3.08 a payment, not $380.
    EXPECT_EQ(PaymentDifference(700.0, 12, 320.0, 26), 3.08);
    EXPECT_EQ(PaymentDifference(700.0, 12, 600.0, 12), 100.0);
    EXPECT_LT(PaymentDifference(700.0, 12, 330.0, 26), 0.0);  // $8,580 a year is more than $8,400

    const RefinanceLoan current = LoanPaying(700.00, 9.5, 12, 360, k1995);
    const RefinanceLoan twoWeekly = LoanPaying(320.00, 8.0, 26, 780, k1995);
    const BreakEvenAnalysis a = AnalyzeBreakEven(current, twoWeekly, true);
    EXPECT_EQ(a.differenceApplied, 3.08);
    EXPECT_EQ(a.next.ExtraPrincipalByPayment[0], 3.08);
    EXPECT_EQ(Text(BreakEvenFigures(a), breakeven::kDifferenceNote),
              "Payment difference of $3.08 applied to reduce new principal.");
}

TEST(BreakEven, ListsEveryPaymentUnderItsHeader) {
    const BreakEvenAnalysis a =
        AnalyzeBreakEven(Loan(80000, 9.5, 12, 360, k1995), Loan(50000, 7.25, 26, 1300, k1995), false);
    const std::string head =
        "    Principal= $80,000.00\r\n"
        "   Number of Payments = 360\r\n"
        "       Monthly (12/yr)\r\n"
        "  Mortgage Starts 02/01/1995\r\n"
        "Rate= 9.500%  Pymt= $672.68\r\n"
        "\r\n"
        "001   03/01/1995   $79,960.65\r\n";
    EXPECT_EQ(a.currentList.substr(0, head.size()), head);
    // The leading line break ties the match to the start of a row. The last row still shows $6.84
    // because the payment is rounded down to $672.68.
    EXPECT_NE(a.currentList.find("\r\n360   02/01/2025   $6.84\r\n"), std::string::npos);
    std::size_t lines = 0;
    // Moves on by 2, the length of the line break, so that each one is counted once.
    for (std::size_t at = a.newList.find("\r\n"); at != std::string::npos; at = a.newList.find("\r\n", at + 2)) ++lines;
    // Six header lines, the blank one included, plus 1300 payment rows.
    EXPECT_EQ(lines, 1306u);
    EXPECT_NE(a.newList.find("\r\n1300   "), std::string::npos);
    // Shows that the rate line starts a line with no padding before it. If both texts were absent
    // the right side would wrap round to 1, so the check can't pass by accident.
    EXPECT_EQ(a.newList.find("Rate= 7.250%  Pymt= "), a.newList.find("\r\nRate=") + 2);
}

TEST(BreakEven, LoanRecordsAreFixedRate) {
    Mortgage m;
    // Old extras are planted first, with the vector's length kept, so the test proves that filling
    // the record clears them.
    m.ExtraPrincipalByPayment.assign(m.ExtraPrincipalByPayment.size(), 50.0);
    FillLoanMortgage(Loan(1000, 6.0, 4, 8, k1995), m);
    EXPECT_EQ(m.LockedInterestRateActive, 1);
    EXPECT_EQ(m.LockedAverageInterestRate, 6.0);
    // Index 1299 lies far past this loan's 8 payments: the whole array is set, not only the part
    // in use.
    EXPECT_EQ(m.RateByPayment[1299], 6.0);
    EXPECT_EQ(m.ExtraPrincipalByPayment[1299], 0.0);
    EXPECT_EQ(m.NumberPayments, 8);
    EXPECT_EQ(m.PaymentsPerYear, 4);
}

}  // namespace
}  // namespace qm
