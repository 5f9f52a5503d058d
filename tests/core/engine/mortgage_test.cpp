// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/mortgage.h"

#include <gtest/gtest.h>

#include "core/engine/amortization.h"

namespace qm {
namespace {

// Checks figures derived from a whole mortgage: the average rate, the payoff count, the change
// checksum and the deep copy. Computed gives the shared starting point, a new mortgage with its
// schedule calculated. A test that then edits rates or extra principal within the term calls
// ComputeSchedule again before it reads results that depend on the schedule.
Mortgage Computed(double lockedRate = 9.5) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedAverageInterestRate = lockedRate;
    ComputeSchedule(m);
    return m;
}

TEST(AverageRate, LockAndMean) {
    Mortgage m;
    SetNewMortgage(m);
    for (int i = 0; i < 360; ++i) m.RateByPayment[static_cast<std::size_t>(i)] = i < 60 ? 9.5 : 7.5;
    m.LockedAverageInterestRate = 12.0;
    EXPECT_EQ(AverageRate(m, false), 12.0);
    // The true argument passes over the lock: (60 * 9.5 + 300 * 7.5) / 360 = 7.8333.
    EXPECT_NEAR(AverageRate(m, true), 7.8333333, 1e-6);
    EXPECT_EQ(FormatAverageRate(m), "12.000% (locked)");
    m.LockedInterestRateActive = 0;
    EXPECT_EQ(FormatAverageRate(m), "7.833%");
    // With the lock off and no payments there is nothing to average, and the result is 0 rather
    // than a division by zero.
    m.NumberPayments = 0;
    EXPECT_EQ(AverageRate(m, false), 0.0);
}

TEST(PaymentsUntilZeroBalance, CountsThePayoffPayment) {
    Mortgage m = Computed();
    EXPECT_EQ(PaymentsUntilZeroBalance(m), 360);  // a small positive remainder is left
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    EXPECT_EQ(PaymentsUntilZeroBalance(m), 217);
    // Extra principal counts up to the payoff: 217 * 100, not 360 * 100.
    EXPECT_DOUBLE_EQ(TotalExtraPrincipal(m), 21700.0);
}

TEST(ChangeChecksum, SeesScheduleAndLockOnly) {
    Mortgage a = Computed();
    const std::uint16_t base = ChangeChecksum(a);

    Mortgage lockedRateOnly = Computed(12.0);  // the schedule follows the per-payment rates
    EXPECT_EQ(ChangeChecksum(lockedRateOnly), base);

    Mortgage lockFlag = a;
    lockFlag.LockedInterestRateActive = 0;
    EXPECT_NE(ChangeChecksum(lockFlag), base);

    // Indexes 400 and 1000 lie past the 360 payments, so leftovers there must not look like a
    // change.
    Mortgage behindTheTerm = a;
    behindTheTerm.RateByPayment[400] = 1.0;
    behindTheTerm.BalanceByPayment[1000] = 5.0;
    EXPECT_EQ(ChangeChecksum(behindTheTerm), base);

    Mortgage rate = a;
    rate.RateByPayment[100] = 9.0;
    ComputeSchedule(rate);
    EXPECT_NE(ChangeChecksum(rate), base);
}

TEST(Crc16, Xmodem) {
    EXPECT_EQ(Crc16(nullptr, 0), 0);
    EXPECT_EQ(Crc16("123456789", 9), 0x31C3);  // the published check value
}

TEST(CopyMortgage, DeepCopy) {
    Mortgage source = Computed();
    Mortgage target;
    const double* targetBlock = target.RateByPayment.data();
    CopyMortgage(source, target);
    EXPECT_EQ(target.RateByPayment.data(), targetBlock);  // the target keeps its own storage
    EXPECT_EQ(target.RateByPayment, source.RateByPayment);
    EXPECT_EQ(target.YearlyInterest, source.YearlyInterest);
    EXPECT_EQ(ChangeChecksum(target), ChangeChecksum(source));
    // A later change to the source must not reach the target.
    source.RateByPayment[0] = 1.0;
    EXPECT_EQ(target.RateByPayment[0], 9.5);
}

}  // namespace
}  // namespace qm
