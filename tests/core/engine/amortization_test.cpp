// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/amortization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {
namespace {

// $80,000.00 at 9.5 % over 360 monthly payments from 12/01/1994, lock off.
Mortgage Standard() {
    Mortgage m;
    SetNewMortgage(m);
    // SetNewMortgage fills the record first, so the two settings here replace what it put there.
    // Put before that call, they could be overwritten.
    m.LockedInterestRateActive = 0;
    // The start date is that of the loan and not of a payment. The first payment falls one period
    // later, so 12/01/1994 gives 01/01/1995.
    m.StartDate = DateToDayNumber(1994, 12, 1);
    return m;
}

// Payments are numbered from 1 and the arrays from 0, so Index(360) is 359. The argument must be
// at least 1, because 0 would turn into -1 and wrap to a huge unsigned index.
std::size_t Index(int payment) {
    return static_cast<std::size_t>(payment - 1);
}

TEST(ComputeSchedule, LevelThirtyYears) {
    Mortgage m = Standard();
    ComputeSchedule(m);
    EXPECT_EQ(m.Payment, 672.68);
    EXPECT_EQ(FormatDate(m.DateByPayment[0]), "01/01/1995");
    // One month's interest is 80,000 * 9.5 / 1200 = 633.333333, kept unrounded. The rest of the
    // payment, 672.68 - 633.333333 = 39.346667, goes to principal.
    EXPECT_NEAR(m.InterestByPayment[0], 633.333333, 1e-6);
    EXPECT_NEAR(m.PrincipalByPayment[0], 39.346667, 1e-6);
    EXPECT_NEAR(m.BalanceByPayment[0], 79960.653333, 1e-6);
    // The payment is rounded to the cent, which leaves 6.84 owing after payment 360. LastPayment
    // takes that in: 672.68 + 6.84 = 679.52. The interest follows as 360 * 672.68 + 6.84 - 80,000
    // = 162,171.64.
    EXPECT_NEAR(m.BalanceByPayment[Index(360)], 6.84, 0.005);
    EXPECT_NEAR(m.LastPayment, 679.52, 0.005);
    EXPECT_EQ(FormatDate(m.PayoffDate), "12/01/2024");
    EXPECT_NEAR(m.TotalInterest, 162171.64, 0.005);
    EXPECT_EQ(m.FirstYear, 1995);
    EXPECT_EQ(m.LastYear, 2024);
    // The yearly arrays count from FirstYear, so slot 0 is 1995, slot 29 is 2024 and slot 30 stays
    // empty. Interest and principal of a full year add up to twelve payments: 7,578.89 + 493.27 =
    // 8,072.16.
    EXPECT_EQ(m.YearlyPaymentCount[0], 12);
    EXPECT_NEAR(m.YearlyInterest[0], 7578.89, 0.005);
    EXPECT_NEAR(m.YearlyPrincipal[0], 493.27, 0.005);
    EXPECT_EQ(m.YearlyAverageRate[0], 9.5);
    EXPECT_EQ(m.YearlyPaymentCount[29], 12);
    EXPECT_EQ(m.YearlyPaymentCount[30], 0);
}

TEST(ComputeSchedule, RelevelsAtARateChange) {
    Mortgage m = Standard();
    // Index 60 is payment 61, so 60 payments run at 9.5 and 300 at 7.5. Their mean is (60 * 9.5 +
    // 300 * 7.5) / 360 = 7.8333.
    for (int i = 60; i < 360; ++i) m.RateByPayment[static_cast<std::size_t>(i)] = 7.5;
    ComputeSchedule(m);
    EXPECT_EQ(m.Payment, 577.74);  // levelled on the mean rate, 7.8333 %
    EXPECT_NEAR(m.BalanceByPayment[Index(60)], 76993.04, 0.005);
    // The new payment spreads what is left after payment 60 over the remaining 300 payments.
    // PaymentAmount takes the rate as a fraction, 0.075, while RateByPayment holds it in percent,
    // 7.5.
    const double relevelled = PaymentAmount(m.BalanceByPayment[Index(60)], 0.075, 12, 300);
    EXPECT_EQ(relevelled, 568.97);
    // Payment 60 is still levelled at 9.5 % on the full loan. The new figure starts with payment
    // 61, so the rows follow their own levelling and not m.Payment.
    EXPECT_DOUBLE_EQ(m.PrincipalByPayment[Index(60)] + m.InterestByPayment[Index(60)], 672.68);
    EXPECT_DOUBLE_EQ(m.PrincipalByPayment[Index(61)] + m.InterestByPayment[Index(61)], 568.97);
    EXPECT_DOUBLE_EQ(m.PrincipalByPayment[Index(360)] + m.InterestByPayment[Index(360)], 568.97);
}

TEST(ComputeSchedule, ExtraPrincipalPaysOffEarly) {
    Mortgage m = Standard();
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    EXPECT_GT(m.BalanceByPayment[Index(216)], 0.0);
    // The payoff row keeps its overshoot as a negative balance. LastPayment is the regular payment
    // less that overshoot, 672.68 - 283.08 = 389.60, and leaves out the 100.00 of extra principal
    // paid with it.
    EXPECT_NEAR(m.BalanceByPayment[Index(217)], -283.08, 0.005);
    EXPECT_EQ(FormatDate(m.PayoffDate), "01/01/2013");
    EXPECT_NEAR(m.LastPayment, 389.60, 0.005);
    EXPECT_EQ(m.Payment, 672.68);  // extra principal never lowers the payment
    // Rows after the payoff must hold zeros, or they would show payments on a loan that is already
    // gone.
    for (int p = 218; p <= 360; ++p) {
        ASSERT_EQ(m.BalanceByPayment[Index(p)], 0.0);
        ASSERT_EQ(m.PrincipalByPayment[Index(p)], 0.0);
        ASSERT_EQ(m.InterestByPayment[Index(p)], 0.0);
    }
}

// A year's totals are what was paid in it: the payoff payment adds only what was owed (its
// overshoot off the principal), and the payments after it add nothing at all.
TEST(ComputeSchedule, YearlyTotalsStopAtThePayoff) {
    // The principal column includes the extra column. For 2012, principal and interest come to
    // 8,777.25 + 494.91 = 9,272.16, which is 12 * 772.68. In the payoff year they come to 489.60,
    // the 389.60 of the last payment and its 100.00 extra.
    struct Row {
        const char* name;
        double extraEach;    // on every payment
        double extraOnLast;  // on payment 360 only
        int year;
        int count;
        double principal, extra, interest, rate;
    };
    const Row rows[] = {
        {"early payoff, a full year before it", 100.0, 0.0, 2012, 12, 8777.25, 1200.00, 494.91, 9.5},
        {"early payoff, its year", 100.0, 0.0, 2013, 1, 486.54, 100.00, 3.06, 9.5},
        {"early payoff, a year after it", 100.0, 0.0, 2014, 0, 0.0, 0.0, 0.0, 0.0},
        {"early payoff, the last year", 100.0, 0.0, 2024, 0, 0.0, 0.0, 0.0, 0.0},
        {"paid off by the last payment, as before", 0.0, 0.0, 2024, 12, 7671.06, 0.0, 401.10, 9.5},
        {"last payment overshoots", 0.0, 100.0, 2024, 12, 7677.91, 100.00, 400.30, 9.5},
    };
    for (const Row& r : rows) {
        Mortgage m = Standard();
        for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = r.extraEach;
        // This is added after the loop has filled the array, since the loop would overwrite it.
        // The 100.00 meets a balance of about 6.84, so payment 360 overshoots.
        m.ExtraPrincipalByPayment[Index(360)] += r.extraOnLast;
        ComputeSchedule(m);
        // FirstYear is read after the schedule has been computed. For 2013 the slot is 2013 - 1995
        // = 18.
        const auto slot = static_cast<std::size_t>(r.year - m.FirstYear);
        EXPECT_EQ(m.YearlyPaymentCount[slot], r.count) << r.name;
        // The totals carry fractions of a cent, so they are compared as printed money, to the cent
        // the table gives.
        EXPECT_EQ(FormatMoney(m.YearlyPrincipal[slot]), FormatMoney(r.principal)) << r.name;
        EXPECT_EQ(FormatMoney(m.YearlyExtraPrincipal[slot]), FormatMoney(r.extra)) << r.name;
        EXPECT_EQ(FormatMoney(m.YearlyInterest[slot]), FormatMoney(r.interest)) << r.name;
        EXPECT_DOUBLE_EQ(m.YearlyAverageRate[slot], r.rate) << r.name;
        // What the years took in principal is what was borrowed (less what the last payment
        // leaves), however it was paid.
        double principal = 0.0;
        for (int k = 0; k < kComputedYears; ++k) principal += m.YearlyPrincipal[static_cast<std::size_t>(k)];
        // A negative balance is an overshoot that was not owed, so it counts as nothing left.
        // Without the max it would be taken off the principal sum.
        const double left = std::max(m.BalanceByPayment[Index(360)], 0.0);
        EXPECT_NEAR(principal + left, 80000.0, 1e-6) << r.name;
    }
}

// Extra principal comes off the balance before the interest is worked out. About 79,549.64 is owed
// after payment 11, so 100,000.00 takes it to -20,450.36, and a month at 9.5 % on that is -161.90.
TEST(ComputeSchedule, ExtraBeyondTheBalance) {
    Mortgage m = Standard();
    m.ExtraPrincipalByPayment[Index(12)] = 100000.0;
    ComputeSchedule(m);
    EXPECT_NEAR(m.InterestByPayment[Index(12)], -161.90, 0.005);
    EXPECT_NEAR(m.BalanceByPayment[Index(12)], -21284.94, 0.005);
    EXPECT_EQ(FormatDate(m.PayoffDate), "12/01/1995");
    double firstEleven = 0.0;
    for (int p = 1; p <= 11; ++p) firstEleven += m.InterestByPayment[Index(p)];
    // The negative interest of the payoff payment goes into the year's total as it stands, and
    // payments after it add nothing, so the year equals TotalInterest.
    EXPECT_NEAR(m.YearlyInterest[0], firstEleven + m.InterestByPayment[Index(12)], 1e-9);
    EXPECT_NEAR(m.TotalInterest, m.YearlyInterest[0], 1e-9);
}

TEST(ComputeSchedule, ZeroRatePaymentIsLevelledToo) {
    Mortgage m = Standard();
    m.RateByPayment[0] = 0.0;
    ComputeSchedule(m);
    // At a rate of 0 the payment is the balance over the payments left, 80,000 / 360 = 222.22...,
    // and is not rounded to the cent.
    EXPECT_DOUBLE_EQ(m.PrincipalByPayment[0], 80000.0 / 360.0);
    EXPECT_EQ(m.InterestByPayment[0], 0.0);
    // The next payment has another rate and is levelled again on what is left: $79,777.78 at
    // 9.5 % over 359 payments.
    EXPECT_DOUBLE_EQ(m.PrincipalByPayment[1] + m.InterestByPayment[1], 671.14);
}

TEST(ComputeSchedule, BalanceOfExactlyZeroIsThePayoff) {
    Mortgage m = Standard();
    m.Principal = 1200.0;
    m.NumberPayments = 12;
    // With no interest each payment is 1200 / 12 = 100, and whole numbers keep the arithmetic
    // exact. The balance can then reach 0 itself and not merely a value close to it.
    for (int i = 0; i < 12; ++i) m.RateByPayment[static_cast<std::size_t>(i)] = 0.0;
    m.ExtraPrincipalByPayment[0] = 1000.0;  // 1200 - 1000 - 100 - 100 leaves exactly 0
    ComputeSchedule(m);
    ASSERT_EQ(m.BalanceByPayment[Index(2)], 0.0);
    // A payoff test that wanted a balance below zero would miss this one and let payment 3 take
    // another 100.
    EXPECT_EQ(FormatDate(m.PayoffDate), "02/01/1995");
    for (int p = 3; p <= 12; ++p) {
        EXPECT_EQ(m.PrincipalByPayment[Index(p)], 0.0) << p;
        EXPECT_EQ(m.BalanceByPayment[Index(p)], 0.0) << p;
    }
}

TEST(ComputeSchedule, OneCalendarYearFillsSlotZero) {
    Mortgage m = Standard();
    m.StartDate = DateToDayNumber(1995, 1, 1);
    // Eleven payments run from 02/01/1995 to 12/01/1995. A twelfth would fall on 01/01/1996 and
    // open a second year.
    m.NumberPayments = 11;
    ComputeSchedule(m);
    EXPECT_EQ(m.FirstYear, 1995);
    EXPECT_EQ(m.LastYear, 1995);
    EXPECT_EQ(m.YearlyPaymentCount[0], 11);
    EXPECT_EQ(m.YearlyPaymentCount[1], 0);
    EXPECT_NEAR(m.YearlyPrincipal[0] + m.BalanceByPayment[Index(11)], 80000.0, 1e-6);
}

TEST(ComputeSchedule, RunsTwiceTheSame) {
    Mortgage a = Standard();
    a.RateByPayment[100] = 8.0;
    ComputeSchedule(a);
    // The copy starts with the results of the first run in it. Yearly totals that were not cleared
    // before being added up would come out doubled in the second.
    Mortgage b = a;
    ComputeSchedule(b);
    EXPECT_EQ(a.BalanceByPayment, b.BalanceByPayment);
    EXPECT_EQ(a.YearlyPrincipal, b.YearlyPrincipal);
    EXPECT_EQ(a.LastPayment, b.LastPayment);
}

// Records the reader never produces still stay inside the arrays (run under the sanitizers).
TEST(ComputeSchedule, OutOfRangeRecordsStayInBounds) {
    struct Case {
        int payments;
        int frequency;
    };
    for (const Case c : {Case{1300, 1}, Case{32000, 12}, Case{0, 12}, Case{-5, 26}, Case{360, 0}, Case{1300, 3}}) {
        Mortgage m = Standard();
        m.NumberPayments = static_cast<std::int16_t>(c.payments);
        m.PaymentsPerYear = static_cast<std::int16_t>(c.frequency);
        ComputeSchedule(m);
        int counted = 0;
        for (int k = 0; k < kYearSlots; ++k) counted += m.YearlyPaymentCount[static_cast<std::size_t>(k)];
        EXPECT_LE(counted, kMaxPayments) << c.payments << " at " << c.frequency;
    }
    Mortgage yearly = Standard();
    yearly.NumberPayments = 1300;
    yearly.PaymentsPerYear = 1;
    ComputeSchedule(yearly);
    EXPECT_EQ(yearly.YearlyPaymentCount[50], 1);  // 51 calendar years are counted, no more
    // LastYear still names the year of payment 1300, 3294, although the yearly counts end with
    // slot 50, the year 2045.
    EXPECT_EQ(yearly.LastYear, 1995 + 1299);
}

// Each lender's rule changes the figure it names from the first payment on: 80,000.00 at 9.5 %
// from 12/01/1994, so the first period has 31 days, the second 31 and the third 28.
TEST(ScheduleOptions, TheLendersInterestAndPayment) {
    // The order of the operations matters, because the unrounded interest is compared with this
    // value by EXPECT_EQ. Dividing at another point could change the last bit.
    const double periodic = 80000.0 * (9.5 / (12 * 100.0));
    for (const InterestRounding rule : {InterestRounding::HalfUp, InterestRounding::HalfEven, InterestRounding::Down}) {
        Mortgage m = Standard();
        ScheduleOptions options;
        options.rules.interest = rule;
        ComputeScheduleWith(m, options);
        EXPECT_EQ(m.InterestByPayment[0], RoundCents(periodic, rule));
        // A figure that RoundToCents leaves unchanged is already in whole cents, so this shows the
        // rounding is applied to each row and not just to the first.
        for (int i = 0; i < 360; ++i)
            ASSERT_EQ(RoundToCents(m.InterestByPayment[static_cast<std::size_t>(i)]),
                      m.InterestByPayment[static_cast<std::size_t>(i)])
                << i;
        EXPECT_EQ(m.Payment, 672.68);
    }

    for (const auto& [days, year] : {std::pair{DayCount::Actual365, 365.0}, std::pair{DayCount::Actual360, 360.0}}) {
        Mortgage m = Standard();
        ScheduleOptions options;
        options.rules.days = days;
        ComputeScheduleWith(m, options);
        // The interest counts the days of the period: 80,000 * 0.095 * 31 is 235,600, which gives
        // 645.48 over 365 and 654.44 over 360.
        EXPECT_EQ(m.InterestByPayment[0], 80000.0 * (9.5 / 100.0) * 31.0 / year);
        EXPECT_LT(m.InterestByPayment[2], m.InterestByPayment[1]);  // February is short
        // The day count moves money between interest and principal, while the payment itself stays
        // at 672.68.
        EXPECT_DOUBLE_EQ(m.PrincipalByPayment[0] + m.InterestByPayment[0], 672.68);
    }

    Mortgage up = Standard();
    ScheduleOptions options;
    options.rules.paymentRoundedUp = true;
    ComputeScheduleWith(up, options);
    // The exact payment lies a little above 672.68, as the 6.84 left over in LevelThirtyYears
    // shows, so rounding up adds a cent.
    EXPECT_EQ(up.Payment, 672.69);
    EXPECT_DOUBLE_EQ(up.PrincipalByPayment[0] + up.InterestByPayment[0], 672.69);
    EXPECT_EQ(up.InterestByPayment[0], periodic);
}

// A lender's rules and further levelling points go together: after a lump sum at payment 60,
// the payment levelled anew from payment 61 is rounded up too, and the loan keeps its term.
TEST(ScheduleOptions, LevellingAnewFollowsTheRules) {
    Mortgage m = Standard();
    m.ExtraPrincipalByPayment[Index(60)] = 10000.0;
    std::vector<char> levelAt(360, 0);
    // The flags are indexed from 0 like the schedule, so flag 60 levels payment 61, the first
    // after the lump sum.
    levelAt[60] = 1;
    ScheduleOptions options;
    options.rules.paymentRoundedUp = true;
    // The options hold a bare pointer into the vector, so the vector must outlive the computation.
    options.levelAt = levelAt.data();
    ComputeScheduleWith(m, options);
    // LevelledPayment takes the rate in percent, 9.5, and PaymentAmount takes it as a fraction,
    // 0.095. Both spread the balance over the 300 payments left.
    const double levelled = LevelledPayment(m.BalanceByPayment[Index(60)], 9.5, 12, 300, options.rules);
    EXPECT_GE(levelled, PaymentAmount(m.BalanceByPayment[Index(60)], 0.095, 12, 300));
    EXPECT_LT(levelled, 672.69);
    EXPECT_DOUBLE_EQ(m.PrincipalByPayment[Index(61)] + m.InterestByPayment[Index(61)], levelled);
    EXPECT_DOUBLE_EQ(m.PrincipalByPayment[Index(360)] + m.InterestByPayment[Index(360)], levelled);
    EXPECT_GT(m.BalanceByPayment[Index(359)], 0.0);
    EXPECT_EQ(m.PayoffDate, m.DateByPayment[Index(360)]);

    Mortgage kept = Standard();
    kept.ExtraPrincipalByPayment[Index(60)] = 10000.0;
    // Without levelling points the payment stays at 672.69 after the lump sum, so the loan ends
    // sooner. The rounding rule set above still applies.
    options.levelAt = nullptr;
    ComputeScheduleWith(kept, options);
    EXPECT_DOUBLE_EQ(kept.PrincipalByPayment[Index(61)] + kept.InterestByPayment[Index(61)], 672.69);
    EXPECT_LT(kept.PayoffDate, m.PayoffDate);
}

}  // namespace
}  // namespace qm
