// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What paying extra buys: the mortgage as it is beside the same mortgage with extra principal
// each payment, up to five lump sums (kept or recast), or half the payment every two weeks;
// with the mortgage insurance both ways. The figures come from the engine's own schedule.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/reports/figures.h"

namespace qm {

/// The limits of the scenario's fields.
inline constexpr double kMaxExtraAmount = 999999.99;
inline constexpr double kMaxLumpSum = 999999999.99;
inline constexpr int kMaxLumpSums = 5;
inline constexpr double kMinHomeValue = 1.00;
inline constexpr double kMaxHomeValue = 999999999.99;
inline constexpr double kMaxPremiumPercent = 10.0;

/// The control numbers of the inputs (a refusal names the one at fault) and of the figures
/// (the dialog's and the command line's text).
namespace extra {
inline constexpr int kAmount = 26010;
inline constexpr int kFromPayment = 26011;
inline constexpr int kToPayment = 26012;
inline constexpr int kEvery = 26013;
inline constexpr int kLumpSums = 26014;
inline constexpr int kTwoWeekly = 26017;
inline constexpr int kHomeValue = 26019;
inline constexpr int kPremiumPercent = 26020;
inline constexpr int kAsIsPayment = 26030;  // + the rows below
inline constexpr int kWithPayment = 26040;
inline constexpr int kRowPayment = 0;
inline constexpr int kRowPayoffPayment = 1;
inline constexpr int kRowPayoffDate = 2;
inline constexpr int kRowTotalInterest = 3;
inline constexpr int kRowTotalExtra = 4;
inline constexpr int kRowTotalPaid = 5;
inline constexpr int kRowPaymentAfterRecast = 6;
inline constexpr int kInterestSaved = 26050;
inline constexpr int kSooner = 26051;
inline constexpr int kProblem = 26052;
inline constexpr int kPremium = 26060;
inline constexpr int kAsIsAskAfter = 26061;
inline constexpr int kAsIsEndsAfter = 26062;
inline constexpr int kAsIsPremiums = 26063;
inline constexpr int kWithAskAfter = 26064;
inline constexpr int kWithEndsAfter = 26065;
inline constexpr int kWithPremiums = 26066;
}  // namespace extra

/// One one-time sum: its amount (0: the row is unused) and the payment it goes with.
struct LumpSum {
    double Amount = 0.0;
    int Payment = 0;
};

/// What to try. Payment numbers are the mortgage's own (1 .. NumberPayments); amounts are
/// taken in whole cents.
struct ExtraScenario {
    /// Extra principal with payments FromPayment, FromPayment + Every, ... up to ToPayment.
    double Amount = 0.0;
    int FromPayment = 1;
    int ToPayment = 1;
    int Every = 1;
    std::vector<LumpSum> LumpSums;
    /// After a lump sum the payment is levelled anew over the payments left, from the
    /// payment after it.
    bool Recast = false;
    /// Half the payment every two weeks (a monthly mortgage with one rate, or a locked rate).
    bool TwoWeekly = false;
    /// Mortgage insurance: the home's value and the yearly premium in percent of the amount
    /// borrowed.
    bool Insurance = false;
    double HomeValue = 0.0;
    double PremiumPercent = 0.0;
};

/// The scenario's starting values for `mortgage`: nothing extra, from payment 1 to the last,
/// every payment; insurance off, the home valued at the amount borrowed, 0.5 % a year.
ExtraScenario DefaultScenario(const Mortgage& mortgage);

/// The balance after a payment (payment 0: the amount borrowed at the start date).
struct BalancePoint {
    int Payment = 0;
    DayNumber Date = 0;
    double Balance = 0.0;
};

/// One column of the results.
struct ScheduleFigures {
    int PaymentsPerYear = 12;
    double Payment = 0.0;
    /// With a recast: the payment levelled after the last lump sum, and the first payment it
    /// applies to (0 when there is none).
    double PaymentAfterRecast = 0.0;
    int RecastFrom = 0;
    int PayoffPayment = 0;
    DayNumber PayoffDate = 0;
    double TotalInterest = 0.0;
    double TotalExtra = 0.0;
    double TotalPaid = 0.0;
    /// Payment 0 and every payment up to the payoff; balances below zero show as 0.
    std::vector<BalancePoint> Balances;
};

/// The mortgage insurance of one column. A payment of 0 means the balance is at or below the
/// limit from the start (no premium is due).
struct InsuranceFigures {
    double Premium = 0.0;
    int AskAfter = 0;
    DayNumber AskDate = 0;
    int EndsAfter = 0;
    DayNumber EndsDate = 0;
    int PremiumPayments = 0;
    double PremiumsPaid = 0.0;
};

struct ExtraPaymentsResult {
    /// Why the scenario cannot be computed and the input at fault; the other fields but AsIs
    /// are then empty.
    std::optional<InputProblem> Problem;
    ScheduleFigures AsIs;
    ScheduleFigures WithExtra;
    double InterestSaved = 0.0;
    /// Payments of the mortgage as it is that fall after the payoff with the extra; below zero,
    /// minus the payments with the extra that fall after the payoff as it is (a recast can end
    /// the mortgage later).
    int PaymentsSaved = 0;
    /// "Paid off 11 years 11 months sooner" (monthly), "Paid off 143 payments sooner", or
    /// "Paid off 1 year 2 months later; $894.41 more interest".
    std::string Sooner;
    /// Says when extra principal was more than was owed and cut to it (empty otherwise); shown
    /// under the figures in place of a problem.
    std::string Note;
    std::optional<InsuranceFigures> InsuranceAsIs;
    std::optional<InsuranceFigures> InsuranceWithExtra;
    /// Whether half the payment every two weeks can be offered, and if not, why.
    bool TwoWeeklyOffered = false;
    std::string TwoWeeklyWhy;
    /// What Apply adds to the extra principal of each payment of the mortgage (the amounts and
    /// lump sums paid as they are, without the recast or the two-weekly payments; nothing
    /// beyond what is owed), one entry a payment, and the question that confirms it.
    std::vector<double> AddedExtra;
    std::string ApplyQuestion;
    /// The texts of every figure by control number.
    Figures Texts;
};

/// Computes the mortgage as it is and with the scenario's extras added to the extra principal
/// it already has, from the engine's own schedules (run on copies; `mortgage` needs its
/// schedule computed and is not changed). Extra principal beyond the balance owed is not
/// paid. Refuses (Problem, naming the input) an amount outside 0 .. 999,999.99, a payment number outside
/// 1 .. NumberPayments, a first payment after the last, more than five lump sums or one above
/// 999,999,999.99, a lump sum due after the payoff with the extra, two-weekly payments where
/// they are not offered, and insurance figures outside their limits.
ExtraPaymentsResult ComputeExtraPayments(const Mortgage& mortgage, const ExtraScenario& scenario);

/// The result of a scenario refused before it could be read (a field's text): the column as it
/// is and `problem`, nothing with the extra.
ExtraPaymentsResult RefusedExtraPayments(const Mortgage& mortgage, InputProblem problem);

/// The results and the balances of both schedules as report lines (no line ends).
std::vector<std::string> ExtraPaymentsReportLines(const ExtraPaymentsResult& result);

/// Adds the result's AddedExtra to the extra principal of `mortgage`, in whole cents. The
/// engine is not run.
void ApplyExtraPayments(const ExtraPaymentsResult& result, Mortgage& mortgage);

}  // namespace qm
