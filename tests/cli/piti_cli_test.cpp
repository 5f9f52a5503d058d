// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "core/engine/mortgage.h"
#include "core/files/mortgage_file.h"
#include "temp_dir.h"

namespace qm::cli {
namespace {

// Checks the monthly payment of principal, interest, taxes and insurance that the piti command
// reports, for the built-in mortgage and for a file written by the test itself. Accepted input is
// compared as complete output in JSON, text and CSV; refused input is compared by exit code and
// the first line of the error. The test data file named here serves the refusal table, as a file
// that opens but holds no mortgage.
const std::string kNoGeneral = std::string(QM_TEST_DATA) + "/no_general.MOR";

TEST(CliPiti, DefaultsAsTheDialogOpens) {
    const Result json = RunCli({"piti", "--format", "json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // Taxes and insurance each default to 1 % a year of $80,000: 800 / 12 = 66.67.
    EXPECT_EQ(json.out,
              "{\n  \"principal_and_interest\": 672.68,\n  \"taxes\": 66.67,\n  \"insurance\": 66.67,\n"
              "  \"total\": 806.02\n}\n");
    // The option stands before the command name here, so the parser has to accept either order.
    const Result text = RunCli({"--format=text", "piti"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out,
              "Monthly payments\n"
              "Principal and Interest: $672.68\n"
              "Taxes:                  $66.67\n"
              "Insurance:              $66.67\n"
              "Total PITI:             $806.02\n");
    // "-0" is no tax at all, shown as $0.00.
    const Result zero = RunCli({"piti", "--taxes", "-0"});
    ASSERT_EQ(zero.code, 0) << zero.err;
    // No format is given in this run, so it also shows that text is the default.
    EXPECT_NE(zero.out.find("Taxes:                  $0.00\n"), std::string::npos) << zero.out;
}

TEST(CliPiti, OptionsAndFrequencyOfAFile) {
    testing_support::TempDir dir;
    Mortgage m;
    SetNewMortgage(m);
    // Only the payments a year change; the count stays at 360 payments, so the loan runs just
    // under 14 years. That gives 80,000 x (0.095 / 26) / (1 - (1 + 0.095 / 26)^-360) = 399.88, and
    // the yearly $800 of tax becomes 800 / 26 = 30.77.
    m.PaymentsPerYear = 26;
    dir.Write("two_weekly.MOR", MortgageFileText(m));
    const std::string file = dir.File("two_weekly.MOR");

    struct Case {
        std::vector<std::string> args;
        std::string csv;
    };
    // Options not given keep their defaults: a value of $120,000 with the default 1 % tax gives
    // 100.00 a month, while its 0.5 % insurance gives 50.00. In dollars the amount is a yearly
    // one, so 500 / 12 = 41.67.
    const Case cases[] = {
        {{"piti", file}, "399.88,30.77,30.77,461.42"},
        {{"piti", file, "--taxes", "1200", "--taxes-in", "dollars"}, "399.88,46.15,30.77,476.80"},
        {{"piti", "--value", "120000", "--insurance=0.5"}, "672.68,100.00,50.00,822.68"},
        {{"piti", "--insurance", "500", "--insurance-in", "dollars", "--taxes", "0"}, "672.68,0.00,41.67,714.35"},
        // The taxable value counts in whole cents: $100.004 is taken as $100.00 (a yearly tax of
        // 120,000 % makes the lost 0.4 cent show as 40 cents a month).
        {{"piti", "--value", "100.004", "--taxes", "120000", "--insurance", "0"}, "672.68,10000.00,0.00,10672.68"},
        // Read as the dialog's fields read them, separators and "$" included.
        {{"piti", "--taxes", "1,200", "--taxes-in", "dollars", "--value", "$120,000"}, "672.68,100.00,100.00,872.68"},
    };
    for (const Case& c : cases) {
        // The rows are const, so the format is added to a copy.
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "csv"});
        const Result r = RunCli(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "principal_and_interest,taxes,insurance,total\n" + c.csv + "\n") << args[1];
    }
}

TEST(CliPiti, RefusesBadInput) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // The limits are tried just outside their range: 99.99 is a cent below the least value,
    // 1000000000 a cent above the largest insurance amount.
    const Case cases[] = {
        {{"piti", "--taxes", "one"}, kBadInput, "--taxes one: not a number"},
        {{"piti", "--insurance", "1,25"},
         kBadInput,
         "--insurance 1,25: write the decimals after a point (4.5, 1234.56)"},
        {{"piti", "--insurance", "1000000000"}, kBadInput, "--insurance 1000000000: use 0.00 to 999999999.99"},
        {{"piti", "--value", "99.99"}, kBadInput, "--value 99.99: use 100.00 to 999999999.99"},
        {{"piti", "--taxes-in", "yearly"}, kUsageError, "--taxes-in yearly: use percent or dollars"},
        {{"piti", "--rate", "5"}, kUsageError, "option --rate does not apply to piti"},
        {{"piti", "--taxes"}, kUsageError, "option --taxes needs a value"},
        {{"piti", "a.MOR", "b.MOR"}, kUsageError, "unexpected argument b.MOR"},
        {{"piti", "--format", "xml"}, kUsageError, "unknown format xml"},
        {{"piti", "/nonexistent/x.MOR"},
         kBadInput,
         "/nonexistent/x.MOR: cannot open the mortgage file: No such file or directory"},
        {{"piti", kNoGeneral}, kBadInput, kNoGeneral + ": The file holds no mortgage (it has no [GENERAL] section)."},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.message;
        // The whole first line must match, so a message has to be complete here, without the
        // program name that is added in front. Any lines after it are ignored.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "quillmont-cli: " + c.message);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace qm::cli
