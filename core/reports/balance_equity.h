// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the Remaining Balance and Equity vs Balance dialogs: where the mortgage
// stands after a chosen payment.
#pragma once

#include <string>

#include "core/engine/mortgage.h"
#include "core/reports/figures.h"

namespace qm {

/// Controls of both dialogs.
namespace balance_ctl {
inline constexpr int kPrincipal = 7024;
inline constexpr int kAverageRate = 7026;
inline constexpr int kTerm = 7020;
inline constexpr int kYears = 7023;
inline constexpr int kCost = 7021;
inline constexpr int kPrompt = 6002;
inline constexpr int kPaymentEdit = 6003;
inline constexpr int kBalance = 7038;
inline constexpr int kEquity = 7085;
}  // namespace balance_ctl

/// Characters the payment field takes: as many as NumberPayments has digits (1 to 4).
int PaymentDigitLimit(int numberPayments);

/// The payment number typed into the field: its first 100 characters with only digits and
/// "." kept, the leading whole number, held within 1 .. NumberPayments ("-5" gives 5, "abc"
/// and "0" give 1).
int ReadPaymentNumber(const std::string& text, int numberPayments);

/// The balance after payment p (1-based, within 1 .. NumberPayments). The payment that pays
/// the mortgage off can overpay and leave a balance below zero; what is owed then is nothing,
/// so the balance is 0.
double BalanceAfterPayment(const Mortgage& mortgage, int p);

/// The equity after payment p: Principal minus that balance, and its share of the principal
/// in percent.
struct EquityShare {
    double amount = 0.0;
    double percent = 0.0;
};
EquityShare EquityAfterPayment(const Mortgage& mortgage, int p);

/// The two slices of a pie in percent, first (black) then second (red).
struct PieSlices {
    double first = 0.0;
    double second = 0.0;
};

/// Remaining Balance: paid off against owed, owed = balance / Principal x 100 at most 100.
PieSlices BalancePie(const Mortgage& mortgage, int p);
/// Equity vs Balance: the share of the payments made, p / NumberPayments, against the rest.
PieSlices EquityPie(const Mortgage& mortgage, int p);

/// The pie's data as the graph takes it: "%0.2f\t%0.2f\r\n".
std::string PieQuickData(const PieSlices& pie);

inline constexpr const char* kBalancePieTitle = "Paid Off (black) vs Owed (red)";
inline constexpr const char* kEquityPieTitle = "Percent of Payments Made (black)";

/// "Balance:  $12,345.67".
std::string BalanceText(const Mortgage& mortgage, int p);
/// "Equity:  $67,654.33 (84.568%)".
std::string EquityText(const Mortgage& mortgage, int p);

/// What both dialogs show for payment p: the summary statics, the prompt with the range, the
/// payment number as "%d" and the balance line; with `withEquity` also the equity line.
Figures BalanceFigures(const Mortgage& mortgage, int p, bool withEquity);

}  // namespace qm
