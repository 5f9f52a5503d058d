// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/two_weekly.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"

namespace qm {
namespace {

// The built-in mortgage (80,000.00 at 9.5 %, 360 monthly payments from 02/01/1995), computed.
Mortgage Monthly() {
    Mortgage m;
    SetNewMortgage(m);
    ComputeSchedule(m);
    return m;
}

TEST(TwoWeeklySchedule, TheSameLoanTwentySixTimesAYear) {
    const Mortgage monthly = Monthly();
    const TwoWeeklySchedule two = ComputeTwoWeeklySchedule(monthly);
    EXPECT_EQ(two.loan.PaymentsPerYear, 26);
    EXPECT_EQ(two.loan.NumberPayments, 780);
    EXPECT_EQ(two.loan.Principal, monthly.Principal);
    EXPECT_EQ(two.loan.RateByPayment[779], 9.5);
    EXPECT_EQ(two.loan.Payment, PaymentAmount(80000.0, 0.095, 26, 780));
    EXPECT_EQ(two.loan.PayoffDate, two.loan.DateByPayment[779]);  // its own payment alone keeps the term
    EXPECT_EQ(two.topUp, RoundToCents(RoundToCents(monthly.Payment / 2.0) - two.loan.Payment));
    EXPECT_GT(two.topUp, 0.0);
}

// A monthly payment's extras go with the first two-weekly payment due on or after it; those
// due after the last two-weekly payment go with the last one, and none is lost.
TEST(TwoWeeklySchedule, ExtrasMoveToTheNextTwoWeeklyPayment) {
    Mortgage monthly = Monthly();
    monthly.ExtraPrincipalByPayment[0] = 100.0;
    monthly.ExtraPrincipalByPayment[1] = 50.0;
    monthly.ExtraPrincipalByPayment[359] = 25.0;
    ComputeSchedule(monthly);
    const TwoWeeklySchedule two = ComputeTwoWeeklySchedule(monthly);
    ASSERT_EQ(two.paymentOf.size(), 360u);
    for (std::size_t i = 0; i < 360; ++i) {
        const int j = two.paymentOf[i];
        const auto at = static_cast<std::size_t>(j);
        if (j < 779) {
            ASSERT_GE(two.loan.DateByPayment[at], monthly.DateByPayment[i]) << i;
        }
        if (j > 0) {
            ASSERT_LT(two.loan.DateByPayment[at - 1], monthly.DateByPayment[i]) << i;
        }
    }
    EXPECT_EQ(two.paymentOf[359], 779);
    double moved = 0.0;
    for (std::size_t j = 0; j < 780; ++j) moved += two.loan.ExtraPrincipalByPayment[j];
    EXPECT_EQ(moved, 175.0);
    EXPECT_EQ(two.loan.ExtraPrincipalByPayment[static_cast<std::size_t>(two.paymentOf[0])], 100.0);
    EXPECT_EQ(two.loan.ExtraPrincipalByPayment[779], 25.0);

    std::vector<double> amounts(360, 0.0);
    amounts[358] = 1.0;
    amounts[359] = 2.0;
    const std::vector<double> byTwoWeeks = two.Moved(amounts);
    ASSERT_EQ(byTwoWeeks.size(), 780u);
    double total = 0.0;
    for (const double amount : byTwoWeeks) total += amount;
    EXPECT_EQ(total, 3.0);
    EXPECT_GE(byTwoWeeks[779], 2.0);
}

}  // namespace
}  // namespace qm
