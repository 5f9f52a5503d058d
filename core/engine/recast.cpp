// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/recast.h"

#include <algorithm>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"

namespace qm {

void ComputeScheduleWithRecast(Mortgage& mortgage, const std::vector<int>& recastAfter) {
    // The engine fills the dates, the headline payment and everything a recast leaves alone.
    ComputeSchedule(mortgage);
    const int n = std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments);
    std::vector<char> levelAt(static_cast<std::size_t>(n), 0);
    bool any = false;
    for (int after : recastAfter) {
        if (after < 1 || after >= n) continue;
        levelAt[static_cast<std::size_t>(after)] = 1;  // index of the payment after it
        any = true;
    }
    if (!any) return;

    const int m = mortgage.PaymentsPerYear;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    // The same walk as the engine's, with the extra levelling points.
    double balance = mortgage.Principal;
    double levelled = 0.0;
    double previousRate = 0.0;
    bool havePreviousRate = false;
    mortgage.TotalInterest = 0.0;
    for (int i = 0; i < n; ++i) {
        if (balance <= 0.0) {
            mortgage.PrincipalByPayment[at(i)] = 0.0;
            mortgage.InterestByPayment[at(i)] = 0.0;
            mortgage.BalanceByPayment[at(i)] = 0.0;
            continue;
        }
        const double rate = mortgage.RateByPayment[at(i)];
        if (!havePreviousRate || rate != previousRate || levelAt[at(i)]) {
            havePreviousRate = true;
            previousRate = rate;
            levelled = PaymentAmount(balance, rate / 100.0, m, n - i);
        }
        const double periodicRate = rate / (m * 100.0);
        balance -= mortgage.ExtraPrincipalByPayment[at(i)];
        const double interest = balance * periodicRate;
        const double principalPart = levelled - interest;
        mortgage.PrincipalByPayment[at(i)] = principalPart;
        mortgage.InterestByPayment[at(i)] = interest;
        mortgage.TotalInterest += interest;
        balance -= principalPart;
        mortgage.BalanceByPayment[at(i)] = balance;
    }
    mortgage.LastPayment = levelled + balance;

    mortgage.PayoffDate = mortgage.DateByPayment[at(n - 1)];
    for (int i = 0; i < n; ++i) {
        if (mortgage.BalanceByPayment[at(i)] <= 0.0) {
            mortgage.PayoffDate = mortgage.DateByPayment[at(i)];
            break;
        }
    }

    // Calendar-year totals, payment by payment, with the engine's clamps in its order.
    for (int k = 0; k < kComputedYears; ++k) {
        mortgage.YearlyPrincipal[at(k)] = 0.0;
        mortgage.YearlyInterest[at(k)] = 0.0;
        mortgage.YearlyExtraPrincipal[at(k)] = 0.0;
        mortgage.YearlyAverageRate[at(k)] = 0.0;
        mortgage.YearlyPaymentCount[at(k)] = 0;
    }
    for (int i = 0; i < n; ++i) {
        const int k = DayNumberToDate(mortgage.DateByPayment[at(i)]).year - mortgage.FirstYear;
        if (k < 0 || k >= kComputedYears) continue;
        const auto slot = at(k);
        ++mortgage.YearlyPaymentCount[slot];
        double& principal = mortgage.YearlyPrincipal[slot];
        principal += mortgage.PrincipalByPayment[at(i)];
        if (principal < 0.0) principal = 0.0;
        const double extra = mortgage.ExtraPrincipalByPayment[at(i)];
        principal += extra;
        mortgage.YearlyExtraPrincipal[slot] += extra;
        mortgage.YearlyInterest[slot] += mortgage.InterestByPayment[at(i)];
        mortgage.YearlyAverageRate[slot] += mortgage.RateByPayment[at(i)];
        if (principal < 0.0) principal = 0.0;
        if (mortgage.YearlyExtraPrincipal[slot] < 0.0) mortgage.YearlyExtraPrincipal[slot] = 0.0;
        if (mortgage.YearlyInterest[slot] < 0.0) mortgage.YearlyInterest[slot] = 0.0;
    }
    for (int k = 0; k < kComputedYears; ++k)
        if (mortgage.YearlyPaymentCount[at(k)] >= 1)
            mortgage.YearlyAverageRate[at(k)] /= mortgage.YearlyPaymentCount[at(k)];
}

}  // namespace qm
