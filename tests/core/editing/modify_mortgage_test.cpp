// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/modify_mortgage.h"

#include <gtest/gtest.h>

#include "core/editing/range_modify.h"
#include "core/engine/amortization.h"
#include "core/engine/finance.h"

namespace qm {
namespace {

// Several checks below rest on what SetNewMortgage gives: 360 monthly payments at 9.5%, the first
// on 03/01/1995. The schedule is computed here so that dates, balances and checksums are filled in
// before a test changes anything.
Mortgage NewComputed() {
    Mortgage m;
    SetNewMortgage(m);
    ComputeSchedule(m);
    return m;
}

MortgageFields Fields(std::string principal, std::string date, std::string payments, bool locked = false,
                      std::string rate = "9.500%", std::string frequency = "Monthly (12/yr)") {
    // The order is that of the MortgageFields members, not of this function's parameters. Five of
    // the six are strings, so two swapped ones would still compile and put, say, the rate into the
    // date.
    return {std::move(principal), std::move(rate), locked, std::move(date), std::move(frequency), std::move(payments)};
}

struct ValidateCase {
    const char* name;
    MortgageFields fields;
    bool ok;
    // Captions in the order the messages are reported. A message does not by itself mean a
    // refusal: "payments corrected, not refused" expects one while ok is true.
    std::vector<std::string> captions;
    // Expected after the call whether or not the fields pass. "$50" is refused and still rewritten
    // as "$50.00", while a date that can't be read stays as typed.
    std::string principal;  // as rewritten
    std::string date;       // as rewritten
};

std::ostream& operator<<(std::ostream& out, const ValidateCase& c) {
    return out << c.name;
}

class ValidateFieldsTest : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateFieldsTest, RefusesOrRewrites) {
    const ValidateCase& c = GetParam();
    // ValidateFields rewrites its argument in place, so it gets a copy of the const parameter.
    MortgageFields fields = c.fields;
    const FieldCheck check = ValidateFields(fields);
    EXPECT_EQ(check.ok, c.ok);
    std::vector<std::string> captions;
    for (const FieldMessage& m : check.messages) captions.push_back(m.message.caption);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(fields.principal, c.principal);
    EXPECT_EQ(fields.startDate, c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ValidateFieldsTest,
    ::testing::Values(
        ValidateCase{"canonical forms", Fields("1234.5", "2/1/1995", "360"), true, {}, "$1,234.50", "02/01/1995"},
        ValidateCase{
            "fifty dollars", Fields("$50", "02/01/1995", "360"), false, {"Bad Number!"}, "$50.00", "02/01/1995"},
        ValidateCase{"zero principal", Fields("0", "02/01/1995", "360"), false, {"Bad Number!"}, "$0.00", "02/01/1995"},
        ValidateCase{"bad date",
                     Fields("$80,000.00", "13/01/1995", "360"),
                     false,
                     {"Invalid Date!"},
                     "$80,000.00",
                     "13/01/1995"},
        ValidateCase{"locked rate out of range",
                     Fields("$80,000.00", "02/01/1995", "360", true, "0.05%"),
                     false,
                     {"Invalid Interest Rate!"},
                     "$80,000.00",
                     "02/01/1995"},
        ValidateCase{"unlocked rate is not checked",
                     Fields("$80,000.00", "02/01/1995", "360", false, "0.05%"),
                     true,
                     {},
                     "$80,000.00",
                     "02/01/1995"},
        ValidateCase{"payments corrected, not refused",
                     Fields("$80,000.00", "02/01/1995", "0"),
                     true,
                     {"Too Few Payments!"},
                     "$80,000.00",
                     "02/01/1995"}));

TEST(ValidateFields, PrincipalMessageNamesTheValue) {
    MortgageFields fields = Fields("$50", "02/01/1995", "360");
    const FieldCheck check = ValidateFields(fields);
    ASSERT_EQ(check.messages.size(), 1u);
    EXPECT_EQ(check.messages[0].field, MortgageField::Principal);
    EXPECT_EQ(check.messages[0].message.text, "Error in principal value (50.00).  Use $100.00 to $999,999,999.99.");
}

TEST(LimitPaymentsToTerm, HeldWithinFiftyYearsOfTheFrequency) {
    MortgageFields fields = Fields("$80,000.00", "02/01/1995", "780", false, "9.5", "Two week (26/yr)");
    EXPECT_TRUE(LimitPaymentsToTerm(fields).messages.empty());
    EXPECT_EQ(fields.payments, "780");
    // 780 two-week payments are 30 years, inside the limit of 50 x 26 = 1,300. The same count paid
    // yearly would be 780 years, so it is cut to 50 x 1 = 50 and reported.
    fields.frequency = "Yearly (1/yr)";
    const FieldCheck check = LimitPaymentsToTerm(fields);
    ASSERT_EQ(check.messages.size(), 1u);
    EXPECT_EQ(check.messages[0].message.caption, "Too Many Payments!");
    EXPECT_EQ(fields.payments, "50");
}

TEST(ApplyToMortgage, FieldsAndGridIntoTheRecord) {
    const Mortgage before = NewComputed();
    GridTable grid = PaymentGrid(before);
    // The grid's rows leave out the header and start at 0, so row 9 is payment 10 and matches
    // index 9 of the record's arrays. Column 2 holds the rate and column 3 the extra principal,
    // with the leading space and comma the grid itself writes.
    grid.rows[9][2] = "7.250";
    grid.rows[9][3] = " 1,000.00";
    Mortgage m = before;
    // The 8% goes to LockedAverageInterestRate, while the rates by payment come from the grid, so
    // payment 10 ends up at 7.25 and not at 8.
    ApplyFields(Fields("$90,000.00", "03/15/1996", "360", true, "8.000%", "Two week (26/yr)"), m);
    ReadPaymentGrid(grid, m);
    EXPECT_EQ(m.Principal, 90000.0);
    EXPECT_EQ(m.LockedAverageInterestRate, 8.0);
    EXPECT_EQ(m.PaymentsPerYear, 26);
    EXPECT_EQ(m.StartDate, DateToDayNumber(1996, 3, 15));
    EXPECT_EQ(m.RateByPayment[9], 7.25);
    EXPECT_EQ(m.ExtraPrincipalByPayment[9], 1000.0);
}

TEST(ApplyToMortgage, PaymentsBeyondTheGridKeepTheirValues) {
    // The term was made longer after the grid's fill: the grid has 360 rows, the mortgage now
    // 480 payments. The new payments keep the record's rates instead of reading 0.
    Mortgage m = NewComputed();
    const GridTable grid = PaymentGrid(m);
    // Index 400 is payment 401, past the grid's 360 rows. Setting it after the grid was filled
    // shows whether reading the grid leaves it alone.
    m.RateByPayment[400] = 8.25;
    m.ExtraPrincipalByPayment[400] = 50.0;
    ApplyFields(Fields("$80,000.00", "02/01/1995", "480"), m);
    ReadPaymentGrid(grid, m);
    EXPECT_EQ(m.NumberPayments, 480);
    // Index 359 is the last payment the grid covers and 360 the first it doesn't.
    EXPECT_EQ(m.RateByPayment[359], 9.5);
    EXPECT_EQ(m.RateByPayment[360], 9.5);
    EXPECT_EQ(m.RateByPayment[400], 8.25);
    EXPECT_EQ(m.ExtraPrincipalByPayment[400], 50.0);
}

TEST(PaymentGrid, Cells) {
    Mortgage m = NewComputed();
    m.RateByPayment[0] = 8.0;
    m.ExtraPrincipalByPayment[0] = 1234.5;
    const GridTable grid = PaymentGrid(m);
    // The counts are the highest valid indexes: row 0 holds the headings and column 0 the payment
    // numbers, so the values run from (1, 1) to (360, 3).
    EXPECT_EQ(grid.MaxRows(), 360);
    EXPECT_EQ(grid.MaxCols(), 3);
    EXPECT_EQ(grid.CellText(0, 3), "$Extra Pri");
    EXPECT_EQ(grid.CellText(1, 0), "1");
    EXPECT_EQ(grid.CellText(1, 1), "03/01/1995");
    EXPECT_EQ(grid.CellText(1, 2), "8.000");
    EXPECT_EQ(grid.CellText(1, 3), " 1,234.50");
    EXPECT_EQ(grid.CellText(2, 3), " 0.00");
}

TEST(ParseCellNumber, WhatATypedOrPastedValueMayBe) {
    // Empty text gives nullopt and not 0, so a blank cell can be told from a typed zero. Commas
    // pass only as thousands separators in their places: "1,234,567" is taken, while "1,00" and
    // "1000,000" are refused.
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"7.5", 7.5},
        {" 7.500% ", 7.5},
        {"$1,000.50", 1000.5},
        {"1,234,567", 1234567.0},
        {"$ 25", 25.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.000,50", std::nullopt},  // a comma decimal would silently read as 1.0005
        {"1,00", std::nullopt},
        {"1000,000", std::nullopt},
        {",100", std::nullopt},
        {"$", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseCellNumber(text), expected) << '"' << text << '"';
}

TEST(SplitPastedValues, ColumnsRowsAndLineEnds) {
    using V = std::vector<std::string>;
    // The line end after the last value closes it and does not start another, so a copied column
    // with a trailing line end gains no empty value.
    EXPECT_EQ(SplitPastedValues("7.5\r\n8\r\n"), (V{"7.5", "8"}));
    EXPECT_EQ(SplitPastedValues("7.5\n 8 \n9"), (V{"7.5", "8", "9"}));
    EXPECT_EQ(SplitPastedValues("1\t2\t3"), (V{"1", "2", "3"}));
    // An empty line in the middle is kept as an empty value. Dropping it would move the values
    // after it up to the wrong payment.
    EXPECT_EQ(SplitPastedValues("1\n\n2\n"), (V{"1", "", "2"}));
    EXPECT_EQ(SplitPastedValues(""), V{});
}

TEST(PlanPaste, AllOrNothing) {
    // The last two arguments are the payment to start at, counted from 1, and the number of
    // payments. Starting at 359 of 360 leaves room for exactly two values. The texts come back in
    // the grid's form: amounts with a leading space and two decimals, rates with three decimals.
    const PastePlan ok = PlanPaste({"$1,000", "25.5"}, PaymentColumn::Extra, 359, 360);
    EXPECT_FALSE(ok.refusal);
    EXPECT_EQ(ok.texts, (std::vector<std::string>{" 1,000.00", " 25.50"}));
    EXPECT_EQ(PlanPaste({"7.25"}, PaymentColumn::Rate, 1, 360).texts, std::vector<std::string>{"7.250"});

    // One bad value refuses the whole paste, so even the good first value returns no text. The bad
    // one is second from payment 10 on, hence payment 11 in the message.
    const PastePlan bad = PlanPaste({"7", "x7", "8"}, PaymentColumn::Rate, 10, 360);
    ASSERT_TRUE(bad.refusal);
    EXPECT_TRUE(bad.texts.empty());
    EXPECT_EQ(bad.refusal->text, "\"x7\" for payment 11 is not a number.  Nothing was pasted.");

    // From payment 359 there are 360 - 359 + 1 = 2 payments, the starting one included, so the
    // third value has nowhere to go.
    const PastePlan tooMany = PlanPaste({"1", "2", "3"}, PaymentColumn::Rate, 359, 360);
    ASSERT_TRUE(tooMany.refusal);
    EXPECT_EQ(tooMany.refusal->text,
              "The clipboard holds 3 values, but only 2 payments follow from payment 359.  Nothing was pasted.");
}

// A pasted value is held to what typing could put into the cell: at most the cell's 15
// characters, and within the column's range. A refusal quotes no more than the value's start.
TEST(PlanPaste, ValuesTypingCouldNotGive) {
    // Read as a number, 10,000 nines exceed the largest double, about 1.8e308. The expected
    // message is the one about length, so the length has to decide before the value does.
    const std::string nines(10000, '9');
    const std::string huge(1000000, '1');
    struct Case {
        const char* name;
        std::string value;
        PaymentColumn column;
        const char* message;
    };
    // Values over 15 characters are quoted by their first 15 and three dots. "1000000000" has 10
    // characters and passes on length, so it gets the range message instead.
    const Case cases[] = {
        {"17 digits", "12345678901234567", PaymentColumn::Extra,
         "\"123456789012345...\" for payment 5 is too long for the cell.  Nothing was pasted."},
        {"a million characters", huge, PaymentColumn::Extra,
         "\"111111111111111...\" for payment 5 is too long for the cell.  Nothing was pasted."},
        {"more than a double holds", nines, PaymentColumn::Rate,
         "\"999999999999999...\" for payment 5 is too long for the cell.  Nothing was pasted."},
        {"a rate above 50", "50.5", PaymentColumn::Rate,
         "\"50.5\" for payment 5 is not a rate from 0.000 to 50.000.  Nothing was pasted."},
        {"an amount above the most", "1000000000", PaymentColumn::Extra,
         "\"1000000000\" for payment 5 is not an amount from $0.00 to $999,999,999.99.  Nothing was pasted."},
    };
    for (const Case& c : cases) {
        // A good value goes first at payment 4, so the tested one falls on payment 5, and a partly
        // accepted paste would show in texts.
        const PastePlan plan = PlanPaste({"1", c.value}, c.column, 4, 360);
        ASSERT_TRUE(plan.refusal) << c.name;
        EXPECT_TRUE(plan.texts.empty()) << c.name;
        EXPECT_EQ(plan.refusal->caption, "Bad Number!") << c.name;
        EXPECT_EQ(plan.refusal->text, c.message) << c.name;
    }
    // The limits themselves are taken.
    EXPECT_EQ(PlanPaste({"$999,999,999.99", "50"}, PaymentColumn::Extra, 1, 2).texts,
              (std::vector<std::string>{" 999,999,999.99", " 50.00"}));
    // Both ends of the rate range are inclusive. In the check above, "$999,999,999.99" has exactly
    // 15 characters, so it meets the length limit and the value limit at once.
    EXPECT_EQ(PlanPaste({"50.000%", "0"}, PaymentColumn::Rate, 1, 2).texts,
              (std::vector<std::string>{"50.000", "0.000"}));
}

// Several lines with tabs are a block: rate and extra side by side, never down one column.
TEST(PlanClipboardPaste, BlocksGoIntoTheColumnsTheyCover) {
    struct Case {
        const char* text;
        PaymentColumn column;
        // Laid out row by row, so a block of two columns alternates rate and extra; `columns`
        // tells how to fold the list back into cells.
        std::vector<std::string> texts;
        int columns;
        const char* refusal;
    };
    // Room is counted from the starting column: two columns fit from Rate, one from Extra. A row
    // with fewer cells than the block is filled up with an empty text, which is refused as not a
    // number rather than skipped, as in the row that holds just 8.
    const Case cases[] = {
        {"9.5\t100\r\n8\t$2,000.00\r\n", PaymentColumn::Rate, {"9.500", " 100.00", "8.000", " 2,000.00"}, 2, ""},
        {"7\n8\n", PaymentColumn::Rate, {"7.000", "8.000"}, 1, ""},
        {"7\t8", PaymentColumn::Rate, {"7.000", "8.000"}, 1, ""},  // one row goes down the column
        {"9\t100\n8\t200",
         PaymentColumn::Extra,
         {},
         1,
         "The clipboard holds 2 columns, but only 1 column takes values from this cell on.  Nothing was pasted."},
        {"9\t1\t2\n8\t1\t2",
         PaymentColumn::Rate,
         {},
         1,
         "The clipboard holds 3 columns, but only 2 columns take values from this cell on.  Nothing was pasted."},
        {"9\t100\n8\n", PaymentColumn::Rate, {}, 1, "\"\" for payment 2 is not a number.  Nothing was pasted."},
        {"9\t100\n8\t100\n7\t1\n",
         PaymentColumn::Rate,
         {},
         1,
         "The clipboard holds 3 rows, but only 2 payments follow from payment 1.  Nothing was pasted."},
    };
    for (const Case& c : cases) {
        // Each case starts at payment 1 of a loan with 2 payments, so two rows fill it and a third
        // is refused.
        const PastePlan plan = PlanClipboardPaste(c.text, c.column, 1, 2);
        EXPECT_EQ(plan.texts, c.texts) << c.text;
        if (plan.refusal) {
            EXPECT_EQ(plan.refusal->text, c.refusal) << c.text;
        } else {
            EXPECT_STREQ("", c.refusal) << c.text;
            EXPECT_EQ(plan.columns, c.columns) << c.text;
        }
    }
}

TEST(LockedRateDiffers, AThousandthOrMore) {
    Mortgage m = NewComputed();
    // (359 x 9.5 + 9.644) / 360 is 9.5004, just 0.0004 from the locked rate and so below a
    // thousandth. The comparison is with the mean, so one odd payment need not count.
    m.RateByPayment[0] = 9.644;  // mean 9.5004
    EXPECT_FALSE(LockedRateDiffers(m, 9.5));
    for (int i = 0; i < 360; ++i) m.RateByPayment[static_cast<std::size_t>(i)] = 9.51;
    EXPECT_TRUE(LockedRateDiffers(m, 9.5));
}

TEST(AccuracyWarning, RemainderLargerThanThePayment) {
    struct Case {
        double rate;
        int payments;
        // Extra principal on the final payment, where no later payment is left to even it out, so
        // it goes straight into the remaining balance.
        double extraOnLast;
        bool warned;
    };
    const Case cases[] = {
        {25.0, 600, 0.0, true},
        {20.0, 600, 0.0, false},
        {9.5, 360, 0.0, false},
        // Paid far beyond the balance: the remainder is below zero, by more than a payment.
        {9.5, 360, 100000.0, true},
    };
    for (const Case& c : cases) {
        Mortgage m;
        SetNewMortgage(m);
        m.NumberPayments = static_cast<std::int16_t>(c.payments);
        m.LockedAverageInterestRate = c.rate;
        std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), c.rate);
        m.ExtraPrincipalByPayment[static_cast<std::size_t>(c.payments - 1)] = c.extraOnLast;
        ComputeSchedule(m);
        const double last = m.BalanceByPayment[static_cast<std::size_t>(c.payments - 1)];
        EXPECT_EQ(AccuracyWarning(m), c.warned) << c.rate << " %, extra " << c.extraOnLast << ": balance " << last;
    }
}

TEST(MortgageChanged, EveryStoredInputCounts) {
    const Mortgage before = NewComputed();
    Mortgage same = before;
    ComputeSchedule(same);
    EXPECT_FALSE(MortgageChanged(before, same));

    // Only the locked rate: the schedule follows the per-payment rates, so nothing computed
    // changes, yet a save would write the new rate.
    Mortgage lockedRate = before;
    lockedRate.LockedAverageInterestRate = 8.0;
    ComputeSchedule(lockedRate);
    // Establishes the premise: the checksum doesn't see the locked rate, so MortgageChanged has to
    // take it into account separately.
    ASSERT_EQ(ChangeChecksum(lockedRate), ChangeChecksum(before));
    EXPECT_TRUE(MortgageChanged(before, lockedRate));

    Mortgage extra = before;
    extra.ExtraPrincipalByPayment[5] = 10.0;
    ComputeSchedule(extra);
    EXPECT_TRUE(MortgageChanged(before, extra));

    // Entries behind the term are neither computed nor saved.
    Mortgage behind = before;
    behind.RateByPayment[1000] = 1.0;
    ComputeSchedule(behind);
    EXPECT_FALSE(MortgageChanged(before, behind));
}

TEST(MortgageChanged, FieldsAndGridReadBackUnchanged) {
    // Opening the editor and applying without changes must not count as a change.
    Mortgage before;
    SetNewMortgage(before);
    // These values have no more decimals than the text forms show, three for rates and two for
    // money, so the trip through text can bring back the same numbers.
    before.LockedAverageInterestRate = 8.125;
    before.RateByPayment[3] = 7.125;
    before.ExtraPrincipalByPayment[7] = 1234.56;
    ComputeSchedule(before);
    Mortgage m = before;
    MortgageFields fields = FieldsFromMortgage(m);
    ASSERT_TRUE(ValidateFields(fields).ok);
    ApplyFields(fields, m);
    // Takes the values through grid text and back in the order fields, grid, schedule; recomputing
    // last lets the computed figures match as well.
    ReadPaymentGrid(PaymentGrid(m), m);
    ComputeSchedule(m);
    EXPECT_FALSE(MortgageChanged(before, m));
}

struct RangeCase {
    const char* name;
    RangeFields fields;
    // Empty when the range is accepted. An accepted range may still change nothing, as in "first
    // above last", where 200 to 100 is an empty run.
    std::optional<std::string> refused;  // caption
    // The texts after the call; the mode is not compared. Ends outside the term are held to it, 0
    // becoming 1 and 999 becoming 360. Accepted money loses its dollar sign and comma, while
    // refused values stay as typed.
    RangeFields rewritten;
    int firstChanged;  // 0: nothing changes
    int lastChanged;
    double value;
};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << c.name;
}

class ApplyRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ApplyRangeTest, WritesTheRunOrRefuses) {
    const RangeCase& c = GetParam();
    const Mortgage before = NewComputed();
    Mortgage m = before;
    RangeFields fields = c.fields;
    const std::optional<ValidationMessage> message = ApplyRange(fields, m);
    EXPECT_EQ(message ? std::optional<std::string>(message->caption) : std::nullopt, c.refused);
    EXPECT_EQ(fields.first, c.rewritten.first);
    EXPECT_EQ(fields.last, c.rewritten.last);
    EXPECT_EQ(fields.value, c.rewritten.value);
    const auto& changed = c.fields.mode == RangeMode::Rate ? m.RateByPayment : m.ExtraPrincipalByPayment;
    const auto& original = c.fields.mode == RangeMode::Rate ? before.RateByPayment : before.ExtraPrincipalByPayment;
    // Goes through all kMaxPayments entries, not just the 360 of the term, so a write past the end
    // of the loan or next to the run is caught.
    for (int k = 1; k <= kMaxPayments; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const bool inRun = c.firstChanged > 0 && k >= c.firstChanged && k <= c.lastChanged;
        ASSERT_EQ(changed[i], inRun ? c.value : original[i]) << "payment " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ApplyRangeTest,
    ::testing::Values(
        RangeCase{
            "rate 61 to 360", {"61", "360", "7.5", RangeMode::Rate}, std::nullopt, {"61", "360", "7.5"}, 61, 360, 7.5},
        RangeCase{"held to the term",
                  {"0", "999", "25", RangeMode::ExtraPrincipal},
                  std::nullopt,
                  {"1", "360", "25"},
                  1,
                  360,
                  25.0},
        RangeCase{"money text",
                  {"5", "6", "$1,000.50", RangeMode::ExtraPrincipal},
                  std::nullopt,
                  {"5", "6", "1000.50"},
                  5,
                  6,
                  1000.5},
        RangeCase{"rate too low",
                  {"1", "360", "0.05", RangeMode::Rate},
                  "Invalid Interest Rate!",
                  {"1", "360", "0.05"},
                  0,
                  0,
                  0.0},
        RangeCase{"money too high",
                  {"1", "360", "1000000000", RangeMode::ExtraPrincipal},
                  "Bad Number!",
                  {"1", "360", "1000000000"},
                  0,
                  0,
                  0.0},
        RangeCase{
            "first above last", {"200", "100", "7", RangeMode::Rate}, std::nullopt, {"200", "100", "7"}, 0, 0, 0.0}));

TEST(ApplyRange, RelevelsFromTheFirstPaymentOfTheRun) {
    Mortgage m = NewComputed();
    RangeFields fields{"61", "360", "7.5", RangeMode::Rate};
    ASSERT_FALSE(ApplyRange(fields, m));
    EXPECT_EQ(m.PrincipalByPayment[59] + m.InterestByPayment[59], 672.68);
    // Payment 60 above keeps the old level; payment 61 is worked out anew from the balance after
    // it, at 7.5% over the 360 - 60 = 300 payments left. ApplyRange has to recompute the schedule
    // itself, since the test doesn't call ComputeSchedule.
    EXPECT_EQ(m.PrincipalByPayment[60] + m.InterestByPayment[60],
              PaymentAmount(m.BalanceByPayment[59], 0.075, 12, 300));
}

TEST(ApplyRange, Messages) {
    Mortgage m = NewComputed();
    RangeFields money{"1", "360", "1000000000", RangeMode::ExtraPrincipal};
    EXPECT_EQ(ApplyRange(money, m)->text,
              "Error in principal value ($1,000,000,000.00).  Use $0.00 to $999,999,999.99.");
    RangeFields rate{"1", "360", "0.05", RangeMode::Rate};
    EXPECT_EQ(ApplyRange(rate, m)->text, "Error in interest rate (0.050%).  Use 0.100% to 50.000%.");
    // The upper end is the loan's own number of payments, not kMaxPayments.
    EXPECT_EQ(RangeText(m), "Payment range is 1 to 360.");
}

}  // namespace
}  // namespace qm
