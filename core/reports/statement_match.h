// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Matching the schedule with the lender's statements: each statement line beside the payment
// it follows, the drift between the two balances, and the simple causes that would explain
// the drift, each scored by the drift it leaves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/engine/lender_rules.h"
#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"

namespace qm {

/// One statement line beside the schedule. Money is in dollars, rounded to the cent. The payoff
/// payment (the first that leaves nothing owed, else the last) leaves $0.00 and its principal is
/// all that was owed before it; the payments after it leave $0.00 and pay nothing.
struct MatchedLine {
    StatementLine statement;
    int payment = 0;  // 1-based: the last payment due on or before the statement's date
    DayNumber paymentDate = 0;
    double scheduleBalance = 0.0;
    double drift = 0.0;  // statement - schedule
    double scheduleInterest = 0.0;
    double schedulePrincipal = 0.0;        // the regular part and that payment's extra principal
    std::optional<double> interestDrift;   // statement - schedule, where the statement shows it
    std::optional<double> principalDrift;  // statement - schedule, where the statement shows it
};

enum class ExplanationKind { Extra, RecurringExtra, Rate, InterestRounding, DayCount, PaymentRounding };

/// One cause tried on the mortgage.
struct Explanation {
    ExplanationKind kind = ExplanationKind::Extra;
    int payment = 0;  // Extra, RecurringExtra, Rate: the payment it starts with
    /// Extra, RecurringExtra: the first and last payments from which some amount explains it as
    /// well.
    int rangeFirst = 0;
    int rangeLast = 0;
    /// Extra: the extra principal, negative for a missed or short payment. RecurringExtra: the
    /// extra principal added to every payment from `payment` on (more than zero).
    double amount = 0.0;
    double rate = 0.0;  // Rate: the new rate in percent, to 0.001
    LenderRules rules;  // InterestRounding, DayCount, PaymentRounding
    double largestDrift = 0.0;
    std::string text;  // one sentence for the homeowner
    /// Leaves every drift at zero.
    bool Exact() const { return largestDrift < 0.005; }
    /// Whether it can be put into the mortgage: a rate change or a recurring extra can, and an
    /// extra or missed payment that leaves that payment's extra principal at zero or more (the
    /// mortgage, its file and Modify Mortgage keep no negative extra principal); a lender's rule
    /// cannot.
    bool applicable = false;
    bool CanApply() const { return applicable; }
    bool IsLenderRule() const {
        return kind != ExplanationKind::Extra && kind != ExplanationKind::RecurringExtra &&
               kind != ExplanationKind::Rate;
    }
};

struct StatementMatchResult {
    /// Why the lines cannot be matched (a line dated before the first payment); when set,
    /// nothing else is filled.
    std::optional<InputProblem> Problem;
    std::vector<MatchedLine> Lines;  // in date order
    bool Matches = false;            // every drift is zero
    double LargestDrift = 0.0;       // of the schedule itself
    std::string Summary;
    /// Those that explain every statement to the cent, then the best three others.
    std::vector<Explanation> Explanations;
};

/// Matches `lines` (any order; dates distinct) with the schedule of `mortgage`, which is run
/// through the engine on a copy first. A line after the last payment goes with the last one.
/// When the lines drift, tries one extra principal amount (or missed payment), one extra on
/// every payment from some payment on and one rate change, each at every payment between the
/// last line that matches and the first that drifts; then the three interest roundings, the
/// two day counts and the payment rounded up. Each is scored by the largest drift it leaves
/// over every figure of every line. Among extras that fit equally, the one named is a missed
/// payment of the payment's own amount, else the roundest amount, then the latest payment.
StatementMatchResult MatchStatements(const Mortgage& mortgage, const std::vector<StatementLine>& lines);

/// Puts an extra or a rate change into `mortgage` (the extra added to that payment's extra
/// principal, a recurring extra to that of every payment from its payment on; the rate into
/// every payment from its payment on) and runs the engine: exactly the copy the explanation
/// was scored on. False, and nothing changed, for a lender's rule and for an extra that would
/// leave the payment's extra principal below zero.
bool ApplyExplanation(const Explanation& explanation, Mortgage& mortgage);

/// The sentence asking the user to confirm ApplyExplanation.
std::string ApplyQuestion(const Explanation& explanation, const Mortgage& mortgage);

/// The report of a match: the lines with their drifts under headings (the interest's and the
/// principal's too where a statement shows them), an empty line, the summary and the
/// explanations, one a line; the problem's text alone when there is one.
std::vector<std::string> StatementMatchReportLines(const StatementMatchResult& match);

/// A drift as owners write money: "$12.50", "-$545.30", "$0.00" (never "-$0.00").
std::string DriftText(double drift);

/// The JSON name of a kind ("extra", "recurring-extra", "rate", "interest-rounding",
/// "day-count", "payment-rounding") and of a lender's rule ("half-up", "half-even", "down",
/// "actual/365", "actual/360", "up"; "" for an extra or a rate change).
std::string ExplanationKindName(ExplanationKind kind);
std::string ExplanationRuleName(const Explanation& explanation);

}  // namespace qm
