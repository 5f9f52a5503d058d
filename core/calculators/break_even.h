// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The break-even analysis of a refinance: both loans as plain fixed-rate mortgages run
// through the engine, listed payment by payment, and the first new payment whose balance is
// no larger than the old loan's at the same time.
#pragma once

#include <string>

#include "core/calculators/refinance.h"
#include "core/engine/mortgage.h"
#include "core/reports/figures.h"

namespace qm {

/// Fills `mortgage` as a fixed-rate loan of `loan`'s terms: every rate the loan's (locked),
/// no extra principal. The engine is not run.
void FillLoanMortgage(const RefinanceLoan& loan, Mortgage& mortgage);

/// What the new loan puts on every payment as extra principal when the saving is applied:
/// with equal frequencies the current payment minus the new one; with different frequencies
/// the yearly saving spread over the new loan's payments, (current × its payments a year −
/// new × its payments a year) / new payments a year, rounded to the cent. A result of 0 or
/// less means there is nothing to apply.
double PaymentDifference(double currentPayment, int currentPerYear, double newPayment, int newPerYear);

/// The index (0-based) of the break-even payment of the new loan: the search goes through
/// the current loan's payments in order and, within each, through the new loan's, and takes
/// the first new payment not due later than the current one whose balance is not larger.
/// -1 when none qualifies.
int FindBreakEven(const Mortgage& current, const Mortgage& next);

/// A loan's list: principal, number of payments, frequency and start, each centred in 30
/// columns, the rate and payment, an empty line, then one line per payment with its number,
/// date and the balance left. Every line ends with CR LF.
std::string LoanListText(const Mortgage& mortgage, double ratePercent);

struct BreakEvenAnalysis {
    Mortgage current;
    Mortgage next;
    /// 0-based index of the break-even payment of the new loan, -1 when none.
    int breakEven = -1;
    bool furtherReduce = false;
    /// The extra principal put on every new payment; 0 when none was applied.
    double differenceApplied = 0.0;
    std::string currentList;
    std::string newList;
};

/// Runs both loans and finds the break-even payment; with `furtherReduce` the payment saving
/// (see PaymentDifference) goes onto every new payment as extra principal when it is positive.
BreakEvenAnalysis AnalyzeBreakEven(const RefinanceLoan& current, const RefinanceLoan& next, bool furtherReduce);

namespace breakeven {
inline constexpr int kVerdict = 7113;
inline constexpr int kPrincipalNote = 7114;
inline constexpr int kDifferenceNote = 7115;
inline constexpr int kCurrentList = 7116;
inline constexpr int kNewList = 7117;
}  // namespace breakeven

/// The three verdict lines by control: the break-even payment (or "Break even never
/// occurs!"), the note on principal reduction and the note on the payment difference.
Figures BreakEvenFigures(const BreakEvenAnalysis& analysis);

}  // namespace qm
