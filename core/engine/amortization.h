// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The amortization engine.
#pragma once

#include "core/engine/mortgage.h"

namespace qm {

/// Computes the schedule of `mortgage` from its inputs: the headline Payment (levelled on the
/// average rate, the locked one when the lock is on), the date, principal part, interest and
/// balance of every payment, TotalInterest, LastPayment, PayoffDate, FirstYear, LastYear and
/// the calendar-year totals. The payment is levelled anew over the remaining term at the first
/// payment and at every rate change; extra principal comes off the balance before the
/// payment's interest is charged; payments after the payoff are zero and take no part in the yearly totals, and the
/// payoff payment adds to its year's principal only what was owed (its overshoot taken off), so a year's principal and
/// interest are what was paid in it. Always succeeds: a record whose NumberPayments or PaymentsPerYear lie outside
/// their limits never makes it read or write beyond its arrays (payments beyond 51 calendar years add to no yearly
/// slot). Keeps no state; the caller shows the wait cursor where it wants one.
void ComputeSchedule(Mortgage& mortgage);

/// ComputeSchedule with further points where the payment is levelled anew over the payments
/// left, as at a rate change: at each payment index i (0-based) with `levelAt[i]` non-zero.
/// `levelAt`, when given, has an entry for each of the record's payments (clamped to 1 ..
/// 1300); null gives exactly ComputeSchedule. Variants such as a recast build on it.
void ComputeScheduleLevelledAt(Mortgage& mortgage, const char* levelAt);

}  // namespace qm
