#include "core/output/report_text.h"

#include <algorithm>

#include "core/engine/text_forms.h"

namespace qm {

namespace {

constexpr std::size_t kLineReadLimit = 200;
constexpr long kClipboardBuffer = 128000;
constexpr long kClipboardLimit = 64000;

}  // namespace

std::string ReportHeader(const Mortgage& m) {
    std::string header = "Principal= " + FormatMoney(m.Principal) +
                         "  Term= " + FormatFixed(static_cast<double>(m.NumberPayments) / m.PaymentsPerYear, 2) +
                         " yrs  Int rate= " + FormatAverageRate(m);
    CenterText(header, 75);
    return header;
}

int ReportFieldWidth(float colWidth) {
    const double width = static_cast<double>(colWidth) + 0.999;
    if (!(width > 0.0)) return 0;
    return width > 10000.0 ? 10000 : static_cast<int>(width);
}

std::string ReportRowLine(const GridSource& grid, int row, bool limitLength) {
    const int lastCol = std::min(grid.MaxCols(), kReportColumns - 1);
    std::string line;
    for (int col = 0; col <= lastCol; ++col) {
        const std::string text = grid.CellText(row, col);
        const std::size_t width = static_cast<std::size_t>(ReportFieldWidth(grid.ColWidth(col)));
        const std::size_t cell = std::max(width, text.size());
        if (limitLength && line.size() + cell >= kReportLineLimit) break;
        line.append(cell - text.size(), ' ');
        line += text;
    }
    return line;
}

std::vector<std::string> GridReportLines(const GridSource& grid, const Mortgage& mortgage, bool limitLength) {
    std::vector<std::string> lines;
    const int rows = std::max(grid.MaxRows(), 0);
    lines.reserve(static_cast<std::size_t>(rows) + 3);
    lines.push_back(ReportHeader(mortgage));
    lines.emplace_back();
    for (int row = 0; row <= rows; ++row) lines.push_back(ReportRowLine(grid, row, limitLength));
    return lines;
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

std::string ExportedText(const std::vector<std::string>& lines, long first, long last) {
    std::string text;
    for (long i = first; i <= last && i >= 1 && i <= static_cast<long>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        text.append(line, 0, std::min(line.size(), kLineReadLimit));
        text += "\r\n";
    }
    return text;
}

ClipboardText BuildClipboardText(const std::vector<std::string>& lines, long first, long last) {
    ClipboardText result;
    long count = 0;
    for (long i = first; i <= last && i >= 1 && i <= static_cast<long>(lines.size()); ++i) {
        ++count;
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        const std::size_t length = std::min(line.size(), kLineReadLimit);
        for (std::size_t c = 0; c < length && count < kClipboardBuffer - 1; ++c, ++count) result.text += line[c];
        result.text += "\r\n";
        count += 2;
    }
    if (count >= kClipboardLimit) {
        result.tooMuch = true;
        result.text.clear();
    }
    return result;
}

int LinesPerPage(int pageHeight, int lineHeight) {
    if (lineHeight <= 0) return 1;
    return std::max(pageHeight / lineHeight - 1, 1);
}

}  // namespace qm
