// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A variant of the amortization engine: after a one-time extra payment the lender levels the
// payment anew over the payments left (a recast), so the loan keeps its term and the payment
// drops. ComputeSchedule itself never does this.
#pragma once

#include <vector>

#include "core/engine/mortgage.h"

namespace qm {

/// Computes the schedule of `mortgage` as ComputeSchedule does, and in addition levels the
/// payment anew over the remaining term from the payment after each payment number (1-based)
/// in `recastAfter`. Numbers outside 1 .. NumberPayments - 1 are ignored; without any left the
/// result is exactly ComputeSchedule's. Every computed field of the record is filled:
/// per-payment arrays, TotalInterest, LastPayment, PayoffDate and the calendar-year totals
/// (Payment stays the payment levelled at the first payment).
void ComputeScheduleWithRecast(Mortgage& mortgage, const std::vector<int>& recastAfter);

}  // namespace qm
