// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/statement_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/editing/modify_mortgage.h"
#include "core/engine/amortization.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"

namespace qm {
namespace {

// The texts fix what counts as an amount: a dollar sign and blanks around the number are allowed,
// commas must part groups of three digits, and the ceiling is 999,999,999.99. Digits past the
// cents are dropped from the result, so 1,234,567.891 gives 1234567.89. A blank after the dollar
// sign passes, but one between digits, as in "12 34", does not.
TEST(StatementLines, Amounts) {
    struct Case {
        const char* text;
        // An optional keeps a refused text apart from a real zero: "0" must give 0.0, while "" and
        // "$" must give no value.
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"$79,506.73", 79506.73},
        {"79506.73", 79506.73},
        {" 1,234.50 CR", std::nullopt},  // a credit, not an amount owed
        {"$ 12", 12.0},
        {"1,234,567.891", 1234567.89},
        {"0", 0.0},
        {".5", 0.5},
        {"999,999,999.99", 999999999.99},
        {"1,23.00", std::nullopt},
        {"12,3456", std::nullopt},
        {",123", std::nullopt},
        {"-5.00", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1000000000", std::nullopt},
        {"12 34", std::nullopt},
        {"$", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStatementAmount(c.text), c.expected) << c.text;
}

// Month and day may have one digit and blanks may stand around the date, but the year needs four
// digits and nothing may follow it. The day is checked against the calendar: 1996 has a February
// 29, 1995 does not.
TEST(StatementLines, Dates) {
    EXPECT_EQ(ParseStatementDate("02/01/1996"), DateToDayNumber(1996, 2, 1));
    EXPECT_EQ(ParseStatementDate(" 2/1/1996 "), DateToDayNumber(1996, 2, 1));
    EXPECT_EQ(ParseStatementDate("02/29/1996"), DateToDayNumber(1996, 2, 29));
    for (const char* bad : {"02/30/1996", "02/29/1995", "13/01/1996", "02/01/96", "02/01/1996x", "1996-02-01", ""})
        EXPECT_EQ(ParseStatementDate(bad), std::nullopt) << bad;
}

TEST(StatementLines, RowsAsBanksAndSpreadsheetsWriteThem) {
    // Inside double quotes a comma belongs to the field and a doubled quote stands for one, so the
    // third field reads as "x" with its quotes. The carriage return left at the end of the row
    // must not become part of the last field.
    EXPECT_EQ(SplitStatementRow("\"02/01/1996\",\"$79,506.73\",\"\"\"x\"\"\"\r"),
              (std::vector<std::string>{"02/01/1996", "$79,506.73", "\"x\""}));
    // In a row with tabs the tabs part the fields, so the unquoted comma in $79,506.73 stays in
    // the amount. The empty field between two tabs is kept; without it 12.00 would move from the
    // principal's place to the interest's.
    EXPECT_EQ(SplitStatementRow("02/01/1996\t$79,506.73\t\t12.00"),
              (std::vector<std::string>{"02/01/1996", "$79,506.73", "", "12.00"}));
    const StatementLines read = ParseStatementText(
        "Date,Balance,Interest,Principal\r\n"
        "02/01/1997,\"$78,964.50\",625.20,47.48\r\n"
        "\r\n"
        "02/01/1996,\"79,506.73\"\r\n");
    // An assertion stops the test here, because the checks below index into the lines and a
    // refused text has none.
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0].date, DateToDayNumber(1996, 2, 1));  // sorted
    EXPECT_EQ(read.lines[0].balance, 79506.73);
    // A column the row does not reach stays without a value rather than becoming 0.00, which would
    // claim that the statement showed no interest.
    EXPECT_EQ(read.lines[0].interest, std::nullopt);
    EXPECT_EQ(read.lines[1].interest, 625.20);
    EXPECT_EQ(read.lines[1].principal, 47.48);
    // The row numbers follow the sorted lines and count the heading and the blank row: 1996 stands
    // in row 4 and 1997 in row 2, so sorting gives 4, 2.
    EXPECT_EQ(read.rows, (std::vector<int>{4, 2}));
}

// One bad row refuses the whole text, even when good rows come before it. The number in the
// message counts from 1 and includes blank rows and headings, so that it matches what the user
// sees in the file.
TEST(StatementLines, ABadRowRefusesTheTextWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The order of the checks shows in the comma cases. The row ending in 1,234,567.89 splits into
    // five fields, yet the message must name the comma rather than complain of too many fields, as
    // it does for 1.00,2.00,3.00,4.00. The fields are joined again to quote the amount as it was
    // typed.
    const Case cases[] = {
        {"02/01/1996,79506.73\n02/30/1996,1.00",
         "Row 2: \"02/30/1996\" is not a date.  Please write dates as MM/DD/YYYY (ex: 01/25/1995)."},
        {"02/01/1996,79506.73\n\n02/01/1997,1.00,2.00,3.00,4.00",
         "Row 3 holds more than a date, a balance, an interest and a principal."},
        {"02/01/1996,abc", "Row 1: the balance \"abc\" is not an amount of money from $0.00 to $999,999,999.99."},
        {"02/01/1996,1.00,x", "Row 1: the interest \"x\" is not an amount of money from $0.00 to $999,999,999.99."},
        {"02/01/1996", "Row 1 has no balance."},
        {"Date,Balance\n,5.00", "Row 2 has no date."},
        {"02/01/1997,2.00\n02/01/1996,1.00\n02/01/1997,3.00",
         "Row 3 has the same date as row 1 (02/01/1997).  Each statement line needs a date of its own."},
        {"02/01/1996,\"78,419.20 CR\"",
         "Row 1: the balance \"78,419.20 CR\" is marked CR, a credit: money paid beyond what was owed, not an amount "
         "owed.  Please give what the statement shows you owe."},
        // A long value is quoted by its first 15 characters.
        {"02/01/1996,12345678901234567890",
         "Row 1: the balance \"123456789012345...\" is not an amount of money from "
         "$0.00 to $999,999,999.99."},
        {"02/01/1996x12345678901234567890,1.00",
         "Row 1: \"02/01/1996x1234...\" is not a date.  Please write dates as "
         "MM/DD/YYYY (ex: 01/25/1995)."},
        {"When,What,Owed,Paid,Left\n02/01/1996,x,1.00,2.00,3.00",
         "Row 1 holds column headings, but none names the date (Date, Posting Date or Due Date) or the balance "
         "(Balance, Principal Balance, Ending Balance or Unpaid Principal)."},
        {"02/01/1996,$79,506.73",
         "Row 1: the comma in \"$79,506.73\" splits the amount in two.  Please write the amount in double quotes "
         "or without the comma."},
        {"02/01/1996,79506.73,1,234,567.89",
         "Row 1: the comma in \"1,234,567.89\" splits the amount in two.  Please write the amount in double "
         "quotes or without the comma."},
    };
    for (const Case& c : cases) {
        const StatementLines read = ParseStatementText(c.text);
        EXPECT_EQ(read.error, c.error) << c.text;
        // No partial result comes with an error, so a caller cannot keep the good rows by mistake.
        EXPECT_TRUE(read.lines.empty());
    }
    // The first row beyond the hundred is named, whatever the order of the dates.
    std::string many;
    // These are consecutive days from 01/01/1996 to 04/09/1996, so no date repeats and the limit
    // alone is tested. Exactly 100 rows must still be read.
    for (int k = 0; k < 100; ++k) many += FormatDate(DateToDayNumber(1996, 1, 1) + k) + ",1.00\n";
    EXPECT_EQ(ParseStatementText(many).lines.size(), 100u);
    many += FormatDate(DateToDayNumber(1996, 1, 1) + 100) + ",1.00\n";
    EXPECT_EQ(ParseStatementText(many).error, "Row 101: at most 100 statement lines can be kept with a mortgage.");
    many.clear();
    // The dates run backwards here, from 200 days after 01/01/1996 down to 1 day after. The limit
    // must be applied in the order of the text: if the lines were sorted first, the hundred-first
    // would be the date 101 days after, which stands in row 100, and the message would name the
    // wrong row.
    for (int k = 0; k < 200; ++k) many += FormatDate(DateToDayNumber(1996, 1, 1) + 200 - k) + ",1.00\n";
    EXPECT_EQ(ParseStatementText(many).error, "Row 101: at most 100 statement lines can be kept with a mortgage.");
}

// A lender's export: the columns are picked by their headings, and the note says which.
TEST(StatementLines, ColumnsPickedByTheirHeadings) {
    // "Principal" and "Principal Balance" both occur, so a heading has to be matched as a whole; a
    // match on its first word could take 42.91 for the balance. The description, payment and
    // escrow columns are passed by, though seven fields would be too many without headings.
    const StatementLines read = ParseStatementText(
        "Posting Date,Description,Payment Amount,Principal,Interest,Escrow,Principal Balance\n"
        "02/01/1996,Payment,672.68,42.91,629.78,0.00,\"79,506.73\"\n"
        "02/01/1997,Payment,672.68,,,0.00,\"78,964.50\"\n");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0].balance, 79506.73);
    EXPECT_EQ(read.lines[0].interest, 629.78);
    EXPECT_EQ(read.lines[0].principal, 42.91);
    EXPECT_EQ(read.lines[1].interest, std::nullopt);
    // The note lists the columns as date, balance, interest and principal, not in the order of the
    // file, and quotes the headings as written there.
    EXPECT_EQ(read.note, "Read the columns \"Posting Date\", \"Principal Balance\", \"Interest\" and \"Principal\".");
    // Headings match in either case, in another order and between tabs. The note leaves out the
    // interest and principal, which this text lacks.
    const StatementLines dueDate = ParseStatementText("Ending Balance\tdue date\n$1,000.00\t03/01/1995\n");
    ASSERT_EQ(dueDate.error, "");
    ASSERT_EQ(dueDate.lines.size(), 1u);
    EXPECT_EQ(dueDate.lines[0].date, DateToDayNumber(1995, 3, 1));
    EXPECT_EQ(dueDate.note, "Read the columns \"due date\" and \"Ending Balance\".");
    // Headings that name nothing over four columns or fewer are passed by, as before.
    EXPECT_EQ(ParseStatementText("When,Owed\n02/01/1996,1.00").lines.size(), 1u);
}

// Rows end in LF, CR LF or a CR alone; UTF-16 with its byte-order mark reads as the same text.
TEST(StatementLines, TextAsFilesHoldIt) {
    const std::string text = "Date,Balance\r02/01/1996,79506.73\r02/01/1997,78964.50\r";
    std::string utf16 = "\xFF\xFE";
    // The characters are all ASCII, so a zero byte after each one makes the little-endian UTF-16
    // unit that the byte-order mark announces.
    for (char c : std::string("Date,Balance\r\n02/01/1996,79506.73\r\n02/01/1997,78964.50\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const std::string& form : {text, utf16, std::string("\xEF\xBB\xBF") + text}) {
        const StatementLines read = ParseStatementText(form);
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.lines.size(), 2u);
        EXPECT_EQ(read.lines[1].balance, 78964.50);
        // The heading is row 1 in the three forms. A CR LF pair counted as two line ends would
        // give rows 3 and 5 for the UTF-16 text.
        EXPECT_EQ(read.rows, (std::vector<int>{2, 3}));
    }
}

// Binary mode keeps the line ends as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened gives an empty string, not an error.
std::string FileBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(QM_TEST_DATA) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(StatementLines, KeptInTheMortgageFile) {
    const std::string withLines = FileBytes("statements.MOR");
    Mortgage mortgage;
    SetNewMortgage(mortgage);
    ASSERT_EQ(ReadMortgageText(withLines, mortgage), ReadOutcome::Success);
    ASSERT_EQ(mortgage.Statements.size(), 3u);
    EXPECT_EQ(StatementLineText(mortgage.Statements[1]), "01/01/1997,60000.00,500.00,300.00");
    // A missing interest keeps its comma, so that 250.00 is read back as the principal and not as
    // the interest.
    EXPECT_EQ(StatementLineText(mortgage.Statements[2]), "01/01/1998,50000.00,,250.00");
    EXPECT_EQ(MortgageFileText(mortgage), withLines);
    // A change of the lines alone is a change a save would write.
    Mortgage edited = mortgage;
    edited.Statements[0].balance += 0.01;
    // Both copies are computed before they are compared, so the cent added to one balance is the
    // only difference put between them.
    ComputeSchedule(mortgage);
    ComputeSchedule(edited);
    EXPECT_TRUE(MortgageChanged(mortgage, edited));

    // The same file without the section: nothing of it is left, and the bytes are the old ones.
    const std::string old = FileBytes("extra_payoff.MOR");
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // file with statement lines begins with the full bytes of the other one.
    ASSERT_EQ(withLines.rfind(old, 0), 0u);
    ASSERT_EQ(ReadMortgageText(old, mortgage), ReadOutcome::Success);
    EXPECT_TRUE(mortgage.Statements.empty());
    // The lines are loaded again so that the failing read below has something to clear. A read
    // that stops at a bad start date must not leave the previous file's lines in the mortgage.
    ASSERT_EQ(ReadMortgageText(withLines, mortgage), ReadOutcome::Success);
    EXPECT_EQ(ReadMortgageText("[GENERAL]\nStartDate=13/45/1999\n", mortgage), ReadOutcome::BadStartDate);
    EXPECT_TRUE(mortgage.Statements.empty());
    ASSERT_EQ(ReadMortgageText(old, mortgage), ReadOutcome::Success);
    EXPECT_EQ(MortgageFileText(mortgage), old);
}

// Unlike pasted text, a file is not refused for a bad line. Section and key names match in either
// case; Line2 has no such day, Line4 repeats the date of line3, Line5 is empty and Line101 is past
// the limit, which leaves two lines.
TEST(StatementLines, FileLinesThatDoNotReadArePassedBy) {
    Mortgage mortgage;
    SetNewMortgage(mortgage);
    ASSERT_EQ(ReadMortgageText("[GENERAL]\n[statements]\nline3=02/01/1996,5.00\nLine1=02/01/1997,4.00\n"
                               "Line2=02/31/1997,3.00\nLine4=02/01/1996,2.00\nLine5=\nLine101=02/01/1999,1.00\n",
                               mortgage),
              ReadOutcome::Success);
    ASSERT_EQ(mortgage.Statements.size(), 2u);
    EXPECT_EQ(StatementLineText(mortgage.Statements[0]), "02/01/1996,5.00");  // sorted; first of a date kept
    EXPECT_EQ(StatementLineText(mortgage.Statements[1]), "02/01/1997,4.00");
}

// Hand-edited and foreign sections: whatever does not read stays in the file as written, a
// save of the unchanged lines writes them again, and the reader counts what it passed by.
TEST(StatementLines, LinesThatDoNotReadAreKeptAndCounted) {
    std::string many, longValue = "Line2=02/01/1997," + std::string(300, '1');
    // The dates differ, so only the limit of 100 can stop a line: Line1 to Line100 are read and
    // the other 50 are counted as unread.
    for (int k = 1; k <= 150; ++k)
        many += "Line" + FormatCount(k) + "=" + FormatDate(DateToDayNumber(1996, 1, 1) + k) + ",1.00\n";
    struct Case {
        const char* name;
        std::string section;
        std::size_t read;
        int unread;
        std::string firstUnread;
    };
    // The two counts need not add up to the lines of the section: in the last case the comment and
    // the empty Line3 are neither read nor counted. A repeated key does count, as the second Line1
    // under "a date twice" shows, even though its date is new.
    const Case cases[] = {
        {"bad dates and amounts", "Line1=02/01/1996,5.00\nLine2=13/01/1996,4.00\nLine3=02/01/1997,abc\n", 1, 2,
         "Row 2: \"13/01/1996\" is not a date.  Please write dates as MM/DD/YYYY (ex: 01/25/1995)."},
        {"odd key names", "Lin1=02/01/1996,5.00\nLine01=02/01/1997,4.00\nLine2=02/01/1998,3.00\nno key\n", 1, 3,
         "\"Lin1\" is not the name of a statement line (Line1 .. Line100)."},
        {"a date twice", "Line1=02/01/1996,5.00\nLine2=02/01/1996,4.00\nLine1=02/01/1999,1.00\n", 1, 2,
         "Row 2 has the same date as an earlier row (02/01/1996)."},
        {"years out of range", "Line1=02/01/2200,5.00\nLine2=02/29/1900,4.00\nLine3=02/01/1996,1.00\n", 1, 2,
         "Row 1: \"02/01/2200\" is not a date.  Please write dates as MM/DD/YYYY (ex: 01/25/1995)."},
        {"more than a hundred", many, 100, 50, "At most 100 statement lines can be kept with a mortgage."},
        {"values over 255 characters", "Line1=02/01/1996," + std::string(300, '9') + "\n" + longValue + "\n", 0, 2,
         // The value is quoted by its first 15 characters.
         "Row 1: the balance \"" + std::string(15, '9') +
             "...\" is not an amount of money from $0.00 to $999,999,999.99."},
        {"a thousands comma outside quotes",
         "Line1=02/01/1996,$79,506.73\nLine2=02/01/1997,\"$79,506.73\"\n; a comment\nLine3=\n", 1, 1,
         "Row 1: the comma in \"$79,506.73\" splits the amount in two.  Please write the amount in double quotes or "
         "without the comma."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The section stands last in the file, so whatever follows its heading in the written text
        // can be compared with it whole.
        const std::string file = "[GENERAL]\r\nPrincipal=$80,000.00\r\n\r\n[STATEMENTS]\r\n" + c.section;
        Mortgage mortgage;
        SetNewMortgage(mortgage);
        ASSERT_EQ(ReadMortgageText(file, mortgage), ReadOutcome::Success);
        EXPECT_EQ(mortgage.Statements.size(), c.read);
        EXPECT_EQ(mortgage.StatementsInFile.unread, c.unread);
        EXPECT_EQ(mortgage.StatementsInFile.firstUnread, c.firstUnread);
        // Written and read again, every line of the section is still there, as written.
        const std::string written = MortgageFileText(mortgage);
        std::size_t from = written.find("[STATEMENTS]\r\n");
        // This must stop the test when the heading is missing: adding 14 to npos would wrap round
        // to 13, and the text from there would be compared.
        ASSERT_NE(from, std::string::npos);
        // The heading with its CR LF is 14 characters long. The carriage returns are then removed
        // because the program writes CR LF, while the sections above use LF alone.
        std::string section = written.substr(from + 14);
        std::erase(section, '\r');
        EXPECT_EQ(section, c.section);
        Mortgage again;
        SetNewMortgage(again);
        ASSERT_EQ(ReadMortgageText(written, again), ReadOutcome::Success);
        EXPECT_EQ(again.Statements, mortgage.Statements);
        EXPECT_EQ(again.StatementsInFile, mortgage.StatementsInFile);
        // The same through the profile reader (UTF-16 files take that way).
        Mortgage profiled;
        SetNewMortgage(profiled);
        ASSERT_EQ(ReadMortgageProfile(Profile::Parse(file), profiled), ReadOutcome::Success);
        EXPECT_EQ(profiled.StatementsInFile, mortgage.StatementsInFile);
        // Lines the owner changed are written as the program writes lines.
        mortgage.Statements = {StatementLine{DateToDayNumber(1996, 2, 1), 5.0, {}, {}}};
        // Once the lines differ from those read, the kept text no longer applies and the new line
        // comes directly after the heading. Without interest and principal it ends at the balance,
        // with no trailing commas.
        EXPECT_NE(MortgageFileText(mortgage).find("[STATEMENTS]\r\nLine1=02/01/1996,5.00\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace qm
