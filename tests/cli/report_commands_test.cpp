// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report and balance commands: the same grids and figures as the dialogs, as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"

namespace qm::cli {
namespace {

// The report's lines without their CR LF; every line must have one.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last CR LF would be a line of its own, but text ending right there adds none.
    // An empty line before the end does count, which is why the tests expect one more, empty,
    // line.
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        // EXPECT_NE reports but does not leave the loop. Without this break, npos + 2 would wrap
        // to 1 and the loop would start over near the beginning of the text, without end.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Splits at any run of spaces, so checks made through it do not depend on column widths. An empty
// line gives an empty vector, on which front() must not be called.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// By the figures the tests expect, this loan is $80,000.00 at 9.500 % with $100.00 extra a month,
// paid off with payment 217.
const std::string kPayoff = std::string(QM_TEST_DATA) + "/extra_payoff.MOR";

TEST(ReportCompare, DefaultsAndOptionsAsTheDialogReadsThem) {
    const Result r = RunCli({"report", "compare"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = ReportLines(r.out);
    ASSERT_EQ(lines.size(), 2u + 12u + 1u);  // header, empty, principals, 11 rates, final empty line
    EXPECT_EQ(lines[0], "    Principal= $80,000.00  Term= 30.00 yrs  Int rate= 9.500% (locked)");
    EXPECT_EQ(lines[2], "  % vs $  $76,000.00  $78,000.00  $80,000.00  $82,000.00  $84,000.00");
    // The rates begin at lines[3] with 7.600 %, so lines[7] is the fifth, four steps of 0.475 up.
    // The middle column is the mortgage itself: $80,000.00 at 9.500 % gives its $672.68.
    EXPECT_EQ(lines[7], "  9.500%     $639.05     $655.87     $672.68     $689.50     $706.32");
    EXPECT_EQ(lines[14], "");

    // Typed forms: "$" and separators read; a count above 1000 is held to 1000; a minus sign is
    // refused.
    const Result negative = RunCli({"report", "compare", "--start-principal=$-100,000"});
    EXPECT_EQ(negative.err, "quillmont-cli: --start-principal $-100,000: must not be negative\n");
    const Result typed =
        RunCli({"report", "compare", "--start-principal=$100,000", "--principal-steps", "2", "--principal-step",
                "50000", "--start-rate", "7.5%", "--rate-steps", "5000", "--rate-step", "0.001"});
    ASSERT_EQ(typed.code, 0) << typed.err;
    const auto many = ReportLines(typed.out);
    ASSERT_EQ(many.size(), 2u + 1001u + 1u);
    EXPECT_EQ(Words(many[2]), (std::vector<std::string>{"%", "vs", "$", "$100,000.00", "$150,000.00"}));
    EXPECT_EQ(Words(many[3]).front(), "7.500%");
    EXPECT_EQ(Words(many[1002]).front(), "8.499%");

    // Principals near the cap fill their fields, which widen; the last one is held at the cap.
    const Result capped = RunCli({"report", "compare", "--start-principal", "999999000", "--principal-step", "600",
                                  "--principal-steps", "3", "--rate-steps", "1"});
    const auto wide = ReportLines(capped.out);
    ASSERT_EQ(wide.size(), 5u);
    // The third principal would be $999,999,000.00 + 2 x $600.00 = $1,000,000,200.00, above the
    // cap, so $999,999,999.99 stands in its place and the payment below is worked out on that
    // amount.
    EXPECT_EQ(wide[2], "  % vs $ $999,999,000.00 $999,999,600.00 $999,999,999.99");
    EXPECT_EQ(wide[3], "  7.600%   $7,060,740.32   $7,060,744.56   $7,060,747.38");
}

TEST(ReportCompare, OfAFileUsesItsTerms) {
    const Result r = RunCli({"report", "compare", kPayoff, "--rate-steps", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = ReportLines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    // Without "(locked)" the heading is shorter and begins after nine spaces instead of four.
    EXPECT_EQ(lines[0], "         Principal= $80,000.00  Term= 30.00 yrs  Int rate= 9.500%");
    EXPECT_EQ(Words(lines[3]).front(), "7.600%");
}

TEST(ReportYearly, RowsAfterThePayoffKeepOnlyTheirYear) {
    const Result r = RunCli({"report", "yearly", kPayoff});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = ReportLines(r.out);
    ASSERT_EQ(lines.size(), 2u + 31u + 1u);  // 1995 .. 2024
    EXPECT_EQ(Words(lines[2]),
              (std::vector<std::string>{"Year", "%Mort", "$Pri", "+$Pri", "%Pri", "$Int", "%Int", "$Balance"}));
    // The headings are lines[2], so loan year n is found at 2 + n. Payment 217 is the first of
    // year 19, as 18 full years hold 216.
    const auto payoffYear = Words(lines[2 + 19]);
    ASSERT_FALSE(payoffYear.empty());
    EXPECT_EQ(payoffYear.front(), "19");
    EXPECT_EQ(payoffYear.back(), "$0.00");
    EXPECT_NE(lines[2 + 19].find("2013"), std::string::npos);
    EXPECT_EQ(Words(lines[2 + 20]), (std::vector<std::string>{"20", "2014"}));
    // The full "$Pri" and "+$Pri" fields are widened by one for the whole report.
    EXPECT_EQ(lines[3], "  1 1995  9.500% $1,756.85 $1,200.00 18.948% $7,515.31 81.052%  $78,243.15");
    // The payoff year: its one payment and what it owed.
    EXPECT_EQ(lines[2 + 19], " 19 2013  9.500%   $486.54   $100.00 99.375%     $3.06  0.625%       $0.00");
    // The row is filled with spaces to 74 characters, the width of the payoff row above it.
    EXPECT_EQ(lines[2 + 20], " 20 2014" + std::string(66, ' '));
}

TEST(ReportTax, BracketsInTheHeadingsAndTheirRange) {
    const Result savings = RunCli({"report", "tax-savings", "--brackets", "0,28,31.5%"});
    ASSERT_EQ(savings.code, 0) << savings.err;
    const auto lines = ReportLines(savings.out);
    // One heading and 31 calendar years. The 360 payments run from 03/01/1995 to 02/01/2025 and so
    // touch one year more than the 30 loan years of the yearly report.
    ASSERT_EQ(lines.size(), 2u + 32u + 1u);  // 1995 .. 2025
    EXPECT_EQ(Words(lines[2]),
              (std::vector<std::string>{"Year", "Interest", "Save", "0.000%", "Save", "28.000%", "Save", "31.500%"}));
    EXPECT_EQ(Words(lines[3]), (std::vector<std::string>{"1995", "$6,319.02", "$0.00", "$1,769.32", "$1,990.49"}));

    const Result payments = RunCli({"report", "tax-payments"});
    ASSERT_EQ(payments.code, 0) << payments.err;
    const auto rows = ReportLines(payments.out);
    EXPECT_EQ(Words(rows[2]),
              (std::vector<std::string>{"Year", "Interest", "Pymt", "15.000%", "Pymt", "28.000%", "Pymt", "31.000%"}));
    // $672.68 less 15 % of the year's interest over its 10 payments.
    EXPECT_EQ(Words(rows[3]), (std::vector<std::string>{"1995", "$6,319.02", "$577.89", "$495.75", "$476.79"}));

    const Result high = RunCli({"report", "tax-payments", "--brackets", "15,28,100"});
    EXPECT_EQ(high.code, kBadInput);
    EXPECT_EQ(high.err,
              "quillmont-cli: --brackets 15,28,100: Third tax bracket, used for tax adjusted payments (0.000% to "
              "99.999%)\n");
    EXPECT_EQ(RunCli({"report", "tax-savings", "--brackets", "15,28"}).code, kBadInput);
    EXPECT_EQ(RunCli({"report", "tax-savings", "--brackets", "15,-1,20"}).code, kBadInput);
    const Result plus = RunCli({"report", "tax-savings", "--brackets", "+15,28,31"});
    EXPECT_EQ(plus.code, kBadInput);
    // The message repeats the whole option and then names the one entry that could not be read.
    EXPECT_EQ(plus.err, "quillmont-cli: --brackets +15,28,31: +15 is not a number\n");
    // An option or format that does not belong to the report is a usage error, unlike a bracket
    // with a bad value, which is bad input.
    EXPECT_EQ(RunCli({"report", "yearly", "--brackets", "15,28,31"}).code, kUsageError);
    EXPECT_EQ(RunCli({"report", "yearly", "--format", "json"}).code, kUsageError);
}

TEST(Balance, PaymentReadAsTheFieldReadsIt) {
    struct Case {
        const char* typed;
        const char* payment;
    };
    // Numbers outside the loan are moved to the nearest payment, not refused: 0 becomes 1 and 999
    // becomes 360.
    for (const Case& c : {Case{"5", "5"}, Case{"0", "1"}, Case{"999", "360"}}) {
        const Result r = RunCli({"balance", "--payment", c.typed, "--format", "csv"});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string row = r.out.substr(r.out.find('\n') + 1);
        EXPECT_EQ(row.substr(0, row.find(',')), c.payment) << c.typed;
    }
    // A minus sign or letters are refused, not read as 5 or 1.
    EXPECT_EQ(RunCli({"balance", "--payment", "-5"}).err, "quillmont-cli: --payment -5: must not be negative\n");
    EXPECT_EQ(RunCli({"balance", "--payment", "abc"}).err, "quillmont-cli: --payment abc: not a number\n");
    const Result json = RunCli({"balance", "--payment", "5", "--format", "json"});
    // Equity is the $80,000.00 less the balance, $199.87, which is 0.25 % of the principal.
    // Payment 5 falls five months after 02/01/1995.
    EXPECT_EQ(json.out,
              "{\n  \"payment\": 5,\n  \"date\": \"07/01/1995\",\n  \"balance\": 79800.13,\n  \"equity\": 199.87,\n"
              "  \"equity_percent\": 0.25\n}\n");
}

TEST(Balance, AtThePayoffNothingIsOwed) {
    const Result text = RunCli({"balance", "--payment", "217", kPayoff});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out, "Balance:  $0.00\nEquity:  $80,000.00 (100.000%)\n");
    const Result json = RunCli({"balance", kPayoff, "--payment=217", "--format=json"});
    // The comma shows that the number ends after the single 0; JSON drops the decimals that the
    // text form prints.
    EXPECT_NE(json.out.find("\"balance\": 0,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"equity_percent\": 100\n"), std::string::npos) << json.out;
    EXPECT_EQ(RunCli({"balance"}).code, kUsageError);
    const Result noValue = RunCli({"balance", "--payment"});
    EXPECT_EQ(noValue.code, kUsageError);
    // Compares the first line alone, so whatever follows it in the error output is left open.
    EXPECT_EQ(noValue.err.substr(0, noValue.err.find('\n')), "quillmont-cli: option --payment needs a value");
    EXPECT_EQ(RunCli({"balance", "--payment", "1", "--rate-steps", "2"}).code, kUsageError);
    // A file that cannot be opened counts as bad input, since the command line itself is well
    // formed.
    EXPECT_EQ(RunCli({"balance", "--payment", "1", "/no/such.MOR"}).code, kBadInput);
}

}  // namespace
}  // namespace qm::cli
