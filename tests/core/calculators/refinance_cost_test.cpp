// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/refinance_cost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {
namespace {

using namespace refcost;

// The current loan: `principal` at `rate`, with an optional rate change and extra principal
// from a payment on (0-based), computed by the engine.
struct CurrentLoan {
    double principal = 250000.0;
    double rate = 7.25;
    int perYear = 12;
    int payments = 360;
    // A negative index switches the change off and laterRate is then not read. With 48, payments 1
    // to 48 run at `rate` and payment 49 is the first at laterRate. extraFrom works the same way.
    int rateChangeFrom = -1;
    double laterRate = 0.0;
    int extraFrom = -1;
    double extra = 0.0;
};

// The start date lies one period before the first payment: a monthly loan started 06/01/2019 has
// payment 1 on 07/01/2019 and payment 60 on 06/01/2024. ComputeSchedule has to come last, since it
// works from the rates and extras written before it.
Mortgage Compute(const CurrentLoan& loan) {
    Mortgage m;
    m.Principal = loan.principal;
    m.StartDate = DateToDayNumber(2019, 6, 1);
    m.NumberPayments = static_cast<std::int16_t>(loan.payments);
    m.PaymentsPerYear = static_cast<std::int16_t>(loan.perYear);
    // Rates and extras are stored per payment, so a change is written as a run of entries up to
    // the end of the term.
    for (int i = 0; i < loan.payments; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m.RateByPayment[at] = loan.rateChangeFrom >= 0 && i >= loan.rateChangeFrom ? loan.laterRate : loan.rate;
        m.ExtraPrincipalByPayment[at] = loan.extraFrom >= 0 && i >= loan.extraFrom ? loan.extra : 0.0;
    }
    ComputeSchedule(m);
    return m;
}

// The base case that the tests vary. Refinancing after payment 60 leaves 300 of the current loan's
// 360 payments, while the new loan runs a full 360. CashOut, DiscountPercent, RolledIn and
// KeepPayment stay at their defaults.
RefinanceCostInputs Worked() {
    RefinanceCostInputs in;
    in.AfterPayment = 60;
    in.RatePercent = 6.25;
    in.PaymentsPerYear = 12;
    in.NumberPayments = 360;
    in.ClosingCosts = 4500.0;
    in.PointsPercent = 0.5;
    in.HorizonYears = 7;
    return in;
}

// Changes a fresh copy of the base inputs, so a case states just what sets it apart. The callable
// has to take its argument by reference; by value it would compile and change nothing.
template <typename Change>
RefinanceCostInputs WorkedWith(Change change) {
    RefinanceCostInputs in = Worked();
    change(in);
    return in;
}

std::string Text(const RefinanceCostResult& r, int control) {
    for (const Figure& f : r.Texts)
        if (f.control == control) return f.text;
    return "<none>";
}

// Two weeks after payment 60 falls due. The Defaults test shows that the date picks AfterPayment
// when the inputs leave it out; the worked cases set it themselves.
const DayNumber kToday = DateToDayNumber(2024, 6, 15);

// Expected figures worked out independently of this code, to the cent.
struct Case {
    // Also becomes the test's name suffix in the instantiation below, so it must be unique and
    // made of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    CurrentLoan loan;
    RefinanceCostInputs inputs;
    // Points are a percentage of the balance plus any cash taken out, before costs are rolled in:
    // 0.5% of 235,946.99 is 1,179.73, and with 4,500.00 closing costs the cash is 5,679.73. Rolled
    // in, that sum goes onto the principal, giving 241,626.72, and the cash is 0.00. With
    // 20,000.00 cash out and 1% points, the points are 1% of 255,946.99, or 2,559.47.
    double Balance, Principal, Points, Cash;
    // The current payment leaves out extra principal: CurrentWithExtras still has 1,705.44
    // although 150.00 more is paid from payment 13 on.
    double CurrentPayment, NewPayment;
    // Without a discount rate the cost up to the horizon equals the interest. At 4% the cost falls
    // to 45,207.76 while the interest stays 112,742.29, so discounting touches the cost and not
    // the interest figure.
    double CurrentCost, CurrentInterest, CurrentLeft;
    // Without a discount the new loan's cost is its interest plus points and closing costs:
    // 98,516.84 + 5,679.73 = 104,196.57. Rolling the costs in does not drop them: 100,888.37 +
    // 5,679.73 = 106,568.10, although no cash is paid at closing.
    double NewCost, NewInterest, NewLeft;
    // Positive when the new loan is cheaper. It is not the difference of the two rounded costs: in
    // the first case 112,742.29 - 104,196.57 would give 8,545.72, and the expected value is
    // 8,545.71.
    double Advantage;
    // Both count payments of the new loan, and 0 stands for no break-even. For cash, 5,679.73 /
    // (1,705.44 - 1,452.77) is 22.48, so payment 23 is the first to cover it. In
    // CashBackBeyondTheTerm the saving is 15.09 a payment, which would take 377 payments of a
    // 360-payment loan, hence 0.
    int CashBreakEven, TrueBreakEven;
    // The date of that payment counted from the refinance date: 31 months after 06/01/2024 is
    // 01/01/2027, and 70 two-week periods after it is 02/06/2027. Empty when TrueBreakEven is 0.
    const char* TrueBreakEvenDate;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Case.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

class WorkedFigures : public testing::TestWithParam<Case> {};

TEST_P(WorkedFigures, FollowTheDefinitionsToTheCent) {
    const Case& c = GetParam();
    const RefinanceCostResult r = ComputeRefinanceCost(Compute(c.loan), c.inputs, kToday);
    // The message is streamed only when the assertion fails, which is when Problem is set, so the
    // dereference has a value to read. Stopping here keeps a refused case from reporting a
    // mismatch for each figure as well.
    ASSERT_FALSE(r.Problem) << r.Problem->Message.text;
    // The comparisons are exact, without a tolerance. Balance, principal and cash are rounded
    // here; the figures compared without RoundToCents, such as Points and the payments, must come
    // back already rounded.
    EXPECT_EQ(RoundToCents(r.Balance), c.Balance);
    EXPECT_EQ(RoundToCents(r.NewPrincipal), c.Principal);
    EXPECT_EQ(r.Points, c.Points);
    EXPECT_EQ(RoundToCents(r.CashAtClosing), c.Cash);
    EXPECT_EQ(r.Current.Payment, c.CurrentPayment);
    EXPECT_EQ(r.Next.Payment, c.NewPayment);
    EXPECT_EQ(r.Current.Cost, c.CurrentCost);
    EXPECT_EQ(r.Current.Interest, c.CurrentInterest);
    EXPECT_EQ(r.Current.BalanceLeft, c.CurrentLeft);
    EXPECT_EQ(r.Next.Cost, c.NewCost);
    EXPECT_EQ(r.Next.Interest, c.NewInterest);
    EXPECT_EQ(r.Next.BalanceLeft, c.NewLeft);
    EXPECT_EQ(r.Advantage, c.Advantage);
    EXPECT_EQ(r.CashBreakEven, c.CashBreakEven);
    EXPECT_EQ(r.TrueBreakEven, c.TrueBreakEven);
    EXPECT_EQ(r.TrueBreakEven ? FormatDate(r.TrueBreakEvenDate) : std::string(), c.TrueBreakEvenDate);
}

// clang-format off
const Case kCases[] = {
    // The worked table.
    Case{"PaidInCash", {}, Worked(),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 1452.77,
         112742.29, 112742.29, 205432.32, 104196.57, 98516.84, 212431.15, 8545.71, 23, 31, "01/01/2027"},
    Case{"RolledIn", {}, WorkedWith([](auto& in) { in.RolledIn = true; }),
         235946.99, 241626.72, 1179.73, 0.00, 1705.44, 1487.74,
         112742.29, 112742.29, 205432.32, 106568.10, 100888.37, 217544.93, 6174.19, 1, 37, "07/01/2027"},
    Case{"KeepPaying", {}, WorkedWith([](auto& in) { in.KeepPayment = true; }),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 1452.77,
         112742.29, 112742.29, 205432.32, 98742.68, 93062.95, 185752.98, 13999.61, 0, 28, "10/01/2026"},
    // Shorter than the true break-even: the current loan wins.
    Case{"Horizon2Years", {}, WorkedWith([](auto& in) { in.HorizonYears = 2; }),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 1452.77,
         33724.18, 33724.18, 228740.62, 34838.64, 29158.91, 230239.43, -1114.46, 23, 31, "01/01/2027"},
    Case{"Discounted4Percent", {}, WorkedWith([](auto& in) { in.DiscountPercent = 4.0; }),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 1452.77,
         45207.76, 112742.29, 205432.32, 37677.18, 98516.84, 212431.15, 7530.58, 23, 32, "02/01/2027"},
    Case{"DiscountedRolledIn10Years", {}, WorkedWith([](auto& in) { in.DiscountPercent = 6.5; in.RolledIn = true; in.HorizonYears = 10; }),
         235946.99, 241626.72, 1179.73, 0.00, 1705.44, 1487.74,
         14972.02, 155529.35, 186823.54, 4544.66, 140442.45, 203540.38, 10427.36, 1, 33, "03/01/2027"},
    Case{"NewTwoWeekly", {}, WorkedWith([](auto& in) { in.PaymentsPerYear = 26; in.NumberPayments = 650; }),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 717.95,
         112742.29, 112742.29, 205432.32, 101974.87, 96295.14, 201575.23, 10767.42, 83, 70, "02/06/2027"},
    Case{"NewTwiceMonthly", {}, WorkedWith([](auto& in) { in.PaymentsPerYear = 24; in.NumberPayments = 600; in.HorizonYears = 5; }),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 777.82,
         82155.40, 82155.40, 215776.00, 75483.87, 69804.14, 213190.55, 6671.54, 76, 51, "08/01/2026"},
    Case{"CurrentQuarterlyNewMonthly", {.perYear = 4, .payments = 120}, WorkedWith([](auto& in) { in.AfterPayment = 20; in.NumberPayments = 300; in.HorizonYears = 10; }),
         235841.17, 235841.17, 1179.21, 5679.21, 5124.94, 1555.77,
         155673.47, 155673.47, 186517.04, 137978.23, 132299.02, 181447.79, 17695.24, 38, 30, "12/01/2026"},
    Case{"CashOutRolledIn", {}, WorkedWith([](auto& in) { in.CashOut = 20000.0; in.RolledIn = true; in.PointsPercent = 1.0; }),
         235946.99, 263006.46, 2559.47, 0.00, 1705.44, 1619.38,
         112742.29, 112742.29, 205432.32, 116874.67, 109815.20, 236793.75, -4132.39, 1, 0, ""},
    Case{"CashOutPaidInCash", {}, WorkedWith([](auto& in) { in.CashOut = 35000.0; in.RatePercent = 5.5; in.NumberPayments = 300; }),
         235946.99, 270946.99, 1354.73, 5854.73, 1705.44, 1663.85,
         112742.29, 112742.29, 205432.32, 102497.44, 96642.71, 227826.31, 10244.84, 141, 32, "02/01/2027"},
    // A new rate above the current over the same remaining term: the payment is not lower.
    Case{"RateAboveCurrent", {}, WorkedWith([](auto& in) { in.RatePercent = 7.75; in.NumberPayments = 300; }),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 1782.18,
         112742.29, 112742.29, 205432.32, 126688.21, 121008.48, 207252.35, -13945.92, 0, 0, ""},
    Case{"RateAboveNothingAtClosing", {}, WorkedWith([](auto& in) { in.RatePercent = 7.75; in.NumberPayments = 300; in.ClosingCosts = 0.0; in.PointsPercent = 0.0; }),
         235946.99, 235946.99, 0.00, 0.00, 1705.44, 1782.18,
         112742.29, 112742.29, 205432.32, 121008.48, 121008.48, 207252.35, -8266.19, 0, 0, ""},
    // Longer new term at a higher rate: the payment is lower, but the costs never come back.
    Case{"CashBackBeyondTheTerm", {}, WorkedWith([](auto& in) { in.RatePercent = 7.75; }),
         235946.99, 235946.99, 1179.73, 5679.73, 1705.44, 1690.35,
         112742.29, 112742.29, 205432.32, 129173.72, 123493.99, 217451.58, -16431.43, 0, 0, ""},
    // The current loan's own schedule: extra principal from payment 13, a rate change at 49.
    Case{"CurrentWithExtras", {.extraFrom = 12, .extra = 150.0}, Worked(),
         227572.96, 227572.96, 1137.86, 5637.86, 1705.44, 1401.21,
         103376.95, 103376.95, 175092.95, 100658.21, 95020.35, 204891.67, 2718.74, 19, 37, "07/01/2027"},
    Case{"CurrentRateChange", {.rateChangeFrom = 48, .laterRate = 8.5}, Worked(),
         236550.02, 236550.02, 1182.75, 5682.75, 1904.76, 1456.48,
         133815.29, 133815.29, 210365.48, 104451.44, 98768.69, 212974.40, 29363.85, 13, 13, "07/01/2025"},
    // The rate changes with the first payment after the refinance: that payment is the current one.
    Case{"CurrentRateChangeRightAfter", {.rateChangeFrom = 60, .laterRate = 8.5}, Worked(),
         235946.99, 235946.99, 1179.73, 5679.73, 1899.91, 1452.77,
         133473.99, 133473.99, 209828.54, 104196.57, 98516.84, 212431.15, 29277.42, 13, 13, "07/01/2025"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(RefinanceCost, WorkedFigures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RefinanceCost, WorkedDatesAndSentences) {
    const Mortgage current = Compute({});
    const RefinanceCostResult cash = ComputeRefinanceCost(current, Worked(), kToday);
    EXPECT_EQ(FormatDate(cash.RefinanceDate), "06/01/2024");
    EXPECT_EQ(FormatDate(cash.HorizonDate), "06/01/2031");
    EXPECT_EQ(Text(cash, kAnswer), "Refinancing saves $8,545.71 over 7 years");
    EXPECT_EQ(Text(cash, kCashBreakEven),
              "The lower payment has paid back the $5,679.73 you paid at closing with payment 23 (05/01/2026)");
    EXPECT_EQ(Text(cash, kTrueBreakEven),
              "Counting interest, costs and what you still owe, the new loan is ahead from payment 31 (01/01/2027)");
    // The description joins the three sentences and adds the full stops, which is why the
    // sentences themselves must not end in one.
    EXPECT_EQ(cash.ChartDescription,
              Text(cash, kAnswer) + ". " + Text(cash, kCashBreakEven) + ". " + Text(cash, kTrueBreakEven) + ".");

    const RefinanceCostResult two =
        ComputeRefinanceCost(current, WorkedWith([](auto& in) { in.HorizonYears = 2; }), kToday);
    EXPECT_EQ(FormatDate(two.HorizonDate), "06/01/2026");
    // A negative advantage is worded as a cost with the amount positive, so -1,114.46 reads as
    // $1,114.46 more.
    EXPECT_EQ(Text(two, kAnswer), "Refinancing costs $1,114.46 more over 2 years");

    // At 7.75% over the 300 payments left the new payment is 1,782.18 against 1,705.44, so both
    // break-evens are 0 and each sentence needs its own wording for that.
    const RefinanceCostResult above = ComputeRefinanceCost(current, WorkedWith([](auto& in) {
                                                               in.RatePercent = 7.75;
                                                               in.NumberPayments = 300;
                                                           }),
                                                           kToday);
    EXPECT_EQ(Text(above, kCashBreakEven),
              "The new payment is not lower than the current one, so it never pays back the $5,679.73 you paid at "
              "closing");
    EXPECT_EQ(Text(above, kTrueBreakEven),
              "Counting interest, costs and what you still owe, the new loan never gets ahead within its term");
}

// Sentences an owner could misread: the keep-paying cash break-even, loans that come out
// even, one payment, a negative advantage, and what is left after a loan's last payment.
TEST(RefinanceCost, SentencesSayWhatHappened) {
    const Mortgage current = Compute({});
    // Paying the old amount on the new loan leaves no monthly difference to set against the
    // closing costs, so the cash break-even is 0 although the KeepPaying case has a true
    // break-even at payment 28.
    const RefinanceCostResult keep =
        ComputeRefinanceCost(current, WorkedWith([](auto& in) { in.KeepPayment = true; }), kToday);
    EXPECT_EQ(Text(keep, kCashBreakEven),
              "You keep paying the current payment, so there is no lower payment to pay back the $5,679.73 you paid "
              "at closing; the new loan's lower interest pays it back");
    EXPECT_EQ(keep.CashBreakEven, 0);

    // The same rate over the payments left, no costs: the same loan.
    const RefinanceCostResult same = ComputeRefinanceCost(current, WorkedWith([](auto& in) {
                                                              in.RatePercent = 7.25;
                                                              in.NumberPayments = 300;
                                                              in.ClosingCosts = 0.0;
                                                              in.PointsPercent = 0.0;
                                                          }),
                                                          kToday);
    EXPECT_EQ(Text(same, kAnswer), "Refinancing comes out even over 7 years");
    EXPECT_EQ(Text(same, kTrueBreakEven),
              "Counting interest, costs and what you still owe, the new loan is even from payment 1 (07/01/2024)");

    const RefinanceCostResult one =
        ComputeRefinanceCost(current, WorkedWith([](auto& in) { in.NumberPayments = 1; }), kToday);
    ASSERT_FALSE(one.Problem);
    const std::vector<std::string> oneLines = RefinanceCostReportLines(one);
    EXPECT_NE(std::find(oneLines.begin(), oneLines.end(), "New loan: 6.250%, 1 payment, Monthly (12/yr)"),
              oneLines.end());

    const RefinanceCostResult two =
        ComputeRefinanceCost(current, WorkedWith([](auto& in) { in.HorizonYears = 2; }), kToday);
    const std::vector<std::string> twoLines = RefinanceCostReportLines(two);
    // The last line is the final year's row, with an advantage of -1,114.46. The minus sign must
    // stand before the dollar sign, and the second check rules out the other order.
    EXPECT_NE(twoLines.back().find("-$1,114.46"), std::string::npos) << twoLines.back();
    EXPECT_EQ(twoLines.back().find("$-"), std::string::npos) << twoLines.back();

    // Both loans end long before a 50-year horizon: nothing is left of either.
    const RefinanceCostResult past =
        ComputeRefinanceCost(current, WorkedWith([](auto& in) { in.HorizonYears = 50; }), kToday);
    // The current loan has 300 payments left, 25 years, and the new one 360, 30 years, so both
    // balances must read zero by year 50.
    EXPECT_EQ(Text(past, kCurrentBalanceLeft), "$0.00");
    EXPECT_EQ(Text(past, kNewBalanceLeft), "$0.00");
}

TEST(RefinanceCost, CurveStartsAtMinusTheCostsAndEndsTwoYearsAfterTheTrueBreakEven) {
    const Mortgage current = Compute({});
    // Horizon 2 years: the true break-even (01/01/2027) plus two years lies beyond the horizon.
    const RefinanceCostResult r =
        ComputeRefinanceCost(current, WorkedWith([](auto& in) { in.HorizonYears = 2; }), kToday);
    ASSERT_FALSE(r.Curve.empty());
    EXPECT_EQ(r.Curve.front().Date, r.RefinanceDate);
    // On the refinance date no interest has built up on either loan, so the curve starts at minus
    // the points and closing costs.
    EXPECT_EQ(RoundToCents(r.Curve.front().Advantage), -5679.73);
    EXPECT_EQ(FormatDate(r.ChartEnd), "01/01/2029");
    EXPECT_EQ(r.Curve.back().Date, r.ChartEnd);
    // Strictly ascending also means that no date occurs twice, even where the horizon falls on a
    // payment date, as it does here.
    for (std::size_t i = 1; i < r.Curve.size(); ++i) ASSERT_LT(r.Curve[i - 1].Date, r.Curve[i].Date);
    const auto atHorizon = std::find_if(r.Curve.begin(), r.Curve.end(),
                                        [&](const AdvantagePoint& point) { return point.Date == r.HorizonDate; });
    ASSERT_NE(atHorizon, r.Curve.end());
    EXPECT_EQ(RoundToCents(atHorizon->Advantage), r.Advantage);
    // The yearly rows stop at the horizon although the curve runs on to 2029, and the last row
    // must repeat the headline figures.
    ASSERT_EQ(r.Years.size(), 2u);
    EXPECT_EQ(r.Years.back().Advantage, r.Advantage);
    EXPECT_EQ(r.Years.back().CurrentCost, r.Current.Cost);
    EXPECT_EQ(r.Years.back().NewCost, r.Next.Cost);
}

TEST(RefinanceCost, Defaults) {
    const Mortgage current = Compute({});
    RefinanceCostInputs in;
    // Payment 60 falls on 06/01/2024; the day before, payment 59 is the last one due.
    const RefinanceCostResult r = ComputeRefinanceCost(current, in, DateToDayNumber(2024, 5, 31));
    ASSERT_FALSE(r.Problem);
    // The date picks the last payment already due, and the new loan takes over the rate, the
    // frequency and the 360 - 59 = 301 payments left.
    EXPECT_EQ(r.AfterPayment, 59);
    EXPECT_EQ(r.RatePercent, 7.25);
    EXPECT_EQ(r.PaymentsPerYear, 12);
    EXPECT_EQ(r.NumberPayments, 301);
    EXPECT_EQ(r.HorizonYears, 26);  // 301 payments left: 25 years and a month, rounded up
    // A payment due on the day itself counts as made. Dates outside the loan are held to 1 and
    // 359, so at least one payment is left to refinance.
    EXPECT_EQ(ComputeRefinanceCost(current, in, DateToDayNumber(2024, 6, 1)).AfterPayment, 60);
    EXPECT_EQ(ComputeRefinanceCost(current, in, DateToDayNumber(2000, 1, 1)).AfterPayment, 1);
    EXPECT_EQ(ComputeRefinanceCost(current, in, DateToDayNumber(2099, 1, 1)).AfterPayment, 359);

    // Payments left converted to the new frequency, rounded to the nearest.
    in.AfterPayment = 60;
    // `in` keeps each value until it is set again. After payment 60, 300 monthly payments are 25
    // years, which makes 25 x 26 = 650 two-week payments or 25 x 4 = 100 quarterly ones.
    in.PaymentsPerYear = 26;
    EXPECT_EQ(ComputeRefinanceCost(current, in, kToday).NumberPayments, 650);
    in.PaymentsPerYear = 4;
    EXPECT_EQ(ComputeRefinanceCost(current, in, kToday).NumberPayments, 100);
    in.AfterPayment = 59;
    EXPECT_EQ(ComputeRefinanceCost(current, in, kToday).NumberPayments, 100);  // 100.33
    // 25.58 rounds up to 26 while 100.33 above rounds down to 100, so the two checks together tell
    // rounding to the nearest from cutting off or rounding up.
    in.PaymentsPerYear = 1;
    in.AfterPayment = 53;  // 307 left: 25.58 years
    EXPECT_EQ(ComputeRefinanceCost(current, in, kToday).NumberPayments, 26);

    // Extra principal pays the current loan off early: the payments left end at its payoff.
    const Mortgage early = Compute({.extraFrom = 0, .extra = 500.0});
    const RefinanceCostResult e = ComputeRefinanceCost(early, RefinanceCostInputs{.AfterPayment = 60}, kToday);
    // The calculator has to count up to the actual payoff as the engine finds it, not to the 360
    // payments of the term.
    EXPECT_EQ(e.NumberPayments, PaymentsUntilZeroBalance(early) - 60);
}

TEST(RefinanceCost, RefusesInputOutsideItsLimits) {
    const Mortgage current = Compute({});
    struct Bad {
        const char* name;
        RefinanceCostInputs inputs;
        int control;
        // An empty text leaves the wording unchecked and compares the control alone, as for the
        // zero rate.
        const char* text;
    };
    // The other inputs stay at their worked values, so a refusal can be put down to the changed
    // field. 601 monthly payments are one more than 50 x 12. In the cash-out entry it is the sum
    // that is too large: 235,946.99 + 999,999,999.00 = 1,000,235,945.99.
    const Bad cases[] = {
        {"after the payoff", WorkedWith([](auto& in) { in.AfterPayment = 360; }), kAfterPayment,
         "Refinance after payment must be from 1 to 359: the current mortgage is paid off with payment 360."},
        {"payment 0", WorkedWith([](auto& in) { in.AfterPayment = 0; }), kAfterPayment,
         "Refinance after payment must be from 1 to 359: the current mortgage is paid off with payment 360."},
        {"horizon 0", WorkedWith([](auto& in) { in.HorizonYears = 0; }), kHorizon,
         "The years you stay must be from 1 to 50."},
        {"horizon 51", WorkedWith([](auto& in) { in.HorizonYears = 51; }), kHorizon,
         "The years you stay must be from 1 to 50."},
        {"points 100", WorkedWith([](auto& in) { in.PointsPercent = 100.0; }), kPoints,
         "Points must be from 0.000% to 50.000% of the amount borrowed."},
        {"rate 0", WorkedWith([](auto& in) { in.RatePercent = 0.0; }), kRate, ""},
        {"frequency 3", WorkedWith([](auto& in) { in.PaymentsPerYear = 3; }), kFrequency,
         "The new loan's payments a year must be 1, 2, 4, 12, 24 or 26."},
        {"601 monthly payments", WorkedWith([](auto& in) { in.NumberPayments = 601; }), kNumberPayments,
         "The new loan's number of payments must be from 1 to 600 (50 years)."},
        {"no payments", WorkedWith([](auto& in) { in.NumberPayments = 0; }), kNumberPayments,
         "The new loan's number of payments must be from 1 to 600 (50 years)."},
        {"negative costs", WorkedWith([](auto& in) { in.ClosingCosts = -1.0; }), kClosingCosts,
         "Closing costs must be from $0.00 to $999,999,999.99."},
        {"cash out beyond the largest loan", WorkedWith([](auto& in) { in.CashOut = 999999999.0; }), kCashOut,
         "The new loan's principal, $1,000,235,945.99, must be from $100.00 to $999,999,999.99."},
        {"keep paying across frequencies", WorkedWith([](auto& in) {
             // 650 two-week payments are 25 years, within the 50-year limit, so the mismatch with
             // the monthly current loan is what gets refused.
             in.KeepPayment = true;
             in.PaymentsPerYear = 26;
             in.NumberPayments = 650;
         }),
         kKeepPayment,
         "The current payment can be kept up only when the new loan has the same payments a year as the current "
         "one."},
        {"discount 51", WorkedWith([](auto& in) { in.DiscountPercent = 51.0; }), kDiscount,
         "The discount rate must be from 0.000% to 50.000% a year."},
    };
    for (const Bad& c : cases) {
        const RefinanceCostResult r = ComputeRefinanceCost(current, c.inputs, kToday);
        ASSERT_TRUE(r.Problem) << c.name;
        EXPECT_EQ(r.Problem->Control, c.control) << c.name;
        if (*c.text) {
            EXPECT_EQ(r.Problem->Message.text, c.text) << c.name;
        }
        EXPECT_TRUE(r.Curve.empty()) << c.name;
    }
}

TEST(RefinanceCost, ReportListsInputsResultsAndEveryYear) {
    const RefinanceCostResult r = ComputeRefinanceCost(Compute({}), Worked(), kToday);
    const auto has = [&](const std::string& text) {
        for (const std::string& line : RefinanceCostReportLines(r))
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Refinance after payment 60 (06/01/2024), balance $235,946.99"));
    EXPECT_TRUE(has("Refinancing saves $8,545.71 over 7 years"));
    // The column spacing is part of the string, so a change of width or alignment fails here. The
    // columns are year, date, current cost, new cost and advantage.
    EXPECT_TRUE(has("   7  06/01/2031     $112,742.29     $104,196.57       $8,545.71"));
    ASSERT_EQ(r.Years.size(), 7u);
}

}  // namespace
}  // namespace qm
