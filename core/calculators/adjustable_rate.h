// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An adjustable-rate mortgage from the terms of its note: the rate and payment at every change
// date for an assumed index, the worst and best case or the owner's own index history, the
// payment ranges by loan year, and a check of what the lender charged. The payments come from
// the engine's own walk, run on copies of the mortgage with the note's rates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/reports/figures.h"
#include "core/reports/grid_table.h"

namespace qm {

/// Rates of the note are whole thousandths of a percent (6250 is 6.250 %), so that 1.810 +
/// 2.250 is 4.060 exactly. Index values keep five decimals (1/100,000 of a percent), as the
/// averaged indices are published.
inline constexpr long long kIndexUnitsPerThousandth = 100;

/// The limits of the terms' fields.
inline constexpr int kArmMaxRate = 50000;  // 50.000 %, in thousandths
inline constexpr int kArmMinRate = 100;    // 0.100 %, the lowest rate the program takes
inline constexpr int kArmMaxLookBack = 999;
inline constexpr long long kArmMaxIndex = 50'00000;  // 50 %, in index units

/// The control numbers of the dialog's figures (and the command line's text).
namespace arm {
inline constexpr int kFirstChange = 26710;
inline constexpr int kEvery = 26711;
inline constexpr int kIndexName = 26712;
inline constexpr int kMargin = 26713;
inline constexpr int kRounding = 26714;
inline constexpr int kFirstCap = 26716;
inline constexpr int kFirstMin = 26718;
inline constexpr int kFirstMax = 26719;
inline constexpr int kPeriodicCap = 26720;
inline constexpr int kLifetimeCap = 26722;
inline constexpr int kLifetimeMax = 26724;
inline constexpr int kFloor = 26725;
inline constexpr int kIndexValue = 26727;
inline constexpr int kIndexFile = 26731;
inline constexpr int kLookBack = 26733;
inline constexpr int kChangeGrid = 26740;
inline constexpr int kHighestPayment = 26742;
inline constexpr int kInterestChosen = 26743;
inline constexpr int kInterestWorst = 26744;
inline constexpr int kInterestBest = 26745;
inline constexpr int kProblem = 26746;
inline constexpr int kLenderCheck = 26747;
inline constexpr int kIndexNote = 26748;
}  // namespace arm

/// How index + margin is rounded: to the nearest 0.125 % (a tie rounds up), up or down to a
/// multiple of 0.125 %, or only to the thousandth (half up).
enum class ArmRounding { Nearest, Up, Down, None };

/// Where the index at each change comes from.
enum class ArmIndexMode { Value, Worst, Best, History };

/// One value of an index history: its date and the value in index units.
struct IndexPoint {
    DayNumber Date = 0;
    long long Value = 0;
};

/// An index history as read from a file, in date order, or why it cannot be used.
struct IndexHistory {
    std::vector<IndexPoint> Points;
    std::optional<std::string> Problem;
};

/// Reads an index history as the Federal Reserve's and other data downloads write it: an
/// optional heading line, then "date,value" lines (a tab also separates; fields may be
/// quoted), dates YYYY-MM-DD or MM/DD/YYYY, values with up to five decimals, "." or an empty
/// value for a missing one (skipped). Lines may come in any order; two values for one date,
/// a line that is neither, or a file without a value is refused, naming the line.
IndexHistory ParseIndexHistory(std::string_view text);

/// The same for a file (a regular file of at most 1 MB); the problem names the file.
IndexHistory LoadIndexHistory(const std::string& path);

/// What the lender says it charged from one change on: the rate (thousandths) and, if the
/// owner has it, the payment.
struct LenderCharge {
    std::optional<int> Rate;
    std::optional<double> Payment;
};

/// The terms of the note, the index to assume, and the lender's charges by change.
struct ArmTerms {
    /// The first payment at the new rate, and the payments between changes (of the
    /// mortgage's own frequency).
    int FirstChange = 61;
    int Every = 12;
    std::string IndexName;
    int Margin = 2250;
    ArmRounding Rounding = ArmRounding::Nearest;
    /// The first change's limits: a cap either way from the initial rate, or a lowest and
    /// highest rate.
    bool FirstAsBounds = false;
    int FirstCap = 2000;
    int FirstMin = 0;
    int FirstMax = 0;
    int PeriodicCap = 2000;
    /// The lifetime limit: a cap above the initial rate, or a highest rate.
    bool LifetimeAsMax = false;
    int LifetimeCap = 5000;
    int LifetimeMax = 0;
    /// The lowest rate; the margin when not given.
    std::optional<int> Floor;
    ArmIndexMode Mode = ArmIndexMode::Value;
    long long IndexValue = 4'00000;
    std::vector<IndexPoint> History;
    int LookBackDays = 45;
    /// By change, in order; missing entries are nothing typed.
    std::vector<LenderCharge> Lender;
};

/// One change of the rate.
struct ArmChange {
    int Payment = 0;                        // the first payment at the new rate
    DayNumber ChangeDate = 0;               // the due date of the payment before it
    DayNumber IndexDate = 0;                // the index figure's date (history only; else 0)
    std::optional<long long> Index;         // index units; none in the worst and best case
    std::optional<long long> FullyIndexed;  // index + margin, before any rounding
    int Rate = 0;                           // thousandths
    double PaymentAmount = 0.0;             // the levelled payment from this change on
    bool Recast = false;                    // levelled although the rate stayed: extra principal was paid
};

/// One payment as the chart and the ranges read it: 0 for an adjusted last payment and for
/// the payments after the payoff.
struct ArmPayment {
    DayNumber Date = 0;
    double Amount = 0.0;
};

/// The schedule under one index.
struct ArmCase {
    std::vector<ArmChange> Changes;
    std::vector<ArmPayment> Payments;
    double FirstPayment = 0.0;
    double HighestPayment = 0.0;
    int HighestFrom = 0;
    double TotalInterest = 0.0;
    /// The payment that pays the loan off, when it is paid off before its last payment.
    int PaidOffWith = 0;
    /// The rate of each payment (percent), what Apply writes.
    std::vector<double> Rates;
};

/// The payments of loan years FromYear .. ToYear lie between Lowest and Highest.
struct ArmRange {
    int FromYear = 0;
    int ToYear = 0;
    double Lowest = 0.0;
    double Highest = 0.0;
};

struct AdjustableRateResult {
    /// Why the terms cannot be worked out, and the field to correct.
    std::optional<InputProblem> Problem;
    /// The terms worked out (the report prints them).
    ArmTerms Terms;
    int InitialRate = 0;
    int Floor = 0;
    int LifetimeMax = 0;
    int PaymentsPerYear = 12;
    ArmCase Chosen;
    ArmCase Worst;
    ArmCase Best;
    std::vector<ArmRange> Ranges;
    /// By change: the lender check in words; empty where nothing was typed.
    std::vector<std::string> LenderCheck;
    /// Where the index history ends before the last change: which changes carry its last value.
    std::string IndexNote;
    /// The question Apply asks first.
    std::string ApplyQuestion;
    /// The change table (payment #, change date, index date, index, fully indexed, rate,
    /// payment) and the payment ranges, as the dialog's grids and the report show them.
    GridTable ChangeTable;
    GridTable RangeTable;
    /// The texts of the figures by control number.
    Figures Texts;
};

/// The terms' starting values for `mortgage`: first change with payment 61 (the last payment
/// when it has fewer), then every year of payments, margin 2.250 %, caps 2 / 2 / 5, the floor
/// the margin, nearest 0.125 %, an index of 4.000 %, a look-back of 45 days.
ArmTerms DefaultArmTerms(const Mortgage& mortgage);

/// Works out the rate at every change and the schedule under the chosen index, the worst and
/// the best case, from the engine run on copies of `mortgage` (which is not changed; its first
/// rate is the initial rate, its rates before the first change and its extra principal stay).
/// The payment is levelled anew at a change when the rate changes, and also when extra
/// principal was paid since it was last levelled. Refuses (Problem) terms outside their
/// limits, a floor above the lifetime highest rate, a first lowest rate above the highest, and
/// a change the index history does not reach back to.
AdjustableRateResult ComputeAdjustableRate(const Mortgage& mortgage, const ArmTerms& terms);

/// "6.250%" for thousandths; index units keep the decimals they have beyond three
/// ("1.8125%").
std::string FormatArmRate(int thousandths);
std::string FormatIndexValue(long long units);

/// The terms, the change table, the payment ranges, the totals and the lender check as report
/// lines (no line ends).
std::vector<std::string> AdjustableRateReportLines(const AdjustableRateResult& result);

/// Writes the chosen index's rates into every payment of `mortgage` from the first change on.
/// The engine is not run.
void ApplyAdjustableRate(const AdjustableRateResult& result, Mortgage& mortgage);

}  // namespace qm
