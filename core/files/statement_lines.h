// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text forms of the lender's statement lines: one row as a user types, pastes or exports
// it (date, balance, and optionally the payment's interest and principal), the rows of a bank's
// CSV export or of a spreadsheet copy, and the value the mortgage file keeps for each line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/mortgage.h"

namespace qm {

/// The most a statement amount may be.
inline constexpr double kMaxStatementAmount = 999999999.99;

/// An amount as statements write it: blanks around it, an optional "$", thousands separators
/// in groups of three, and decimals, e.g. "$79,506.73", "79506.73". Rounded to the cent;
/// 0 .. 999,999,999.99. An amount marked "CR" is a credit, not an amount owed: none.
std::optional<double> ParseStatementAmount(std::string_view text);

/// A real calendar date written MM/DD/YYYY (02/30/1996 is none), years 1900 .. 2100.
std::optional<DayNumber> ParseStatementDate(std::string_view text);

/// The fields of one row: split at tabs when it holds one, else at commas outside double
/// quotes (a quoted field may hold commas, and "" stands for one quote). Blanks around each
/// field and a carriage return at the end are dropped.
std::vector<std::string> SplitStatementRow(std::string_view row);

/// Why an amount of row `row` is refused: "Row 3: the balance "4,5" is not an amount of money
/// from $0.00 to $999,999,999.99." (`what`: balance, interest or principal), or that an amount
/// marked "CR" is a credit. A value is quoted by its first 15 characters only.
std::string NotAnAmountText(int row, std::string_view what, std::string_view text);

/// Why one field of row `row` is refused (`field` 0 the date, 1 the balance, 2 the interest,
/// 3 the principal), in the words a row of a paste gets; none for a field that reads, or is
/// empty.
std::optional<std::string> StatementFieldProblem(int row, int field, std::string_view text);

/// A statement line or the reason it is refused, which names row `row`.
struct StatementRow {
    std::optional<StatementLine> line;  // none for an empty row
    std::string error;                  // set when the row is refused
};

/// Reads the fields of one row: date, balance, then interest and principal (either may be
/// empty). An empty row is no line and no error.
StatementRow ReadStatementFields(const std::vector<std::string>& fields, int row);

/// Splits and reads one row as ReadStatementFields does; a row in which a comma outside
/// double quotes splits an amount written with thousands separators ("$79,506.73", which
/// would read as a balance of $79.00 and an interest of $506.73) is refused.
StatementRow ReadStatementRow(std::string_view row, int number);

/// A statement line as a user numbers it.
struct NumberedLine {
    int row = 0;
    StatementLine line;
};

/// Lines in date order, or the first reason to refuse them.
struct StatementLines {
    std::vector<StatementLine> lines;
    std::vector<int> rows;  // the row each line came from
    std::string error;      // empty when they were taken
    std::string note;       // which columns were read, where headings named them
};

/// Sorts `lines` by date; refuses a date that an earlier row already has, naming both rows,
/// and more than kMaxStatementLines lines, naming the first row beyond them.
StatementLines OrderStatementLines(std::vector<NumberedLine> lines);

/// The rows of a text (a CSV file, or rows copied from a spreadsheet), numbered from 1: rows end
/// in LF, CR LF or a CR alone, and a file saved as UTF-16 with its byte-order mark reads as the
/// same text. Empty rows are skipped, and a first row without a digit is taken for the column
/// headings: where they name the date (Date, Posting Date, Due Date) and the balance (Balance,
/// Principal Balance, Ending Balance, Unpaid Principal), those columns are read, with the
/// Interest and Principal columns where there are any, and `note` says which; else the first
/// four columns are, and headings over more columns are refused. The first row refused refuses
/// the whole text.
StatementLines ParseStatementText(std::string_view text);

/// The value kept in the mortgage file: "MM/DD/YYYY,BALANCE[,INTEREST,PRINCIPAL]", amounts with
/// two decimals and no "$" or separators ("02/01/1996,79506.73,629.40,42.88").
std::string StatementLineText(const StatementLine& line);

}  // namespace qm
