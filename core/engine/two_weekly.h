// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A variant of the amortization engine: a monthly loan paid half its payment every two weeks.
// The loan is the same (principal, start date, rate) at 26 payments a year over as long a
// term; extra principal tops its own levelled payment up to half the monthly one.
#pragma once

#include <vector>

#include "core/engine/mortgage.h"

namespace qm {

struct TwoWeeklySchedule {
    /// The two-weekly loan, computed: 26 payments a year, round(n * 26 / 12) of them for n
    /// monthly ones, every rate the monthly loan's average rate (the locked one when the lock
    /// is on), and the monthly loan's extra principal moved as Moved moves it. Its Payment is
    /// its own levelled payment, without the top-up.
    Mortgage loan;
    /// For each monthly payment (0-based), the two-weekly payment (0-based) that takes over its
    /// extras: the first due on or after it, the last one for those due after every one.
    std::vector<int> paymentOf;
    /// What each two-weekly payment adds as extra principal to reach half the monthly payment
    /// (to the cent; 0 when the levelled payment is already there).
    double topUp = 0.0;

    /// Amounts by monthly payment (0-based, one for each monthly payment) as amounts by
    /// two-weekly payment; amounts that meet on one payment add up in payment order.
    std::vector<double> Moved(const std::vector<double>& byMonthly) const;
};

/// The two-weekly schedule of `monthly`, a monthly mortgage whose schedule is computed (its
/// payment dates and Payment are read).
TwoWeeklySchedule ComputeTwoWeeklySchedule(const Mortgage& monthly);

}  // namespace qm
