// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/lender_rules.h"

#include <algorithm>
#include <cmath>

#include "core/engine/calendar.h"
#include "core/engine/finance.h"

namespace qm {

LenderSchedule ComputeLenderSchedule(const Mortgage& mortgage, const LenderRules& rules) {
    // The same bounds and the same order of operations as ComputeSchedule, so the default
    // rules give its figures to the last bit.
    const int n = std::clamp<int>(mortgage.NumberPayments, 1, kMaxPayments);
    const int m = mortgage.PaymentsPerYear;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };

    LenderSchedule out;
    out.balance.assign(at(n), 0.0);
    out.interest.assign(at(n), 0.0);
    out.principal.assign(at(n), 0.0);
    std::vector<DayNumber> dates(at(n));
    FillPaymentDates(mortgage.StartDate, m, dates.data(), n);

    const auto level = [&](double balance, double rate, int remaining) {
        if (!rules.paymentRoundedUp) return PaymentAmount(balance, rate / 100.0, m, remaining);
        return RoundUpToCents(UnroundedPayment(balance, rate / 100.0, m, remaining));
    };

    double balance = mortgage.Principal;
    double levelled = 0.0;
    double previousRate = 0.0;
    bool havePreviousRate = false;
    DayNumber previousDate = mortgage.StartDate;
    for (int i = 0; i < n; ++i) {
        const DayNumber due = dates[at(i)];
        if (balance <= 0.0) {
            previousDate = due;
            continue;
        }
        const double rate = mortgage.RateByPayment[at(i)];
        if (!havePreviousRate || rate != previousRate) {
            havePreviousRate = true;
            previousRate = rate;
            levelled = level(balance, rate, n - i);
            if (i == 0) out.payment = levelled;
        }
        balance -= mortgage.ExtraPrincipalByPayment[at(i)];
        double interest = 0.0;
        if (rules.days == DayCount::Periodic) {
            interest = balance * (rate / (m * 100.0));
        } else {
            const double year = rules.days == DayCount::Actual365 ? 365.0 : 360.0;
            interest = balance * (rate / 100.0) * static_cast<double>(due - previousDate) / year;
        }
        interest = RoundCents(interest, rules.interest);
        previousDate = due;
        const double principalPart = levelled - interest;
        out.principal[at(i)] = principalPart;
        out.interest[at(i)] = interest;
        balance -= principalPart;
        out.balance[at(i)] = balance;
    }
    return out;
}

}  // namespace qm
