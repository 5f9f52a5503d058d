// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Schedules computed the way some lenders compute them: interest rounded to the cent, interest
// by actual days, the payment rounded up (LenderRules, core/engine/amortization.h). They are the
// engine's own walk with those options; ComputeSchedule keeps the program's own exact
// arithmetic whatever these do.
#pragma once

#include <vector>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/mortgage.h"

namespace qm {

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
