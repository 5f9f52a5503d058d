// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "core/engine/calendar.h"
#include "core/engine/text_forms.h"
#include "temp_dir.h"

namespace qm::cli {
namespace {

// Checks the reconcile command, which sets a lender's balances beside the mortgage's schedule and
// lists changes that would explain the difference. Statement lines reach it as repeated options,
// as a CSV file or from a mortgage file that keeps some, and a test reads the result as text, CSV
// or JSON. The tables come first and the explanations after them, so several tests cut the output
// at the blank line or at the second heading. The balances are worked examples for one known
// change each, which is why a drift of a cent matters. Without a mortgage file the lines are
// matched against the built-in mortgage.
TEST(CliReconcile, JsonOfTheExtraPayment) {
    // A balance with separators is quoted, as a CSV row quotes it.
    const Result json = RunCli({"reconcile", "--statement", "02/01/1996,79506.73", "--statement", "02/01/1998,77769.03",
                                "--statement", "02/01/1997,\"$78,419.20\"", "--format", "json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // Each line with its interest and principal beside the schedule's: null where the
    // statement shows none.
    const std::string expectedStart =
        "{\n"
        "  \"lines\": [\n"
        "    {\n"
        "      \"date\": \"02/01/1996\",\n"
        "      \"payment\": 12,\n"
        "      \"schedule_balance\": 79506.73,\n"
        "      \"statement_balance\": 79506.73,\n"
        "      \"drift\": 0,\n"
        "      \"schedule_interest\": 629.77,\n"
        "      \"statement_interest\": null,\n"
        "      \"interest_drift\": null,\n"
        "      \"schedule_principal\": 42.91,\n"
        "      \"statement_principal\": null,\n"
        "      \"principal_drift\": null\n"
        "    },\n"
        "    {\n"
        "      \"date\": \"02/01/1997\",\n"
        "      \"payment\": 24,\n"
        "      \"schedule_balance\": 78964.5,\n"
        "      \"statement_balance\": 78419.2,\n"
        "      \"drift\": -545.3,\n";
    // Drift is the statement less the schedule, so 78419.2 - 78964.5 = -545.3 means that less is
    // owed than planned. Only the start is compared, which leaves the third line free.
    EXPECT_EQ(json.out.substr(0, expectedStart.size()), expectedStart);
    // The text begins at the "explanations" key, so finding it also proves that this entry is the
    // first in the list. Fields that don't apply to the kind are null and are not left out.
    const std::string firstExplanation =
        "  \"explanations\": [\n"
        "    {\n"
        "      \"kind\": \"extra\",\n"
        "      \"payment\": 14,\n"
        "      \"amount\": 500,\n"
        "      \"rate\": null,\n"
        "      \"rule\": null,\n"
        "      \"largest_drift\": 0,\n"
        "      \"text\": \"An extra principal payment of $500.00 with payment 14 (04/01/1996) explains all 3 "
        "statements to the cent.\"\n"
        "    },\n";
    EXPECT_NE(json.out.find(firstExplanation), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"kind\": \"recurring-extra\""), std::string::npos);
    // The last 12 characters hold the closing brackets, which shows that the last entry has no
    // comma after it and that nothing follows the object.
    EXPECT_EQ(json.out.substr(json.out.size() - 12), "    }\n  ]\n}\n");
}

TEST(CliReconcile, TextAndCsvFromAStatementFileAndTheLinesAFileKeeps) {
    testing_support::TempDir dir;
    // A file as a bank might export it: a heading row, CRLF line ends, and amounts quoted because
    // of their thousands separators.
    dir.Write("statement.csv", "Date,Balance\r\n02/01/1996,\"$79,506.68\"\r\n02/01/1997,\"$78,964.39\"\r\n");
    const std::string csv = dir.File("statement.csv");
    const Result text = RunCli({"reconcile", "--statements", csv});
    ASSERT_EQ(text.code, 0) << text.err;
    // Compares the whole table with its blank line. The interest and principal columns are absent
    // because these statements give balances only.
    EXPECT_EQ(text.out.substr(0, text.out.find("\n\n") + 2),
              "      Date  Pymt#   Schedule Balance   Statement Balance         Drift\n"
              "02/01/1996     12         $79,506.73          $79,506.68        -$0.05\n"
              "02/01/1997     24         $78,964.50          $78,964.39        -$0.11\n\n");
    // Drifts of five and eleven cents that grow slowly are put down to rounding, not to a payment.
    EXPECT_NE(text.out.find("Your lender rounds each payment's interest down to the cent"), std::string::npos);

    const Result rows = RunCli({"reconcile", "--statements", csv, "--format", "csv"});
    ASSERT_EQ(rows.code, 0) << rows.err;
    // rfind with position 0 can match only at the very start, so this is a starts-with test. The
    // CSV holds two tables with a blank line between them, each under its own heading, and its
    // amounts carry no dollar sign or separators.
    EXPECT_EQ(rows.out.rfind("date,payment,schedule_balance,statement_balance,drift\n"
                             "02/01/1996,12,79506.73,79506.68,-0.05\n"
                             "02/01/1997,24,78964.50,78964.39,-0.11\n\n"
                             "kind,payment,amount,rate,rule,largest_drift,text\n"
                             "interest-rounding,,,,down,0.00,Your lender rounds",
                             0),
              0u)
        << rows.out;

    // A mortgage file's own lines stand in when none are given.
    const std::string mor = std::string(QM_TEST_DATA) + "/short_statements.MOR";
    const Result kept = RunCli({"reconcile", mor, "--format", "csv"});
    ASSERT_EQ(kept.code, 0) << kept.err;
    // Here the drift is positive, 11027.40 - 10736.34 = 291.06: the lender shows more owed than
    // the schedule does.
    EXPECT_EQ(kept.out.substr(0, kept.out.find("\n\n")),
              "date,payment,schedule_balance,statement_balance,drift\n"
              "09/15/2001,6,10736.34,11027.40,291.06\n"
              "03/15/2002,12,9411.46,9600.00,188.54\n"
              "03/15/2003,24,6566.00,6800.00,234.00");
}

// The worked statements of the matcher, one change each, through the command: its first
// explanation names the change and explains every line to the cent.
TEST(CliReconcile, EachWorkedChangeIsTheFirstExplanation) {
    struct Case {
        std::vector<std::string> lines;
        // In the order kind, payment, amount, rate, rule, largest drift. A field that doesn't
        // apply is empty, and a largest drift of 0.00 means that the change accounts for every
        // line to the cent.
        std::string first;  // the explanation's fields before its text
    };
    // The rounding cases lie very close together. At payment 12 the schedule has 79506.73, half-up
    // interest gives 79506.72, interest rounded down 79506.68 and a payment rounded up 79506.60.
    // Changing a single cent in a line can therefore put another explanation first. The actual/365
    // case swings from 3.06 below the schedule to 16.16 above it a year later.
    const Case cases[] = {
        {{"02/01/1996,79506.73", "02/01/1997,78419.20", "02/01/1998,77769.03"}, "extra,14,500.00,,,0.00,"},
        {{"02/01/1996,79506.73", "02/01/1997,78920.96", "02/01/1998,78235.28"}, "rate,19,,8.750,,0.00,"},
        {{"02/01/1996,79506.72", "02/01/1997,78964.49", "02/01/1998,78368.45", "02/01/2005,72166.83"},
         "interest-rounding,,,,half-up,0.00,"},
        {{"02/01/1996,79506.68", "02/01/1997,78964.39", "02/01/1998,78368.27", "02/01/2005,72165.92"},
         "interest-rounding,,,,down,0.00,"},
        {{"02/01/1996,79503.67", "02/01/1997,78980.66", "02/01/1998,78383.17"}, "day-count,,,,actual/365,0.00,"},
        {{"02/01/1996,79506.60", "02/01/1997,78964.24", "02/01/1998,78368.05"}, "payment-rounding,,,,up,0.00,"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"reconcile", "--format", "csv"};
        for (const std::string& line : c.lines) {
            // The option is repeated before each line, as it takes one statement at a time.
            args.push_back("--statement");
            args.push_back(line);
        }
        const Result r = RunCli(args);
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string heading = "kind,payment,amount,rate,rule,largest_drift,text\n";
        // Looks for the heading of the second table; the row right after it is the explanation
        // ranked first.
        const std::size_t at = r.out.find(heading);
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(at + heading.size(), c.first.size()), c.first) << c.first;
    }
}

TEST(CliReconcile, AStatedPrincipalHoldsThePaymentsExtra) {
    // Every payment of the file pays $100.00 extra principal; the lender's principal holds it.
    const std::string mor = std::string(QM_TEST_DATA) + "/extra_payoff.MOR";
    // A statement can carry interest and principal after the balance. 619.84 + 152.84 = 772.68,
    // the regular 672.68 plus the 100.00 extra, so the schedule's principal must include the extra
    // for the drift to be zero.
    const Result r = RunCli({"reconcile", mor, "--statement", "12/01/1995,78243.15,619.84,152.84", "--statement",
                             "12/01/1996,76311.94,604.67,168.01"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The two added drift columns appear because the statements give those parts. With nothing to
    // explain, one sentence takes the place of the list.
    EXPECT_EQ(
        r.out,
        "      Date  Pymt#   Schedule Balance   Statement Balance         Drift  Interest Drift  Principal Drift\n"
        "12/01/1995     12         $78,243.15          $78,243.15         $0.00           $0.00            $0.00\n"
        "12/01/1996     24         $76,311.94          $76,311.94         $0.00           $0.00            $0.00\n\n"
        "Your schedule matches every statement.\n");
}

TEST(CliReconcile, CsvQuotesTextsWithCommas) {
    const Result rows = RunCli(
        {"reconcile", "--statement", "02/01/1996,79506.73", "--statement", "02/01/1997,77328.60", "--format", "csv"});
    ASSERT_EQ(rows.code, 0) << rows.err;
    // A text with a comma in it is wrapped in quotes, while the rounding text checked earlier
    // starts without one. The balance is 78964.50 - 77328.60 = 1635.90 too low, and 1610.30 grown
    // by two months at 9.5 % / 12 comes to that. The first statement matches at payment 12, so the
    // change can lie anywhere from 13 to 24.
    EXPECT_NE(rows.out.find("\nextra,23,1610.30,,,0.00,\"An extra principal payment of $1,610.30 with payment 23 "
                            "(01/01/1997) explains both statements to the cent. A slightly different amount with any "
                            "of payments 13 to 24 would have the same effect.\"\n"),
              std::string::npos)
        << rows.out;
    // An explanation that falls short is still listed, with what it leaves open. Rounding the
    // payment up would bring the balance to 78964.24, and 78964.24 - 77328.60 = 1635.64 remains.
    EXPECT_NE(rows.out.find("\npayment-rounding,,,,up,1635.64,\"If your lender rounds the payment up to the cent, a "
                            "drift of up to $1,635.64 would be left.\"\n"),
              std::string::npos)
        << rows.out;
}

TEST(CliReconcile, AHundredLinesAreTheMost) {
    testing_support::TempDir dir;
    std::string lines;
    for (int k = 0; k < 101; ++k) {
        if (k == 100) dir.Write("hundred.csv", lines);
        // Consecutive days from the first payment's due date on, because a repeated date or one
        // before 03/01/1995 would be refused for that reason instead.
        lines += FormatDate(DateToDayNumber(1995, 3, 1) + k) + ",80000.00\n";
    }
    dir.Write("more.csv", lines);
    const Result hundred = RunCli({"reconcile", "--statements", dir.File("hundred.csv"), "--format", "csv"});
    ASSERT_EQ(hundred.code, 0) << hundred.err;
    // The + 1 keeps the line break of the last row, so that the count below includes it.
    const std::string table = hundred.out.substr(0, hundred.out.find("\n\n") + 1);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 101);  // the heading and every line
    const Result more = RunCli({"reconcile", "--statements", dir.File("more.csv")});
    EXPECT_EQ(more.code, 1);
    // The file has no heading row, so its row number is the same as the number of statement lines.
    EXPECT_EQ(more.err, "quillmont-cli: " + dir.File("more.csv") +
                            ": Row 101: at most 100 statement lines can be kept with a mortgage.\n");
}

// The worked statements on the built-in mortgage, as the command prints them.
TEST(CliReconcile, WorkedStatements) {
    struct Case {
        std::vector<std::string> statements;
        const char* line;  // a line the text output holds
    };
    // The first case reaches to payment 360, where the balance must be exactly 0.00. In the 8.750
    // % case a statement falls on payment 19 itself, the first at the new rate. The last case
    // states interest of 629.78 against the schedule's 629.77, which shows as a drift of $0.01
    // although the balance agrees.
    const Case cases[] = {
        {{"02/01/1996,79506.73", "02/01/2025,0.00"}, "Your schedule matches every statement."},
        {{"02/01/1996,79506.73", "09/01/1996,79189.48", "02/01/1998,78235.28"},
         "A rate change to 8.750 % from payment 19 (09/01/1996) on explains all 3 statements to the cent."},
        {{"10/01/1995,79676.37", "01/01/1996,79553.93", "01/01/2005,72828.81"},
         "A rate change to 10.019 % from payment 11 (01/01/1996) on explains all 3 statements to the cent."},
        {{"02/01/1996,79506.73", "02/01/1997,77700.92", "02/01/1998,75715.90"},
         "An extra $100.00 with every payment from payment 13 (03/01/1996) on explains all 3 statements to the "
         "cent."},
        {{"02/01/1996,79506.73", "02/01/1997,78419.20"},
         "02/01/1997     24         $78,964.50          $78,419.20      -$545.30"},
        {{"02/01/1996,79506.73,629.78,42.91"},
         "02/01/1996     12         $79,506.73          $79,506.73         $0.00           $0.01            $0.00"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"reconcile"};
        for (const std::string& s : c.statements) {
            args.push_back("--statement");
            args.push_back(s);
        }
        const Result r = RunCli(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // Line breaks are put around both sides so that only a complete line matches, even when it
        // is the first one of the output.
        EXPECT_NE(("\n" + r.out).find("\n" + std::string(c.line) + "\n"), std::string::npos) << r.out;
    }
    // The json of a statement with its interest and principal.
    const Result json = RunCli({"reconcile", "--statement", "02/01/1996,79506.73,629.78,42.91", "--format", "json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // The same fields are null when a statement gives only a balance, as in the first JSON test; a
    // drift of exactly zero is written as 0.
    EXPECT_NE(json.out.find("      \"schedule_interest\": 629.77,\n"
                            "      \"statement_interest\": 629.78,\n"
                            "      \"interest_drift\": 0.01,\n"
                            "      \"schedule_principal\": 42.91,\n"
                            "      \"statement_principal\": 42.91,\n"
                            "      \"principal_drift\": 0\n"),
              std::string::npos)
        << json.out;
}

TEST(CliReconcile, RefusesWhatItCannotMatch) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    testing_support::TempDir dir;
    dir.Write("empty.csv", "");
    // Has rows but no statement among them, and must be refused with the same message as the empty
    // file.
    dir.Write("headings.csv", "Date,Balance\r\n\r\n");
    // Row numbers in messages count the heading, so the credit stands in row 2. That also proves
    // that a lone CR ends a row, since otherwise the file would be one long row.
    dir.Write("credit.csv", "Date,Balance\r02/01/1996,\"78,419.20 CR\"\r");
    // The paths are known only at run time, so the expected messages below are put together from
    // them.
    const std::string empty = dir.File("empty.csv");
    const std::string headings = dir.File("headings.csv");
    const std::string credit = dir.File("credit.csv");
    // The 900000-digit value must not flood the message. The argument is cut after 40 characters,
    // the 11 of "02/01/1996," and 29 nines, and the balance inside the message is shortened as
    // well.
    const Case cases[] = {
        {{"reconcile"},
         1,
         "quillmont-cli: no statement lines: give --statement or --statements, or a FILE that keeps some\n"},
        {{"reconcile", "--statement", "02/01/1996,1.00", "--statement", "02/01/1996,2.00"},
         1,
         "quillmont-cli: Row 2 has the same date as row 1 (02/01/1996).  Each statement line needs a date of its "
         "own.\n"},
        {{"reconcile", "--statement", "01/01/1995,80000"},
         1,
         "quillmont-cli: The statement line of 01/01/1995 is dated before the first payment, which is due "
         "03/01/1995.\n"},
        // A decimal comma is refused, as in a CSV row; "$78,419.20" reads as today.
        {{"reconcile", "--statement", "02/01/1996,\"78.419,20\""},
         1,
         "quillmont-cli: --statement 02/01/1996,\"78.419,20\": Row 1: the balance \"78.419,20\" is not an amount of "
         "money from $0.00 to $999,999,999.99.\n"},
        {{"reconcile", "--statements", "/nonexistent/x.csv"},
         1,
         "quillmont-cli: /nonexistent/x.csv: cannot open the statement file: No such file or directory\n"},
        {{"reconcile", "--statements", empty}, 1, ("quillmont-cli: " + empty + ": holds no statement lines\n").c_str()},
        {{"reconcile", "--statements", headings},
         1,
         ("quillmont-cli: " + headings + ": holds no statement lines\n").c_str()},
        // Rows ended by a CR alone are rows.
        {{"reconcile", "--statements", credit},
         1,
         ("quillmont-cli: " + credit +
          ": Row 2: the balance \"78,419.20 CR\" is marked CR, a credit: money paid beyond what was owed, not an "
          "amount owed.  Please give what the statement shows you owe.\n")
             .c_str()},
        // A huge value is quoted by its start.
        {{"reconcile", "--statement", "02/01/1996," + std::string(900000, '9')},
         1,
         "quillmont-cli: --statement 02/01/1996," + std::string(29, '9') +
             "...: Row 1: the balance \"999999999999999...\" is not an amount "
             "of money from $0.00 to $999,999,999.99.\n"},
        {{"reconcile", "--statement", "02/01/1996,1.00", "--payment", "3"},
         2,
         "quillmont-cli: option --payment does not apply to reconcile\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        // Wrong use, with exit code 2, prints the usage help after the message, and this cuts it
        // off. Without that help find returns npos and the whole error text is compared, so
        // nothing may follow the message.
        EXPECT_EQ(r.err.substr(0, r.err.find("usage:")), c.err);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace qm::cli
