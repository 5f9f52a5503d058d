// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The amortization engine: one walk of the schedule, with the options its variants need.
#pragma once

#include "core/engine/finance.h"
#include "core/engine/mortgage.h"

namespace qm {

/// How a period's interest is counted. Periodic: the annual rate over the payments a year.
/// Actual365, Actual360: the days since the previous due date (the start date for the first
/// payment) over 365 or 360.
enum class DayCount { Periodic, Actual365, Actual360 };

/// How a lender departs from the program's arithmetic. The defaults are the engine's own.
struct LenderRules {
    InterestRounding interest = InterestRounding::Exact;
    DayCount days = DayCount::Periodic;
    /// The level payment rounded up to the cent instead of to the nearest cent.
    bool paymentRoundedUp = false;
};

/// The options of the engine's walk. The defaults give ComputeSchedule to the last bit.
struct ScheduleOptions {
    /// The interest and the level payment as a lender computes them.
    LenderRules rules;
    /// Further points where the payment is levelled anew over the payments left, as at a rate
    /// change: at each payment index i (0-based) with `levelAt[i]` non-zero (a recast). When
    /// given, it has an entry for each of the record's payments (clamped to 1 .. 1300); null
    /// for none.
    const char* levelAt = nullptr;
};

/// Computes the schedule of `mortgage` from its inputs: the headline Payment (levelled on the
/// average rate, the locked one when the lock is on), the date, principal part, interest and
/// balance of every payment, TotalInterest, LastPayment, PayoffDate, FirstYear, LastYear and
/// the calendar-year totals. The payment is levelled anew over the remaining term at the first
/// payment and at every rate change; extra principal comes off the balance before the
/// payment's interest is charged; payments after the payoff are zero and take no part in the
/// yearly totals, and the payoff payment adds to its year's principal only what was owed (its
/// overshoot taken off), so a year's principal and interest are what was paid in it. Always
/// succeeds: a record whose NumberPayments or PaymentsPerYear lie outside their limits never
/// makes it read or write beyond its arrays (payments beyond 51 calendar years add to no
/// yearly slot). Keeps no state; the caller shows the wait cursor where it wants one.
void ComputeSchedule(Mortgage& mortgage);

/// The engine's walk, of which ComputeSchedule is the default: the same schedule with the
/// interest and every level payment (the headline one too) computed by `options.rules`, and
/// the payment levelled anew at `options.levelAt` as well. Variants such as a recast and a
/// lender's schedule build on it.
void ComputeScheduleWith(Mortgage& mortgage, const ScheduleOptions& options);

/// The level payment of `balance` at `ratePercent` (annual percent) over `remaining` payments,
/// `m` a year: PaymentAmount, or rounded up to the cent when the rules say so.
double LevelledPayment(double balance, double ratePercent, int m, int remaining, const LenderRules& rules);

}  // namespace qm
