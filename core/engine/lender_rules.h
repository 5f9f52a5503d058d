// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Schedules computed the way some lenders compute them: interest rounded to the cent, interest
// by actual days, the payment rounded up. They sit beside the engine; ComputeSchedule keeps
// the program's own exact arithmetic whatever these do.
#pragma once

#include <vector>

#include "core/engine/finance.h"
#include "core/engine/mortgage.h"

namespace qm {

enum class DayCount { Periodic, Actual365, Actual360 };

/// How a lender departs from the program's arithmetic. The defaults are the engine's own.
struct LenderRules {
    InterestRounding interest = InterestRounding::Exact;
    /// Periodic: the annual rate over the payments a year. Actual: the days since the previous
    /// due date (the start date for the first payment) over 365 or 360.
    DayCount days = DayCount::Periodic;
    /// The level payment rounded up to the cent instead of to the nearest cent.
    bool paymentRoundedUp = false;
};

/// The per-payment figures of a lender's schedule, payments 1 .. count at index 0 .. count-1.
struct LenderSchedule {
    double payment = 0.0;  // the first level payment
    std::vector<double> balance;
    std::vector<double> interest;
    std::vector<double> principal;  // the regular part of the payment, extra principal apart
};

/// The schedule of `mortgage` under `rules`: the engine's walk (the payment levelled at the
/// first payment and at every rate change, extra principal off before the interest, nothing
/// after the payoff) with the lender's interest and payment. With the default rules it equals
/// ComputeSchedule's per-payment figures. The record is not changed.
LenderSchedule ComputeLenderSchedule(const Mortgage& mortgage, const LenderRules& rules);

}  // namespace qm
