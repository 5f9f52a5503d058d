// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/report_text.h"

#include <gtest/gtest.h>

#include "core/engine/amortization.h"
#include "core/reports/amortization_table.h"

namespace qm {
namespace {

Mortgage NewComputed() {
    Mortgage m;
    SetNewMortgage(m);
    ComputeSchedule(m);
    return m;
}

// A grid of `columns` columns of width 4 whose cells read "r<row>c<col>".
GridTable Grid(int columns, int rows, float width = 4.0f) {
    GridTable grid;
    for (int c = 0; c < columns; ++c)
        grid.columns.push_back({"h" + std::to_string(c), width, true, CellAlignment::Right});
    for (int r = 1; r <= rows; ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < columns; ++c) cells.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
        grid.rows.push_back(cells);
    }
    return grid;
}

TEST(ReportText, HeaderIsCentredIn75Columns) {
    const Mortgage m = NewComputed();
    // 65 characters: 65 / 2 + 75 / 2 - 65 = 4 blanks in front, one fewer than an even split.
    EXPECT_EQ(ReportHeader(m), "    Principal= $80,000.00  Term= 30.00 yrs  Int rate= 9.500% (locked)");
}

TEST(ReportText, FieldsRightAlignedByWidth) {
    EXPECT_EQ(ReportFieldWidth(5.1f), 6);
    EXPECT_EQ(ReportFieldWidth(10.0f), 10);
    EXPECT_EQ(ReportFieldWidth(0.0f), 0);
    EXPECT_EQ(ReportFieldWidth(0.002f), 1);
    // No text fills its field: the fields are the columns' widths.
    GridTable grid = Grid(3, 1, 6.0f);
    EXPECT_EQ(ReportRowLine(grid, 0), "    h0    h1    h2");
    EXPECT_EQ(ReportRowLine(grid, 1), "  r1c0  r1c1  r1c2");
    // A longer text is not cut; its column widens to one more than it in every row.
    grid.rows[0][1] = "much too long";
    EXPECT_EQ(ReportRowLine(grid, 0), "    h0            h1    h2");
    EXPECT_EQ(ReportRowLine(grid, 1), "  r1c0 much too long  r1c2");
}

TEST(ReportText, FullFieldsWidenForTheWholeReport) {
    struct Case {
        const char* what;
        std::vector<std::string> cells;  // column 1 of rows 1 and 2 (the heading is "h1")
        std::vector<std::string> lines;  // rows 0 .. 2
    };
    const Case cases[] = {
        {"none full: unchanged", {"1234", "12"}, {"  h0   h1", "  a1 1234", "  a2   12"}},
        {"one fills it", {"12345", "12"}, {"  h0    h1", "  a1 12345", "  a2    12"}},
        {"one overflows it", {"1234567", "1"}, {"  h0      h1", "  a1 1234567", "  a2       1"}},
    };
    for (const Case& c : cases) {
        GridTable grid;
        grid.columns = {{"h0", 4.0f, true, CellAlignment::Right}, {"h1", 5.0f, true, CellAlignment::Right}};
        grid.rows = {{"a1", c.cells[0]}, {"a2", c.cells[1]}};
        std::vector<std::string> lines;
        for (int row = 0; row <= 2; ++row) lines.push_back(ReportRowLine(grid, row));
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    GridTable wide;
    wide.columns = {{"h0", 2.0f, true, CellAlignment::Right}, {"h1", 2.0f, true, CellAlignment::Right}};
    wide.rows = {{"longer", "x"}};
    // Column 0 keeps its field; column 1 is filled by its heading.
    EXPECT_EQ(ReportRowLine(wide, 0), "h0 h1");
    EXPECT_EQ(ReportRowLine(wide, 1), "longer  x");
}

TEST(ReportText, SixFigureBalanceInSomeRowsStillLinesUp) {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = 150000.0;
    ComputeSchedule(m);
    const auto lines = GridReportLines(AmortizationGrid(m), m);
    ASSERT_GT(lines.size(), 300u);
    // The balance runs from six figures down to five; the rate never touches it.
    const std::size_t length = lines[2].size();
    int sixFigures = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), length) << lines[i];
        const std::size_t dollar = lines[i].rfind('$');
        if (i > 2) {
            EXPECT_EQ(lines[i][dollar - 1], ' ') << lines[i];
        }
        if (lines[i].size() - dollar == 11) ++sixFigures;
    }
    EXPECT_GT(sixFigures, 0);
    EXPECT_LT(sixFigures, static_cast<int>(lines.size()) - 3);
    EXPECT_NE(lines[3].find(" 9.500% $149,926.22"), std::string::npos) << lines[3];
}

TEST(ReportText, AtMostTenColumns) {
    const GridTable grid = Grid(12, 1, 5.0f);
    const std::string line = ReportRowLine(grid, 1);
    EXPECT_NE(line.find("r1c9"), std::string::npos);
    EXPECT_EQ(line.find("r1c10"), std::string::npos);
    EXPECT_EQ(line.size(), 50u);
}

TEST(ReportText, LongRowsLoseTheirRightmostCells) {
    const GridTable grid = Grid(4, 1, 100.0f);
    // Fields of 100: two fit (200), the third would reach 300.
    EXPECT_EQ(ReportRowLine(grid, 1).size(), 200u);
    EXPECT_EQ(ReportRowLine(grid, 1, false).size(), 400u);
    const GridTable exact = Grid(3, 1, 127.0f);
    EXPECT_EQ(ReportRowLine(exact, 1).size(), 254u);  // 254 is still within the limit
    const GridTable over = Grid(2, 1, 127.5f);
    EXPECT_EQ(ReportRowLine(over, 1).size(), 128u);  // 256 would not be
    const GridTable reaches255 = Grid(3, 1, 85.0f);
    EXPECT_EQ(ReportRowLine(reaches255, 1).size(), 170u);  // nor would 255
}

TEST(ReportText, AmortizationReportLines) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedInterestRateActive = 0;
    m.StartDate = DateToDayNumber(1994, 12, 1);
    for (int i = 0; i < 360; ++i) m.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = 100.0;
    ComputeSchedule(m);
    const auto lines = GridReportLines(AmortizationGrid(m), m);
    ASSERT_EQ(lines.size(), 363u);
    EXPECT_EQ(lines[1], "");
    // The dates fill their field, so the date column is one wider for the whole report.
    EXPECT_EQ(lines[2], " Pymt#       Date      To Pri Extra Pri      To Int   Rate    Balance");
    EXPECT_EQ(lines[3], "     1 01/01/1995      $40.14   $100.00     $632.54 9.500% $79,859.86");
    EXPECT_EQ(lines[219], "   217 01/01/2013     $669.62   $100.00       $3.06 9.500%   $-283.08");
    EXPECT_EQ(lines[220], "   218 02/01/2013       $0.00   $100.00       $0.00 9.500%      $0.00");
    const std::string text = JoinLinesCrLf(lines);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 363);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(ReportText, Ranges) {
    struct Case {
        long first, last, count;
        bool valid;
    };
    for (const Case c : {Case{1, 1, 1, true}, Case{1, 10, 10, true}, Case{3, 3, 10, true}, Case{0, 5, 10, false},
                         Case{6, 5, 10, false}, Case{1, 11, 10, false}, Case{-1, 5, 10, false}}) {
        EXPECT_EQ(ValidLineRange(c.first, c.last, c.count), c.valid) << c.first << ".." << c.last << " of " << c.count;
    }
    EXPECT_EQ(SplitReportText("a\r\nb\r\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SplitReportText("a\nb"), (std::vector<std::string>{"a", "b"}));
}

TEST(ReportText, ExportAndClipboardCutLinesAt200) {
    const std::vector<std::string> lines{"first", std::string(250, 'x'), "third"};
    EXPECT_EQ(ExportedText(lines, 2, 3), std::string(200, 'x') + "\r\nthird\r\n");
    const ClipboardText clip = BuildClipboardText(lines, 1, 2);
    EXPECT_FALSE(clip.tooMuch);
    EXPECT_EQ(clip.text, "first\r\n" + std::string(200, 'x') + "\r\n");
}

TEST(ReportText, CutsNeverSplitACharacter) {
    const std::string euro = "\xE2\x82\xAC";  // three bytes, one character
    // The 200th character is the euro sign: it stays whole and the cut falls after it.
    const std::vector<std::string> lines{std::string(199, 'x') + euro + "yz"};
    EXPECT_EQ(ExportedText(lines, 1, 1), std::string(199, 'x') + euro + "\r\n");
    EXPECT_EQ(BuildClipboardText(lines, 1, 1).text, std::string(199, 'x') + euro + "\r\n");
    EXPECT_EQ(Utf8Prefix("a" + euro + "b", 1), "a");
    EXPECT_EQ(Utf8Prefix("a" + euro + "b", 2), "a" + euro);
    EXPECT_EQ(Utf8PrefixBytes("a" + euro + "b", 3), "a");  // 3 bytes would end inside the euro
    EXPECT_EQ(Utf8PrefixBytes("a" + euro + "b", 4), "a" + euro);
    EXPECT_EQ(Utf8Length("a" + euro + "b"), 3u);
}

TEST(ReportText, ClipboardRefusesTooMuch) {
    // Each line counts its characters, its line end and one more, 203 for these: 315 lines
    // stay below 64,000, 316 reach it.
    const std::vector<std::string> lines(400, std::string(200, 'y'));
    EXPECT_FALSE(BuildClipboardText(lines, 1, 315).tooMuch);
    const ClipboardText tooMuch = BuildClipboardText(lines, 1, 316);
    EXPECT_TRUE(tooMuch.tooMuch);
    EXPECT_TRUE(tooMuch.text.empty());
}

TEST(ReportText, LinesPerPageLeaveSlotZero) {
    EXPECT_EQ(LinesPerPage(2100, 100), 20);
    EXPECT_EQ(LinesPerPage(150, 100), 1);  // never less than one line a page
    EXPECT_EQ(LinesPerPage(100, 0), 1);
}

TEST(ReportTable, ColumnsAlignGapAndKeepLongTexts) {
    const ReportTable table({{6}, {8, true, 2}, {5}});
    struct Case {
        std::vector<std::string> cells;
        std::string line;
    } cases[] = {
        {{"12", "Date", "$1.00"}, "    12  Date    $1.00"},
        {{"1234567", "x", "1"}, "1234567  x           1"},        // too long: kept whole, the rest moves right
        {{"1"}, "     1" + std::string(2 + 8 + 5, ' ')},          // missing cells are blanks
        {{"é", "ü", ""}, "     é  ü" + std::string(7 + 5, ' ')},  // width in characters, not bytes
    };
    for (const Case& c : cases) EXPECT_EQ(table.Line(c.cells), c.line);
    EXPECT_EQ(ReportTable({{6}, {8, true, 2}}, true).Line({"1", "x"}), "     1  x");
}

}  // namespace
}  // namespace qm
