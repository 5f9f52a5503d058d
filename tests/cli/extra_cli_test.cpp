// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "core/engine/amortization.h"
#include "core/engine/calendar.h"
#include "core/engine/mortgage.h"
#include "core/files/mortgage_file.h"
#include "temp_dir.h"

namespace qm::cli {
namespace {

// Checks the extra command end to end: a test hands RunCli an argument list and compares the exit
// code, output and error text it gets back. The expected figures are literals, so a change in
// rounding, field order or wording shows up here as well as a change in the arithmetic. Runs that
// name no mortgage file use the built-in mortgage; other tests build a Mortgage, write it to a
// temporary directory and pass the path. Exact, prefix and substring comparisons are mixed, so how
// much of an output is pinned differs from check to check.
TEST(CliExtra, JsonKeysAndFigures) {
    const Result r = RunCli({"extra", "--amount", "100", "--value", "85000", "--insurance", "0.5", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The figures tie together. The payoff moves from payment 360 to 217, which gives 143 payments
    // saved and 217 x 100 = 21700 of extra. That extra is principal, so total_paid stays 80000
    // plus interest. interest_saved is a cent more than the difference of the two printed interest
    // totals, so it can't be rebuilt from them. Premiums stop at ask_after_payment, 156 x 33.33 =
    // 5199.48 against 66 x 33.33 = 2199.78, while ends_after_payment is 168 on both sides.
    EXPECT_EQ(r.out,
              "{\n"
              "  \"as_is\": {\n"
              "    \"payment\": 672.68,\n"
              "    \"payoff_payment\": 360,\n"
              "    \"payoff_date\": \"02/01/2025\",\n"
              "    \"total_interest\": 162171.64,\n"
              "    \"total_extra\": 0,\n"
              "    \"total_paid\": 242171.64\n"
              "  },\n"
              "  \"with_extra\": {\n"
              "    \"payment\": 672.68,\n"
              "    \"payoff_payment\": 217,\n"
              "    \"payoff_date\": \"03/01/2013\",\n"
              "    \"total_interest\": 87388.48,\n"
              "    \"total_extra\": 21700,\n"
              "    \"total_paid\": 167388.48\n"
              "  },\n"
              "  \"interest_saved\": 74783.17,\n"
              "  \"payments_saved\": 143,\n"
              "  \"insurance\": {\n"
              "    \"as_is\": {\n"
              "      \"premium\": 33.33,\n"
              "      \"ask_after_payment\": 156,\n"
              "      \"ask_after_date\": \"02/01/2008\",\n"
              "      \"ends_after_payment\": 168,\n"
              "      \"ends_after_date\": \"02/01/2009\",\n"
              "      \"premiums_paid\": 5199.48\n"
              "    },\n"
              "    \"with_extra\": {\n"
              "      \"premium\": 33.33,\n"
              "      \"ask_after_payment\": 66,\n"
              "      \"ask_after_date\": \"08/01/2000\",\n"
              "      \"ends_after_payment\": 168,\n"
              "      \"ends_after_date\": \"02/01/2009\",\n"
              "      \"premiums_paid\": 2199.78\n"
              "    }\n"
              "  }\n"
              "}\n");
}

TEST(CliExtra, RecastTwoWeeklyAndFormats) {
    const Result recast = RunCli({"extra", "--lump", "10000@12", "--recast", "--format=json"});
    ASSERT_EQ(recast.code, 0) << recast.err;
    // A recast lowers the payment from 672.68 instead of keeping it and finishing early. The
    // saving is therefore much smaller than the 79187.95 that the same lump brings without a
    // recast in the worked scenarios below.
    EXPECT_NE(recast.out.find("\"payment_after_recast\": 587.41"), std::string::npos) << recast.out;
    EXPECT_NE(recast.out.find("\"interest_saved\": 19686.73"), std::string::npos);

    // Every --lump counts, each with its own amount and payment.
    const Result lumps = RunCli({"extra", "--lump", "10000@12", "--lump", "5000@24", "--format", "csv"});
    ASSERT_EQ(lumps.code, 0) << lumps.err;
    // Cuts off the heading row so that only the figures are compared. The extra total of 15000.00
    // is both lumps added together.
    EXPECT_EQ(lumps.out.substr(lumps.out.find('\n') + 1),
              "672.68,360,02/01/2025,162171.64,0.00,242171.64,672.68,195,05/01/2011,65933.15,15000.00,145933.15,"
              "96238.49,165\n");
    // The order of the lumps on the command line must not change a byte of the output.
    EXPECT_EQ(RunCli({"extra", "--lump", "5000@24", "--lump", "10000@12", "--format", "csv"}).out, lumps.out);

    const Result csv = RunCli({"extra", "--biweekly", "--format", "csv"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // Half of 672.68 is paid every 14 days, so 557 counts two-weekly payments and can't be
    // subtracted from 360. The 104 payments saved match the monthly due dates left after
    // 06/08/2016, from 07/01/2016 to 02/01/2025. Counting 556 steps of 14 days back from the
    // payoff gives a first payment on 02/15/1995.
    EXPECT_EQ(csv.out,
              "as_is_payment,as_is_payoff_payment,as_is_payoff_date,as_is_total_interest,as_is_total_extra,"
              "as_is_total_paid,with_extra_payment,with_extra_payoff_payment,with_extra_payoff_date,"
              "with_extra_total_interest,with_extra_total_extra,with_extra_total_paid,interest_saved,payments_saved\n"
              "672.68,360,02/01/2025,162171.64,0.00,242171.64,336.34,557,06/08/2016,107326.98,14476.43,187326.98,"
              "54844.66,104\n");
    // Both spellings of the option must give the same output.
    EXPECT_EQ(RunCli({"extra", "--two-weekly", "--format", "csv"}).out, csv.out);
    // Two-weekly with insurance: a 26th of the year's premium, paid fewer years.
    const Result insured = RunCli({"extra", "--two-weekly", "--value", "85000", "--insurance", "0.5"});
    ASSERT_EQ(insured.code, 0) << insured.err;
    // A year's premium is 0.5 % of $80,000.00, or $400.00: a twelfth is $33.33 and a 26th is
    // $15.38.
    EXPECT_NE(insured.out.find("Mortgage insurance: $33.33 a payment ($15.38 two-weekly)\n"), std::string::npos)
        << insured.out;
    // The totals are whole numbers of rounded premiums: 156 x $33.33 = $5,199.48 monthly and 190 x
    // $15.38 = $2,922.20 two-weekly. The run of spaces is part of the check, since it fixes the
    // column widths.
    EXPECT_NE(insured.out.find("\nPremiums paid                                  $5,199.48                       "
                               "$2,922.20\n"),
              std::string::npos)
        << insured.out;

    const Result text = RunCli({"extra", "--amount", "1200", "--from", "12", "--every", "12"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(
        text.out.find("Payoff date                                   02/01/2025                      07/01/2013\n"),
        std::string::npos)
        << text.out;
    // The time saved is told in calendar terms: from 07/01/2013 to 02/01/2025 is 11 years 7
    // months.
    EXPECT_NE(text.out.find("Interest saved: $72,274.37\nPaid off 11 years 7 months sooner\n"), std::string::npos);
    // The balance table must stay out of the text when it isn't asked for.
    EXPECT_EQ(text.out.find("Balance after each payment"), std::string::npos);
    // The amounts are read as the dialog's fields read them.
    EXPECT_EQ(RunCli({"extra", "--amount", "$1,200.001", "--from", "12", "--every", "12"}).out, text.out);
    // A floating-point zero can carry a minus sign, which plain number formatting would print as
    // -0.00.
    EXPECT_EQ(RunCli({"extra", "--amount", "-0"}).out.find("$-0.00"), std::string::npos);
}

// The calculator's worked scenarios through the command, the mortgage read from its file.
TEST(CliExtra, WorkedScenariosFromAFile) {
    Mortgage builtIn;
    SetNewMortgage(builtIn);
    // $80,000.00 at 9.5 % for payments 1 .. 60, then 7.25 %, no lock.
    Mortgage rateChange = builtIn;
    // The lock is switched off in both changed mortgages, as they are meant to follow their own
    // RateByPayment entries.
    rateChange.LockedInterestRateActive = 0;
    // The entries count from zero, so begin() + 60 is payment 61, the first one at the new rate.
    std::fill(rateChange.RateByPayment.begin() + 60, rateChange.RateByPayment.end(), 7.25);
    // $120,000.00 at 6.75 % over 650 two-weekly payments from 06/15/2000.
    Mortgage twoWeekly = builtIn;
    twoWeekly.Principal = 120000.0;
    twoWeekly.PaymentsPerYear = 26;
    twoWeekly.NumberPayments = 650;
    // The start date lies one period before the first payment. The expected payoff shows it:
    // payment 538 falls on 01/28/2021, which is 538 x 14 days after 06/15/2000.
    twoWeekly.StartDate = DateToDayNumber(2000, 6, 15);
    twoWeekly.LockedInterestRateActive = 0;
    std::fill(twoWeekly.RateByPayment.begin(), twoWeekly.RateByPayment.end(), 6.75);
    testing_support::TempDir dir;
    dir.Write("built-in.MOR", MortgageFileText(builtIn));
    dir.Write("rate-change.MOR", MortgageFileText(rateChange));
    dir.Write("two-weekly.MOR", MortgageFileText(twoWeekly));

    struct Case {
        const char* file;
        std::vector<std::string> options;
        std::string withExtra;  // payoff payment, date, total interest, total extra
        // Interest saved. Like withExtra it is written with a comma at both ends, so that whole
        // CSV fields match and not the tail of a longer number.
        std::string saved;
    };
    // The extra totals can be checked by hand. Payments 25 to 120 are 96 x 150 = 14400, plus the
    // 5000 lump gives 19400.00; 50 with every second of 538 payments is 269 x 50 = 13450, plus
    // 2500 gives 15950.00. The two rate-change cases differ only in --recast, which moves the
    // payoff from payment 253 to 285 and costs 7684.92 of the interest saved. Their lump falls on
    // payment 61, just where the rate changes.
    const Case cases[] = {
        {"built-in.MOR", {"--lump", "10000@12"}, ",228,02/01/2014,82983.70,10000.00,", ",79187.95,"},
        {"rate-change.MOR",
         {"--amount", "150", "--from", "25", "--to", "120", "--lump", "5000@61"},
         ",253,03/01/2016,78401.21,19400.00,",
         ",48913.41,"},
        {"rate-change.MOR",
         {"--amount", "150", "--from", "25", "--to", "120", "--lump", "5000@61", "--recast"},
         ",285,11/01/2018,86086.13,19400.00,",
         ",41228.49,"},
        {"two-weekly.MOR",
         {"--amount", "50", "--every", "2", "--lump", "2500@100"},
         ",538,01/28/2021,101686.03,15950.00,",
         ",26895.02,"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"extra", dir.File(c.file)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"--format", "csv"});
        const Result r = RunCli(args);
        ASSERT_EQ(r.code, 0) << c.file << ": " << r.err;
        // Starts at the line break after the heading, so the search covers the figures alone.
        const std::string row = r.out.substr(r.out.find('\n'));
        EXPECT_NE(row.find(c.withExtra), std::string::npos) << c.withExtra << " in " << r.out;
        EXPECT_NE(row.find(c.saved), std::string::npos) << c.saved << " in " << r.out;
    }
}

// Exit code 1 goes with a value that can't be read or is out of range, and 2 with options that
// don't fit together or don't belong to the command.
TEST(CliExtra, BadInput) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    // Some limits depend on the mortgage. A first payment of 1,000 is read as a number and then
    // fails against the 360 payments, and a lump at payment 250 fails because $100.00 extra
    // already pays the mortgage off at payment 217 (03/01/2013).
    const Case cases[] = {
        {{"extra", "--amount", "1000000"},
         1,
         "quillmont-cli: The extra amount each payment must be between $0.00 and $999,999.99.\n"},
        {{"extra", "--from", "300", "--to", "12"},
         1,
         "quillmont-cli: The first payment (300) comes after the last payment (12). Choose a first payment at or "
         "before the last one.\n"},
        {{"extra", "--to", "1.5"}, 1, "quillmont-cli: --to 1.5: not a whole number\n"},
        // Whole numbers read as every command reads them: grouped thousands count.
        {{"extra", "--from", "1,000"}, 1, "quillmont-cli: The first payment must be between 1 and 360.\n"},
        {{"extra", "--every", "x"}, 1, "quillmont-cli: --every x: not a number\n"},
        {{"extra", "--lump", "500@x"}, 1, "quillmont-cli: --lump 500@x: not a number\n"},
        {{"extra", "--lump", "500"}, 1, "quillmont-cli: --lump 500: use AMOUNT@PAYMENT, as 10000@12\n"},
        {{"extra", "--amount", "100", "--lump", "1000@250"},
         1,
         "quillmont-cli: The lump sum of $1,000.00 at payment 250 comes after the mortgage is paid off "
         "(03/01/2013). Move it to an earlier payment or leave it out.\n"},
        {{"extra", "--value", "85000"}, 2, "quillmont-cli: --value and --insurance go together\n"},
        {{"extra", "--taxes", "1"}, 2, "quillmont-cli: option --taxes does not apply to extra\n"},
        // Read as the dialog's fields: a decimal comma is refused, not read as another number.
        {{"extra", "--amount", "4,5"}, 1, "quillmont-cli: --amount 4,5: write the decimals after a point"},
        {{"extra", "--lump", "1.234,56@12"}, 1, "quillmont-cli: --lump 1.234,56@12: write the decimals after a point"},
        {{"extra", "--value", "85000", "--insurance", "0,5"},
         1,
         "quillmont-cli: --insurance 0,5: write the decimals after a point"},
        {{"extra", "--amount", "1e3"}, 1, "quillmont-cli: --amount 1e3: not a number\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[1];
        // Only the start is compared, as long as the expected text, because some entries give just
        // the opening words of their message.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args[1];
        // A refused run must leave standard output empty, so a script never picks up half a
        // result.
        EXPECT_EQ(r.out, "");
    }
}

// A recast on a mortgage that already pays $100.00 extra on every payment ends it later.
TEST(CliExtra, ARecastThatEndsTheMortgageLaterSaysSo) {
    const testing_support::TempDir dir;
    Mortgage m;
    SetNewMortgage(m);
    // These extras belong to the mortgage itself, so they count in the as-is side of the
    // comparison too. The plan is measured against a payoff at payment 217, not 360.
    std::fill(m.ExtraPrincipalByPayment.begin(), m.ExtraPrincipalByPayment.end(), 100.0);
    // Has to come after the fill, so that the schedule is worked out with the extras in place.
    ComputeSchedule(m);
    WriteMortgageFile(dir.Dir(), "extra100.MOR", m);
    const std::string file = dir.File("extra100.MOR");
    const Result json = RunCli({"extra", file, "--lump", "5157.83@32", "--recast", "--format", "json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // The recast lowers the regular payment, and here that outweighs the lump: payoff moves from
    // payment 217 to 231, which makes payments_saved 217 - 231 = -14.
    EXPECT_NE(json.out.find("\"payoff_payment\": 231,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"interest_saved\": -894.41,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"payments_saved\": -14"), std::string::npos) << json.out;
    const Result text = RunCli({"extra", file, "--lump", "5157.83@32", "--recast"});
    // The 14 payments become 1 year 2 months with "later" in place of "sooner". The minus sign
    // stands before the dollar sign, and the extra interest is then repeated as a positive amount.
    EXPECT_NE(text.out.find("Interest saved: -$894.41\nPaid off 1 year 2 months later; $894.41 more interest\n"),
              std::string::npos)
        << text.out;
}

}  // namespace
}  // namespace qm::cli
