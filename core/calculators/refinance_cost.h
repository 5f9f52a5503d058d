// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Does refinancing pay: the cost of keeping the current loan against the cost of a new one
// over the years the owner expects to stay, counting closing costs, points and what is still
// owed at the end, in present values; the two break-even points and the advantage over time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/engine/calendar.h"
#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/reports/figures.h"

namespace qm {

namespace refcost {
// Inputs.
inline constexpr int kDialog = 26200;
inline constexpr int kAfterPayment = 26201;
inline constexpr int kRefinanceDate = 26202;
inline constexpr int kBalance = 26203;
inline constexpr int kRate = 26204;
inline constexpr int kFrequency = 26205;
inline constexpr int kNumberPayments = 26206;
inline constexpr int kTerm10 = 26207;
inline constexpr int kTerm15 = 26208;
inline constexpr int kTerm20 = 26209;
inline constexpr int kTerm30 = 26210;
inline constexpr int kClosingCosts = 26211;
inline constexpr int kWorksheet = 26212;
inline constexpr int kPoints = 26213;
inline constexpr int kPaidInCash = 26214;
inline constexpr int kRolledIn = 26215;
inline constexpr int kCashOut = 26216;
inline constexpr int kKeepPayment = 26217;
inline constexpr int kHorizon = 26218;
inline constexpr int kDiscount = 26219;
// Results.
inline constexpr int kNewPrincipal = 26230;
inline constexpr int kPointsDollars = 26231;
inline constexpr int kCashAtClosing = 26232;
inline constexpr int kCurrentPayment = 26233;
inline constexpr int kNewPayment = 26234;
inline constexpr int kCurrentInterest = 26235;
inline constexpr int kNewInterest = 26236;
inline constexpr int kCurrentBalanceLeft = 26237;
inline constexpr int kNewBalanceLeft = 26238;
inline constexpr int kCurrentCost = 26239;
inline constexpr int kNewCost = 26240;
inline constexpr int kAnswer = 26241;
inline constexpr int kCashBreakEven = 26242;
inline constexpr int kTrueBreakEven = 26243;
inline constexpr int kChart = 26244;
inline constexpr int kHorizonDate = 26245;
inline constexpr int kPages = 26246;

/// Limits of the inputs.
inline constexpr double kMaxMoney = 999999999.99;
inline constexpr double kMaxPointsPercent = 50.0;
inline constexpr double kMaxDiscountPercent = 50.0;
inline constexpr int kMaxHorizonYears = 50;
}  // namespace refcost

/// What the owner enters. An empty optional takes its default (see ComputeRefinanceCost).
struct RefinanceCostInputs {
    /// The current loan's payment (1-based) after which it is refinanced.
    std::optional<int> AfterPayment = std::nullopt;
    /// The new loan's annual rate in percent.
    std::optional<double> RatePercent = std::nullopt;
    std::optional<int> PaymentsPerYear = std::nullopt;
    std::optional<int> NumberPayments = std::nullopt;
    /// Dollars.
    double ClosingCosts = 0.0;
    /// Percent of the balance plus the cash out.
    double PointsPercent = 0.0;
    /// Costs and points added to the new loan rather than paid at closing.
    bool RolledIn = false;
    double CashOut = 0.0;
    /// The current payment is kept up; what it exceeds the new payment by goes to principal.
    bool KeepPayment = false;
    std::optional<int> HorizonYears = std::nullopt;
    /// Percent a year.
    double DiscountPercent = 0.0;
};

/// One loan's figures up to the horizon, in dollars rounded to the cent.
struct LoanCostFigures {
    /// The levelled payment (principal and interest, no extra).
    double Payment = 0.0;
    double Interest = 0.0;
    double BalanceLeft = 0.0;
    double Cost = 0.0;
};

struct AdvantagePoint {
    DayNumber Date = 0;
    /// Dollars, not rounded.
    double Advantage = 0.0;
};

/// The advantage a whole number of years after the refinance date, rounded to the cent.
struct AdvantageYear {
    int Year = 0;
    DayNumber Date = 0;
    double CurrentCost = 0.0;
    double NewCost = 0.0;
    double Advantage = 0.0;
};

struct RefinanceCostResult {
    /// Set when an input is refused, naming the input at fault; only the inputs resolved before
    /// it are then filled.
    std::optional<InputProblem> Problem;

    /// The inputs as given, and the current loan's amount, number of payments and start.
    RefinanceCostInputs Inputs;
    double CurrentPrincipal = 0.0;
    int CurrentPayments = 0;
    DayNumber CurrentStart = 0;
    // The inputs with their defaults resolved.
    int AfterPayment = 0;
    double RatePercent = 0.0;
    int PaymentsPerYear = 0;
    int NumberPayments = 0;
    int HorizonYears = 0;

    /// Refinance date D and the balance B after payment `AfterPayment` (B not rounded).
    DayNumber RefinanceDate = 0;
    double Balance = 0.0;
    /// The new loan's principal L, the points and what is paid at closing, to the cent.
    double NewPrincipal = 0.0;
    double Points = 0.0;
    double CashAtClosing = 0.0;
    /// Extra principal put on every new payment (keep paying); 0 when none.
    double ExtraPrincipal = 0.0;
    DayNumber HorizonDate = 0;

    LoanCostFigures Current;
    LoanCostFigures Next;
    /// Current cost minus new cost at the horizon, to the cent; positive when refinancing saves.
    double Advantage = 0.0;

    /// 1-based new payments and their dates; 0 when there is none. Keeping up the current
    /// payment leaves no cash break-even (no lower payment pays the costs back).
    int CashBreakEven = 0;
    DayNumber CashBreakEvenDate = 0;
    int TrueBreakEven = 0;
    DayNumber TrueBreakEvenDate = 0;
    /// The advantage at the true break-even, to the cent (0: the loans come out even there).
    double TrueBreakEvenAdvantage = 0.0;

    /// The advantage at the refinance date and at every payment date of either loan up to
    /// `ChartEnd` (the later of the horizon and the true break-even plus two years), with the
    /// horizon and the end among them; dates ascending.
    std::vector<AdvantagePoint> Curve;
    DayNumber ChartEnd = 0;
    std::vector<AdvantageYear> Years;

    /// The result texts by control, the sentences among them.
    Figures Texts;
    /// What a screen reader says of the chart: the answer and both break-even points.
    std::string ChartDescription;
};

/// Compares keeping `current` (its schedule computed by the engine) with refinancing it after
/// one of its payments.
///
/// Defaults: the payment is the last one due on or before `today` (the first when none is,
/// the one before the payoff when all are); the rate the current loan's at the next payment;
/// the frequency the current loan's; the number of payments the payments the current loan has
/// left until its payoff, converted to the new frequency and rounded to the nearest; the
/// horizon those payments left in years, rounded up.
///
/// The new loan is an ordinary mortgage of L from D run through the engine; the current loan
/// keeps its own schedule. The cost of a loan up to a date t is the present value at D of what
/// is paid after D up to t (for the new loan with what is paid at closing), plus the present
/// value of the balance owed after its last payment on or before t, less B (less the cash out
/// for the new loan); present values divide by (1 + discount/100) ^ (days after D / 365).
///
/// Limits: payment 1 up to the one before the payoff; rate 0.1 .. 50 %; one of the six
/// frequencies; 1 payment up to 50 years of them; costs and cash out 0 .. 999,999,999.99;
/// points 0 .. 50 %; horizon 1 .. 50 years; discount 0 .. 50 %; L 100.00 .. 999,999,999.99;
/// keeping the payment needs equal frequencies. The first input outside its limits gives
/// `Problem` and nothing is computed.
RefinanceCostResult ComputeRefinanceCost(const Mortgage& current, const RefinanceCostInputs& inputs, DayNumber today);

/// The printed report: the inputs, the results, then the advantage year by year (no line
/// ends; none when the inputs were refused).
std::vector<std::string> RefinanceCostReportLines(const RefinanceCostResult& result);

}  // namespace qm
