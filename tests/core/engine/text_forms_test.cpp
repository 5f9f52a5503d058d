// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/text_forms.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "reading_rules.h"

namespace qm {
namespace {

TEST(FormatMoney, GroupsAndSigns) {
    struct Case {
        double value;
        const char* text;
    };
    // FormatMoney puts the minus after the dollar sign and keeps it when the amount rounds to
    // zero, as in $-0.00. The double nearest 0.005 lies slightly above half a cent, so it rounds
    // up to $0.01.
    for (const Case c : {Case{0, "$0.00"}, Case{123, "$123.00"}, Case{123456, "$123,456.00"}, Case{-123, "$-123.00"},
                         Case{-1234567, "$-1,234,567.00"}, Case{999999999.99, "$999,999,999.99"}, Case{0.005, "$0.01"},
                         Case{-0.004, "$-0.00"}, Case{1000, "$1,000.00"}, Case{-100000, "$-100,000.00"},
                         Case{1234567890123.0, "$1,234,567,890,123.00"}}) {
        EXPECT_EQ(FormatMoney(c.value), c.text) << c.value;
    }
}

TEST(CheckNumberText, TheReadingTable) {
    for (const reading::Rule& rule : reading::kRules) {
        EXPECT_EQ(CheckNumberText(rule.text), rule.fault) << rule.text;
        // The value is compared where the text is accepted. ReadNumberField gives 0.0 for text
        // such as "abc", so it takes CheckNumberText to tell a bad entry from a typed zero.
        if (rule.fault == NumberTextFault::None) {
            EXPECT_EQ(ReadNumberField(rule.text), rule.value) << rule.text;
        }
    }
    EXPECT_EQ(CheckNumberText("  5  "), NumberTextFault::None);
    EXPECT_EQ(CheckNumberText("6.25%"), NumberTextFault::None);
    EXPECT_EQ(CheckNumberText(""), NumberTextFault::NotANumber);
}

TEST(FormatSignedMoney, PutsTheMinusBeforeTheDollarSign) {
    EXPECT_EQ(FormatSignedMoney(-2379.19), "-$2,379.19");
    // The sign follows the rounded amount. -0.004 rounds to zero and loses its minus, while -0.005
    // rounds to a whole cent and keeps it.
    EXPECT_EQ(FormatSignedMoney(-0.004), "$0.00");
    EXPECT_EQ(FormatSignedMoney(-0.005), "-$0.01");
    EXPECT_EQ(FormatSignedMoney(1234.5), "$1,234.50");
    EXPECT_EQ(FormatSignedMoney(0.0), "$0.00");
}

// A worked-out balance or drift of a negative fraction of a cent (a zero-rate mortgage's last
// balance) reads $0.00 in the newer reports' text; real negatives keep their sign.
TEST(TextForms, MoneyFigureNeverNegativeZero) {
    // FormatMoney gives $-0.00 for the same value. This variant drops the minus of a zero but
    // otherwise keeps it after the dollar sign, unlike FormatSignedMoney.
    EXPECT_EQ(FormatMoneyFigure(-0.004), "$0.00");
    EXPECT_EQ(FormatMoneyFigure(-0.0), "$0.00");
    EXPECT_EQ(FormatMoneyFigure(-0.005), "$-0.01");
    EXPECT_EQ(FormatMoneyFigure(-1234.5), "$-1,234.50");
    EXPECT_EQ(FormatMoneyFigure(0.004), "$0.00");
}

// A NUL pasted into a value would end the message where it stands.
TEST(TextForms, QuotedTextShowsItsNul) {
    // The length of 3 is given because a view made from the bare literal would end at the NUL. The
    // literal is split because \05 in one piece would be read as a single octal escape. The NUL
    // comes out as a backslash and a 0.
    EXPECT_EQ(QuoteTyped(std::string_view("4\0"
                                          "5",
                                          3)),
              "\"4\\05\"");
    EXPECT_EQ(QuoteTyped("1,5"), "\"1,5\"");
}

// The digits of rounding the exact binary value, straight from the standard library.
std::string Reference(double value, int decimals) {
    // The longest text needed here is -1e300 with six decimals: a sign, 301 digits, a point and
    // the decimals, 309 characters in all. std::to_chars writes no closing NUL, so the string is
    // built from the end pointer it returns.
    char buffer[400];
    return std::string(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr);
}

TEST(FormatFixed, SameDigitsAsRoundingTheBinaryValue) {
    // Cent and thousandth amounts of every size (the integer path), their neighbours one
    // double away and halfway points (the general path), signs, zeros and non-finite values.
    std::vector<double> values{0.0,
                               -0.0,
                               0.005,
                               0.015,
                               0.125,
                               2.675,
                               1.005,
                               -0.004,
                               -0.0005,
                               1e-300,
                               0.1,
                               0.7,
                               9.5,
                               999999999.99,
                               1e12 - 0.01,
                               1e12,
                               1e12 + 0.5,
                               4.5e15,
                               1e300,
                               -1e300,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 50000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 13));
        // The count stays below 10^15, which a double holds exactly, so the division below is the
        // first step that rounds. The divisor is at least 1000, so the remainder is defined.
        const auto count = static_cast<long long>(random() % static_cast<unsigned long long>(magnitude * 1000));
        // Odd rounds give whole cents and even rounds give thousandths. Each third round is
        // negative.
        const double amount = static_cast<double>(count) / (i % 2 ? 100.0 : 1000.0) * (i % 3 ? 1 : -1);
        values.push_back(amount);
        values.push_back(std::nextafter(amount, 1e300));
        values.push_back(std::nextafter(amount, -1e300));
        values.push_back(amount + 0.0005);
    }
    for (const double v : values) {
        for (int decimals : {0, 2, 3, 6}) ASSERT_EQ(FormatFixed(v, decimals), Reference(v, decimals)) << v;
        // The expected money text is the reference digits with commas put in from the right. For
        // 999999999.99 the point is at 9, so commas go in at 6 and then at 3. Working leftwards
        // keeps the positions still to come valid.
        std::string money = Reference(v, 2);
        // Skipping the minus keeps a comma from following it: -123.00 has its point at 4, the
        // first position is 1, and that is not beyond the start.
        const std::size_t start = money[0] == '-' ? 1 : 0;
        // Infinities and NaN have no point to count from. The position is signed because short
        // amounts take it below zero: 0.00 starts at 1 - 3 = -2 and gets no comma.
        if (std::isfinite(v))
            for (std::ptrdiff_t pos = static_cast<std::ptrdiff_t>(money.find('.')) - 3;
                 pos > static_cast<std::ptrdiff_t>(start); pos -= 3)
                money.insert(static_cast<std::size_t>(pos), 1, ',');
        ASSERT_EQ(FormatMoney(v), "$" + money) << v;
    }
}

TEST(TextForms, RatesDatesTerms) {
    EXPECT_EQ(FormatRate(9.5), "9.500%");
    EXPECT_EQ(FormatRate(-0.0), "0.000%");  // never a negative zero rate
    EXPECT_EQ(FormatRate(-0.0004), "0.000%");
    EXPECT_EQ(FormatRate(-0.0005), "-0.001%");
    // FormatDate takes month, day and year, while DateToDayNumber takes the year first.
    EXPECT_EQ(FormatDate(2, 1, 1995), "02/01/1995");
    EXPECT_EQ(FormatDate(DateToDayNumber(2000, 1, 1)), "01/01/2000");
    // The second argument is the number of payments a year and picks the unit. FormatTermYears
    // divides by it instead: 100 / 26 = 3.846, shown as 3.85.
    EXPECT_EQ(FormatTerm(360, 12), "360 months");
    EXPECT_EQ(FormatTerm(26, 2), "26 half years");
    EXPECT_EQ(FormatTerm(52, 26), "52 two weeks");
    EXPECT_EQ(FormatTerm(48, 24), "48 half months");
    EXPECT_EQ(FormatTerm(40, 4), "40 quarters");
    EXPECT_EQ(FormatTerm(30, 1), "30 years");
    EXPECT_EQ(FormatTerm(52, 52), "52 weeks");
    EXPECT_EQ(FormatTermYears(360, 12), "(30.00 years)");
    EXPECT_EQ(FormatTermYears(100, 26), "(3.85 years)");
}

TEST(InputFilters, KeepOnlyWhatTheFieldReads) {
    std::string money = "$-1,234.50%";
    // The filter edits the string in place and drops the minus along with the signs and commas, so
    // a negative entry loses its sign.
    KeepDigitsAndPoint(money);
    EXPECT_EQ(money, "1234.50");
    std::string date = "  12/01/1994 ";
    KeepDigitsAndSlash(date);
    EXPECT_EQ(date, "12/01/1994");
    std::string dashed = "01-25/1995";
    KeepDigitsAndSlash(dashed);
    EXPECT_EQ(dashed, "0125/1995");
    std::string blanks = "   ";
    TrimBlanks(blanks);
    EXPECT_EQ(blanks, "");
    std::string inner = "  a b\t ";
    TrimBlanks(inner);
    // Spaces are taken off the two ends, but the tab is kept, and so is the space inside.
    EXPECT_EQ(inner, "a b\t");

    EXPECT_EQ(ReadNumberField("$80,000.00"), 80000.0);
    EXPECT_EQ(ReadNumberField("9.500%"), 9.5);
    EXPECT_EQ(ReadNumberField("-12"), 12.0);
    EXPECT_EQ(ReadNumberField("abc"), 0.0);
    // Reading stops at the second point and keeps what came before it.
    EXPECT_EQ(ReadNumberField("1.2.3"), 1.2);
    EXPECT_EQ(ReadNumberField(".5"), 0.5);
    EXPECT_EQ(ReadNumberField("5."), 5.0);
    // A count is cut off and not rounded, so 360.9 stays at 360.
    EXPECT_EQ(ReadCountField("360.9"), 360);
    // As the fields show what they read: money to the cent, rates to the thousandth.
    EXPECT_EQ(ReadMoneyField("$1,234.5649"), 1234.56);
    EXPECT_EQ(ReadRateField("6.1234"), 6.123);
    // Rounding to the thousandth carries over here: 9.4996 becomes 9.500.
    EXPECT_EQ(ReadRateField("9.4996%"), 9.5);
}

TEST(InputFilters, DecimalCommaIsRecognised) {
    struct Case {
        const char* text;
        bool refused;
    };
    // One or two digits after the comma mark it as a decimal comma, while three make it a
    // thousands separator, so 4,567 passes. Without this test 4,5 would become 45 once the commas
    // are dropped.
    const Case cases[] = {
        {"4,5", true},         {"7,25", true},       {"1.234,56", true}, {"4,5 %", true},   {"$1,234", false},
        {"$80,000.00", false}, {"1,234,567", false}, {"4.5", false},     {"4,567", false},  {"45", false},
        {"", false},           {",", false},         {"12,5x", false},   {"1,2345", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasDecimalComma(c.text), c.refused) << c.text;
    // The refused rate of -1.0 is there to obtain a message, and it must be out of range because
    // the result is dereferenced. The typed text then takes the place of the number in the
    // brackets.
    EXPECT_EQ(RefusedTextMessage(*CheckRate(-1.0), "4,5").text,
              "Error in interest rate (4,5).  Use 0.100% to 50.000%.");
}

TEST(TextToNumber, BehavesLikeTheCLibrary) {
    EXPECT_EQ(TextToDouble("  -2.5e1x"), -25.0);
    EXPECT_EQ(TextToDouble("+7"), 7.0);
    // One sign is read, and the second stops the conversion before a digit is found, which gives
    // 0.
    EXPECT_EQ(TextToDouble("+-7"), 0.0);
    EXPECT_EQ(TextToDouble(""), 0.0);
    EXPECT_EQ(TextToDouble("."), 0.0);
    // Four hundred nines are beyond the largest double and give HUGE_VAL. The tiny value below
    // underflows to 0, and an integer that is too large is held at LONG_MAX.
    EXPECT_EQ(TextToDouble(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(TextToDouble("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(TextToInteger(" 42abc"), 42);
    EXPECT_EQ(TextToInteger("-12"), -12);
    EXPECT_EQ(TextToInteger("99999999999999999999999"), LONG_MAX);
}

// Plain digits with a point, as every number of a mortgage file is written, read to the same
// double as the general conversion gives, at every length and around the limits of exactness.
TEST(TextToNumber, PlainDecimalsReadExactly) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Other entries
    // have leading zeros, more digits than a signed 64-bit integer takes, or a second point, a
    // percent sign or an exponent.
    std::vector<std::string> texts{".5",
                                   "5.",
                                   "0.50",
                                   "..5",
                                   "5..1",
                                   "00000000000000000000001.5",
                                   "9007199254740993",
                                   "9007199254740992.5",
                                   "1234567890123456789",
                                   "12345678901234567890",
                                   "0.0000000000000000000001",
                                   "0.00000000000000000000001",
                                   "4.375%",
                                   "7e2"};
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        // Texts are 1 to 24 characters long. Two rounds in three draw digits alone, and the third
        // may draw points too.
        for (auto length = random() % 24 + 1; length > 0; --length) text += "0123456789."[random() % (i % 3 ? 10 : 11)];
        // Each fifth text gets one more point at a random place, either end included, so some have
        // several points.
        if (i % 5 == 0) text.insert(random() % (text.size() + 1), 1, '.');
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // std::from_chars leaves its output alone when nothing can be read, so the 0.0 set here is
        // the expected result for a text such as "..5".
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::general);
        ASSERT_EQ(TextToDouble(text), expected) << text;
    }
}

TEST(ParseDate, AcceptsAndRefuses) {
    struct Case {
        const char* text;
        bool ok;
        int month, day, year;
    };
    // Years run from 1900 to 2100, both included, and four digits are read, so 19951 gives 1995.
    // The day is not held against the length of the month: 02/30 passes and 12/32 does not.
    // 0125/1995 is what KeepDigitsAndSlash leaves of 01-25/1995.
    const Case cases[] = {
        {"12/01/1994", true, 12, 1, 1994},   {"1/5/2000", true, 1, 5, 2000},
        {"02/30/1995", true, 2, 30, 1995},   {"12/01/19951", true, 12, 1, 1995},
        {" 12/01/1994 ", true, 12, 1, 1994}, {"13/01/1995", false, 0, 0, 0},
        {"00/10/1995", false, 0, 0, 0},      {"12/01/95", false, 0, 0, 0},
        {"12/01/1899", false, 0, 0, 0},      {"12/01/2101", false, 0, 0, 0},
        {"01/01/1900", true, 1, 1, 1900},    {"12/31/2100", true, 12, 31, 2100},
        {"123/01/1995", false, 0, 0, 0},     {"12.01.1995", false, 0, 0, 0},
        {"12/32/1995", false, 0, 0, 0},      {"", false, 0, 0, 0},
        {"12/01", false, 0, 0, 0},           {"0125/1995", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // -1 cannot come from an accepted date, so finding it afterwards shows that a refused text
        // left the output alone.
        std::int32_t month = -1, day = -1, year = -1;
        EXPECT_EQ(ParseDate(c.text, month, day, year), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(month, c.month) << c.text;
            EXPECT_EQ(day, c.day) << c.text;
            EXPECT_EQ(year, c.year) << c.text;
        } else {
            EXPECT_EQ(month, -1) << "outputs changed for " << c.text;
        }
    }
}

TEST(CenterText, CentresInTheWidth) {
    std::string text(10, 'x');
    CenterText(text, 80);
    // The free width is split in two, (80 - 10) / 2 = 35, and the spaces go on the left with none
    // added on the right. Text wider than the width is left as it is.
    EXPECT_EQ(text, std::string(35, ' ') + std::string(10, 'x'));
    std::string wide(100, 'y');
    CenterText(wide, 80);
    EXPECT_EQ(wide, std::string(100, 'y'));
}

TEST(Validation, SharedMessages) {
    // The checks return a message when they refuse a value and nothing when they accept it, so
    // EXPECT_FALSE means accepted. Both limits belong to the range.
    EXPECT_FALSE(CheckPrincipal(100.0));
    EXPECT_FALSE(CheckPrincipal(999999999.99));
    const auto zero = CheckPrincipal(0.0);
    // ASSERT ends the test here if there is no message, since the lines below dereference it.
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->caption, "Bad Number!");
    EXPECT_EQ(zero->text, "Error in principal value (0.00).  Use $100.00 to $999,999,999.99.");

    // CheckRate takes the rate in percent, so 0.1 means 0.100% and not ten percent.
    EXPECT_FALSE(CheckRate(0.1));
    EXPECT_FALSE(CheckRate(50.0));
    const auto rate = CheckRate(50.5);
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->caption, "Invalid Interest Rate!");
    EXPECT_EQ(rate->text, "Error in interest rate (50.500%).  Use 0.100% to 50.000%.");

    EXPECT_EQ(InvalidDateMessage().text, "Error in the date!  Please format as MM/DD/YYYY (ex: 01/25/1995).");
    EXPECT_EQ(TooManyPaymentsMessage().icon, MessageIcon::Exclamation);
    EXPECT_EQ(TooFewPaymentsMessage().text, "The minimum number of payments is one payment!");
}

TEST(ReadGroupedNumber, GroupsOfThreeOnly) {
    // The optional tells a refusal from a real 0. This reader is stricter than ReadNumberField,
    // which takes $80,000.00, -12 and 1.2.3. Here the first group has one to three digits and the
    // later ones exactly three, so 0,001 is 1 and 1234,567 is refused.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1,234,567.5", 1234567.5},
        {"123", 123.0},
        {".5", 0.5},
        {"12.", 12.0},
        {"0,001", 1.0},
        {"", std::nullopt},
        {".", std::nullopt},
        {",123", std::nullopt},
        {"1,23", std::nullopt},
        {"1234,567", std::nullopt},
        {"1,2345", std::nullopt},
        {"-5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"$5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadGroupedNumber(c.text), c.value) << c.text;
    // The second argument limits the digits before the point. Twelve pass, with the decimal not
    // counted, and thirteen are refused.
    EXPECT_EQ(ReadGroupedNumber("123,456,789,012.5", 12), 123456789012.5);
    EXPECT_EQ(ReadGroupedNumber("1,234,567,890,123", 12), std::nullopt);
}

}  // namespace
}  // namespace qm
