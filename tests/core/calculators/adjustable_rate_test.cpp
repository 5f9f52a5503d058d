// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/adjustable_rate.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"

namespace qm {
namespace {

// Checks the adjustable-rate calculation against figures worked out by hand or published. The
// helpers build a mortgage with its schedule computed and then terms from that mortgage's
// defaults; ComputeAdjustableRate takes both and gives back either a Problem or the chosen case
// with its changes, ranges and sentences. Tests that write the result into a mortgage with
// ApplyAdjustableRate must run ComputeSchedule again before they read the engine's balances and
// payments. Payments are numbered from 1 but arrays from 0. The terms hold rates in thousandths of
// a percent (9500 is 9.500 %), index values in hundred-thousandths (4'00000 is 4 %), and the
// mortgage holds plain percents.
std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// The built-in new mortgage without its lock: $80,000.00 at 9.5 %, 360 monthly.
Mortgage BuiltIn(const std::function<void(Mortgage&)>& change = {}) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedInterestRateActive = 0;
    // Calling an empty std::function throws, so the default argument has to be tested first.
    if (change) change(m);
    // Comes last, so that payment dates and balances belong to the changed loan; the tests read
    // both from the result.
    ComputeSchedule(m);
    return m;
}

Mortgage Loan(double principal, double rate, int payments = 360, int perYear = 12) {
    // Capturing by reference is fine here because BuiltIn calls the lambda before it returns and
    // keeps no copy of it.
    return BuiltIn([&](Mortgage& m) {
        m.Principal = principal;
        m.NumberPayments = static_cast<std::int16_t>(payments);
        m.PaymentsPerYear = static_cast<std::int16_t>(perYear);
        m.StartDate = DateToDayNumber(2001, 1, 1);
        // Fills the whole array, not just the entries up to the number of payments, so none of the
        // built-in 9.5 % is left behind in a shorter loan.
        std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), rate);
    });
}

ArmTerms Terms(const Mortgage& m, ArmIndexMode mode, const std::function<void(ArmTerms&)>& change = {}) {
    ArmTerms t = DefaultArmTerms(m);
    t.Mode = mode;
    // Runs after the mode is set, so a test may replace the mode as well; the bad-input rows for
    // the index history do that.
    if (change) change(t);
    return t;
}

std::string Text(const AdjustableRateResult& r, int control) {
    for (const Figure& f : r.Texts)
        if (f.control == control) return f.text;
    return "<none>";
}

// The reference points into the case passed in, so the result that holds it must outlive the use.
const ArmChange& ChangeAt(const ArmCase& c, int payment) {
    for (const ArmChange& change : c.Changes)
        if (change.Payment == payment) return change;
    // Static, so the reference stays valid after the return. A payment without a change gives this
    // default-made entry, and the comparison against real figures fails instead of reading past
    // the list.
    static const ArmChange none;
    return none;
}

// The worked figures of the issue: first change with payment 61, then every 12, margin
// 2.250 %, caps 2 / 2 / 5, floor 2.250 %, nearest 0.125 % (the terms' defaults).
struct TableRow {
    // Becomes part of the test's name, for which GoogleTest allows only letters and digits.
    const char* name;
    // A function and not a Mortgage, so that the loan is built and its schedule computed when the
    // test runs, not while the table is being set up.
    std::function<Mortgage()> mortgage;
    ArmIndexMode mode;
    double first;
    int rate[4];  // at payments 61, 73, 85, 97
    double payment[4];
    double highest;
    // The payment with which the highest amount starts: 1 when no later payment exceeds the
    // initial one, otherwise the change that reached it, such as 85 for the built-in worst case.
    int highestFrom;
    double totalInterest;
    // 0 means that the loan runs its full term; only a loan that extra principal ends early has a
    // payment number here, such as 347.
    int paidOffWith;
};

class AdjustableRateTable : public testing::TestWithParam<TableRow> {};

TEST_P(AdjustableRateTable, RatesPaymentsAndTotals) {
    const TableRow& row = GetParam();
    const Mortgage m = row.mortgage();
    const AdjustableRateResult r = ComputeAdjustableRate(m, Terms(m, row.mode));
    // The streamed expression is evaluated only when the assertion fails, so the Problem is not
    // dereferenced while it is empty.
    ASSERT_FALSE(r.Problem) << r.Problem->Message.text;
    EXPECT_EQ(r.Chosen.FirstPayment, row.first);
    const int payments[4] = {61, 73, 85, 97};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ChangeAt(r.Chosen, payments[k]).Rate, row.rate[k]) << "payment " << payments[k];
        // Payment amounts are compared exactly because they are whole cents already. The total
        // interest further down carries fractions of a cent and is rounded first.
        EXPECT_EQ(ChangeAt(r.Chosen, payments[k]).PaymentAmount, row.payment[k]) << "payment " << payments[k];
    }
    EXPECT_EQ(r.Chosen.HighestPayment, row.highest);
    EXPECT_EQ(r.Chosen.HighestFrom, row.highestFrom);
    EXPECT_EQ(RoundToCents(r.Chosen.TotalInterest), row.totalInterest);
    EXPECT_EQ(r.Chosen.PaidOffWith, row.paidOffWith);
}

Mortgage HundredExtra() {
    return BuiltIn([](Mortgage& m) {
        // The extra shortens the loan as well as lowering the payment at each change, so this row
        // tests the early payoff and the re-levelling together.
        for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[At(i)] = 100.0;
    });
}

Mortgage FiveThousandAt73() {
    // Index 72 is payment 73, itself a change. The amount goes in with that payment, after its
    // level was set, so the first payment to reflect it is the one at the next change, 85.
    return BuiltIn([](Mortgage& m) { m.ExtraPrincipalByPayment[72] = 5000.0; });
}

Mortgage Handbook() {
    // The low initial rate brings the floor in at once: a drop of 2 from 3 % would give 1 %, and
    // the floor holds it at 2.250 %.
    return Loan(216000.0, 3.0);
}

// The built-in rates follow from the caps. Worst: 9.5 + 2 = 11.5, then 13.5, then 14.5, as the
// lifetime cap stops at 9.5 + 5. Best: 7.5, 5.5, 3.5, then the floor of 2.25 in place of 1.5. An
// index of 4 plus the margin asks for 6.25, but the first change may fall only to 7.5, so 6.25 is
// reached at payment 73. In the row with $100.00 extra the rate then stays put while the payment
// still falls at each change, as the extra is spread over what is left.
INSTANTIATE_TEST_SUITE_P(WorkedFigures, AdjustableRateTable,
                         testing::Values(TableRow{"BuiltInWorst",
                                                  [] { return BuiltIn(); },
                                                  ArmIndexMode::Worst,
                                                  672.68,
                                                  {11500, 13500, 14500, 14500},
                                                  {782.61, 895.51, 952.59, 952.59},
                                                  952.59,
                                                  85,
                                                  243411.96,
                                                  0},
                                         TableRow{"BuiltInBest",
                                                  [] { return BuiltIn(); },
                                                  ArmIndexMode::Best,
                                                  672.68,
                                                  {7500, 5500, 3500, 2250},
                                                  {568.97, 475.22, 392.50, 346.95},
                                                  672.68,
                                                  1,
                                                  69197.05,
                                                  0},
                                         TableRow{"BuiltInIndex4",
                                                  [] { return BuiltIn(); },
                                                  ArmIndexMode::Value,
                                                  672.68,
                                                  {7500, 6250, 6250, 6250},
                                                  {568.97, 509.44, 509.44, 509.44},
                                                  672.68,
                                                  1,
                                                  113909.25,
                                                  0},
                                         TableRow{"HundredExtraEveryPayment",
                                                  HundredExtra,
                                                  ArmIndexMode::Value,
                                                  672.68,
                                                  {7500, 6250, 6250, 6250},
                                                  {512.05, 450.09, 441.60, 432.93},
                                                  672.68,
                                                  1,
                                                  89898.68,
                                                  347},
                                         TableRow{"FiveThousandWithPayment73",
                                                  FiveThousandAt73,
                                                  ArmIndexMode::Value,
                                                  672.68,
                                                  {7500, 6250, 6250, 6250},
                                                  {568.97, 509.44, 473.05, 473.05},
                                                  672.68,
                                                  1,
                                                  108863.68,
                                                  0},
                                         TableRow{"HandbookWorst",
                                                  Handbook,
                                                  ArmIndexMode::Worst,
                                                  910.66,
                                                  {5000, 7000, 8000, 8000},
                                                  {1122.64, 1349.95, 1467.45, 1467.45},
                                                  1467.45,
                                                  85,
                                                  273328.67,
                                                  0},
                                         TableRow{"HandbookBest",
                                                  Handbook,
                                                  ArmIndexMode::Best,
                                                  910.66,
                                                  {2250, 2250, 2250, 2250},
                                                  {837.54, 837.54, 837.54, 837.54},
                                                  910.66,
                                                  1,
                                                  89900.35,
                                                  0},
                                         TableRow{"HandbookIndex4",
                                                  Handbook,
                                                  ArmIndexMode::Value,
                                                  910.66,
                                                  {5000, 6250, 6250, 6250},
                                                  {1122.64, 1262.34, 1262.34, 1262.34},
                                                  1262.34,
                                                  73,
                                                  215664.72,
                                                  0}),
                         [](const testing::TestParamInfo<TableRow>& info) { return std::string(info.param.name); });

TEST(AdjustableRate, RecastOnlyWhereExtraWasPaidSinceTheLastLevelling) {
    const Mortgage m = FiveThousandAt73();
    const AdjustableRateResult r = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Value));
    // Recast marks a payment that is set anew although the rate stays the same. At 73 the rate
    // goes from 7.500 % to 6.250 %, so the new payment needs no such mark.
    EXPECT_FALSE(ChangeAt(r.Chosen, 73).Recast);  // the rate changes there anyway
    // Both 73 and 85 have 6.250 %; the $5,000.00 paid in between lowers the payment from $509.44
    // to $473.05.
    EXPECT_TRUE(ChangeAt(r.Chosen, 85).Recast);
    EXPECT_FALSE(ChangeAt(r.Chosen, 97).Recast);  // nothing extra since 85
    // Without extra principal a lender's one amount per rate holds.
    const Mortgage plain = BuiltIn();
    // The loop keeps the temporary result alive because Changes is reached by member access alone.
    // Put behind a function that returns a reference, the result could be gone before the first
    // round, unless the language version extends such temporaries too.
    for (const ArmChange& c : ComputeAdjustableRate(plain, Terms(plain, ArmIndexMode::Value)).Chosen.Changes)
        EXPECT_FALSE(c.Recast) << c.Payment;
    EXPECT_NE(r.ApplyQuestion.find("from payment 85 it keeps the payment"), std::string::npos) << r.ApplyQuestion;
}

struct RangeRow {
    // Loan years, counted from 1, with both ends included.
    int from, to;
    double lowest, highest;
};

TEST(AdjustableRate, PaymentRangesByLoanYear) {
    const auto check = [](const Mortgage& m, const std::vector<RangeRow>& want) {
        const AdjustableRateResult r = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Value));
        // A failed ASSERT leaves the lambda only, which must return void for that, and the check
        // of the other loan still runs. It also guards the indexing below against lists of unequal
        // length.
        ASSERT_EQ(r.Ranges.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(r.Ranges[k].FromYear, want[k].from) << k;
            EXPECT_EQ(r.Ranges[k].ToYear, want[k].to) << k;
            EXPECT_EQ(r.Ranges[k].Lowest, want[k].lowest) << k;
            EXPECT_EQ(r.Ranges[k].Highest, want[k].highest) << k;
        }
    };
    // The ranges span the best and worst cases, although the chosen mode is a fixed index. Year 6
    // holds payments 61 to 72: $568.97 at 7.500 % up to $782.61 at 11.500 %. Neighbouring years
    // with the same two amounts are joined, so once the floor and the lifetime cap are both
    // reached, years 9 to 30 make one row.
    check(BuiltIn(), {{1, 5, 672.68, 672.68},
                      {6, 6, 568.97, 782.61},
                      {7, 7, 475.22, 895.51},
                      {8, 8, 392.50, 952.59},
                      {9, 30, 346.95, 952.59}});
    // This loan's best case is at the floor from its first change and its worst case at the cap
    // from year 8, so the last row starts a year earlier than for the built-in loan.
    check(Handbook(),
          {{1, 5, 910.66, 910.66}, {6, 6, 837.54, 1122.64}, {7, 7, 837.54, 1349.95}, {8, 30, 837.54, 1467.45}});
}

// A lender's published streams for $550,001 over 360 monthly payments, index 3.00 %.
struct Stream {
    const char* name;
    double initial;
    // The first payment at a new rate, one more than the payments at the initial rate: 36
    // payments, then 37.
    int firstChange;
    std::vector<std::pair<int, double>> runs;  // payments, amount (the last run ends in the adjusted payment)
    // The rates of the first two changes, in thousandths of a percent.
    std::vector<int> rates;
};

TEST(AdjustableRate, PublishedPaymentStreams) {
    // Index 3.00 plus margin 2.250 asks for 5.250 %. The 3/1 loan may rise only to 3.125 + 2 =
    // 5.125 % at first and needs a second change to get there, which gives it three runs. The
    // others have room for 5.250 % at once, since 3.375 + 2 is already 5.375 %. The runs of each
    // loan add up to 360.
    const std::vector<Stream> streams = {
        {"3/1", 3.125, 37, {{36, 2356.07}, {12, 2939.08}, {312, 2976.67}}, {5125, 5250}},
        {"5/1", 3.375, 61, {{60, 2431.53}, {300, 2949.91}}, {5250, 5250}},
        {"7/1", 3.5, 85, {{84, 2469.75}, {276, 2922.30}}, {5250, 5250}},
    };
    for (const Stream& s : streams) {
        SCOPED_TRACE(s.name);
        const Mortgage m = Loan(550001.0, s.initial);
        const AdjustableRateResult r = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Value, [&](ArmTerms& t) {
                                                                 t.FirstChange = s.firstChange;
                                                                 t.IndexValue = 3'00000;
                                                             }));
        ASSERT_FALSE(r.Problem);
        // Runs on across all the runs of a stream, so each amount is compared at its own place in
        // the loan. It stops at the end of the list, since the last run counts one payment more
        // than the list holds.
        std::size_t i = 0;
        for (const auto& [count, amount] : s.runs)
            for (int k = 0; k < count && i < r.Chosen.Payments.size(); ++k, ++i)
                ASSERT_EQ(r.Chosen.Payments[i].Amount, amount) << "payment " << i + 1;
        // Needed besides the loop, which would accept a list that is too short by simply stopping
        // early.
        EXPECT_EQ(r.Chosen.Payments.size(), 359u);  // all but the adjusted last one
        EXPECT_EQ(r.Chosen.Changes[0].Rate, s.rates[0]);
        EXPECT_EQ(r.Chosen.Changes[1].Rate, s.rates[1]);
    }
}

TEST(AdjustableRate, TextbookCaseAppliedGivesTheEngineSchedule) {
    // $100,000 at 6 % over 360: $599.55, $98,771.99 owed after a year, then 10 % over the 348
    // payments left: $871.64.
    const Mortgage m = Loan(100000.0, 6.0);
    const ArmTerms t = Terms(m, ArmIndexMode::Value, [](ArmTerms& terms) {
        terms.FirstChange = 13;
        // The default cap of 2 would stop the first change at 8 %. With 4 allowed, 6 + 4 = 10 % is
        // just reached, and 7.750 + 2.250 asks for exactly that rate.
        terms.FirstCap = 4000;
        terms.LifetimeCap = 6000;
        terms.IndexValue = 7'75000;
    });
    const AdjustableRateResult r = ComputeAdjustableRate(m, t);
    EXPECT_EQ(r.Chosen.FirstPayment, 599.55);
    EXPECT_EQ(ChangeAt(r.Chosen, 13).Rate, 10000);
    EXPECT_EQ(ChangeAt(r.Chosen, 13).PaymentAmount, 871.64);
    Mortgage applied = m;
    ApplyAdjustableRate(r, applied);
    // Applying changes the rates; the balances and the split of each payment are worked out here
    // from them. Without this call the lines below would read the schedule of the loan at 6 %.
    ComputeSchedule(applied);
    // Index 11 is payment 12, the last one at the old rate, so this is the balance that the new
    // payment is levelled on.
    EXPECT_EQ(RoundToCents(applied.BalanceByPayment[11]), 98771.99);
    // The schedule keeps a payment in two parts, principal and interest; their sum is compared
    // with the calculator's amount.
    EXPECT_EQ(RoundToCents(applied.PrincipalByPayment[12] + applied.InterestByPayment[12]), 871.64);
    EXPECT_EQ(applied.RateByPayment[11], 6.0);
    EXPECT_EQ(applied.RateByPayment[12], 10.0);
}

TEST(AdjustableRate, HandbookSampleWrittenWithALifetimeHighestRate) {
    // "can go as high as 8 % in year 8": a lifetime highest rate of 8 % is the cap of 5.
    const Mortgage m = Handbook();
    const AdjustableRateResult capped = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Worst));
    const AdjustableRateResult highest = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Worst, [](ArmTerms& t) {
                                                                   // Makes LifetimeMax, a rate, take the place of
                                                                   // LifetimeCap, a distance from the initial rate.
                                                                   // Here both come to the same limit, 3 + 5 = 8 %.
                                                                   t.LifetimeAsMax = true;
                                                                   t.LifetimeMax = 8000;
                                                               }));
    EXPECT_EQ(highest.Chosen.HighestPayment, capped.Chosen.HighestPayment);
    EXPECT_EQ(highest.Chosen.HighestFrom, 85);
    EXPECT_EQ(ChangeAt(highest.Chosen, 85).Rate, 8000);
}

TEST(AdjustableRate, FirstChangeBoundsWrittenEitherWay) {
    const Mortgage m = Handbook();
    for (ArmIndexMode mode : {ArmIndexMode::Worst, ArmIndexMode::Best, ArmIndexMode::Value}) {
        const AdjustableRateResult cap = ComputeAdjustableRate(m, Terms(m, mode));
        const AdjustableRateResult bounds = ComputeAdjustableRate(m, Terms(m, mode, [](ArmTerms& t) {
                                                                      t.FirstAsBounds = true;
                                                                      // The default first cap of 2 around 3 % written as
                                                                      // rates: 1.000 % to 5.000 %. The lower bound lies
                                                                      // beneath the floor, which still applies, so both
                                                                      // forms must agree in all three modes.
                                                                      t.FirstMin = 1000;
                                                                      t.FirstMax = 5000;
                                                                  }));
        EXPECT_EQ(cap.Chosen.Rates, bounds.Chosen.Rates);
        EXPECT_EQ(cap.Chosen.TotalInterest, bounds.Chosen.TotalInterest);
    }
    // Bounds not centred on the initial rate: only up to 4 % at the first change.
    const AdjustableRateResult narrow = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Worst, [](ArmTerms& t) {
                                                                  t.FirstAsBounds = true;
                                                                  t.FirstMin = 2250;
                                                                  t.FirstMax = 4000;
                                                              }));
    EXPECT_EQ(ChangeAt(narrow.Chosen, 61).Rate, 4000);
    // The periodic cap counts from the rate before it, 4.000 + 2 = 6.000 %, so a tighter first
    // change also holds back the second one.
    EXPECT_EQ(ChangeAt(narrow.Chosen, 73).Rate, 6000);
}

TEST(AdjustableRate, RoundingModes) {
    // Index + margin 2.250 % on a loan at 4 %, so the caps leave the first rate alone.
    struct Case {
        // In hundred-thousandths of a percent, finer than the resulting rate, so that values just
        // beside a rounding border can be written.
        long long index;
        ArmRounding rounding;
        int rate;
    };
    // The steps are 0.125 %, so 4.000, 4.125 and 4.250 are the possible results unless rounding is
    // off. 1.81 + 2.25 = 4.060 is nearer to 4.000, while 1.8125 gives 4.0625, exactly halfway, and
    // goes up. 1.875 gives 4.125, already a step, so Up and Down both leave it; one unit more or
    // less sends them to 4.250 and 4.000. With no rounding to steps the rate still has to fit
    // thousandths, so 4.0625 becomes 4063.
    const Case cases[] = {
        {1'81000, ArmRounding::Nearest, 4000}, {1'81000, ArmRounding::Up, 4125},
        {1'81000, ArmRounding::Down, 4000},    {1'81000, ArmRounding::None, 4060},
        {1'81250, ArmRounding::Nearest, 4125},  // a tie rounds up
        {1'81250, ArmRounding::None, 4063},    {1'81249, ArmRounding::Nearest, 4000},
        {1'87500, ArmRounding::Up, 4125},      {1'87500, ArmRounding::Down, 4125},
        {1'87501, ArmRounding::Up, 4250},      {1'87499, ArmRounding::Down, 4000},
    };
    const Mortgage m = Loan(100000.0, 4.0);
    for (const Case& c : cases) {
        const AdjustableRateResult r = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Value, [&](ArmTerms& t) {
                                                                 t.IndexValue = c.index;
                                                                 t.Rounding = c.rounding;
                                                             }));
        EXPECT_EQ(r.Chosen.Changes[0].Rate, c.rate)
            << FormatIndexValue(c.index) << " rounding " << static_cast<int>(c.rounding);
        // The fully indexed value is the plain sum of index and margin in the index's finer unit,
        // before rounding and caps; the margin of 2250 thousandths is 2'25000 there.
        EXPECT_EQ(*r.Chosen.Changes[0].FullyIndexed, c.index + 2'25000);
    }
    // An index value is shown here without its trailing zero, while a rate keeps three decimals
    // even when the last one is 0.
    EXPECT_EQ(FormatIndexValue(4'06250), "4.0625%");
    EXPECT_EQ(FormatArmRate(4060), "4.060%");
}

TEST(AdjustableRate, IndexHistoryWithGapsShorterThanTheLoan) {
    // tests/data/index_history.csv, worked by hand for the $216,000 loan (change dates
    // 01/01/2006, 2007, ...; the figure 45 days before: 11/17 of the year before):
    //   61: 11/17/2005 itself, 1.8125 + 2.25 = 4.0625, a tie: 4.125 %
    //   73: 11/01/2006 is empty and 12/01 too late: 10/02/2006 4.60 -> 6.875, capped at 6.125 %
    //   85: 11/18/2007 is a day late: 11/16/2007 0.25 -> 2.500, capped at 4.125 %
    //   97 on: the file ends 11/18/2007, 1.00 -> 3.250 %
    // and the engine's payments $910.66, $1,026.95, $1,244.51, $1,033.29, $950.51.
    const IndexHistory history = LoadIndexHistory(QM_TEST_DATA "/index_history.csv");
    ASSERT_FALSE(history.Problem) << *history.Problem;
    const Mortgage m = Handbook();
    // Only the parsed points go into the terms; the calculation itself does not open the file.
    const AdjustableRateResult r =
        ComputeAdjustableRate(m, Terms(m, ArmIndexMode::History, [&](ArmTerms& t) { t.History = history.Points; }));
    ASSERT_FALSE(r.Problem) << r.Problem->Message.text;
    struct Want {
        int payment;
        // The date of the value that was used, which may lie before the day the look-back asks
        // for: for payment 73 it is 10/02/2006, not 11/17/2006.
        DayNumber indexDate;
        int rate;
        double amount;
    };
    // Payment 349 is the last change, 61 + 24 x 12. It still names 11/18/2007, which shows that
    // the last value is carried to the end of the loan.
    const Want want[] = {{61, DateToDayNumber(2005, 11, 17), 4125, 1026.95},
                         {73, DateToDayNumber(2006, 10, 2), 6125, 1244.51},
                         {85, DateToDayNumber(2007, 11, 16), 4125, 1033.29},
                         {97, DateToDayNumber(2007, 11, 18), 3250, 950.51},
                         {349, DateToDayNumber(2007, 11, 18), 3250, 950.51}};
    for (const Want& w : want) {
        const ArmChange& c = ChangeAt(r.Chosen, w.payment);
        EXPECT_EQ(c.IndexDate, w.indexDate) << w.payment;
        EXPECT_EQ(c.Rate, w.rate) << w.payment;
        EXPECT_EQ(c.PaymentAmount, w.amount) << w.payment;
    }
    EXPECT_EQ(r.Chosen.FirstPayment, 910.66);
    EXPECT_EQ(r.IndexNote, "Your index history ends on 11/18/2007; the changes from payment 97 on use its last value.");

    // A change before the first value is refused, naming the date.
    const AdjustableRateResult early = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::History, [&](ArmTerms& t) {
                                                                 t.History = history.Points;
                                                                 // Brings the first change to 01/01/2005, whose
                                                                 // look-back day lies before the first value of the
                                                                 // file. An end that is too early is bridged with a
                                                                 // note, but a start that is too late is refused, as
                                                                 // there is no earlier value to take.
                                                                 t.FirstChange = 49;
                                                             }));
    ASSERT_TRUE(early.Problem);
    EXPECT_EQ(early.Problem->Control, arm::kIndexFile);
    EXPECT_EQ(early.Problem->Message.text,
              "The change with payment 49 takes the index figure of 11/17/2004 (45 days before its change date, "
              "01/01/2005), but the index history starts on 10/01/2005. Choose a file that reaches back that far.");
}

TEST(AdjustableRate, IndexHistoryRefusals) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"DATE,VALUE\n", "The file holds no index values."},
        {"DATE,VALUE\n2001-02-30,4\n",
         "Line 2: \"2001-02-30\" is not a date. Dates are written YYYY-MM-DD or MM/DD/YYYY."},
        {"2001-02-01,4\nlater,5\n", "Line 2: \"later\" is not a date. Dates are written YYYY-MM-DD or MM/DD/YYYY."},
        {"DATE,VALUE\n2001-02-01,4,5\n", "Line 2 has more than a date and a value."},
        {"DATE,VALUE\n2001-02-01,4,25\n", "Line 2 has more than a date and a value."},
        {"DATE,VALUE\r\n2001-02-01,n/a\r\n",
         "Line 2: \"n/a\" is not an index value. Write a percent such as 4.25 (at most five decimals, up to 50), or "
         "\".\" where the value is missing."},
        {"DATE,VALUE\n2001-02-01,1.234567\n",
         "Line 2: \"1.234567\" is not an index value. Write a percent such as 4.25 (at most five decimals, up to 50), "
         "or \".\" where the value is missing."},
        {"DATE,VALUE\n2001-02-01,4\n\n02/01/2001,5\n",
         "Lines 2 and 4 both give a value for 02/01/2001. Keep one of them."},
    };
    // "<read>" stands in when no problem is reported, so a text that is wrongly accepted shows up
    // as such in the failure.
    for (const Case& c : cases) EXPECT_EQ(ParseIndexHistory(c.text).Problem.value_or("<read>"), c.problem) << c.text;
    // Starts with the UTF-8 byte order mark that some programs put before a text, and has quotes
    // around every field. Neither may end up in the heading, the date or the value.
    const IndexHistory quoted =
        ParseIndexHistory("\xEF\xBB\xBF\"DATE\",\"SOFR30DAYAVG\"\n\"2020-03-02\",\"1.59494\"\n");
    ASSERT_EQ(quoted.Points.size(), 1u);
    // All five decimals allowed in an index value are kept: 1.59494 is 159494 units.
    EXPECT_EQ(quoted.Points[0].Value, 1'59494);
    // Only the beginning of the sentence is compared, so the rest of the message may differ. A
    // file that cannot be read gives a Problem, too.
    EXPECT_EQ(LoadIndexHistory("/nonexistent/index.csv").Problem.value_or("").rfind("The index history", 0), 0u);
}

TEST(AdjustableRate, TwoWeeklyMortgageCountsItsOwnPayments) {
    // 650 two-weekly payments: five years of them, then a change every 26.
    const Mortgage m = Loan(120000.0, 6.75, 650, 26);
    // The defaults are counted in years of this loan: 5 x 26 = 130 payments at the initial rate,
    // so the first change comes with payment 131, and later ones 26 payments apart.
    const ArmTerms t = Terms(m, ArmIndexMode::Worst);
    EXPECT_EQ(t.FirstChange, 131);
    EXPECT_EQ(t.Every, 26);
    const AdjustableRateResult r = ComputeAdjustableRate(m, t);
    ASSERT_FALSE(r.Problem);
    // 131 + 19 x 26 = 625 is the twentieth change; the next would be 651, past the last payment of
    // 650.
    ASSERT_EQ(r.Chosen.Changes.size(), 20u);  // 131, 157, ... 625
    EXPECT_EQ(r.Chosen.Changes[1].Payment, 157);
    EXPECT_EQ(r.Chosen.Changes.back().Payment, 625);
    // A change takes effect on the due date of the payment before it, from which the new rate's
    // interest runs: payment 130, at index 129.
    EXPECT_EQ(r.Chosen.Changes[0].ChangeDate, m.DateByPayment[129]);
    EXPECT_EQ(r.Chosen.Changes[0].Rate, 8750);
    EXPECT_EQ(r.Chosen.Changes[1].Rate, 10750);
    // Only 1 is added here, not 2, because the lifetime cap ends at 6.750 + 5 = 11.750 %.
    EXPECT_EQ(r.Chosen.Changes[2].Rate, 11750);
    ASSERT_GE(r.Ranges.size(), 2u);
    EXPECT_EQ(r.Ranges[0].ToYear, 5);
    EXPECT_EQ(r.Ranges[1].FromYear, 6);
    // The years come from 26 payments each, so 650 payments make 25 loan years.
    EXPECT_EQ(r.Ranges.back().ToYear, 25);
    // The payments are the engine's own for those rates.
    Mortgage applied = m;
    ApplyAdjustableRate(r, applied);
    ComputeSchedule(applied);
    // Index 130 is payment 131, the first at the new rate. The engine works it out again from the
    // applied rates, so the two calculations check each other.
    EXPECT_EQ(RoundToCents(applied.PrincipalByPayment[130] + applied.InterestByPayment[130]),
              r.Chosen.Changes[0].PaymentAmount);
    EXPECT_EQ(RoundToCents(applied.TotalInterest), RoundToCents(r.Chosen.TotalInterest));
}

TEST(AdjustableRate, LenderCheckSentences) {
    // Built-in at 4 %: 7.500 % ($568.97) from 61, 6.250 % ($509.44) from 73; at 6.375 % from
    // 73 the engine's payment is $515.26.
    struct Case {
        // Either entry may be left out. With a rate alone, the sentence compares the payment the
        // engine gives at that rate; with a payment, the amount the lender asked.
        std::optional<int> rate;
        std::optional<double> payment;
        const char* sentence;
    };
    // The differences are taken from $509.44: $515.26 is $5.82 more, the $526.65 asked is $17.21
    // more, and $500.00 is $9.44 less, which turns the ending into "more". The rate decides the
    // first half of the sentence and the payment the second, so a right rate with a wrong payment
    // is reported as such.
    const Case cases[] = {
        {6375, std::nullopt,
         "Your lender charged 6.375% from payment 73; the note's terms give 6.250%, $5.82 a month less."},
        {6375, 526.65,
         "Your lender charged 6.375% from payment 73; the note's terms give 6.250%, $17.21 a month less."},
        {6125, 500.00, "Your lender charged 6.125% from payment 73; the note's terms give 6.250%, $9.44 a month more."},
        {6250, std::nullopt, "Your lender charged 6.250% from payment 73, as the note's terms give."},
        {6250, 509.44,
         "Your lender charged 6.250% from payment 73, as the note's terms give, and the payment of $509.44 is right "
         "too."},
        {6250, 520.00,
         "Your lender charged 6.250% from payment 73, as the note's terms give, but asked $520.00; the terms give "
         "$509.44, $10.56 a month less."},
        {std::nullopt, 509.44, "Your lender asked $509.44 from payment 73, as the note's terms give (at 6.250%)."},
        {std::nullopt, 510.00,
         "Your lender asked $510.00 from payment 73; the note's terms give $509.44 at 6.250%, $0.56 a month less."},
    };
    const Mortgage m = BuiltIn();
    for (const Case& c : cases) {
        const AdjustableRateResult r = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Value, [&](ArmTerms& t) {
                                                                 // One entry for each change, in order. The empty
                                                                 // first one belongs to payment 61, the second to
                                                                 // payment 73, and changes after the last entry need
                                                                 // none.
                                                                 t.Lender = {{}, {c.rate, c.payment}};
                                                             }));
        // 25 sentences, one for each change from 61 to 349 every 12 payments, although only two
        // lender entries were given; those without an entry are empty.
        ASSERT_EQ(r.LenderCheck.size(), 25u);
        EXPECT_EQ(r.LenderCheck[0], "");
        EXPECT_EQ(r.LenderCheck[1], c.sentence);
        EXPECT_EQ(Text(r, arm::kLenderCheck), c.sentence);
    }
}

TEST(AdjustableRate, BadInputInEveryField) {
    struct Case {
        const char* name;
        std::function<void(ArmTerms&)> set;
        // The control that the message belongs to, so the test also fails when the right sentence
        // is tied to the wrong field.
        int control;
        const char* message;
    };
    // Each row starts from valid default terms and spoils one thing, so a single message can
    // result. Rows for the bounds and the lifetime highest rate also switch to that form, since
    // the default form uses the caps. Several limits depend on the loan: 361 is one past its 360
    // payments, and a lifetime cap of 45 is within 0 to 50 but fails because 9.5 + 45 = 54.5.
    const Case cases[] = {
        {"first change 1", [](ArmTerms& t) { t.FirstChange = 1; }, arm::kFirstChange,
         "The first payment at a new rate must be between 2 and 360."},
        {"first change beyond", [](ArmTerms& t) { t.FirstChange = 361; }, arm::kFirstChange,
         "The first payment at a new rate must be between 2 and 360."},
        {"every 0", [](ArmTerms& t) { t.Every = 0; }, arm::kEvery,
         "The payments between changes must be between 1 and 360."},
        {"margin", [](ArmTerms& t) { t.Margin = 50001; }, arm::kMargin,
         "The margin must be between 0.000% and 50.000%."},
        {"first cap", [](ArmTerms& t) { t.FirstCap = -1; }, arm::kFirstCap,
         "The first change's cap must be between 0.000% and 50.000%."},
        {"first min", [](ArmTerms& t) { t.FirstAsBounds = true, t.FirstMin = 0, t.FirstMax = 5000; }, arm::kFirstMin,
         "The first change's lowest rate must be between 0.100% and 50.000%."},
        {"first max", [](ArmTerms& t) { t.FirstAsBounds = true, t.FirstMin = 2000, t.FirstMax = 60000; },
         arm::kFirstMax, "The first change's highest rate must be between 0.100% and 50.000%."},
        {"first min above max", [](ArmTerms& t) { t.FirstAsBounds = true, t.FirstMin = 6000, t.FirstMax = 5000; },
         arm::kFirstMin, "The first change's lowest rate (6.000%) is above its highest rate (5.000%)."},
        {"periodic cap", [](ArmTerms& t) { t.PeriodicCap = 50001; }, arm::kPeriodicCap,
         "The cap of each later change must be between 0.000% and 50.000%."},
        {"lifetime cap", [](ArmTerms& t) { t.LifetimeCap = 45000; }, arm::kLifetimeCap,
         "The initial rate (9.500%) plus the lifetime cap (45.000%) comes to 54.500%, above the highest rate the "
         "program takes (50.000%)."},
        {"lifetime max", [](ArmTerms& t) { t.LifetimeAsMax = true, t.LifetimeMax = 0; }, arm::kLifetimeMax,
         "The lifetime highest rate must be between 0.100% and 50.000%."},
        {"floor", [](ArmTerms& t) { t.Floor = 0; }, arm::kFloor, "The floor must be between 0.100% and 50.000%."},
        {"floor above lifetime max", [](ArmTerms& t) { t.LifetimeAsMax = true, t.LifetimeMax = 8000, t.Floor = 9000; },
         arm::kFloor,
         "The floor (9.000%) is above the lifetime highest rate (8.000%), so no rate could keep to both. Check the "
         "floor and the lifetime limit."},
        {"index", [](ArmTerms& t) { t.IndexValue = 50'00001; }, arm::kIndexValue,
         "The index must be between 0.000% and 50.000%."},
        {"no history", [](ArmTerms& t) { t.Mode = ArmIndexMode::History; }, arm::kIndexFile,
         "Choose the file of your index history first."},
        {"look-back", [](ArmTerms& t) { t.Mode = ArmIndexMode::History, t.LookBackDays = 1000; }, arm::kLookBack,
         "The look-back must be between 0 and 999 days."},
    };
    const Mortgage m = BuiltIn();
    for (const Case& c : cases) {
        const AdjustableRateResult r = ComputeAdjustableRate(m, Terms(m, ArmIndexMode::Value, c.set));
        ASSERT_TRUE(r.Problem) << c.name;
        EXPECT_EQ(r.Problem->Control, c.control) << c.name;
        EXPECT_EQ(r.Problem->Message.text, c.message) << c.name;
        // The message appears a second time among the texts, under the control for problems, and
        // both must agree.
        EXPECT_EQ(Text(r, arm::kProblem), c.message) << c.name;
        // Refused terms leave no changes behind, so nothing half worked out can be shown.
        EXPECT_TRUE(r.Chosen.Changes.empty()) << c.name;
    }
}

TEST(AdjustableRate, ApplyWritesOnlyFromTheFirstChangeAndKeepsTheExtra) {
    Mortgage m = HundredExtra();
    m.RateByPayment[10] = 9.0;  // a rate of the mortgage's own before the first change stays
    // The rate was altered after BuiltIn had computed the schedule, so the balances have to be
    // brought up to date before the calculation reads the mortgage.
    ComputeSchedule(m);
    const ArmTerms t = Terms(m, ArmIndexMode::Value);
    const AdjustableRateResult r = ComputeAdjustableRate(m, t);
    // Applied to a copy, so the original stays at hand for comparing the extra principal.
    Mortgage applied = m;
    ApplyAdjustableRate(r, applied);
    EXPECT_EQ(applied.RateByPayment[10], 9.0);
    // Payment 60 keeps the old rate and payment 61, the next entry, has the new one: the exact
    // border at which writing starts.
    EXPECT_EQ(applied.RateByPayment[59], 9.5);
    EXPECT_EQ(applied.RateByPayment[60], 7.5);
    EXPECT_EQ(applied.RateByPayment[359], 6.25);
    EXPECT_EQ(applied.ExtraPrincipalByPayment, m.ExtraPrincipalByPayment);
    // The dates in the question are due dates of payments 61 and 360. A rate is named where it
    // starts, so 6.250 % is given once, from payment 73, although later changes repeat it.
    EXPECT_EQ(r.ApplyQuestion.rfind("This writes the rates the note's terms give for an index of 4.000% into payments "
                                    "61 to 360 (03/01/2000 to 02/01/2025): 7.500% from payment 61, 6.250% from "
                                    "payment 73.",
                                    0),
              0u)
        << r.ApplyQuestion;
}

TEST(AdjustableRate, ReportLinesHoldTheTermsTablesAndTotals) {
    const Mortgage m = BuiltIn();
    const ArmTerms t = Terms(m, ArmIndexMode::Worst, [](ArmTerms& terms) { terms.IndexName = "1-Year CMT"; });
    const std::vector<std::string> lines = AdjustableRateReportLines(ComputeAdjustableRate(m, t));
    // Compares whole lines with their leading spaces, so a column that shifts by one place fails
    // even when its figures are right.
    const auto has = [&lines](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_EQ(lines.front(), "Adjustable rate: 1-Year CMT + 2.250%");
    EXPECT_TRUE(has("Never above 14.500% nor below 2.250%"));
    // 02/01/2002 is the change date, which is the due date of payment 84, and the worst case
    // leaves the index column blank, as it uses no index value.
    EXPECT_TRUE(has("    85  02/01/2002                                    14.500%     $952.59"));
    // The range of loan year 8 belongs to the report whichever mode is chosen: its lowest amount
    // comes from the best case.
    EXPECT_TRUE(has("         8     $392.50     $952.59"));
    EXPECT_TRUE(has("Highest payment: $952.59 from payment 85"));
    // The best case's total is printed although the worst case was chosen; it is the same
    // $69,197.05 as in the table of worked figures.
    EXPECT_TRUE(has("Total interest, best case: $69,197.05"));
}

}  // namespace
}  // namespace qm
