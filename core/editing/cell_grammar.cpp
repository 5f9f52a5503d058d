// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/cell_grammar.h"

#include <algorithm>
#include <utility>

namespace qm {

namespace {

// Turns text typed or pasted into grid cells into numbers, into the form a cell shows, or into a
// refusal message. A pasted text is split into values or rows, each value is checked and
// rewritten, and the resulting plan is turned into cell writes. The payment grid has its own path
// for its rate and extra columns, while ColumnPaste builds such plans for other grids from a
// callback. Typed entries go through the same number parsing. The functions share no state.
void Trim(std::string_view& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
}

}  // namespace

// The blank in place of "$" keeps the text's length, and ParseCellNumber trims it on the way back:
// 50 is written as " 50.00".
std::string PaymentCellText(PaymentColumn column, double value) {
    if (column == PaymentColumn::Rate) return FormatFixed(value, 3);
    std::string text = FormatMoney(value);
    if (!text.empty() && text.front() == '$') text.front() = ' ';
    return text;
}

// Trims twice because taking off a sign can bare more blanks: "$ 12.5 %" becomes " 12.5 " and then
// "12.5". One leading "$" and one trailing "%" are dropped; a second is left for ReadGroupedNumber
// to judge. A text with nothing left, such as "$" alone, gives no value.
std::optional<double> ParseCellNumber(std::string_view text) {
    Trim(text);
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    Trim(text);
    if (text.empty()) return std::nullopt;

    return ReadGroupedNumber(text);
}

// The end of the text also ends a value, so i runs one past the last character. Empty values in
// the middle are kept so that later ones hold their rows: 1, two tabs and 3 give "1", "" and "3".
// Empty ones at the end are dropped.
std::vector<std::string> SplitPastedValues(std::string_view text) {
    std::vector<std::string> values;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') continue;
        std::string_view value = text.substr(start, i - start);
        Trim(value);
        values.emplace_back(value);
        // A carriage return with its line feed counts once; otherwise an empty value would appear
        // between every two lines.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    while (!values.empty() && values.back().empty()) values.pop_back();
    return values;
}

// Length is counted in bytes. For a text of 20 bytes the cut starts at 15 and moves back while the
// byte there continues a character, so a two-byte character at offsets 14 and 15 is left out whole
// and 14 bytes are quoted.
ValidationMessage TooLongCellMessage(std::string_view text, const std::string& rowName, long long row) {
    // Quoted by its start only, cut where no UTF-8 sequence is split.
    std::size_t end = std::min(text.size(), kCellTextLimit);
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return ValidationMessage{"Bad Number!",
                             QuoteTyped(std::string(text.substr(0, end)) + "...") + " for " + rowName + " " +
                                 FormatCount(row) + " is too long for the cell.  Nothing was pasted.",
                             MessageIcon::Stop};
}

std::optional<double> ReadCellValue(PaymentColumn column, std::string_view text) {
    const std::optional<double> value = ParseCellNumber(text);
    const double most = column == PaymentColumn::Rate ? kMaxRate : kMaxPrincipal;
    // Both ends of the range are accepted. The negated form also refuses a NaN, for which both
    // comparisons are false.
    if (!value || !(*value >= 0.0 && *value <= most)) return std::nullopt;
    return value;
}

namespace {

// Why a cell refuses `text` ("\"75\" for payment 3 is not a rate from 0.000 to 50.000."), or
// nothing when it takes it; `tail` ends the message.
std::optional<ValidationMessage> CellTextRefusal(std::string_view text, PaymentColumn column, long long payment,
                                                 const char* tail) {
    const std::string where = " for payment " + FormatCount(payment);
    const auto refuse = [tail](std::string text) {
        return ValidationMessage{"Bad Number!", std::move(text) + tail, MessageIcon::Stop};
    };
    // The checks go from length to number to range, and the first to fail words the message.
    // Length comes first so that a long text is not quoted in full; blanks count towards it.
    if (text.size() > kCellTextLimit) return TooLongCellMessage(text, "payment", payment);
    const std::string quoted = QuoteTyped(text);
    if (!ParseCellNumber(text)) return refuse(quoted + where + " is not a number.");
    if (!ReadCellValue(column, text)) {
        if (column == PaymentColumn::Rate)
            return refuse(quoted + where + " is not a rate from 0.000 to " + FormatFixed(kMaxRate, 3) + ".");
        return refuse(quoted + where + " is not an amount from " + FormatMoney(0.0) + " to " +
                      FormatMoney(kMaxPrincipal) + ".");
    }
    return std::nullopt;
}

}  // namespace

std::optional<ValidationMessage> CheckCellText(std::string_view text, PaymentColumn column, long long payment) {
    return CellTextRefusal(text, column, payment, "  Nothing was pasted.");
}

std::optional<ValidationMessage> TypedCellRefusal(std::string_view text, PaymentColumn column, long long payment) {
    if (auto comma = DecimalCommaCellMessage(text, "payment", payment)) return comma;
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    if (trimmed.empty()) return std::nullopt;  // an emptied cell is put back as it was
    return CellTextRefusal(text, column, payment, "");
}

std::optional<ValidationMessage> DecimalCommaCellMessage(std::string_view text, const std::string& rowName,
                                                         long long row) {
    if (!HasDecimalComma(text)) return std::nullopt;
    return ValidationMessage{"Bad Number!",
                             QuoteTyped(text) + " for " + rowName + " " + FormatCount(row) + " is not a number.",
                             MessageIcon::Stop};
}

// Splits into lines, then each line at its tabs. A line yields at least one value, so a blank line
// in the middle stays as a row with one empty value and later rows keep their place.
std::vector<std::vector<std::string>> SplitPastedRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        std::vector<std::string> row;
        const std::string_view line = text.substr(start, i - start);
        std::size_t cell = 0;
        for (std::size_t j = 0; j <= line.size(); ++j) {
            if (j < line.size() && line[j] != '\t') continue;
            std::string_view value = line.substr(cell, j - cell);
            Trim(value);
            row.emplace_back(value);
            cell = j + 1;
        }
        rows.push_back(std::move(row));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line holding just a tab has two values, so it does not count as empty and stays.
    const auto empty = [](const std::vector<std::string>& row) { return row.size() == 1 && row.front().empty(); };
    while (!rows.empty() && empty(rows.back())) rows.pop_back();
    return rows;
}

namespace {

std::optional<ValidationMessage> TooManyRows(std::size_t count, const char* what, int firstRow, int maxRows) {
    // The first row counts too: from payment 358 of 360 there is room for 360 - 358 + 1 = 3. A
    // first row outside the grid leaves room for 0.
    const int room = firstRow >= 1 && firstRow <= maxRows ? maxRows - firstRow + 1 : 0;
    if (static_cast<long long>(count) <= room) return std::nullopt;
    return ValidationMessage{"Too Many Values!",
                             "The clipboard holds " + FormatCount(static_cast<long long>(count)) + " " + what +
                                 ", but only " + FormatCount(room) + " payments follow from payment " +
                                 FormatCount(firstRow) + ".  Nothing was pasted.",
                             MessageIcon::Stop};
}

}  // namespace

// One bad value refuses the whole paste: the texts gathered so far are cleared and the message
// names payment firstRow + k. An empty list gives neither texts nor a refusal.
PastePlan PlanPaste(const std::vector<std::string>& values, PaymentColumn column, int firstRow, int maxRows) {
    PastePlan plan;
    if (values.empty()) return plan;
    if ((plan.refusal = TooManyRows(values.size(), "values", firstRow, maxRows))) return plan;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if ((plan.refusal = CheckCellText(values[k], column, firstRow + static_cast<long long>(k)))) {
            plan.texts.clear();
            return plan;
        }
        // The dereference relies on the check above, which passes only what ParseCellNumber can
        // read.
        plan.texts.push_back(PaymentCellText(column, *ParseCellNumber(values[k])));
    }
    return plan;
}

PastePlan PlanClipboardPaste(std::string_view text, PaymentColumn column, int firstRow, int maxRows) {
    const std::vector<std::vector<std::string>> rows = SplitPastedRows(text);
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    // A block needs two rows and, in some row, two values. A single line of three tabbed values
    // therefore goes down the column and fills three rows.
    if (rows.size() < 2 || width < 2) return PlanPaste(SplitPastedValues(text), column, firstRow, maxRows);

    PastePlan plan;
    // From Rate both columns are open, from Extra only itself. As width is at least 2 here, a
    // block starting in Extra is refused whatever it holds.
    const std::size_t room = column == PaymentColumn::Rate ? 2 : 1;
    if (width > room) {
        plan.refusal = ValidationMessage{"Too Many Values!",
                                         "The clipboard holds " + FormatCount(static_cast<long long>(width)) +
                                             " columns, but only " + FormatCount(static_cast<long long>(room)) +
                                             (room == 1 ? " column takes" : " columns take") +
                                             " values from this cell on.  Nothing was pasted.",
                                         MessageIcon::Stop};
        return plan;
    }
    if ((plan.refusal = TooManyRows(rows.size(), "rows", firstRow, maxRows))) return plan;
    // Writes divides by this to place each text, so the loops below have to add exactly width
    // texts for each row, row by row.
    plan.columns = static_cast<int>(width);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            // A short line leaves its last cells empty, which no cell takes.
            const std::string value = c < rows[r].size() ? rows[r][c] : std::string();
            // Relies on Rate and Extra being neighbours: a block from Rate gives 2 + 0 and 2 + 1.
            const auto target = static_cast<PaymentColumn>(static_cast<int>(column) + static_cast<int>(c));
            if ((plan.refusal = CheckCellText(value, target, firstRow + static_cast<long long>(r)))) {
                plan.texts.clear();
                return plan;
            }
            plan.texts.push_back(PaymentCellText(target, *ParseCellNumber(value)));
        }
    }
    return plan;
}

PastePlan PlanPaste(const std::vector<std::string>& values,
                    const std::function<std::optional<std::string>(double)>& cellText, int firstRow, int maxRows,
                    const std::string& rowName) {
    PastePlan plan;
    if (values.empty()) return plan;
    const int room = firstRow >= 1 && firstRow <= maxRows ? maxRows - firstRow + 1 : 0;
    if (static_cast<long long>(values.size()) > room) {
        plan.refusal =
            ValidationMessage{"Too Many Values!",
                              "The clipboard holds " + FormatCount(static_cast<long long>(values.size())) +
                                  " values, but only " + FormatCount(room) + " " + rowName + "s follow from " +
                                  rowName + " " + FormatCount(firstRow) + ".  Nothing was pasted.",
                              MessageIcon::Stop};
        return plan;
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k].size() > kCellTextLimit) {
            plan.refusal = TooLongCellMessage(values[k], rowName, firstRow + static_cast<long long>(k));
            return plan;
        }
        const std::optional<double> value = ParseCellNumber(values[k]);
        // A text that is no number and a number that cellText declines get the same refusal.
        const std::optional<std::string> text = value ? cellText(*value) : std::nullopt;
        if (!text) {
            plan.texts.clear();
            plan.refusal = ValidationMessage{"Bad Number!",
                                             "\"" + values[k] + "\" for " + rowName + " " +
                                                 FormatCount(firstRow + static_cast<long long>(k)) +
                                                 " is not a number.  Nothing was pasted.",
                                             MessageIcon::Stop};
            return plan;
        }
        plan.texts.push_back(*text);
    }
    return plan;
}

namespace {

// Maps each column other than Rate to Extra, so the result does not tell whether col is editable;
// IsPaymentColumn does.
PaymentColumn ColumnKind(int col) {
    return col == static_cast<int>(PaymentColumn::Rate) ? PaymentColumn::Rate : PaymentColumn::Extra;
}

bool IsPaymentColumn(int col) {
    return col == static_cast<int>(PaymentColumn::Rate) || col == static_cast<int>(PaymentColumn::Extra);
}

// The writes of a planned paste whose texts go `plan.columns` to a row from (row, col).
CellRules::PastePlan Writes(const PastePlan& plan, int row, int col) {
    CellRules::PastePlan writes;
    writes.refusal = plan.refusal;
    // With two columns from row 4, column 2, text k = 3 goes to row 4 + 3 / 2 = 5 and column 2 + 3
    // % 2 = 3.
    for (std::size_t k = 0; k < plan.texts.size(); ++k)
        writes.writes.push_back(
            {row + static_cast<int>(k) / plan.columns, col + static_cast<int>(k) % plan.columns, plan.texts[k]});
    return writes;
}

}  // namespace

std::function<CellRules::PastePlan(const std::string& text, int row, int col, int maxRows)> ColumnPaste(
    std::function<std::optional<std::string>(int col, double value)> valueText, std::string rowName, int lastCol) {
    // The returned function owns the callback and the row name and can outlive this call; whatever
    // valueText refers to has to live as long.
    return [valueText = std::move(valueText), rowName = std::move(rowName), lastCol](const std::string& text, int row,
                                                                                     int col, int maxRows) {
        // Plans one list of values straight down one grid column, one text to a row.
        const auto down = [&](const std::vector<std::string>& values, int column) {
            return Writes(PlanPaste(
                              values, [&](double value) { return valueText(column, value); }, row, maxRows, rowName),
                          row, column);
        };
        const std::vector<std::vector<std::string>> rows = SplitPastedRows(text);
        std::size_t width = 0;
        for (const auto& line : rows) width = std::max(width, line.size());
        if (lastCol == 0 || rows.size() < 2 || width < 2) {
            const std::vector<std::string> values = SplitPastedValues(text);
            return values.empty() ? CellRules::PastePlan{} : down(values, col);
        }
        CellRules::PastePlan block;
        // From column 3 with lastCol 5 there is room for 3. Past lastCol the room is set to 0,
        // since a negative difference would become a huge unsigned count.
        const std::size_t room = col <= lastCol ? static_cast<std::size_t>(lastCol - col + 1) : 0;
        if (width > room) {
            block.refusal = ValidationMessage{"Too Many Values!",
                                              "The clipboard holds " + FormatCount(static_cast<long long>(width)) +
                                                  " columns, but only " + FormatCount(static_cast<long long>(room)) +
                                                  (room == 1 ? " column takes" : " columns take") +
                                                  " values from this cell on.  Nothing was pasted.",
                                              MessageIcon::Stop};
            return block;
        }
        // Column by column, each checked as a column paste is; a short line leaves its last
        // cells empty.
        for (std::size_t c = 0; c < width; ++c) {
            std::vector<std::string> values;
            for (const auto& line : rows) values.push_back(c < line.size() ? line[c] : std::string());
            CellRules::PastePlan column = down(values, col + static_cast<int>(c));
            // A refusal drops what earlier columns had planned. A bad value low in the first
            // column is reported ahead of one higher up in the second, unlike in
            // PlanClipboardPaste, which goes row by row.
            if (column.refusal) return column;
            block.writes.insert(block.writes.end(), column.writes.begin(), column.writes.end());
        }
        return block;
    };
}

// Runs the paste plan on this one text and keeps only its refusal, so typing is judged by the
// grid's own paste rules.
std::optional<ValidationMessage> TypedCellRefusal(const decltype(CellRules::paste)& paste, const std::string& text,
                                                  int row, int col, int maxRows) {
    std::optional<ValidationMessage> refusal = paste(text, row, col, maxRows).refusal;
    if (!refusal) return std::nullopt;
    // Has to match the end of the paste messages exactly, both leading blanks included; a message
    // that ends otherwise stays as it is. The size test comes first because the subtraction is
    // unsigned.
    constexpr std::string_view kPasteWords = "  Nothing was pasted.";
    std::string& words = refusal->text;
    if (words.size() >= kPasteWords.size() &&
        words.compare(words.size() - kPasteWords.size(), kPasteWords.size(), kPasteWords) == 0)
        words.resize(words.size() - kPasteWords.size());
    return refusal;
}

CellRules PaymentGridRules() {
    CellRules rules;
    rules.editable = [](int, int col) { return IsPaymentColumn(col); };
    // An accepted entry is rewritten in its column's form: "6.5%" in the rate column becomes
    // "6.500". For a refused one typedRefusal gives the reason, or nothing when the entry is only
    // spaces.
    rules.typed = [](int, int col, const std::string& text) -> std::optional<std::string> {
        const std::optional<double> value = ReadCellValue(ColumnKind(col), text);
        if (!value) return std::nullopt;
        return PaymentCellText(ColumnKind(col), *value);
    };
    rules.typedRefusal = [](int row, int col, const std::string& text) {
        return TypedCellRefusal(text, ColumnKind(col), row);
    };
    rules.paste = [](const std::string& text, int row, int col, int maxRows) {
        return Writes(PlanClipboardPaste(text, ColumnKind(col), row, maxRows), row, col);
    };
    return rules;
}

}  // namespace qm
