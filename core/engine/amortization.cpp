// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/amortization.h"

#include <algorithm>

#include "core/engine/finance.h"

namespace qm {

void ComputeSchedule(Mortgage& mortgage) {
    ComputeScheduleLevelledAt(mortgage, nullptr);
}

void ComputeScheduleLevelledAt(Mortgage& mortgage, const char* levelAt) {
    // The record keeps NumberPayments within 1 .. 1300; a record that does not is computed as
    // if it held the nearest of those.
    const int n = std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments);
    const int m = mortgage.PaymentsPerYear;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };

    mortgage.Payment = PaymentAmount(mortgage.Principal, AverageRate(mortgage, false) / 100.0, m, n);
    mortgage.TotalInterest = 0.0;

    FillPaymentDates(mortgage.StartDate, m, mortgage.DateByPayment.data(), n);

    // Slots beyond the computed years are carried along untouched.
    for (int k = 0; k < kComputedYears; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        mortgage.YearlyPrincipal[slot] = 0.0;
        mortgage.YearlyInterest[slot] = 0.0;
        mortgage.YearlyExtraPrincipal[slot] = 0.0;
        mortgage.YearlyAverageRate[slot] = 0.0;
        mortgage.YearlyPaymentCount[slot] = 0;
    }

    double balance = mortgage.Principal;
    double levelled = 0.0;
    double previousRate = 0.0;
    bool havePreviousRate = false;
    for (int i = 0; i < n; ++i) {
        if (LeavesNothingOwed(balance)) {
            mortgage.PrincipalByPayment[at(i)] = 0.0;
            mortgage.InterestByPayment[at(i)] = 0.0;
            mortgage.BalanceByPayment[at(i)] = 0.0;
            continue;
        }
        const double rate = mortgage.RateByPayment[at(i)];
        if (!havePreviousRate || rate != previousRate || (levelAt != nullptr && levelAt[i] != 0)) {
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

    // The payments that take part in the yearly totals: those up to the payoff, the first
    // payment that leaves nothing owed (the last one when none does before).
    const int paid = PaymentsToPayoff(mortgage.BalanceByPayment.data(), n);

    const std::int32_t firstYear = DayNumberToDate(mortgage.DateByPayment[0]).year;
    mortgage.FirstYear = static_cast<std::int16_t>(firstYear);

    // Payments are taken a calendar year at a time (due dates never go backwards), so the
    // year is worked out once per year and the totals build up in registers. The order of the
    // additions and the clamps at zero are those of a payment-by-payment walk.
    const DayNumber* dates = mortgage.DateByPayment.data();
    for (int i = 0; i < paid;) {
        const std::int32_t year = DayNumberToDate(dates[i]).year;
        const DayNumber yearStarts = DateToDayNumber(year, 1, 1);
        const DayNumber nextYearStarts = DateToDayNumber(year + 1, 1, 1);
        int end = i + 1;
        while (end < paid && dates[end] >= yearStarts && dates[end] < nextYearStarts) ++end;
        const std::int32_t k = year - firstYear;
        if (k >= 0 && k < kComputedYears) {
            const auto slot = static_cast<std::size_t>(k);
            int count = mortgage.YearlyPaymentCount[slot];
            double principal = mortgage.YearlyPrincipal[slot];
            double extraTotal = mortgage.YearlyExtraPrincipal[slot];
            double interest = mortgage.YearlyInterest[slot];
            double rates = mortgage.YearlyAverageRate[slot];
            for (int j = i; j < end; ++j) {
                ++count;
                principal += mortgage.PrincipalByPayment[at(j)];
                if (principal < 0.0) principal = 0.0;
                const double extra = mortgage.ExtraPrincipalByPayment[at(j)];
                principal += extra;
                // The payoff payment pays only what was owed: its overshoot (the balance
                // below zero) comes off the year's principal.
                if (j == paid - 1) principal += std::min(mortgage.BalanceByPayment[at(j)], 0.0);
                extraTotal += extra;
                interest += mortgage.InterestByPayment[at(j)];
                rates += mortgage.RateByPayment[at(j)];
                if (principal < 0.0) principal = 0.0;
                if (extraTotal < 0.0) extraTotal = 0.0;
                if (interest < 0.0) interest = 0.0;
            }
            mortgage.YearlyPaymentCount[slot] = static_cast<std::int16_t>(count);
            mortgage.YearlyPrincipal[slot] = principal;
            mortgage.YearlyExtraPrincipal[slot] = extraTotal;
            mortgage.YearlyInterest[slot] = interest;
            mortgage.YearlyAverageRate[slot] = rates;
        }
        i = end;
    }

    mortgage.LastYear = static_cast<std::int16_t>(DayNumberToDate(mortgage.DateByPayment[at(n - 1)]).year);
    mortgage.PayoffDate = mortgage.DateByPayment[at(paid - 1)];

    for (int k = 0; k < kComputedYears; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        if (mortgage.YearlyPaymentCount[slot] >= 1)
            mortgage.YearlyAverageRate[slot] /= mortgage.YearlyPaymentCount[slot];
    }
}

}  // namespace qm
