// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/two_weekly.h"

#include <algorithm>
#include <cmath>

#include "core/engine/amortization.h"
#include "core/engine/calendar.h"
#include "core/engine/finance.h"

namespace qm {

namespace {

constexpr int kTwoWeekly = 26;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

std::vector<double> TwoWeeklySchedule::Moved(const std::vector<double>& byMonthly) const {
    // One slot for each two-weekly payment, and at least one even when the loan has no payments
    // yet.
    std::vector<double> moved(At(std::max<int>(loan.NumberPayments, 1)), 0.0);
    const std::size_t count = std::min(paymentOf.size(), byMonthly.size());
    for (std::size_t i = 0; i < count; ++i) moved[At(paymentOf[i])] += byMonthly[i];
    return moved;
}

TwoWeeklySchedule ComputeTwoWeeklySchedule(const Mortgage& monthly) {
    const int n = std::clamp<int>(monthly.NumberPayments, 1, kMaxPayments);
    // 12 monthly payments become 26 and 3 become 7 (6.5 rounds up); the clamp holds the count to
    // kMaxPayments.
    const int twoWeeks = std::clamp<int>(static_cast<int>(std::lround(n * 26.0 / 12.0)), 1, kMaxPayments);

    TwoWeeklySchedule out;
    Mortgage& loan = out.loan;
    loan = monthly;
    loan.PaymentsPerYear = kTwoWeekly;
    loan.NumberPayments = static_cast<std::int16_t>(twoWeeks);
    std::fill(loan.RateByPayment.begin(), loan.RateByPayment.end(), AverageRate(monthly, false));
    FillPaymentDates(loan.StartDate, kTwoWeekly, loan.DateByPayment.data(), twoWeeks);

    out.paymentOf.resize(At(n));
    // j is not reset between monthly payments, so this single pass relies on both date lists
    // ascending.
    for (int i = 0, j = 0; i < n; ++i) {
        while (j < twoWeeks - 1 && loan.DateByPayment[At(j)] < monthly.DateByPayment[At(i)]) ++j;
        out.paymentOf[At(i)] = j;
    }
    // Moved reads paymentOf and loan.NumberPayments, so both must be set by now.
    const std::vector<double> extras =
        out.Moved(std::vector<double>(monthly.ExtraPrincipalByPayment.begin(),
                                      monthly.ExtraPrincipalByPayment.begin() + static_cast<std::ptrdiff_t>(n)));
    // The copied loan still holds the extras at their monthly positions; without clearing, those
    // past the new list would count again.
    std::fill(loan.ExtraPrincipalByPayment.begin(), loan.ExtraPrincipalByPayment.end(), 0.0);
    std::copy(extras.begin(), extras.end(), loan.ExtraPrincipalByPayment.begin());

    ComputeSchedule(loan);
    // With a monthly payment of 1000.00 and a levelled one of 461.00, the top-up is 39.00; it is
    // reported only, not added to the loan's extras.
    out.topUp = std::max(0.0, RoundToCents(RoundToCents(monthly.Payment / 2.0) - loan.Payment));
    return out;
}

}  // namespace qm
