// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/lender_rules.h"

#include <algorithm>

namespace qm {

LenderSchedule ComputeLenderSchedule(const Mortgage& mortgage, const LenderRules& rules) {
    Mortgage walked = mortgage;
    ScheduleOptions options;
    options.rules = rules;
    ComputeScheduleWith(walked, options);

    const auto n = static_cast<std::ptrdiff_t>(std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments));
    const auto firstN = [n](const std::vector<double>& figures) {
        return std::vector<double>(figures.begin(), figures.begin() + n);
    };
    LenderSchedule out;
    // The walk levels its first payment on the principal at the first payment's rate.
    if (!LeavesNothingOwed(mortgage.Principal))
        out.payment = LevelledPayment(mortgage.Principal, mortgage.RateByPayment[0], mortgage.PaymentsPerYear,
                                      static_cast<int>(n), rules);
    out.balance = firstN(walked.BalanceByPayment);
    out.interest = firstN(walked.InterestByPayment);
    out.principal = firstN(walked.PrincipalByPayment);
    return out;
}

}  // namespace qm
