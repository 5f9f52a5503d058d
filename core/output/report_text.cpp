// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/report_text.h"

#include <algorithm>
#include <utility>

#include "core/engine/text_forms.h"

namespace qm {

namespace {

// Counted in characters rather than bytes, because it is handed to Utf8Prefix; the two clipboard
// sizes below are compared with a byte count.
constexpr std::size_t kLineReadLimit = 200;
constexpr long kClipboardBuffer = 128000;
constexpr long kClipboardLimit = 64000;

}  // namespace

// The term is the number of payments over payments per year, so 360 payments at 12 a year show as
// 30.00.
std::string ReportHeader(const Mortgage& m) {
    std::string header = "Principal= " + FormatMoney(m.Principal) +
                         "  Term= " + FormatFixed(static_cast<double>(m.NumberPayments) / m.PaymentsPerYear, 2) +
                         " yrs  Int rate= " + FormatAverageRate(m);
    CenterText(header, 75);
    return header;
}

// Rounds a fractional width up by adding 0.999 and truncating: 7.2 becomes 8.199 and gives 8,
// while 7.0 becomes 7.999 and stays 7. The negated test also sends NaN to 0, and the cap at 10000
// keeps the cast within int.
int ReportFieldWidth(float colWidth) {
    const double width = static_cast<double>(colWidth) + 0.999;
    if (!(width > 0.0)) return 0;
    return width > 10000.0 ? 10000 : static_cast<int>(width);
}

// Reads the text of every cell after column 0, so a caller printing many rows should compute the
// widths once and pass them on. MaxRows and MaxCols are used as last indexes, hence the inclusive
// loops.
std::vector<std::size_t> ReportFieldWidths(const GridSource& grid) {
    const int lastCol = std::min(grid.MaxCols(), kReportColumns - 1);
    const int rows = std::max(grid.MaxRows(), 0);
    std::vector<std::size_t> fields;
    for (int col = 0; col <= lastCol; ++col) {
        std::size_t field = static_cast<std::size_t>(ReportFieldWidth(grid.ColWidth(col)));
        if (col > 0) {
            std::size_t widest = 0;
            for (int row = 0; row <= rows; ++row) widest = std::max(widest, Utf8Length(grid.CellText(row, col)));
            // The extra character keeps a blank between right-aligned neighbours: a field of 8
            // whose longest text is 8 becomes 9. Column 0 has no left neighbour and keeps its grid
            // width.
            if (widest >= field) field = widest + 1;
        }
        fields.push_back(field);
    }
    return fields;
}

std::string ReportRowLine(const GridSource& grid, int row, const std::vector<std::size_t>& fields, bool limitLength) {
    // Also bounded by the widths supplied; an empty `fields` makes this -1 and the line comes out
    // empty.
    const int lastCol = std::min({grid.MaxCols(), kReportColumns - 1, static_cast<int>(fields.size()) - 1});
    std::string line;
    std::size_t length = 0;  // in characters
    for (int col = 0; col <= lastCol; ++col) {
        const std::string text = grid.CellText(row, col);
        const std::size_t size = Utf8Length(text);
        const std::size_t cell = std::max(fields[static_cast<std::size_t>(col)], size);
        // A column that would bring the line to the limit is dropped whole, along with those after
        // it, so no figure is cut in the middle.
        if (limitLength && length + cell >= kReportLineLimit) break;
        line.append(cell - size, ' ');
        line += text;
        length += cell;
    }
    return line;
}

// Measures the whole grid again on each call, which suits a single row; GridReportLines uses the
// other overload for that reason.
std::string ReportRowLine(const GridSource& grid, int row, bool limitLength) {
    return ReportRowLine(grid, row, ReportFieldWidths(grid), limitLength);
}

std::vector<std::string> GridReportLines(const GridSource& grid, const Mortgage& mortgage, bool limitLength,
                                         const ReportProgress& progress) {
    std::vector<std::string> lines;
    const int rows = std::max(grid.MaxRows(), 0);
    const std::vector<std::size_t> fields = ReportFieldWidths(grid);
    // Rows 0 through `rows` make rows + 1 lines, plus the header and the blank line.
    lines.reserve(static_cast<std::size_t>(rows) + 3);
    lines.push_back(ReportHeader(mortgage));
    lines.emplace_back();
    for (int row = 0; row <= rows; ++row) {
        if (progress) progress(row, rows);
        lines.push_back(ReportRowLine(grid, row, fields, limitLength));
    }
    if (progress) progress(rows, rows);
    return lines;
}

namespace {

bool Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

ReportTable::ReportTable(std::vector<ReportTableColumn> columns, bool trimEnd)
    : columns_(std::move(columns)), trimEnd_(trimEnd) {}

// Missing cells print as blanks and surplus cells are ignored. Text wider than its column is not
// cut but pushes the rest right. With gap 2 and width 6, a right-aligned "abc" gets 2 + 3 blanks
// before it.
std::string ReportTable::Line(const std::vector<std::string>& cells) const {
    std::string line;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const ReportTableColumn& column = columns_[c];
        const std::string empty;
        const std::string& text = c < cells.size() ? cells[c] : empty;
        const std::size_t length = Utf8Length(text);
        const std::size_t blanks = length < column.width ? column.width - length : 0;
        line.append(column.gap, ' ');
        if (!column.left) line.append(blanks, ' ');
        line += text;
        if (column.left) line.append(blanks, ' ');
    }
    if (trimEnd_)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Counts the bytes that start a character, so a two-byte letter counts once.
std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !Continuation(c); }));
}

std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Continuation(text[i])) continue;
        // Cutting only where the next character starts keeps all continuation bytes of the last
        // one kept. The result is a view into `text`, which must outlive it.
        if (count == characters) return text.substr(0, i);
        ++count;
    }
    return text;
}

// Backs up while the first byte left out is a continuation byte: a one-byte letter followed by a
// two-byte one, cut at 2, yields just the first letter.
std::string_view Utf8PrefixBytes(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && Continuation(text[bytes])) --bytes;
    return text.substr(0, bytes);
}

std::string GridBlockText(const GridSource& grid, int firstRow, int lastRow, int firstCol, int lastCol) {
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (col > firstCol) text += '\t';
            text += grid.CellText(row, col);
        }
        text += '\n';
    }
    return text;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Gives one line more than there are newlines: "a\r\nb\r\n" yields "a", "b" and an empty line, and
// empty text yields one empty line.
std::vector<std::string> SplitReportText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

bool ValidLineRange(long first, long last, long lineCount) {
    return 1 <= first && first <= last && last <= lineCount;
}

// Lines are 1-based and inclusive. A `first` below 1 gives empty text instead of being clamped,
// while a `last` past the end stops at the final line.
std::string ExportedText(const std::vector<std::string>& lines, long first, long last) {
    std::string text;
    for (long i = first; i <= last && i >= 1 && i <= static_cast<long>(lines.size()); ++i) {
        text += Utf8Prefix(lines[static_cast<std::size_t>(i - 1)], kLineReadLimit);
        text += "\r\n";
    }
    return text;
}

// The running count takes each line's bytes plus 3, one more than is written. Lines of 200 ASCII
// characters cost 203 each, so 315 of them (63945) fit and 316 (64148) set `tooMuch` and return no
// text.
ClipboardText BuildClipboardText(const std::vector<std::string>& lines, long first, long last) {
    ClipboardText result;
    long count = 0;
    for (long i = first; i <= last && i >= 1 && i <= static_cast<long>(lines.size()); ++i) {
        ++count;
        // Within the buffer, never splitting a character.
        const std::string_view line = Utf8Prefix(lines[static_cast<std::size_t>(i - 1)], kLineReadLimit);
        // Tested before subtracting, since a negative difference would turn into a huge unsigned
        // size.
        const std::size_t room =
            count < kClipboardBuffer - 1 ? static_cast<std::size_t>(kClipboardBuffer - 1 - count) : 0;
        const std::string_view part = Utf8PrefixBytes(line, room);
        result.text += part;
        count += static_cast<long>(part.size());
        result.text += "\r\n";
        count += 2;
    }
    if (count >= kClipboardLimit) {
        result.tooMuch = true;
        result.text.clear();
    }
    return result;
}

// Holds back one line's height: 1000 over 30 is 33, giving 32. The result is at least 1, even on a
// page shorter than a line.
int LinesPerPage(int pageHeight, int lineHeight) {
    if (lineHeight <= 0) return 1;
    return std::max(pageHeight / lineHeight - 1, 1);
}

}  // namespace qm
