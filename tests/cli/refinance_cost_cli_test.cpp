// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "core/engine/calendar.h"
#include "core/engine/mortgage.h"
#include "core/files/mortgage_file.h"
#include "temp_dir.h"

namespace qm::cli {
namespace {

// The built-in mortgage ($80,000.00 at 9.5 % over 360 monthly payments from 02/01/1995),
// refinanced after five years; figures worked out independently of the program.
TEST(CliRefinanceCost, JsonKeysAndFigures) {
    // No file is named, so the command works on the built-in mortgage. The new loan's number of
    // payments is left out too: $507.90 is what $76,993.04 at 6.25 % costs over 300 payments, the
    // 360 less the 60 already made.
    const Result r = RunCli({"refinance-cost", "--after", "60", "--rate", "6.25", "--costs", "4500", "--points", "0.5",
                             "--years", "7", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The figures depend on each other. Points are 0.5 % of $76,993.04, or $384.97, and with the
    // $4,500.00 make cash costs of $4,884.97. The new cost is its interest plus those costs,
    // $31,435.61 + $4,884.97 = $36,320.58, and the advantage is $49,011.42 less that. The payment
    // drops by $164.78, and $4,884.97 / $164.78 is 29.6, so payment 30 is the first to have paid
    // the costs back. The whole text is compared, so key order and the short form 507.9 count as
    // well.
    EXPECT_EQ(r.out,
              "{\n"
              "  \"balance\": 76993.04,\n"
              "  \"refinance_date\": \"02/01/2000\",\n"
              "  \"new_principal\": 76993.04,\n"
              "  \"points\": 384.97,\n"
              "  \"cash_costs\": 4884.97,\n"
              "  \"current_payment\": 672.68,\n"
              "  \"new_payment\": 507.9,\n"
              "  \"horizon_date\": \"02/01/2007\",\n"
              "  \"current\": {\n"
              "    \"cost\": 49011.42,\n"
              "    \"interest\": 49011.42,\n"
              "    \"balance_left\": 69499.34\n"
              "  },\n"
              "  \"new\": {\n"
              "    \"cost\": 36320.58,\n"
              "    \"interest\": 31435.61,\n"
              "    \"balance_left\": 65765.05\n"
              "  },\n"
              "  \"advantage\": 12690.84,\n"
              "  \"cash_break_even_payment\": 30,\n"
              "  \"true_break_even_payment\": 24,\n"
              "  \"true_break_even_date\": \"02/01/2002\"\n"
              "}\n");
}

TEST(CliRefinanceCost, CsvRolledInWithCashOutAndDiscount) {
    const Result r = RunCli({"refinance-cost", "--after", "60",         "--rate", "6.25",        "--frequency", "26",
                             "--costs",        "4500",    "--points",   "0.5",    "--rolled-in", "--cash-out",  "10000",
                             "--years",        "5",       "--discount", "3",      "--format",    "csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    // With a discount rate the current loan's cost no longer equals its interest, as it did in the
    // JSON test. The true break-even counts the new loan's own payments: 70 steps of 14 days from
    // 02/01/2000 end on 10/08/2002.
    EXPECT_EQ(r.out,
              "balance,refinance_date,new_principal,points,cash_costs,current_payment,new_payment,horizon_date,"
              "current_cost,current_interest,current_balance_left,new_cost,new_interest,new_balance_left,advantage,"
              "cash_break_even_payment,true_break_even_payment,true_break_even_date\n"
              "76993.04,02/01/2000,91928.01,434.97,0.00,672.68,279.72,02/01/2005,22722.94,35534.60,72166.84,"
              "18363.35,27412.25,82976.66,4359.59,1,70,10/08/2002\n");
    // The amounts are read as the dialog's fields read them.
    const Result typed =
        RunCli({"refinance-cost", "--after", "60",         "--rate", "6.25%",       "--frequency", "26",
                "--costs",        "$4,500",  "--points",   "0.5",    "--rolled-in", "--cash-out",  "$10,000.00",
                "--years",        "5",       "--discount", "3",      "--format",    "csv"});
    // The plain run is the yardstick, so the forms with $, % and separators must give the same row
    // to the cent. If one of them is refused the outputs differ, and the streamed error text says
    // which amount was not read.
    EXPECT_EQ(typed.out, r.out) << typed.err;
}

TEST(CliRefinanceCost, TheCurrentPaymentIsTheFirstOneAfterTheRefinance) {
    // The built-in mortgage at 7.5 % from payment 61 on: the payment re-levelled there on the
    // balance of $76,993.04 over 300 payments is $568.97, and $61.07 less a month pays back
    // $4,884.97 with payment 80.
    Mortgage m;
    SetNewMortgage(m);
    // Index 60 holds payment 61, as the arrays count from 0. The sixty payments before the
    // refinance keep 9.5 %, so the balance is still $76,993.04.
    std::fill(m.RateByPayment.begin() + 60, m.RateByPayment.end(), 7.5);
    testing_support::TempDir dir;
    dir.Write("lower.MOR", MortgageFileText(m));
    const Result r = RunCli({"refinance-cost", dir.File("lower.MOR"), "--after", "60", "--rate", "6.25", "--costs",
                             "4500", "--points", "0.5", "--years", "7", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"current_payment\": 568.97,\n"), std::string::npos) << r.out;
    // 79 payments save 79 x $61.07 = $4,824.53, too little; 80 save $4,885.60. Measured against
    // the earlier $672.68 the answer would be payment 30, as in the JSON test, so this figure
    // shows which payment the saving is counted from.
    EXPECT_NE(r.out.find("\"cash_break_even_payment\": 80,\n"), std::string::npos) << r.out;
}

// The calculator's worked rows whose current loan is not the built-in one: $250,000.00 at
// 7.25 % from 06/01/2019, changed as each row says, read from its file.
TEST(CliRefinanceCost, WorkedCurrentLoansFromAFile) {
    // The two "from" arguments are array indexes counted from 0, and -1 means no such change:
    // rateFrom 48 raises the rate with payment 49, extraFrom 12 starts the $150.00 extra with
    // payment 13.
    const auto loan = [](int perYear, int payments, int rateFrom, double laterRate, int extraFrom) {
        Mortgage m;
        SetNewMortgage(m);
        m.Principal = 250000.0;
        m.StartDate = DateToDayNumber(2019, 6, 1);
        m.PaymentsPerYear = static_cast<std::int16_t>(perYear);
        m.NumberPayments = static_cast<std::int16_t>(payments);
        m.LockedInterestRateActive = 0;
        for (int i = 0; i < payments; ++i) {
            const auto at = static_cast<std::size_t>(i);
            m.RateByPayment[at] = rateFrom >= 0 && i >= rateFrom ? laterRate : 7.25;
            m.ExtraPrincipalByPayment[at] = extraFrom >= 0 && i >= extraFrom ? 150.0 : 0.0;
        }
        return MortgageFileText(m);
    };
    testing_support::TempDir dir;
    dir.Write("extras.MOR", loan(12, 360, -1, 0.0, 12));
    dir.Write("rate-change.MOR", loan(12, 360, 48, 8.5, -1));
    dir.Write("quarterly.MOR", loan(4, 120, -1, 0.0, -1));
    // A row's figures must open the CSV line and may stop after a few columns; its advantage part
    // must close the line. Both carry their commas, so a number cannot match in the middle of a
    // longer one.
    struct Case {
        const char* file;
        std::vector<std::string> options;
        std::string figures;    // balance .. current payment, new payment
        std::string advantage;  // advantage and the break-evens
    };
    const Case cases[] = {
        {"extras.MOR",
         {"--after", "60", "--payments", "360", "--years", "7"},
         "227572.96,06/01/2024,227572.96,1137.86,5637.86,1705.44,1401.21,",
         ",2718.74,19,37,07/01/2027"},
        {"rate-change.MOR",
         {"--after", "60", "--payments", "360", "--years", "7"},
         "236550.02,",
         ",29363.85,13,13,07/01/2025"},
        {"quarterly.MOR",
         {"--after", "20", "--frequency", "12", "--payments", "300", "--years", "10"},
         "235841.17,",
         ",17695.24,38,30,12/01/2026"},
    };
    for (const Case& c : cases) {
        // The row's own options are added behind these common ones, and the last value of a
        // repeated option counts. The quarterly row relies on that: its --after 20 replaces 60,
        // and 20 quarters lead to the same five years.
        std::vector<std::string> args{"refinance-cost", dir.File(c.file), "--after",  "60",  "--rate",  "6.25",
                                      "--costs",        "4500",           "--points", "0.5", "--years", "7"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"--format", "csv"});
        const Result r = RunCli(args);
        ASSERT_EQ(r.code, 0) << c.file << ": " << r.err;
        // Skips the heading line. Without any line break, find gives npos, and npos + 1 wraps to
        // 0, so the whole output is compared and shown.
        const std::string row = r.out.substr(r.out.find('\n') + 1);
        // rfind with position 0 can match only at the very start, which makes it a "begins with"
        // check.
        EXPECT_EQ(row.rfind(c.figures, 0), 0u) << c.figures << " in " << row;
        EXPECT_NE(row.find(c.advantage + "\n"), std::string::npos) << c.advantage << " in " << row;
    }
}

TEST(CliRefinanceCost, TextIsTheReport) {
    const Result r = RunCli({"refinance-cost", "--after", "60", "--rate", "6.25", "--years", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Refinance Cost\n", 0), 0u);
    EXPECT_NE(r.out.find("\nRefinancing "), std::string::npos);
    // The leading line break ties the match to the start of a table row: year 2 ends on
    // 02/01/2002, two years after the refinance on 02/01/2000.
    EXPECT_NE(r.out.find("\n   2  02/01/2002"), std::string::npos);
}

// Exit code 2 stands for a command line that lacks a needed option, 1 for a value that was given
// but cannot be used.
TEST(CliRefinanceCost, RefusesBadInput) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    const std::vector<std::string> base{"refinance-cost", "--after", "60", "--rate", "6.25"};
    // Works on a copy of base, so the rows do not affect each other. A row may repeat an option of
    // base, as --after 2.5 does, and the later value is the one refused.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // A comma is judged by its place: 1,000 is read as one thousand and then fails the range of 1
    // to 600, while 6,25 and 1.234,56 are refused as decimals written after a comma.
    const Case cases[] = {
        {{"refinance-cost", "--rate", "6"}, 2, "quillmont-cli: refinance-cost needs --after\n"},
        {{"refinance-cost", "--after", "60"}, 2, "quillmont-cli: refinance-cost needs --rate\n"},
        {with({"--years", "51"}), 1, "quillmont-cli: Invalid Horizon! The years you stay must be from 1 to 50.\n"},
        {with({"--years", "0"}), 1, "quillmont-cli: Invalid Horizon! The years you stay must be from 1 to 50.\n"},
        {with({"--points", "100"}), 1,
         "quillmont-cli: Invalid Points! Points must be from 0.000% to 50.000% of the amount borrowed.\n"},
        {{"refinance-cost", "--after", "360", "--rate", "6"},
         1,
         "quillmont-cli: Invalid Payment! Refinance after payment must be from 1 to 359: the current mortgage is "
         "paid off with payment 360.\n"},
        {with({"--after", "2.5"}), 1, "quillmont-cli: --after 2.5: not a whole number\n"},
        {with({"--payments", "1,000"}), 1,
         "quillmont-cli: Invalid Number of Payments! The new loan's number of payments must be from 1 to 600 (50 "
         "years).\n"},
        {{"refinance-cost", "--after", "60", "--rate", "6,25"},
         1,
         "quillmont-cli: --rate 6,25: write the decimals after a point"},
        {with({"--costs", "1.234,56"}), 1, "quillmont-cli: --costs 1.234,56: write the decimals after a point"},
        {with({"--keep-payment", "--frequency", "26"}), 1,
         "quillmont-cli: Different Frequencies! The current payment can be kept up only when the new loan "
         "has the same payments a year as the current one.\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        // Only as much of the error text as the row gives is compared, so a row without a final
        // line break leaves the rest of the message open.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args.back();
        // A refused command must print nothing on standard output, so a script reading it gets no
        // half-made report.
        EXPECT_EQ(r.out, "");
    }
}

// The sentences of the built-in mortgage's refinance: each says what happened.
TEST(CliRefinanceCost, SentencesSayWhatHappened) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    // The 300 payments of the first row are the 360 less the 60 made, so rate and term match the
    // loan being replaced and payment 1, a month after the refinance, is already even. In the last
    // row $7,280.46 - $10,589.27 gives -$3,308.81.
    const Case cases[] = {
        // The same rate over the payments left: the same loan, even from its first payment.
        {{"--rate", "9.5", "--payments", "300"},
         "Counting interest, costs and what you still owe, the new loan is even from payment 1 (03/01/2000)"},
        {{"--rate", "7", "--costs", "3000", "--keep-payment"},
         "You keep paying the current payment, so there is no lower payment to pay back the $3,000.00 you paid at "
         "closing; the new loan's lower interest pays it back"},
        {{"--rate", "7", "--payments", "1"}, "New loan: 7.000%, 1 payment, Monthly (12/yr)"},
        // Both loans paid off decades before the horizon: nothing is left of either.
        {{"--rate", "7", "--payments", "120", "--years", "40"},
         "Balance left                       $0.00           $0.00"},
        // A negative advantage has its minus sign before the dollar sign.
        {{"--rate", "9.9", "--costs", "3000", "--years", "2"},
         "   1  02/01/2001       $7,280.46      $10,589.27      -$3,308.81"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"refinance-cost", "--after", "60"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = RunCli(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // The added line break makes the expected text reach the end of its line; its start is not
        // tied to a line start.
        EXPECT_NE(r.out.find(std::string(c.line) + "\n"), std::string::npos) << r.out;
        // Searches the whole report, so an amount outside the expected line with its minus sign
        // after the dollar sign fails as well.
        EXPECT_EQ(r.out.find("$-"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace qm::cli
