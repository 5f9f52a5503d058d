// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli export, its files read back by the programs they are meant for: hledger,
// ledger, Beancount and an independent QIF reader must each find the worked balances.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <map>

#include "books_cases.h"
#include "cli_test_support.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"
#include "temp_dir.h"

namespace qm::cli {
namespace {

using testing_support::BooksCase;
using testing_support::BooksMortgage;
using testing_support::kBooksCases;
using testing_support::TempDir;

// The code stays -1 unless the command ran and exited by itself, so a pipe that could not open or
// a child ended by a signal never passes for success.
struct ToolRun {
    int code = -1;
    std::string out;
};

// Runs the command through the shell and gathers its standard output and error in one string, so a
// tool's complaints turn up in the failure messages of the tests.
ToolRun RunTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // The pipe is drained to its end before pclose waits for the child; closing it early would cut
    // off a tool that still had output to write.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so the code has to be unpacked from it.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A program counts as present when its check exits with 0; for a missing one the shell itself
// exits with 127. RunTool adds its 2>&1 after this redirection, so both streams are discarded.
bool Have(const std::string& check) {
    return RunTool(check + " >/dev/null").code == 0;
}

// "$-6,726.80", "-6726.80 USD", " 80000.00" in cents.
long long CentsOf(std::string text) {
    // Only digits, minus and point survive, so currency signs, thousands commas, quotes and a
    // trailing CR need no handling by callers: "$-6,726.80" becomes "-6726.80".
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') digits += c;
    const double value = TextToDouble(digits);
    // The cast cuts toward zero, so half a cent is first added away from zero. Without it a
    // product just under a whole cent, or just above one when negative, would come out one cent
    // off.
    return static_cast<long long>(value * 100.0 + (value < 0 ? -0.5 : 0.5));
}

// Strips blanks first, then quotes and CRs at the ends, so a CSV cell and a plain field give the
// same account name as map key.
std::string Trim(std::string text) {
    TrimBlanks(text);
    while (!text.empty() && (text.back() == '"' || text.back() == '\r')) text.pop_back();
    while (!text.empty() && text.front() == '"') text.erase(0, 1);
    return text;
}

// Balances from lines of "account<sep>amount".
std::map<std::string, long long> Balances(const std::string& out, char separator, bool skipHeading) {
    std::map<std::string, long long> balances;
    std::size_t start = 0;
    bool first = true;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        // A last line without a newline still counts; start then moves past the end and stops the
        // loop.
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        start = end + 1;
        // The flag is cleared on the first line whether or not a heading is expected, so at most
        // that one line is dropped.
        if (std::exchange(first, false) && skipHeading) continue;
        // Only the first separator cuts the line. Commas within the amount therefore stay in the
        // second part, where CentsOf drops them, but an account name must not contain the
        // separator.
        const std::size_t cut = line.find(separator);
        if (cut == std::string::npos) continue;
        balances[Trim(line.substr(0, cut))] = CentsOf(line.substr(cut + 1));
    }
    return balances;
}

// The figures are signed as in the books: money leaving checking and the loan still owed are
// negative. Escrow is expected only when the case has some.
std::map<std::string, long long> Expected(const BooksCase& c) {
    std::map<std::string, long long> expected{{"Liabilities:Mortgage", c.loanAfter},
                                              {"Expenses:Mortgage:Interest", c.interest},
                                              {"Assets:Checking", c.paidFrom},
                                              {"Equity:Opening-Balances", c.opening}};
    if (c.escrowTotal != 0) expected["Expenses:Mortgage:Escrow"] = c.escrowTotal;
    return expected;
}

// An account that was not read counts as 0, since hledger and ledger leave zero balances out of
// their reports. EXPECT rather than ASSERT lets one run show every account that differs, with the
// tool's output beside it.
void ExpectBalances(const std::map<std::string, long long>& expected, const std::map<std::string, long long>& read,
                    const std::string& out) {
    for (const auto& [account, cents] : expected) {
        const auto found = read.find(account);
        EXPECT_EQ(found == read.end() ? 0 : found->second, cents) << account << "\n" << out;
    }
}

// Runs the export for one row of the worked cases and leaves the result in the test's own
// directory, where the outside programs can open it by path.
class ExportCli : public ::testing::TestWithParam<BooksCase> {
  protected:
    // The export of the row in `format`, written to a file; empty when the command failed.
    std::string Export(const std::string& format) {
        const BooksCase& c = GetParam();
        std::vector<std::string> args{"export"};
        // Without the extra payment no file is named, and the command works on the mortgage it
        // assumes by itself.
        if (c.extra100) {
            // This has to be EXPECT: an ASSERT returns without a value, which does not compile in
            // a function returning a string.
            EXPECT_TRUE(WriteMortgageFile(dir_.Dir(), "extra.MOR", BooksMortgage(true)).ok);
            args.push_back(dir_.File("extra.MOR"));
        }
        // The bare --opening leaves the account's name to the command, which must then pick the
        // Equity:Opening-Balances that Expected looks for.
        args.insert(args.end(), {"--as", format, "--opening", "--escrow", c.escrow});
        // A row that sets from must set through as well, because through is passed on without a
        // test of its own.
        if (c.from) args.insert(args.end(), {"--from", c.from, "--through", c.through});
        const Result r = RunCli(args);
        EXPECT_EQ(r.code, 0) << r.err;
        const std::string path = dir_.File("books." + format);
        dir_.Write("books." + format, r.out);
        return r.code == 0 ? path : std::string();
    }

    TempDir dir_;
};

TEST_P(ExportCli, HledgerReadsTheBalances) {
    if (!Have("hledger --version")) GTEST_SKIP() << "hledger is missing (Debian package hledger; ./test installs it)";
    const std::string file = Export("ledger");
    const ToolRun check = RunTool("hledger -f '" + file + "' check");
    EXPECT_EQ(check.code, 0) << check.out;
    // --flat prints full account names, which the map keys need, and --no-total keeps a total row
    // from being read as an account. The CSV opens with a heading, hence the true below.
    const ToolRun run = RunTool("hledger -f '" + file + "' balance --flat --no-total -O csv");
    ASSERT_EQ(run.code, 0) << run.out;
    ExpectBalances(Expected(GetParam()), Balances(run.out, ',', true), run.out);
}

TEST_P(ExportCli, LedgerReadsTheBalances) {
    if (!Have("ledger --version")) GTEST_SKIP() << "ledger is missing (Debian package ledger; ./test installs it)";
    const std::string file = Export("ledger");
    // The doubled backslashes reach ledger as \t and \n, with the single quotes keeping the shell
    // off the format. A tab separates the fields because amounts may hold commas.
    const ToolRun run = RunTool("ledger -f '" + file +
                                "' balance --flat --no-total --balance-format '%(account)\\t%(display_total)\\n'");
    ASSERT_EQ(run.code, 0) << run.out;
    ExpectBalances(Expected(GetParam()), Balances(run.out, '\t', false), run.out);
}

TEST_P(ExportCli, BeancountChecksAndQueriesTheBalances) {
    if (!Have("bean-check --version"))
        GTEST_SKIP() << "bean-check is missing (Debian package beancount; ./test installs it)";
    const std::string file = Export("beancount");
    const ToolRun check = RunTool("bean-check '" + file + "'");
    EXPECT_EQ(check.code, 0) << check.out;
    // bean-check is silent about a sound file, so any text at all, warnings included, fails the
    // test.
    EXPECT_EQ(check.out, "");
    const ToolRun run = RunTool("bean-query -f csv '" + file + "' 'SELECT account, sum(number) GROUP BY account'");
    ASSERT_EQ(run.code, 0) << run.out;
    ExpectBalances(Expected(GetParam()), Balances(run.out, ',', true), run.out);
}

TEST_P(ExportCli, AnIndependentQifReaderFindsTheBalances) {
    const std::string reader = std::string(QM_TEST_DATA) + "/../tools/qif_balances.pl";
    // Perl loads the module and runs an empty program, so the exit code tells whether the module
    // is installed.
    if (!Have("perl -MFinance::QIF -e 1"))
        GTEST_SKIP() << "Finance::QIF is missing (Debian package libfinance-qif-perl; ./test installs it)";
    const std::string file = Export("qif");
    const ToolRun run = RunTool("perl '" + reader + "' '" + file + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    ExpectBalances(Expected(GetParam()), Balances(run.out, '\t', false), run.out);
}

TEST_P(ExportCli, CsvRowsAddUpToTheBalances) {
    // Export returns a full path while Read takes a name within the directory, so the directory
    // and its slash are cut off.
    const std::string text = dir_.Read(Export("csv").substr(dir_.Dir().size() + 1));
    const BooksCase& c = GetParam();
    // Payee and memo hold no quote here, so a row splits at its commas outside quotes.
    long long paid = 0, interest = 0, escrow = 0, balance = 0;
    int rows = 0;
    // Starts after the heading row and its two-character line end.
    std::size_t start = text.find("\r\n") + 2;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every row ends in CR LF";
        // Starting with one cell and adding one per comma keeps empty cells, even a last one:
        // a,"b,c", gives three cells, the second being b,c.
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            else if (text[i] == ',' && !quoted)
                cells.emplace_back();
            else
                cells.back() += text[i];
        }
        start = end + 2;
        ASSERT_EQ(cells.size(), 10u);
        // Overwritten by each row, the opening too, so after the loop it holds the balance of the
        // last row.
        balance = CentsOf(cells[9]);
        if (cells[3].empty()) continue;  // the opening
        ++rows;
        paid += CentsOf(cells[4]);
        interest += CentsOf(cells[7]);
        escrow += CentsOf(cells[8]);
        // Compared in whole cents, so the parts must match the payment exactly: 39.35 + 633.33 +
        // 250.00 is 922.68, with nothing in the remaining cell.
        EXPECT_EQ(CentsOf(cells[4]), CentsOf(cells[5]) + CentsOf(cells[6]) + CentsOf(cells[7]) + CentsOf(cells[8]));
    }
    EXPECT_EQ(rows, c.payments);
    // The CSV shows the debt as a positive balance and payments as positive amounts, whereas the
    // books carry both as negative, so these two change sign.
    EXPECT_EQ(-balance, c.loanAfter);
    EXPECT_EQ(interest, c.interest);
    EXPECT_EQ(-paid, c.paidFrom);
    EXPECT_EQ(escrow, c.escrowTotal);
}

// Each row of kBooksCases runs through every TEST_P above.
INSTANTIATE_TEST_SUITE_P(WorkedFigures, ExportCli, ::testing::ValuesIn(kBooksCases));

TEST(ExportCommand, PaidSoFarIsThroughToday) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900, while FormatDate takes the calendar month, day
    // and year.
    const std::string today = FormatDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    const Result paid = RunCli({"export", "--as", "csv", "--paid"});
    const Result through = RunCli({"export", "--as", "csv", "--through", today});
    EXPECT_EQ(paid.out + paid.err, through.out + through.err);
}

// Misused options must give kUsageError and unusable values kBadInput. The err text needs to be
// only a part of the message, and nothing may reach the output, so a refused export leaves no
// partial books behind.
TEST(ExportCommand, RefusesWhatItCannotExport) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    const Case cases[] = {
        {{"export"}, kUsageError, "export needs --as qif|csv|ledger|beancount"},
        {{"export", "--as", "ofx"}, kUsageError, "unknown export format ofx"},
        {{"export", "--as", "qif", "--through", "01/01/2000", "--paid"}, kUsageError, "not both"},
        {{"export", "--as", "qif", "--paid=yes"}, kUsageError, "option --paid does not apply"},
        {{"export", "--as", "qif", "--format", "json"}, kUsageError, "option --format does not apply"},
        {{"export", "--as", "qif", "--from", "13/01/2000"}, kBadInput, "--from 13/01/2000: Error in the date"},
        {{"export", "--as", "qif", "--escrow", "1,5"}, kBadInput, "--escrow 1,5: write the decimals after a point"},
        {{"export", "--as", "qif", "--from", "01/01/2030"},
         kBadInput,
         "No payment of this mortgage is due on or after 01/01/2030, so there is nothing to export."},
        {{"export", "--as", "qif", "--loan-account", "Liabilities:[Home]"},
         kBadInput,
         "The loan's account \"Liabilities:[Home]\" holds \"[\""},
        {{"export", "--as", "beancount", "--opening=Start"}, kBadInput, "The opening account \"Start\" is not a name"},
        {{"export", "--as", "ledger", "--payee", "Bank\nHome"}, kBadInput, "The payee \"Bank\\nHome\" holds a line"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// Compares the whole text, so order, spacing and signs all count. Equal --from and --through dates
// select the single payment due that day, and the opening entry is dated a month before it. Each
// entry sums to zero: 39.35 + 633.33 + 250.00 - 922.68.
TEST(ExportCommand, NamesTheAccountsGivenAndTheOpeningAccount) {
    const Result r = RunCli({"export",
                             "--as",
                             "ledger",
                             "--from",
                             "03/01/1995",
                             "--through",
                             "03/01/1995",
                             "--opening=Equity:Start",
                             "--loan-account",
                             "Liabilities:House",
                             "--interest-account",
                             "Expenses:Interest",
                             "--from-account",
                             "Assets:Bank",
                             "--payee",
                             "Home Bank",
                             "--escrow",
                             "$250.00",
                             "--escrow-account",
                             "Expenses:Taxes"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "; Mortgage payments exported by Quillmont\n"
              "account Liabilities:House\naccount Expenses:Interest\naccount Assets:Bank\naccount Expenses:Taxes\n"
              "account Equity:Start\n\n"
              "1995-02-01 * Home Bank  ; Amount borrowed\n"
              "    Equity:Start  $80000.00\n    Liabilities:House  -$80000.00\n\n"
              "1995-03-01 * Home Bank  ; Payment 1 of 360\n"
              "    Liabilities:House  $39.35\n    Expenses:Interest  $633.33\n    Expenses:Taxes  $250.00\n"
              "    Assets:Bank  -$922.68\n");
}

}  // namespace
}  // namespace qm::cli
