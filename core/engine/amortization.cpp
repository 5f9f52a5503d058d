// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/amortization.h"

#include <algorithm>

#include "core/engine/calendar.h"
#include "core/engine/finance.h"

namespace qm {

namespace {

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// The computed yearly slots start from nothing; slots beyond them are carried along untouched.
void ClearYearlyTotals(Mortgage& mortgage) {
    for (int k = 0; k < kComputedYears; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        mortgage.YearlyPrincipal[slot] = 0.0;
        mortgage.YearlyInterest[slot] = 0.0;
        mortgage.YearlyExtraPrincipal[slot] = 0.0;
        mortgage.YearlyAverageRate[slot] = 0.0;
        mortgage.YearlyPaymentCount[slot] = 0;
    }
}

// Where the walk stands between two payments.
struct WalkState {
    double balance = 0.0;
    double levelled = 0.0;  // the level payment in force
    double totalInterest = 0.0;
    double previousRate = 0.0;
    bool havePreviousRate = false;
};

// The payment is levelled anew over the payments left at the first payment, at every rate
// change and wherever the options ask for it.
inline void LevelThePayment(WalkState& walk, double rate, bool levelHere, int m, int left, const LenderRules& rules) {
    if (walk.havePreviousRate && rate == walk.previousRate && !levelHere) return;
    walk.havePreviousRate = true;
    walk.previousRate = rate;
    walk.levelled = LevelledPayment(walk.balance, rate, m, left, rules);
}

// One period's interest on `balance`: the engine's own, the annual rate over the payments a
// year, not rounded.
inline double PeriodicInterest(double balance, double rate, int m) {
    return balance * (rate / (m * 100.0));
}

// One period's interest on `balance` by the lender's count of days and rounding.
inline double LendersInterest(double balance, double rate, int m, DayNumber previousDue, DayNumber due,
                              const LenderRules& rules) {
    double interest = 0.0;
    if (rules.days == DayCount::Periodic) {
        interest = PeriodicInterest(balance, rate, m);
    } else {
        const double year = rules.days == DayCount::Actual365 ? 365.0 : 360.0;
        interest = balance * (rate / 100.0) * static_cast<double>(due - previousDue) / year;
    }
    return RoundCents(interest, rules.interest);
}

// Whether the interest is the engine's own, so the walk may take its short way.
bool EngineInterest(const LenderRules& rules) {
    return rules.interest == InterestRounding::Exact && rules.days == DayCount::Periodic;
}

// Payment i of the levelled payment: its interest, the rest off the balance.
inline void PayThePayment(Mortgage& mortgage, int i, WalkState& walk, double interest) {
    const double principalPart = walk.levelled - interest;
    mortgage.PrincipalByPayment[At(i)] = principalPart;
    mortgage.InterestByPayment[At(i)] = interest;
    walk.totalInterest += interest;
    walk.balance -= principalPart;
    mortgage.BalanceByPayment[At(i)] = walk.balance;
}

// A payment after the payoff pays nothing.
inline void PayNothing(Mortgage& mortgage, int i) {
    mortgage.PrincipalByPayment[At(i)] = 0.0;
    mortgage.InterestByPayment[At(i)] = 0.0;
    mortgage.BalanceByPayment[At(i)] = 0.0;
}

// The per-payment figures of payments 0 .. n-1, TotalInterest and LastPayment. Extra principal
// comes off the balance before the payment's interest is charged. The engine's own interest is
// a walk of its own, so that its hot loop carries no test of the lender's rules.
template <bool kEngineInterest>
void WalkThePayments(Mortgage& mortgage, int n, const ScheduleOptions& options) {
    const int m = mortgage.PaymentsPerYear;
    const char* levelAt = options.levelAt;
    WalkState walk;
    walk.balance = mortgage.Principal;
    for (int i = 0; i < n; ++i) {
        if (LeavesNothingOwed(walk.balance)) {
            PayNothing(mortgage, i);
            continue;
        }
        const double rate = mortgage.RateByPayment[At(i)];
        LevelThePayment(walk, rate, levelAt != nullptr && levelAt[i] != 0, m, n - i, options.rules);
        walk.balance -= mortgage.ExtraPrincipalByPayment[At(i)];
        double interest = 0.0;
        if constexpr (kEngineInterest) {
            interest = PeriodicInterest(walk.balance, rate, m);
        } else {
            const DayNumber previousDue = i == 0 ? mortgage.StartDate : mortgage.DateByPayment[At(i - 1)];
            interest =
                LendersInterest(walk.balance, rate, m, previousDue, mortgage.DateByPayment[At(i)], options.rules);
        }
        PayThePayment(mortgage, i, walk, interest);
    }
    // The interest adds up in the walk's state, not in the record, where every figure written
    // could be it.
    mortgage.TotalInterest = walk.totalInterest;
    mortgage.LastPayment = walk.levelled + walk.balance;
}

// The end of the run of payments from `first` that fall in the calendar year of payment
// `first` (due dates never go backwards), at most `paid`.
inline int EndOfYear(const DayNumber* dates, int first, int paid, std::int32_t year) {
    const DayNumber yearStarts = DateToDayNumber(year, 1, 1);
    const DayNumber nextYearStarts = DateToDayNumber(year + 1, 1, 1);
    int end = first + 1;
    while (end < paid && dates[end] >= yearStarts && dates[end] < nextYearStarts) ++end;
    return end;
}

// Adds payments first .. end-1 to yearly slot `slot`. The totals build up in registers; the
// order of the additions and the clamps at zero are those of a payment-by-payment walk.
inline void AddToYear(Mortgage& mortgage, std::size_t slot, int first, int end, int paid) {
    int count = mortgage.YearlyPaymentCount[slot];
    double principal = mortgage.YearlyPrincipal[slot];
    double extraTotal = mortgage.YearlyExtraPrincipal[slot];
    double interest = mortgage.YearlyInterest[slot];
    double rates = mortgage.YearlyAverageRate[slot];
    for (int j = first; j < end; ++j) {
        ++count;
        principal += mortgage.PrincipalByPayment[At(j)];
        if (principal < 0.0) principal = 0.0;
        const double extra = mortgage.ExtraPrincipalByPayment[At(j)];
        principal += extra;
        // The payoff payment pays only what was owed: its overshoot (the balance below zero)
        // comes off the year's principal.
        if (j == paid - 1) principal += std::min(mortgage.BalanceByPayment[At(j)], 0.0);
        extraTotal += extra;
        interest += mortgage.InterestByPayment[At(j)];
        rates += mortgage.RateByPayment[At(j)];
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

// The calendar-year totals of the payments up to the payoff (the first `paid`), a calendar
// year at a time, so the year is worked out once per year. Slot k is the year firstYear + k.
void AddYearlyTotals(Mortgage& mortgage, int paid, std::int32_t firstYear) {
    const DayNumber* dates = mortgage.DateByPayment.data();
    for (int i = 0; i < paid;) {
        const std::int32_t year = DayNumberToDate(dates[i]).year;
        const int end = EndOfYear(dates, i, paid, year);
        const std::int32_t k = year - firstYear;
        if (k >= 0 && k < kComputedYears) AddToYear(mortgage, static_cast<std::size_t>(k), i, end, paid);
        i = end;
    }
}

// The yearly rate sums become averages over the year's payments.
void AverageYearlyRates(Mortgage& mortgage) {
    for (int k = 0; k < kComputedYears; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        if (mortgage.YearlyPaymentCount[slot] >= 1)
            mortgage.YearlyAverageRate[slot] /= mortgage.YearlyPaymentCount[slot];
    }
}

}  // namespace

double LevelledPayment(double balance, double ratePercent, int m, int remaining, const LenderRules& rules) {
    if (!rules.paymentRoundedUp) return PaymentAmount(balance, ratePercent / 100.0, m, remaining);
    return RoundUpToCents(UnroundedPayment(balance, ratePercent / 100.0, m, remaining));
}

void ComputeSchedule(Mortgage& mortgage) {
    ComputeScheduleWith(mortgage, ScheduleOptions());
}

void ComputeScheduleWith(Mortgage& mortgage, const ScheduleOptions& options) {
    // The record keeps NumberPayments within 1 .. 1300; a record that does not is computed as
    // if it held the nearest of those.
    const int n = std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments);
    const int m = mortgage.PaymentsPerYear;

    mortgage.Payment = LevelledPayment(mortgage.Principal, AverageRate(mortgage, false), m, n, options.rules);
    FillPaymentDates(mortgage.StartDate, m, mortgage.DateByPayment.data(), n);
    ClearYearlyTotals(mortgage);
    if (EngineInterest(options.rules))
        WalkThePayments<true>(mortgage, n, options);
    else
        WalkThePayments<false>(mortgage, n, options);

    // The payments that take part in the yearly totals: those up to the payoff, the first
    // payment that leaves nothing owed (the last one when none does before).
    const int paid = PaymentsToPayoff(mortgage.BalanceByPayment.data(), n);
    const std::int32_t firstYear = DayNumberToDate(mortgage.DateByPayment[0]).year;
    mortgage.FirstYear = static_cast<std::int16_t>(firstYear);
    AddYearlyTotals(mortgage, paid, firstYear);
    AverageYearlyRates(mortgage);

    mortgage.LastYear = static_cast<std::int16_t>(DayNumberToDate(mortgage.DateByPayment[At(n - 1)]).year);
    mortgage.PayoffDate = mortgage.DateByPayment[At(paid - 1)];
}

}  // namespace qm
