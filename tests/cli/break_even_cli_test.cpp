// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_test_support.h"

namespace qm::cli {
namespace {

// Runs the breakeven command on pairs of loans, each written as principal, rate, payments a year,
// number of payments and start date, and compares the exit code, output and error text that RunCli
// hands back. The tests go from two equal loans, through a pair that never breaks even and one
// with the payment difference applied, to input that is refused. A loan with a bad value ends with
// exit code 1, a badly formed command line with 2 and the usage line.
TEST(CliBreakEven, IdenticalLoansAsJsonAndText) {
    const std::vector<std::string> loans{"breakeven", "--current", "80000,9.5,12,360,02/01/1995", "--new",
                                         "80000,9.5,12,360,02/01/1995"};
    std::vector<std::string> json = loans;
    // Going in at the front puts --format before the command's name, so this run also checks that
    // the option is accepted there; the next test gives it last.
    json.insert(json.begin(), {"--format", "json"});
    const Result r = RunCli(json);
    ASSERT_EQ(r.code, 0) << r.err;
    // Equal loans have repaid the same principal after one payment, so the answer is payment 1, a
    // month after the 02/01/1995 start.
    EXPECT_EQ(
        r.out,
        "{\n  \"break_even_payment\": 1,\n  \"break_even_date\": \"03/01/1995\",\n  \"current_payment\": 672.68,\n"
        "  \"new_payment\": 672.68,\n  \"difference_applied\": 0\n}\n");

    const Result text = RunCli(loans);
    ASSERT_EQ(text.code, 0) << text.err;
    const std::string head =
        "Break even occurs on new mortgage payment 001 on 03/01/1995.\n"
        "Break even analysis looks only at the principal reduction!\n"
        "Calculations assume you do not re-invest any payment differences.\n"
        "\n"
        "    Principal= $80,000.00\n"
        "   Number of Payments = 360\n"
        "       Monthly (12/yr)\n"
        "  Mortgage Starts 02/01/1995\n";
    EXPECT_EQ(text.out.substr(0, head.size()), head);
    EXPECT_EQ(text.out.find('\r'), std::string::npos);
    // Both lists, the new one after the current one's last payment.
    const std::size_t second = text.out.find("    Principal= $80,000.00\n", head.size());
    // The search starts past the head because the head holds the same principal line. The check
    // must stop the test: with npos the rfind below would look through the whole text and could
    // accept a row of the wrong list.
    ASSERT_NE(second, std::string::npos);
    // rfind looks backwards from the second list's start, so the row found belongs to the first
    // list. $6.84 is what 360 payments rounded to the cent leave unpaid.
    EXPECT_NE(text.out.rfind("\n360   02/01/2025   $6.84\n\n", second), std::string::npos);
}

TEST(CliBreakEven, NeverAndFurtherReduce) {
    const Result never = RunCli({"breakeven", "--current", "80000,9.5,12,12,02/01/1995", "--new",
                                 "1000,9.5,12,12,01/01/2000", "--format", "csv"});
    ASSERT_EQ(never.code, 0) << never.err;
    // No break-even point is written as payment 0 with an empty date. The payments differ by far,
    // yet the difference applied stays 0.00 because --further-reduce is not given.
    EXPECT_EQ(never.out,
              "break_even_payment,break_even_date,current_payment,new_payment,difference_applied\n"
              "0,,7014.68,87.68,0.00\n");

    // Monthly against two-weekly: the yearly saving spread over the new loan's payments.
    const Result reduced = RunCli({"breakeven", "--further-reduce", "--current=80000,9.5,12,360,02/01/1995",
                                   "--new=70000,7.5,26,600,02/01/1997", "--format=json"});
    ASSERT_EQ(reduced.code, 0) << reduced.err;
    // 12 payments of 672.68 are 8072.16 a year and 26 of 245.53 are 6383.78; the saving of 1688.38
    // over 26 payments is 64.94 each.
    EXPECT_NE(reduced.out.find("\"new_payment\": 245.53,\n  \"difference_applied\": 64.94\n"), std::string::npos)
        << reduced.out;
    const Result text = RunCli({"breakeven", "--current", "80000,9.5,12,360,02/01/1995", "--new",
                                "70000,7.5,26,600,02/01/1997", "--further-reduce"});
    EXPECT_NE(text.out.find("\nPayment difference of $64.94 applied to reduce new principal.\n"), std::string::npos);
}

TEST(CliBreakEven, BadLoansWithTheDialogsMessages) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    const std::string ok = "80000,9.5,12,360,02/01/1995";
    // The first five rows expect a message title and its sentence; the last three quote the option
    // with its whole value, as the loan's form or its frequency is at fault. The yearly loan of
    // 360 payments would run 360 years.
    const Case cases[] = {
        {{"breakeven", "--current", "99.99,9.5,12,360,02/01/1995", "--new", ok},
         1,
         "quillmont-cli: Bad Number! Error in current principal value (99.99).  Use $100.00 to $999,999,999.99.\n"},
        {{"breakeven", "--current", ok, "--new", "80000,60,12,360,02/01/1995"},
         1,
         "quillmont-cli: Invalid Interest Rate! Error in the new mortgage interest rate (60.000%).  Use 0.100% to "
         "50.000%.\n"},
        {{"breakeven", "--current", ok, "--new", "80000,9.5,1,360,02/01/1995"},
         1,
         "quillmont-cli: Too Many Payments! The number of payments for the new mortgage have been limited to the "
         "maximum term!\n"},
        {{"breakeven", "--current", "80000,9.5,12,0,02/01/1995", "--new", ok},
         1,
         "quillmont-cli: Too Few Payments! The minimum number of payments is one payment!\n"},
        {{"breakeven", "--current", "80000,9.5,12,360,13/01/1995", "--new", ok},
         1,
         "quillmont-cli: Invalid Date! Error in the date!  Please format as MM/DD/YYYY (ex: 01/25/1995).\n"},
        {{"breakeven", "--current", "80000,9.5,52,360,02/01/1995", "--new", ok},
         1,
         "quillmont-cli: --current 80000,9.5,52,360,02/01/1995: the payment frequency must be one of 1, 2, 4, 12, 24 "
         "or 26\n"},
        {{"breakeven", "--current", "80000,9.5,12,360", "--new", ok},
         1,
         "quillmont-cli: --current 80000,9.5,12,360: give principal, rate, payments a year, number of payments and "
         "start date as P,R,M,N,MM/DD/YYYY\n"},
        {{"breakeven", "--current", "80000,x,12,360,02/01/1995", "--new", ok},
         1,
         "quillmont-cli: --current 80000,x,12,360,02/01/1995: x is not a number\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[2];
        // The whole error text is compared, so a change of wording, limits or number format in a
        // message has to be made here too.
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // In turn: no --new, an option breakeven does not take, a stray argument, and --new without
    // its value. The first list spells out its type so that the element type of the range can be
    // deduced.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"breakeven", "--current", ok},
                                                 {"breakeven", "--current", ok, "--new", ok, "--rate", "5"},
                                                 {"breakeven", "--new", ok, "--current", ok, "extra"},
                                                 {"breakeven", "--current", ok, "--new"}}) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_NE(r.err.find("usage: quillmont-cli breakeven --current"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace qm::cli
