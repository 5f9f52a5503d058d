// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "cli/command_line.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "reading_rules.h"
#include "temp_dir.h"

namespace qm::cli {
namespace {

// Splits at '\n' and drops the line end. A final '\n' adds no empty last line, so the size is the
// number of printed lines; empty lines in between are kept, and empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // When no '\n' is left, `end` is npos and the length is still large enough to take the
        // rest of the text; the check below then ends the loop before npos + 1 could wrap round to
        // 0.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Held as a string so that tests can join file names to it with +.
const std::string kData = QM_TEST_DATA;

TEST(Cli, ScheduleCsv) {
    const Result r = RunCli({"schedule", "--format", "csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    // One heading and 360 payments, so lines[n] is payment n.
    ASSERT_EQ(lines.size(), 361u);
    EXPECT_EQ(lines[0], "payment,date,principal,extra_principal,interest,rate,balance");
    // One month's interest on $80,000.00 at 9.5 % is 633.33, which leaves 672.68 - 633.33 = 39.35
    // for principal.
    EXPECT_EQ(lines[1], "1,03/01/1995,39.35,0.00,633.33,9.500,79960.65");
    // The level payment is rounded to cents, so $6.84 is still owed after payment 360. The
    // schedule leaves it in the balance; the details command adds it to the last payment, 672.68 +
    // 6.84 = 679.52.
    EXPECT_EQ(lines[360], "360,02/01/2025,667.34,0.00,5.34,9.500,6.84");
}

TEST(Cli, ScheduleOfAFileKeepsRowsAfterThePayoff) {
    const Result r = RunCli({"schedule", kData + "/extra_payoff.MOR", "--format=csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 361u);
    // The schedule applies the full payment even when less is owed. Before payment 217 the balance
    // is 486.54; the extra 100.00 leaves 386.54, and the 669.62 of principal in the level payment
    // takes that to -283.08.
    EXPECT_EQ(lines[217].substr(lines[217].rfind(',') + 1), "-283.08");
    // After the payoff the rows go on to the end of the term with nothing owed, while the extra
    // principal entered for the payment is still listed.
    EXPECT_EQ(lines[218], "218,02/01/2013,0.00,100.00,0.00,9.500,0.00");
}

TEST(Cli, ScheduleCsvWritesATinyNegativeAsZero) {
    // $100.00 in three payments without interest ends 1.4e-14 below zero.
    const Result r = RunCli({"schedule", kData + "/zero_rate.MOR", "--format", "csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.out).back(), "3,03/01/1995,33.33,0.00,0.00,0.000,0.00");
}

// The csv columns write the rounded value's digits from its whole count of cents (or
// thousandths); they are those of formatting the rounded double, zero without a sign, for
// amounts of every size, their neighbours, half-way points, the very large and the non-finite.
TEST(CsvNumbers, SameDigitsAsFormattingTheRoundedValue) {
    std::vector<double> values{0.0,
                               -0.0,
                               0.005,
                               -0.005,
                               0.125,
                               -0.125,
                               2.675,
                               -0.004,
                               0.0005,
                               1e-300,
                               1e12 - 0.01,
                               1e12 - 0.005,
                               1e12,
                               -1e12,
                               1e11 - 0.0005,
                               4.5e15,
                               1e300,
                               -1e300,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(1300);
    for (int i = 0; i < 50000; ++i) {
        // Magnitudes run from 1 to 10^15, so the count below stays under 10^18 and fits a long
        // long. Odd passes make whole cents and even passes whole thousandths; every third value
        // is negative.
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 16));
        const auto count = static_cast<long long>(random() % static_cast<unsigned long long>(magnitude * 1000));
        const double amount = static_cast<double>(count) / (i % 2 ? 100.0 : 1000.0) * (i % 3 ? 1 : -1);
        // The two nextafter values lie one representable step to either side of the amount, and
        // the added 0.005 and 0.0005 put it near a half-way point of each rounding. These are the
        // places where counting in whole units and formatting a double could part.
        for (double v :
             {amount, std::nextafter(amount, 1e300), std::nextafter(amount, -1e300), amount + 0.005, amount + 0.0005})
            values.push_back(v);
    }
    const auto expected = [](double rounded, int decimals) {
        // The comparison is true for -0.0 as well, so -0.004, which rounds to a negative zero, is
        // expected as "0.00". NaN compares unequal and goes to FormatFixed as it is.
        return FormatFixed(rounded == 0.0 ? 0.0 : rounded, decimals);
    };
    for (const double v : values) {
        // The assertions stop at the first difference; with some 250,000 values, one wrong rule
        // would otherwise flood the log.
        ASSERT_EQ(CsvMoney(v), expected(RoundToCents(v), 2)) << v;
        ASSERT_EQ(CsvRate(v), expected(RoundToThousandths(v), 3)) << v;
    }
}

// The figures tie together: 359 payments of 672.68 and a last one of 679.52 come to 242,171.64,
// and taking off the 80,000 borrowed leaves the total interest of 162,171.64.
TEST(Cli, DetailsJsonAndText) {
    const Result json = RunCli({"details", "--format", "json"});
    ASSERT_EQ(json.code, 0);
    EXPECT_EQ(
        json.out,
        "{\n  \"principal\": 80000,\n  \"average_rate\": 9.5,\n  \"locked\": true,\n  \"payments_per_year\": 12,\n"
        "  \"number_payments\": 360,\n  \"start_date\": \"02/01/1995\",\n  \"payment\": 672.68,\n"
        "  \"last_payment\": 679.52,\n  \"total_interest\": 162171.64,\n  \"total_extra_principal\": 0,\n"
        "  \"payoff_date\": \"02/01/2025\",\n  \"first_year\": 1995,\n  \"last_year\": 2025\n}\n");
    // An average of mixed rates is given in full, as every rate of the json output.
    testing_support::TempDir dir;
    dir.Write("mixed.MOR",
              "[GENERAL]\nPrincipal=$100.00\nLockedInterestRateActive=0\nNumberPayments=3\nPaymentsPerYear=12\n"
              "StartDate=12/01/1994\n\n[RATEBYPAYMENT]\n1=5.000%\n2=6.000%\n3=6.000%\n");
    const Result mixed = RunCli({"details", dir.File("mixed.MOR"), "--format", "json"});
    ASSERT_EQ(mixed.code, 0) << mixed.err;
    // (5 + 6 + 6) / 3, not cut to the three decimals that the text and csv forms show.
    EXPECT_NE(mixed.out.find("\"average_rate\": 5.666666666666667,"), std::string::npos) << mixed.out;
    const Result text = RunCli({"details"});
    EXPECT_NE(text.out.find("Base Payment:                $672.68\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Term:                        360 months (30.00 years)\n"), std::string::npos);
    const Result csv = RunCli({"details", "--format", "csv"});
    // The csv row holds the same figures with fixed decimals, and writes the locked flag as 1
    // where JSON has true.
    EXPECT_EQ(Lines(csv.out)[1],
              "80000.00,9.500,1,12,360,02/01/1995,672.68,679.52,162171.64,0.00,02/01/2025,1995,2025");
}

TEST(Cli, YearlyCsv) {
    const Result r = RunCli({"yearly", "--format", "csv"});
    ASSERT_EQ(r.code, 0);
    const auto lines = Lines(r.out);
    // A heading and 31 calendar years. The first payment falls on 03/01/1995 and the last on
    // 02/01/2025, so the end years hold 10 and 2 payments, as the checks below expect.
    ASSERT_EQ(lines.size(), 32u);  // 1995 .. 2025
    EXPECT_EQ(lines[0], "year,payments,principal,extra_principal,interest,average_rate");
    EXPECT_EQ(lines[1].substr(0, 8), "1995,10,");
    EXPECT_EQ(lines[31].substr(0, 7), "2025,2,");

    // Paid off by payment 217 on 01/01/2013: that year holds what its one payment owed, the
    // years after it nothing.
    const Result payoff = RunCli({"yearly", kData + "/extra_payoff.MOR", "--format", "csv"});
    ASSERT_EQ(payoff.code, 0) << payoff.err;
    const auto years = Lines(payoff.out);
    ASSERT_EQ(years.size(), 31u);  // 1995 .. 2024
    // The principal column already includes the extra principal: 8777.25 + 494.91 is 9272.16,
    // which is 12 payments of 772.68. Adding the 1200.00 again would count it twice.
    EXPECT_EQ(years[18], "2012,12,8777.25,1200.00,494.91,9.500");
    // The year counts only what was owed, 486.54 with the 100.00 extra included, not the
    // overpayment that the schedule shows as a balance of -283.08.
    EXPECT_EQ(years[19], "2013,1,486.54,100.00,3.06,9.500");
    // Years after the payoff stay in the output with zeros, so the number of rows follows the term
    // of the loan and not the payoff.
    EXPECT_EQ(years[20], "2014,0,0.00,0.00,0.00,0.000");
    EXPECT_EQ(years[30], "2024,0,0.00,0.00,0.00,0.000");
}

// Each row of expected csv starts with principal, rate, frequency and term, then the term with the
// extra principal, the payment and the extra. A payment of 800.00 needs 199 payments, or 154 with
// 100.00 extra.
TEST(Cli, Solve) {
    struct Case {
        std::vector<std::string> args;
        std::string csvRow;
    };
    // A term of -1 means that the loan is never paid off: 633.33 does not quite cover the first
    // month's interest of 633.333. Solving for the principal gives 79999.60 and not 80000.00
    // because 672.68 is itself a rounded payment.
    const Case cases[] = {
        {{"payment", "--principal", "80000", "--rate", "9.5", "--frequency", "12", "--payments", "360"},
         "80000.00,9.500,12,360,360,672.68,0.00"},
        {{"term", "--principal", "80000", "--rate", "9.5", "--frequency", "12", "--payment", "800", "--extra", "100"},
         "80000.00,9.500,12,199,154,800.00,100.00"},
        {{"term", "--principal", "80000", "--rate", "9.5", "--frequency", "12", "--payment", "633.33"},
         "80000.00,9.500,12,-1,-1,633.33,0.00"},
        {{"principal", "--payment", "672.68", "--rate", "9.5", "--frequency", "12", "--payments", "360"},
         "79999.60,9.500,12,360,360,672.68,0.00"},
        {{"rate", "--principal", "80000", "--payment", "672.68", "--frequency", "12", "--payments", "360"},
         "80000.00,9.500,12,360,360,672.68,0.00"},
        {{"rate", "--principal", "1000", "--payment", "10", "--frequency", "12", "--payments", "100"},
         "1000.00,0.000,12,100,100,10.00,0.00"},
        // A rate of 0 has a plain answer.
        {{"term", "--principal", "1000", "--rate", "0", "--frequency", "12", "--payment", "250"},
         "1000.00,0.000,12,4,4,250.00,0.00"},
        {{"principal", "--payment", "250", "--rate", "0", "--frequency", "12", "--payments", "4"},
         "1000.00,0.000,12,4,4,250.00,0.00"},
        {{"payment", "--principal", "1000", "--rate", "0", "--frequency", "12", "--payments", "3"},
         "1000.00,0.000,12,3,3,333.33,0.00"},
        // Values are read as the dialog's fields read them: the rate to the thousandth it shows
        // (9.4996 is 9.500 and the payment is 9.500's), money with "$" and separators, "-0" as 0
        // (a negative is refused: see CliReading.OneRuleForEveryCommand).
        {{"payment", "--principal", "$80,000", "--rate", "9.4996", "--frequency", "12", "--payments", "360"},
         "80000.00,9.500,12,360,360,672.68,0.00"},
        {{"term", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payment", "-0"},
         "80000.00,9.000,12,-1,-1,0.00,0.00"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"solve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--format", "csv"});
        const Result r = RunCli(args);
        ASSERT_EQ(r.code, 0) << c.args[0] << ": " << r.err;
        EXPECT_EQ(Lines(r.out)[1], c.csvRow) << c.args[0];
    }
    const Result json = RunCli({"solve", "rate", "--principal", "80000", "--payment", "672.68", "--frequency", "12",
                                "--payments", "360", "--format", "json"});
    // The csv form shows this rate as 9.500. JSON keeps the solved value, which falls just short
    // of 9.5 because the payment was rounded down to the cent.
    EXPECT_NE(json.out.find("\"rate\": 9.49994"), std::string::npos) << json.out;
    // Money in JSON is plain decimal text.
    const Result big = RunCli({"solve", "payment", "--principal", "300000", "--rate", "6", "--frequency", "12",
                               "--payments", "360", "--format", "json"});
    EXPECT_NE(big.out.find("\"principal\": 300000,"), std::string::npos) << big.out;
    // A general number format could turn 300000 into 3e+05, which is why the whole output is
    // searched for an exponent.
    EXPECT_EQ(big.out.find("e+"), std::string::npos) << big.out;
}

// "-0" is read as 0 by every option: no "$-0.00" anywhere.
TEST(Cli, MinusZeroShowsAsZero) {
    const std::vector<std::vector<std::string>> cases = {
        {"solve", "term", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payment", "-0"},
        {"solve", "principal", "--payment", "-0", "--rate", "9", "--frequency", "12", "--payments", "360"},
        {"solve", "payment", "--principal", "80000", "--rate", "-0", "--frequency", "12", "--payments", "360",
         "--extra", "-0"},
        {"report", "tax-savings", "--brackets", "-0,-0,-0"},
        {"report", "tax-payments", "--brackets", "-0,-0,-0"},
        {"piti", "--taxes", "-0", "--insurance", "-0"},
    };
    // The run must succeed, since "-0" is not a negative amount. The text searched for also
    // matches inside "$-0.00" and "-0.000%", so one check covers money and rates.
    for (const auto& args : cases) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.code, 0) << args[1] << ": " << r.err;
        EXPECT_EQ(r.out.find("-0.00"), std::string::npos) << args[1] << ":\n" << r.out;
    }
}

TEST(Cli, ConvertRate) {
    // 9.5 % compounded monthly grows by 9.925 % in a year; 9.480 % is the rate that gives the same
    // growth with 26 periods.
    const Result text = RunCli({"convert-rate", "--rate", "9.5", "--from", "12", "--to", "26"});
    ASSERT_EQ(text.code, 0);
    EXPECT_EQ(text.out, "Converted Rate:          9.480%\nEffective Interest Rate: 9.925%\n");
    // Nothing is rounded: (1 + 0.095) - 1 is not exactly 0.095 in binary.
    const Result json = RunCli({"convert-rate", "--rate", "9.5", "--from", "1", "--to", "1", "--format", "json"});
    EXPECT_EQ(json.out, "{\n  \"converted_rate\": 9.499999999999996,\n  \"effective_rate\": 9.499999999999996\n}\n");
    // A rate of 0 is converted as the other calculators take it.
    const Result zero = RunCli({"convert-rate", "--rate", "0", "--from", "12", "--to", "26", "--format", "csv"});
    EXPECT_EQ(zero.code, 0) << zero.err;
    EXPECT_EQ(zero.out, "converted_rate,effective_rate\n0.000,0.000\n");
}

TEST(Cli, ReportAmortizationIsTheExportedText) {
    const Result r = RunCli({"report", "amortization", kData + "/extra_payoff.MOR"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Header, empty line, headings, 360 payments, and the text's final empty line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 364);
    // As many '\r' as '\n': together with the count above, this shows that the exported text keeps
    // its CRLF line ends on standard output.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\r'), 364);
    EXPECT_EQ(r.out.substr(r.out.size() - 4), "\r\n\r\n");
    EXPECT_EQ(r.out.substr(0, r.out.find("\r\n")), "         Principal= $80,000.00  Term= 30.00 yrs  Int rate= 9.500%");
    EXPECT_EQ(RunCli({"report"}).code, 2);
    EXPECT_EQ(RunCli({"report", "monthly"}).code, 2);
    // The report is text only, so asking for csv is a usage error and not a silent fallback.
    EXPECT_EQ(RunCli({"report", "amortization", "--format", "csv"}).code, 2);
}

TEST(Cli, ExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errContains;
    };
    // Code 2 means the command line itself is wrong, code 1 that a value or file cannot be used.
    // The frequency 4294967308 is 2^32 + 12: cut to 32 bits it would become 12 and pass, so it has
    // to be refused before any narrowing. /dev/zero never ends, so it must be turned away before
    // it is read.
    const Case cases[] = {
        {{}, 2, "usage:"},
        {{"frobnicate"}, 2, "unknown command frobnicate"},
        {{"schedule", "--bogus"}, 2, "unknown option --bogus"},
        {{"schedule", "--format", "xml"}, 2, "unknown format xml"},
        {{"schedule", "a.mor", "b.mor"}, 2, "unexpected argument b.mor"},
        {{"details", "--rate", "5"}, 2, "does not apply"},
        {{"solve", "payment", "--principal", "80000"}, 2, "needs --rate"},
        {{"solve", "everything"}, 2, "cannot solve for everything"},
        {{"schedule", kData + "/no_such.MOR"},
         1,
         "no_such.MOR: cannot open the mortgage file: No such file or directory"},
        {{"details", kData + "/zero_rate.MOR/x.MOR"}, 1, "cannot open the mortgage file: Not a directory"},
        // Argument bytes echoed in the error line cannot split it or reach the terminal.
        {{"details", "\x1b[31mRED\x1b[0m.MOR"}, 1, "\\x1b[31mRED\\x1b[0m.MOR: cannot open the mortgage file: No such"},
        {{"details", "two\nlines\t.MOR"}, 1, "two\\nlines\\t.MOR: cannot open"},
        {{"frob\rnicate\xc2\x9b"}, 2, "unknown command frob\\rnicate\\xc2\\x9b"},
        {{"schedule", "--x\x7f"}, 2, "unknown option --x\\x7f"},
        {{"details", kData + "/bad_date.MOR"},
         1,
         "Invalid Date in Mortgage File! Error in the date!  Please format as MM/DD/YYYY (ex: 01/25/1995)."},
        {{"solve", "payment", "--principal", "50", "--rate", "9", "--frequency", "12", "--payments", "12"},
         1,
         "Error in principal value (50.00).  Use $100.00 to $999,999,999.99."},
        {{"solve", "payment", "--principal", "8e4", "--rate", "9", "--frequency", "12", "--payments", "12"},
         1,
         "not a number"},
        {{"solve", "payment", "--principal", "80000", "--rate", "51", "--frequency", "12", "--payments", "12"},
         1,
         "Error in interest rate (51.000%).  Use 0.000% to 50.000%."},
        {{"solve", "payment", "--principal", "80000", "--rate", "x", "--frequency", "12", "--payments", "12"},
         1,
         "not a number"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "13", "--payments", "12"},
         1,
         "frequency"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "1", "--payments", "51"},
         1,
         "Too Many Payments!"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payments", "0"},
         1,
         "Too Few Payments!"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payments", "1.5"},
         1,
         "not a whole number"},
        {{"solve", "term", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payment", "1e10"},
         1,
         "not a number"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "12.5", "--payments", "12"},
         1,
         "the payment frequency must be one of 1, 2, 4, 12, 24 or 26"},
        // A decimal comma is never a US amount: refused, not read as another number.
        {{"solve", "payment", "--principal", "1.234,56", "--rate", "9", "--frequency", "12", "--payments", "12"},
         1,
         "--principal 1.234,56: write the decimals after a point"},
        {{"solve", "payment", "--principal", "80000", "--rate", "4,5", "--frequency", "12", "--payments", "12"},
         1,
         "--rate 4,5: write the decimals after a point"},
        {{"report", "compare", "--start-rate", "7,25"}, 1, "--start-rate 7,25: write the decimals after a point"},
        {{"convert-rate", "--rate", "9", "--from", "12", "--to", "7"}, 1, "frequency"},
        // Beyond the int range: bad input, not an int conversion gone wrong.
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "4294967308", "--payments", "12"},
         1,
         "the payment frequency must be one of"},
        {{"convert-rate", "--rate", "9", "--from", "99999999999", "--to", "12"}, 1, "the payment frequency must be"},
        {{"convert-rate", "--rate", "9", "--from", "12", "--to", "-99999999999"},
         1,
         "--to -99999999999: must not be negative"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payments", "1e99"},
         1,
         "not a number"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payments",
          "99999999999999999999"},
         1,
         "Too Many Payments!"},
        // Files the reader cannot take.
        {{"schedule", "/dev/zero"}, 1, "cannot open the mortgage file: it is a device, not a regular file"},
        {{"schedule", kData}, 1, "cannot open the mortgage file: Is a directory"},
        {{"details", kData + "/no_general.MOR"}, 1, "The file holds no mortgage (it has no [GENERAL] section)."},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(r.code, c.code) << joined << "\n" << r.err;
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << joined << "\n" << r.err;
        // Bad input: one line naming the problem; usage errors add the usage line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.code == 1 ? 1 : 2) << joined << "\n" << r.err;
        EXPECT_EQ(r.err.back(), '\n') << joined;
        // The escape and carriage return put into the arguments above may appear only in their
        // written-out form.
        EXPECT_EQ(r.err.find_first_of("\x1b\r"), std::string::npos) << joined;
        EXPECT_TRUE(r.out.empty()) << joined;
    }
    // --help lists every command (the man page's entries are checked against this list).
    const std::string help = RunCli({"--help"}).out;
    // The line break, two blanks and trailing blank pin the name to the start of an entry; a bare
    // search for "extra" would also be met by the option --extra.
    for (const char* command : {"schedule", "details", "yearly", "solve", "convert-rate", "piti", "breakeven",
                                "refinance-cost", "extra", "report", "balance", "reconcile"})
        EXPECT_NE(help.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    EXPECT_EQ(RunCli({"--help"}).code, 0);
    EXPECT_EQ(RunCli({"--version"}).out.rfind("quillmont-cli ", 0), 0u);
    // The short option must give the same text as the long one.
    EXPECT_EQ(RunCli({"-v"}).out, RunCli({"--version"}).out);
}

TEST(Cli, FifoAndOversizedFilesAreRefusedAtOnce) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("pipe.mor").c_str(), 0600), 0);  // no writer: a plain open would block
    // The file starts with a valid section and is otherwise 2 MiB of empty lines, so its size is
    // what gets it refused. The message checked below is the one for a file that cannot be opened,
    // not the one for a file without a mortgage.
    dir.Write("big.mor", "[GENERAL]\n" + std::string(2 * 1024 * 1024, '\n'));
    // For the pipe, returning at all is part of the test: a blocking open would hang here.
    for (const char* name : {"pipe.mor", "big.mor"}) {
        const Result r = RunCli({"schedule", dir.File(name)});
        EXPECT_EQ(r.code, 1) << name;
        EXPECT_NE(r.err.find("cannot open the mortgage file: "), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Cli, NoNegativeZeroRate) {
    for (const char* format : {"text", "csv", "json"}) {
        const Result r = RunCli({"solve", "payment", "--principal", "1200", "--rate", "-0", "--frequency", "12",
                                 "--payments", "12", "--format", format});
        ASSERT_EQ(r.code, 0) << r.err;
        // 1200 over 12 payments without interest is an even 100.00, so nothing else in the output
        // could hold "-0".
        EXPECT_EQ(r.out.find("-0"), std::string::npos) << r.out;
    }
    // The blank before 0.000% rules out a sign directly in front of it in the text form.
    EXPECT_NE(
        RunCli({"solve", "payment", "--principal", "1200", "--rate", "-0", "--frequency", "12", "--payments", "12"})
            .out.find(" 0.000%\nPayment Frequency:"),
        std::string::npos);
}

// The program run with its standard output on `outPath`, optionally under a file size
// limit; its exit code and standard error.
std::pair<int, std::string> RunWithOutput(const std::vector<std::string>& args, const std::string& outPath,
                                          rlim_t sizeLimit = RLIM_INFINITY) {
    // Standard error goes to a file of its own, so the parent can wait for the child first and
    // read the message afterwards, with no pipe to drain meanwhile.
    testing_support::TempDir dir;
    const std::string errPath = dir.File("err");
    const pid_t child = fork();
    // The child leaves only through execv or _exit. A plain exit would run the test program's own
    // exit handlers and flush its copied buffers a second time.
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Codes 120 to 122 mark a setup that failed in the child; the program itself ends with 0,
        // 1 or 2, so the two cannot be confused.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(120);
        if (sizeLimit != RLIM_INFINITY) {
            // The signal's default action, as a shell gives it: the program must ignore it
            // itself for the write error to be reported.
            std::signal(SIGXFSZ, SIG_DFL);
            // The limit survives execv and holds for each file the program writes, the error file
            // included, so it must leave room for the error line.
            const rlimit limit{sizeLimit, sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(121);
        }
        std::vector<char*> argv{const_cast<char*>(QM_CLI_PATH)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(QM_CLI_PATH, argv.data());
        // Reached only when execv failed, as it does not return otherwise.
        _exit(122);
    }
    int status = 0;
    // Waiting first ensures that the error file is complete before it is read.
    waitpid(child, &status, 0);
    std::ifstream in(errPath);
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A child ended by a signal gives -1. If the program did not ignore SIGXFSZ, the size limit
    // would show up here as -1 and not as exit code 1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

// Output that never reached its file fails with one line naming the system's reason; a full
// disk and a file size limit (which works for any user) lose output alike.
TEST(CliProcess, LostOutputFailsWithTheReason) {
    testing_support::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string out;
        rlim_t limit;
        std::string reason;
    };
    // /dev/full fails each write with a full disk's error. The csv details are longer than 200
    // bytes, while the error line is 55 bytes and so fits under the same limit.
    const Case cases[] = {
        {{"schedule"}, "/dev/full", RLIM_INFINITY, "No space left on device"},
        {{"details"}, "/dev/full", RLIM_INFINITY, "No space left on device"},
        {{"schedule"}, dir.File("schedule.txt"), 4096, "File too large"},                  // partly written
        {{"details", "--format", "csv"}, dir.File("details.csv"), 200, "File too large"},  // the error file has room
    };
    for (const Case& c : cases) {
        const auto [code, err] = RunWithOutput(c.args, c.out, c.limit);
        EXPECT_EQ(code, 1) << c.args[0] << " > " << c.out << ": " << err;
        // The whole text is compared, so a second line or a half-finished message fails too.
        EXPECT_EQ(err, "quillmont-cli: cannot write the output: " + c.reason + "\n") << c.args[0];
    }
    // With room, the same run succeeds silently.
    const auto [code, err] = RunWithOutput({"schedule"}, dir.File("fits.txt"), 1 << 20);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err, "");
    // The complete output is larger than 4096 bytes, which confirms that the limit in the first
    // size case above really cuts it short.
    EXPECT_GT(std::filesystem::file_size(dir.File("fits.txt")), 4096u);
}

// The real program, its exit code and its bytes under a comma-decimal locale.
std::pair<int, std::string> RunProcess(const std::string& environment, const std::string& arguments) {
    // The shell sets the environment for this one command and splits `arguments` at blanks, so a
    // single argument cannot contain one. Standard error is dropped; only the exit code and
    // standard output are compared.
    const std::string command = environment + " '" + QM_CLI_PATH + "' " + arguments + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
    // pclose waits for the command and returns its wait status, so it comes after the loop has
    // read to the end of the output.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// With a decimal comma, 672.68 would become 672,68, which adds a column to the csv and breaks the
// JSON. The pairs compared hold the exit code as well as the bytes.
TEST(CliProcess, SameBytesUnderEveryLocale) {
    for (const char* args :
         {"schedule --format csv", "details", "yearly --format json",
          "solve rate --principal 80000 --payment 672.68 --frequency 12 --payments 360 --format json",
          "convert-rate --rate 9.5 --from 12 --to 26"}) {
        const auto c = RunProcess("LC_ALL=C", args);
        const auto german = RunProcess("LC_ALL=de_DE.UTF-8", args);
        EXPECT_EQ(c.first, 0) << args;
        EXPECT_FALSE(c.second.empty()) << args;
        EXPECT_EQ(german, c) << args;
    }
    // The tests above call the command through RunCli; these two check that the built program
    // passes the same codes on to the shell.
    EXPECT_EQ(RunProcess("LC_ALL=C", "schedule " + kData + "/bad_date.MOR").first, 1);
    EXPECT_EQ(RunProcess("LC_ALL=C", "nonsense").first, 2);
}

// The reading table over the options of both newer commands: a number passes, a negative is
// "must not be negative", anything else is not a number (a decimal comma with its hint).
TEST(CliReading, TheTableOverExtraAndRefinanceCost) {
    for (const reading::Rule& rule : reading::kRules) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"extra", "--amount", rule.text},
              std::vector<std::string>{"refinance-cost", "--after", "60", "--rate", "6.25", "--cash-out", rule.text}}) {
            SCOPED_TRACE(args[0] + " " + rule.text);
            const Result r = RunCli(args);
            // Both argument lists end with the option under test and its value, so the last but
            // one entry is the name that the error has to show.
            const std::string shown = "quillmont-cli: " + args[args.size() - 2] + " " + rule.text + ": ";
            switch (rule.fault) {
                // Only the reading is judged here, so the exit code is left open and the check is
                // that no refusal quotes this text as typed.
                case NumberTextFault::None:
                    // Read; at most the range check refuses it (1,234,567.89 is past the limit).
                    EXPECT_EQ(r.err.find(shown), std::string::npos) << r.err;
                    break;
                case NumberTextFault::Negative:
                    EXPECT_EQ(r.code, 1);
                    EXPECT_EQ(r.err, shown + "must not be negative\n");
                    break;
                // The table does not tell a decimal comma from other unreadable text, so either
                // wording passes.
                case NumberTextFault::NotANumber:
                    EXPECT_EQ(r.code, 1);
                    EXPECT_TRUE(r.err == shown + "not a number\n" ||
                                r.err == shown + "write the decimals after a point (4.5, 1234.56)\n")
                        << r.err;
                    break;
            }
        }
    }
    // The amount read is the one typed: $1,200.50 extra with every payment.
    const Result json = RunCli({"extra", "--amount", "$1,200.50", "--to", "2", "--format", "json"});
    // Two payments of 1200.50 make 2401: the "$", the separator and the cents were all read.
    EXPECT_NE(json.out.find("\"total_extra\": 2401,"), std::string::npos) << json.out;
}

// No option of any command takes a negative: each says so, naming the option, where its sign
// was once dropped.
TEST(CliReading, EveryCommandRefusesANegative) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // A lump sum is an amount and a payment number joined by "@", and either half may carry the
    // sign; the error quotes the whole text. The breakeven loan is a comma-separated list, so its
    // error names the value inside the list.
    const Case cases[] = {
        {{"extra", "--amount", "-5"}, "--amount -5: must not be negative"},
        {{"extra", "--from", "-3"}, "--from -3: must not be negative"},
        {{"extra", "--every", "-1"}, "--every -1: must not be negative"},
        {{"extra", "--lump", "-5000@12"}, "--lump -5000@12: must not be negative"},
        {{"extra", "--lump", "5000@-12"}, "--lump 5000@-12: must not be negative"},
        {{"extra", "--value", "-85000", "--insurance", "0.5"}, "--value -85000: must not be negative"},
        {{"refinance-cost", "--after", "60", "--rate", "-6.25"}, "--rate -6.25: must not be negative"},
        {{"refinance-cost", "--after", "-60", "--rate", "6.25"}, "--after -60: must not be negative"},
        {{"refinance-cost", "--after", "60", "--rate", "6.25", "--cash-out", "-5000"},
         "--cash-out -5000: must not be negative"},
        {{"refinance-cost", "--after", "60", "--rate", "6.25", "--years", "-7"}, "--years -7: must not be negative"},
        {{"solve", "payment", "--principal", "80000", "--rate", "9.5", "--frequency", "12", "--payments", "-360"},
         "--payments -360: must not be negative"},
        {{"solve", "term", "--principal", "80000", "--rate", "9", "--frequency", "12", "--payment", "-5"},
         "--payment -5: must not be negative"},
        {{"piti", "--taxes", "-100"}, "--taxes -100: must not be negative"},
        {{"convert-rate", "--rate", "-9", "--from", "12", "--to", "4"}, "--rate -9: must not be negative"},
        {{"convert-rate", "--rate", "9", "--from", "-12", "--to", "4"}, "--from -12: must not be negative"},
        {{"breakeven", "--current", "-80000,9.5,12,360,02/01/1995", "--new", "70000,7,12,360,02/01/2000"},
         "-80000 must not be negative"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        // Code 1 and not 2: a value with a leading minus is still taken as the option's value, not
        // as an unknown option.
        EXPECT_EQ(r.code, 1) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace qm::cli
