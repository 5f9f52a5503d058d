// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reports as lines of text: a grid becomes a centred header line, an empty line and one
// right-aligned line per row; ranges of those lines go to the printer, a file or the
// clipboard.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/reports/grid_table.h"

namespace qm {

/// Grids give at most this many columns to a report (columns 0 .. 9).
inline constexpr int kReportColumns = 10;
/// A report line built for the Output Contents text stays below this many characters.
inline constexpr std::size_t kReportLineLimit = 255;

/// "Principal= $80,000.00  Term= 30.00 yrs  Int rate= 9.500% (locked)", centred in 75 columns.
std::string ReportHeader(const Mortgage& mortgage);

/// A column's field width: its width in characters + 0.999, truncated.
int ReportFieldWidth(float colWidth);

/// The fields of columns 0 .. min(MaxCols, 9) for a whole report: each column's
/// ReportFieldWidth, except that a column after the first whose widest text (its heading
/// included) fills or overflows its field gets a field one character wider than that text, so
/// that no cell runs into the one before it and the column still lines up from row to row.
std::vector<std::size_t> ReportFieldWidths(const GridSource& grid);

/// One grid row as a report line: the cells of columns 0 .. min(MaxCols, 9), each right-
/// aligned in its field of `fields` (a longer text is not cut). With `limitLength`, cells are
/// appended only while the line stays within 254 characters; the first that would not fit
/// ends the line.
std::string ReportRowLine(const GridSource& grid, int row, const std::vector<std::size_t>& fields,
                          bool limitLength = true);
/// The same with the fields of the whole grid (which it reads for them).
std::string ReportRowLine(const GridSource& grid, int row, bool limitLength = true);

/// Called with each row as its line is built, then with MaxRows once more at the end.
using ReportProgress = std::function<void(int row, int rows)>;

/// The header, an empty line, and one line per grid row from the heading row to MaxRows.
std::vector<std::string> GridReportLines(const GridSource& grid, const Mortgage& mortgage, bool limitLength = true,
                                         const ReportProgress& progress = {});

/// Characters (UTF-8 code points) in a text.
std::size_t Utf8Length(std::string_view text);

/// A report laid out in fixed columns, for the reports a calculator writes line by line
/// rather than through a grid (GridReportLines). Each column has a width in characters, its
/// cells right-aligned in it unless `left`, and `gap` blanks before it. A text longer than its
/// column is kept whole and pushes the rest of the line to the right; a missing or empty cell
/// is blanks. With `trimEnd`, a line loses the blanks it ends with.
///
///     const ReportTable table({{10}, {7}, {19, false, 2}});
///     lines.push_back(table.Line({"Date", "Pymt#", "Balance"}));
struct ReportTableColumn {
    std::size_t width = 0;
    bool left = false;
    std::size_t gap = 0;
};
class ReportTable {
  public:
    explicit ReportTable(std::vector<ReportTableColumn> columns, bool trimEnd = false);
    std::string Line(const std::vector<std::string>& cells) const;

  private:
    std::vector<ReportTableColumn> columns_;
    bool trimEnd_;
};

/// The first `characters` characters of a UTF-8 text: a cut never splits a character.
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

/// The longest start of a UTF-8 text that fits in `bytes` bytes without splitting a character.
std::string_view Utf8PrefixBytes(std::string_view text, std::size_t bytes);

/// A block of grid cells as a spreadsheet pastes it: rows firstRow .. lastRow, each one line of
/// its cells' texts in columns firstCol .. lastCol separated by tabs, each line ending in LF.
/// Addresses are the grid's (row 0 the headings, column 0 the row headings).
std::string GridBlockText(const GridSource& grid, int firstRow, int lastRow, int firstCol, int lastCol);

/// Each line followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

/// The lines of a multi-line text, split at CR LF or LF. A text that ends with a line end has
/// an empty last line, as a text box counts it.
std::vector<std::string> SplitReportText(std::string_view text);

/// True when 1 <= first <= last <= lineCount.
bool ValidLineRange(long first, long last, long lineCount);

inline constexpr const char* kInvalidRangeCaption = "Invalid Numbers";
inline constexpr const char* kInvalidRangeText =
    "One or more of the numbers you entered are invalid!  Please double check the number ranges.";

/// The bytes a file export writes for lines first .. last (1-based, a valid range): each line
/// cut to its first 200 characters, followed by CR LF.
std::string ExportedText(const std::vector<std::string>& lines, long first, long last);

/// The clipboard's text for lines first .. last: each line cut to 200 characters, followed by
/// CR LF, all within a buffer of 128,000 bytes. `tooMuch` is set when the count reaches
/// 64,000, and then nothing may be copied.
struct ClipboardText {
    std::string text;
    bool tooMuch = false;
};
ClipboardText BuildClipboardText(const std::vector<std::string>& lines, long first, long last);

inline constexpr const char* kCopyFailedCaption = "Couldn't Copy!";
inline constexpr const char* kTooMuchDataText = "Too much data.  Copy to the clipboard in sections.";

/// Lines a printed page holds: page height / line height - 1 (slot 0 stays empty).
int LinesPerPage(int pageHeight, int lineHeight);

}  // namespace qm
