// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/balance_equity.h"

#include <algorithm>

#include "core/engine/text_forms.h"

namespace qm {

// Works out where a mortgage stands after payment p and formats it for two dialogs.
// ReadPaymentNumber turns typed text into a payment number, BalanceAfterPayment looks up the
// balance, and the equity, the balance pie and the texts all derive from that one lookup.
int PaymentDigitLimit(int numberPayments) {
    if (numberPayments >= 1000) return 4;
    if (numberPayments >= 100) return 3;
    if (numberPayments >= 10) return 2;
    return 1;
}

int ReadPaymentNumber(const std::string& text, int numberPayments) {
    const long p = ReadCountField(text.substr(0, 100));
    // Keeps the upper bound from falling below 1, which std::clamp requires; a mortgage without
    // payments gives 1.
    const long last = std::max(numberPayments, 1);
    return static_cast<int>(std::clamp(p, 1L, last));
}

double BalanceAfterPayment(const Mortgage& m, int p) {
    // The index stays within both the usable payments and the stored balances. A p past the end
    // reads the last balance, and with no balances the whole principal is still owed.
    const int n = std::min(UsablePayments(m), static_cast<int>(m.BalanceByPayment.size()));
    if (n < 1) return m.Principal;
    const double balance = m.BalanceByPayment[static_cast<std::size_t>(std::clamp(p, 1, n) - 1)];
    return balance < 0.0 ? 0.0 : balance;
}

EquityShare EquityAfterPayment(const Mortgage& m, int p) {
    const double balance = BalanceAfterPayment(m, p);
    EquityShare equity;
    equity.amount = m.Principal - balance;
    // A principal of 80,000 with 60,000 owed gives 25 percent. The test avoids dividing by zero.
    equity.percent = m.Principal > 0.0 ? (1.0 - balance / m.Principal) * 100.0 : 0.0;
    return equity;
}

PieSlices BalancePie(const Mortgage& m, int p) {
    double owed = m.Principal > 0.0 ? BalanceAfterPayment(m, p) / m.Principal * 100.0 : 0.0;
    // A balance that has grown above the principal would otherwise make the paid slice negative.
    // EquityAfterPayment has no such cap, so its amount can fall below zero.
    if (owed > 100.0) owed = 100.0;
    return {100.0 - owed, owed};
}

PieSlices EquityPie(const Mortgage& m, int p) {
    // Counts payments, not money: 90 of 360 gives slices of 25 and 75 however little principal
    // those payments covered.
    const double made = m.NumberPayments > 0 ? static_cast<double>(p) / m.NumberPayments : 0.0;
    return {made * 100.0, (1.0 - made) * 100.0};
}

std::string PieQuickData(const PieSlices& pie) {
    return FormatFixed(pie.first, 2) + "\t" + FormatFixed(pie.second, 2) + "\r\n";
}

std::string BalanceText(const Mortgage& m, int p) {
    return "Balance:  " + FormatMoney(BalanceAfterPayment(m, p));
}

std::string EquityText(const Mortgage& m, int p) {
    const EquityShare equity = EquityAfterPayment(m, p);
    return "Equity:  " + FormatMoney(equity.amount) + " (" + FormatRate(equity.percent) + ")";
}

Figures BalanceFigures(const Mortgage& m, int p, bool withEquity) {
    using namespace balance_ctl;
    Figures figures{
        {kPrincipal, FormatMoney(m.Principal)},
        {kAverageRate, FormatAverageRate(m)},
        {kTerm, FormatTerm(m.NumberPayments, m.PaymentsPerYear)},
        {kYears, FormatTermYears(m.NumberPayments, m.PaymentsPerYear)},
        {kCost, FormatMoney(m.TotalInterest)},
        {kPrompt, "Number of payments made (1-" + FormatCount(m.NumberPayments) + ")?"},
        {kPaymentEdit, FormatCount(p)},
        {kBalance, BalanceText(m, p)},
    };
    if (withEquity) figures.push_back({kEquity, EquityText(m, p)});
    return figures;
}

}  // namespace qm
