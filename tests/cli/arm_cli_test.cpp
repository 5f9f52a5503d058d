// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "core/engine/amortization.h"
#include "core/files/mortgage_file.h"
#include "temp_dir.h"

namespace qm::cli {
namespace {

using testing_support::TempDir;

// The terms of the worked figures: first change with payment 61, then every 12, margin 2.25,
// caps 2 / 2 / 5.
std::vector<std::string> Arm(std::vector<std::string> more) {
    // The shared terms name neither a loan file nor where the index comes from, so each test adds
    // what it needs. Anything in `more` comes after these, and BadInput relies on that: a second
    // --every or --first-change is the one whose value is read.
    std::vector<std::string> args{"arm",  "--first-change", "61", "--every",        "12", "--margin",
                                  "2.25", "--initial-cap",  "2",  "--periodic-cap", "2",  "--lifetime-cap",
                                  "5"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A mortgage file of `principal` at `rate` over 360 monthly payments from 01/01/2001, with
// `extra` with every payment.
std::string LoanFile(const TempDir& dir, const std::string& name, double principal, double rate, double extra = 0.0,
                     bool builtInDate = false) {
    // The built-in mortgage supplies everything the parameters do not replace, including the 360
    // payments that the loop over the extra principal counts on.
    Mortgage m;
    SetNewMortgage(m);
    m.LockedInterestRateActive = 0;
    m.Principal = principal;
    // A rate change is dated from the start date plus the payments before it, so 01/01/2001 puts
    // the change with payment 61 on 01/01/2006, 60 months later. The built-in date, 02/01/1995,
    // puts the same change on 02/01/2000.
    if (!builtInDate) m.StartDate = DateToDayNumber(2001, 1, 1);
    std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), rate);
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = extra;
    ComputeSchedule(m);
    dir.Write(name, MortgageFileText(m));
    return dir.File(name);
}

// One change as the JSON output prints it, for runs with --index 4 only: no history is read, so
// index_date is null, and 4 plus the margin of 2.25 gives 6.25. The amount comes as text because
// JSON drops a trailing zero: $441.60 is 441.6.
std::string Change(int payment, const std::string& date, double rate, const std::string& amount) {
    char text[64];
    // %g writes 7.5 and 8 without padding zeros, as the JSON output does.
    std::snprintf(text, sizeof text, "%g", rate);
    return "{\"payment\": " + std::to_string(payment) + ", \"date\": \"" + date +
           "\", \"index_date\": null, \"index\": 4, \"fully_indexed\": 6.25, \"rate\": " + text +
           ", \"payment_amount\": " + amount + "}";
}

// The worst case climbs by the caps until the lifetime cap stops it: 9.5 goes to 11.5, 13.5 and
// then 14.5 with payment 85, not 15.5. The best case falls by the same steps but stops at the
// margin, 2.25, because the index is not taken below zero there.
TEST(CliArm, WorkedFiguresAsRows) {
    TempDir dir;
    const std::string builtIn;
    const std::string extra = LoanFile(dir, "extra.mor", 80000.0, 9.5, 100.0, true);
    const std::string handbook = LoanFile(dir, "handbook.mor", 216000.0, 3.0);
    struct Row {
        std::string file;
        std::string mode;
        std::vector<std::string> has;
    };
    // With the index at 4 the built-in loan can fall only from 9.5 to 7.5 at first, and reaches
    // 6.25 with payment 73. In the row with $100.00 extra the rate then stays at 6.25, yet the
    // payment still drops from 450.09 to 441.6 and 432.93, since each change spreads a balance the
    // extra principal has lowered.
    const Row rows[] = {
        {builtIn,
         "--worst",
         {"{\"payment\": 85, \"date\": \"02/01/2002\", \"index_date\": null, \"index\": null, \"fully_indexed\": "
          "null, \"rate\": 14.5, \"payment_amount\": 952.59}",
          "\"highest_payment\": 952.59,\n  \"highest_payment_from\": 85,\n  \"total_interest\": 243411.96,"}},
        {builtIn,
         "--best",
         {"\"rate\": 2.25, \"payment_amount\": 346.95}", "\"highest_payment_from\": 1,",
          "\"total_interest\": 69197.05,"}},
        {builtIn,
         "4",
         {Change(61, "02/01/2000", 7.5, "568.97"), Change(73, "02/01/2001", 6.25, "509.44"),
          "\"highest_payment\": 672.68,", "\"total_interest\": 113909.25,"}},
        {extra,
         "4",
         {Change(61, "02/01/2000", 7.5, "512.05"), Change(73, "02/01/2001", 6.25, "450.09"),
          Change(85, "02/01/2002", 6.25, "441.6"), Change(97, "02/01/2003", 6.25, "432.93"),
          "\"total_interest\": 89898.68,\n  \"paid_off_with\": 347,"}},
        {handbook,
         "--worst",
         {"\"rate\": 8, \"payment_amount\": 1467.45}", "\"highest_payment\": 1467.45,\n  \"highest_payment_from\": 85,",
          "\"total_interest\": 273328.67,"}},
        {handbook, "--best", {"\"rate\": 2.25, \"payment_amount\": 837.54}", "\"total_interest\": 89900.35,"}},
        {handbook,
         "4",
         {Change(73, "01/01/2007", 6.25, "1262.34"), "\"highest_payment\": 1262.34,\n  \"highest_payment_from\": 73,",
          "\"total_interest\": 215664.72,"}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> more;
        // A row without a file runs on the built-in mortgage.
        if (!row.file.empty()) more.push_back(row.file);
        // A mode starting with "--" is a complete option; any other is the figure for --index.
        if (row.mode.rfind("--", 0) == 0)
            more.push_back(row.mode);
        else
            more.insert(more.end(), {"--index", row.mode});
        more.insert(more.end(), {"--format", "json"});
        const Result r = RunCli(Arm(more));
        ASSERT_EQ(r.code, 0) << r.err;
        for (const std::string& text : row.has) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    }
}

// The changes follow --worst, but the ranges hold both extremes: year 6 runs from 568.97 at 7.5 %
// to 782.61 at 11.5 %. Years with the same pair share one entry, so years 9 to 30 are a single
// range once both paths have settled.
TEST(CliArm, JsonKeysAndRanges) {
    const Result r = RunCli(Arm({"--worst", "--format", "json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\n  \"changes\": [\n    {\"payment\": 61, \"date\": \"02/01/2000\",", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("  \"ranges\": [\n"
                         "    {\"from_year\": 1, \"to_year\": 5, \"lowest\": 672.68, \"highest\": 672.68},\n"
                         "    {\"from_year\": 6, \"to_year\": 6, \"lowest\": 568.97, \"highest\": 782.61},\n"
                         "    {\"from_year\": 7, \"to_year\": 7, \"lowest\": 475.22, \"highest\": 895.51},\n"
                         "    {\"from_year\": 8, \"to_year\": 8, \"lowest\": 392.5, \"highest\": 952.59},\n"
                         "    {\"from_year\": 9, \"to_year\": 30, \"lowest\": 346.95, \"highest\": 952.59}\n"
                         "  ]\n}\n"),
              std::string::npos)
        << r.out;
}

TEST(CliArm, PublishedStreams) {
    TempDir dir;
    struct Stream {
        const char* name;
        double initial;
        const char* first;
        std::vector<std::string> has;
    };
    // The index of 3 plus 2.25 gives 5.25. From 3.125 the first cap allows only 5.125, so 5.25
    // waits for payment 49; from 3.375 and 3.5 the cap allows 5.375 and 5.5, so 5.25 applies at
    // the first change.
    const Stream streams[] = {
        {"3/1",
         3.125,
         "37",
         {"\"payment\": 37, \"date\": \"01/01/2004\", \"index_date\": null, \"index\": 3, \"fully_indexed\": 5.25, "
          "\"rate\": 5.125, \"payment_amount\": 2939.08}",
          "\"rate\": 5.25, \"payment_amount\": 2976.67}",
          "\"highest_payment\": 2976.67,\n  \"highest_payment_from\": 49,"}},
        {"5/1", 3.375, "61", {"\"rate\": 5.25, \"payment_amount\": 2949.91}", "\"highest_payment_from\": 61,"}},
        {"7/1", 3.5, "85", {"\"rate\": 5.25, \"payment_amount\": 2922.3}", "\"highest_payment_from\": 85,"}},
    };
    for (const Stream& s : streams) {
        const std::string file = LoanFile(dir, "loan.mor", 550001.0, s.initial);
        const Result r =
            RunCli({"arm", file, "--first-change", s.first, "--every", "12", "--margin", "2.25", "--initial-cap", "2",
                    "--periodic-cap", "2", "--lifetime-cap", "5", "--index", "3", "--format", "json"});
        ASSERT_EQ(r.code, 0) << r.err;
        for (const std::string& text : s.has) EXPECT_NE(r.out.find(text), std::string::npos) << s.name << " " << text;
    }
}

TEST(CliArm, IndexFileTextAndCsv) {
    TempDir dir;
    const std::string handbook = LoanFile(dir, "handbook.mor", 216000.0, 3.0);
    const std::string history = QM_TEST_DATA "/index_history.csv";
    const Result csv = RunCli(Arm({handbook, "--index-file", history, "--format", "csv"}));
    ASSERT_EQ(csv.code, 0) << csv.err;
    // Each index figure is the latest one dated at least 45 days before the change: 01/01/2008
    // looks back to 11/17/2007 and takes 11/16, not the figure of 11/18. The first rate, 4.0625,
    // is rounded to the eighth 4.125; the second is held to 4.125 + 2 = 6.125, the third to 6.125
    // - 2 = 4.125.
    EXPECT_EQ(csv.out.rfind("payment,date,index_date,index,fully_indexed,rate,payment_amount\n"
                            "61,01/01/2006,11/17/2005,1.8125,4.0625,4.125,1026.95\n"
                            "73,01/01/2007,10/02/2006,4.600,6.850,6.125,1244.51\n"
                            "85,01/01/2008,11/16/2007,0.250,2.500,4.125,1033.29\n"
                            "97,01/01/2009,11/18/2007,1.000,3.250,3.250,950.51\n",
                            0),
              0u)
        << csv.out;
    EXPECT_NE(csv.out.find("\n\nfrom_year,to_year,lowest,highest\n1,5,910.66,910.66\n"), std::string::npos);
    const Result text = RunCli(Arm({handbook, "--index-file", history, "--lookback", "45"}));
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("    73  01/01/2007  10/02/2006   4.600%        6.850%  6.125%   $1,244.51\n"),
              std::string::npos)
        << text.out;
    // The change on 01/01/2009 looks back to 11/17/2008, a year past the end of the history, so
    // the output has to say that an old figure was used.
    EXPECT_NE(
        text.out.find("Your index history ends on 11/18/2007; the changes from payment 97 on use its last value."),
        std::string::npos);
    // Bounds written as a lowest and highest rate, the same as the cap of 2 from 3 %.
    const Result bounds =
        RunCli({"arm",          handbook, "--first-change", "61", "--every",        "12", "--margin",       "2.25",
                "--first-min",  "1",      "--first-max",    "5",  "--periodic-cap", "2",  "--lifetime-max", "8",
                "--index-file", history,  "--format",       "csv"});
    // The whole output must agree, ranges included; --lifetime-max 8 is likewise the starting 3 %
    // plus the cap of 5.
    EXPECT_EQ(bounds.out, csv.out);
}

TEST(CliArm, BadInput) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    // Code 2 is for options that are missing, unknown or contradict each other, code 1 for a value
    // that cannot be used. Arm already gives --initial-cap and --lifetime-cap, so adding
    // --first-min or --lifetime-max alone makes the conflict. The floor of 15 is above 9.5 + 5 =
    // 14.5. In the last case the change on 02/01/2000 looks back 45 days to 12/18/1999, and the
    // run must refuse rather than pick another figure.
    const Case cases[] = {
        {{"arm", "--every", "12", "--margin", "2.25", "--periodic-cap", "2"}, 2, "arm needs --first-change"},
        {Arm({"--worst", "--best"}), 2, "give one of --index, --index-file, --worst and --best"},
        {Arm({"--first-min", "1"}), 2, "give --initial-cap or --first-min and --first-max, not both"},
        {Arm({"--lifetime-max", "8"}), 2, "give --lifetime-cap or --lifetime-max, not both"},
        {Arm({"--lookback", "30"}), 2, "--lookback goes with --index-file"},
        {Arm({"--round", "sideways"}), 2, "--round sideways: use nearest, up, down or none"},
        {Arm({"--index", "4,5"}), 1, "--index 4,5"},
        {Arm({"--floor", "x"}), 1, "--floor x"},
        {Arm({"--every", "1.5"}), 1, "--every 1.5: not a whole number"},
        {Arm({"--first-change", "1"}), 1, "--first-change: The first payment at a new rate must be between 2 and 360."},
        {Arm({"--floor", "15"}), 1,
         "--floor: The floor (15.000%) is above the lifetime highest rate (14.500%), so no rate could keep to both."},
        {Arm({"--index-file", "/nonexistent/index.csv"}), 1, "The index history /nonexistent/index.csv cannot be read"},
        {Arm({"--index-file", QM_TEST_DATA "/index_history.csv"}), 1,
         "--index-file: The change with payment 61 takes the index figure of 12/18/1999"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // A refused run prints no partial table, so a script reading standard output never gets
        // half a result.
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace qm::cli
