// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/break_even.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

namespace {

// Runs the old and the new loan of a refinance as locked fixed-rate mortgages and looks for the
// first new payment that leaves no more owing than the old loan does by then. AnalyzeBreakEven
// drives the work: it fills and computes both schedules, may put the payment saving on the new
// loan as extra principal and compute that loan again, and lists each schedule as text. The search
// reads the finished date and balance arrays, so both schedules must be computed before it.
// BreakEvenFigures then words the stored result without calculating anything again.
std::string Centred(std::string text) {
    CenterText(text, 30);
    return text;
}

}  // namespace

void FillLoanMortgage(const RefinanceLoan& loan, Mortgage& mortgage) {
    mortgage.Principal = loan.Principal;
    mortgage.PaymentsPerYear = loan.PaymentsPerYear;
    mortgage.NumberPayments = loan.NumberPayments;
    mortgage.StartDate = loan.StartDate;
    mortgage.LockedAverageInterestRate = loan.RatePercent;
    mortgage.LockedInterestRateActive = 1;
    // Both arrays are filled to their full length, not just to NumberPayments, so no extra or rate
    // from an earlier use of the mortgage survives.
    std::fill(mortgage.ExtraPrincipalByPayment.begin(), mortgage.ExtraPrincipalByPayment.end(), 0.0);
    std::fill(mortgage.RateByPayment.begin(), mortgage.RateByPayment.end(), loan.RatePercent);
}

double PaymentDifference(double currentPayment, int currentPerYear, double newPayment, int newPerYear) {
    // With equal frequencies the plain difference is returned unrounded.
    if (currentPerYear == newPerYear) return currentPayment - newPayment;
    // Spread the yearly saving: the payments themselves are not comparable.
    const double yearly = currentPayment * currentPerYear - newPayment * newPerYear;
    // For example, 1,000.00 monthly against 450.00 paid 26 times a year saves 12,000 - 11,700 =
    // 300 a year, and 300 / 26 gives 11.54 a payment.
    return RoundToCents(yearly / newPerYear);
}

int FindBreakEven(const Mortgage& current, const Mortgage& next) {
    const int n = UsablePayments(current);
    const int m = UsablePayments(next);
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    // A balance qualifies unless it is larger; NaN compares as not larger, so it qualifies.
    const auto qualifies = [](double newBalance, double oldBalance) { return !(newBalance > oldBalance); };
    // Searches the first `due` new payments in schedule order, so the result is the earliest
    // qualifying index and not the one with the lowest balance.
    const auto firstQualifying = [&](int due, double balance) {
        for (int i = 0; i < due; ++i)
            if (qualifies(next.BalanceByPayment[at(i)], balance)) return i;
        return -1;
    };
    const bool ordered = std::is_sorted(current.DateByPayment.begin(), current.DateByPayment.begin() + n) &&
                         std::is_sorted(next.DateByPayment.begin(), next.DateByPayment.begin() + m);
    if (!ordered) {
        // Dates out of order: every old payment looks at every new one.
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < m; ++i) {
                // This skips instead of stopping, because in unsorted dates a later entry may
                // still be due in time.
                if (next.DateByPayment[at(i)] > current.DateByPayment[at(j)]) continue;
                if (qualifies(next.BalanceByPayment[at(i)], current.BalanceByPayment[at(j)])) return i;
            }
        }
        return -1;
    }
    // Schedules run forward in time, so the new payments due by an old payment's date are a
    // prefix that only grows: one pass keeps that prefix's lowest balance, and only the old
    // payment where some new one qualifies needs the prefix searched for the first of them.
    int due = 0;
    double lowest = std::numeric_limits<double>::infinity();
    // NaN needs its own flag: std::min would drop it from the lowest balance, yet a NaN balance
    // qualifies against any old one.
    bool anyNaN = false;
    for (int j = 0; j < n; ++j) {
        const DayNumber date = current.DateByPayment[at(j)];
        const double balance = current.BalanceByPayment[at(j)];
        for (; due < m && next.DateByPayment[at(due)] <= date; ++due) {
            const double b = next.BalanceByPayment[at(due)];
            if (std::isnan(b))
                anyNaN = true;
            else
                lowest = std::min(lowest, b);
        }
        // The test is true exactly when some due payment qualifies, so the search that follows
        // finds one. Without `due > 0`, a NaN old balance before the first new payment would
        // search an empty prefix and end everything with -1.
        if (due > 0 && (anyNaN || std::isnan(balance) || lowest <= balance)) return firstQualifying(due, balance);
    }
    return -1;
}

std::string LoanListText(const Mortgage& m, double ratePercent) {
    std::string frequency;
    FrequencyName(m.PaymentsPerYear, frequency);
    const int n = UsablePayments(m);
    std::string text;
    // The reservation is an estimate that saves reallocations; longer text still fits.
    text.reserve(static_cast<std::size_t>(n) * 36 + 200);
    const auto line = [&text](const std::string& s) {
        text += s;
        text += "\r\n";
    };
    line(Centred("Principal= " + FormatMoney(m.Principal)));
    line(Centred("Number of Payments = " + FormatCount(m.NumberPayments)));
    line(Centred(frequency));
    line(Centred("Mortgage Starts " + FormatDate(m.StartDate)));
    line("Rate= " + FormatRate(ratePercent) + "  Pymt= " + FormatMoney(m.Payment));
    line("");
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        std::string number = FormatCount(i + 1);
        // Pads to three digits, so 7 becomes 007, while 1000 stays as it is.
        if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
        line(number + "   " + FormatDate(m.DateByPayment[s]) + "   " + FormatMoney(m.BalanceByPayment[s]));
    }
    return text;
}

BreakEvenAnalysis AnalyzeBreakEven(const RefinanceLoan& current, const RefinanceLoan& next, bool furtherReduce) {
    BreakEvenAnalysis result;
    result.furtherReduce = furtherReduce;
    FillLoanMortgage(current, result.current);
    ComputeSchedule(result.current);
    result.currentList = LoanListText(result.current, current.RatePercent);

    FillLoanMortgage(next, result.next);
    ComputeSchedule(result.next);
    if (furtherReduce) {
        // The new loan has to be computed once before this, since its payment is an input to the
        // difference.
        const double difference = PaymentDifference(result.current.Payment, result.current.PaymentsPerYear,
                                                    result.next.Payment, result.next.PaymentsPerYear);
        if (difference > 0.0) {
            std::fill(result.next.ExtraPrincipalByPayment.begin(), result.next.ExtraPrincipalByPayment.end(),
                      difference);
            result.differenceApplied = difference;
            // The second run replaces the balances, so the list and the break-even search below
            // both see the extra principal.
            ComputeSchedule(result.next);
        }
    }
    result.newList = LoanListText(result.next, next.RatePercent);
    result.breakEven = FindBreakEven(result.current, result.next);
    return result;
}

Figures BreakEvenFigures(const BreakEvenAnalysis& a) {
    std::string verdict = "Break even never occurs!";
    if (a.breakEven >= 0) {
        // The stored index is 0-based and people count from 1: index 41 reads as payment 042.
        std::string number = FormatCount(a.breakEven + 1);
        if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
        verdict = "Break even occurs on new mortgage payment " + number + " on " +
                  FormatDate(a.next.DateByPayment[static_cast<std::size_t>(a.breakEven)]) + ".";
    }
    std::string difference = "Calculations assume you do not re-invest any payment differences.";
    if (a.furtherReduce) {
        difference =
            a.differenceApplied > 0.0
                ? "Payment difference of $" + FormatFixed(a.differenceApplied, 2) + " applied to reduce new principal."
                : "New payment is not smaller than old payment.  No difference to apply!";
    }
    return {{breakeven::kVerdict, verdict},
            {breakeven::kPrincipalNote, "Break even analysis looks only at the principal reduction!"},
            {breakeven::kDifferenceNote, difference}};
}

}  // namespace qm
