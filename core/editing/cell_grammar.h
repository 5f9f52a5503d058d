// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The cell grammar of the editable grids (the payment grid, the lump sums, the statement
// lines): what a cell accepts typed or pasted, the form it is written in, how a clipboard text
// splits into values, and the messages that refuse a value or a whole paste.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/text_forms.h"

namespace qm {

/// The editable columns of the payment grid.
enum class PaymentColumn { Rate = 2, Extra = 3 };

/// A rate cell: "%0.3f". An extra-principal cell: the money form with its "$" as a blank.
std::string PaymentCellText(PaymentColumn column, double value);

/// A value typed or pasted into a number cell: blanks, "$", "%" and thousands separators
/// (groups of three digits) are allowed around the digits and one decimal point. Nothing
/// else is a number; negative values are not accepted.
std::optional<double> ParseCellNumber(std::string_view text);

/// The most characters a cell takes, typed or pasted.
inline constexpr std::size_t kCellTextLimit = 15;

/// The refusal of a value longer than a cell takes, quoting only its start ("Bad Number!").
ValidationMessage TooLongCellMessage(std::string_view text, const std::string& rowName, long long row);

/// A value for a cell of `column`: a number as ParseCellNumber reads it, within the column's
/// range (a rate 0 .. 50, an amount 0 .. 999,999,999.99).
std::optional<double> ReadCellValue(PaymentColumn column, std::string_view text);

/// Why `text` cannot go into the cell of `column` for `payment`: longer than the cell takes
/// (quoting only its start), not a number, or outside the column's range. "Bad Number!".
std::optional<ValidationMessage> CheckCellText(std::string_view text, PaymentColumn column, long long payment);

/// Why a typed entry of a payment cell is refused, as a paste of it would be told (a decimal
/// comma, not a number, out of the column's range); nothing for a text the cell takes or an
/// emptied cell.
std::optional<ValidationMessage> TypedCellRefusal(std::string_view text, PaymentColumn column, long long payment);

/// The refusal of a value typed into a cell that has a decimal comma ("4,5": read, it would be
/// another number): CheckCellText's message for a value that is not a number, without the
/// word on the paste. None for any other text.
std::optional<ValidationMessage> DecimalCommaCellMessage(std::string_view text, const std::string& rowName,
                                                         long long row);

/// The values of a clipboard text that holds one column (or one row) as a spreadsheet copies
/// it: separated by tabs or line ends, blanks around each trimmed, the line end after the last
/// one ignored.
std::vector<std::string> SplitPastedValues(std::string_view text);

/// The rows of a clipboard text, each split at its tabs, blanks around each value trimmed and
/// the line ends after the last row ignored.
std::vector<std::vector<std::string>> SplitPastedRows(std::string_view text);

/// The new texts of a paste, row by row with `columns` texts in each, or the message that
/// refuses the whole paste.
struct PastePlan {
    std::vector<std::string> texts;
    int columns = 1;
    std::optional<ValidationMessage> refusal;
};

/// A paste of `values` into consecutive cells of `column` from row `firstRow` of a grid of
/// `maxRows` rows; each value is checked as CheckCellText does.
PastePlan PlanPaste(const std::vector<std::string>& values, PaymentColumn column, int firstRow, int maxRows);

/// A paste of the clipboard text at row `firstRow` of `column`. Several lines of which one
/// holds a tab are a block: it goes into the columns it covers from `column` (rate and extra),
/// and is refused when it is wider. Anything else goes down the column as PlanPaste does.
PastePlan PlanClipboardPaste(std::string_view text, PaymentColumn column, int firstRow, int maxRows);

/// The same for any grid: `cellText` writes a value in its cell's form (none: not a value the
/// column takes), `rowName` is what a row is called in the messages ("payment"). A value longer
/// than a cell takes is refused before it is read.
PastePlan PlanPaste(const std::vector<std::string>& values,
                    const std::function<std::optional<std::string>(double)>& cellText, int firstRow, int maxRows,
                    const std::string& rowName);

/// What the cells of a grid take. Rows and columns are grid addresses (1 and up).
struct CellRules {
    struct Write {
        int row;
        int col;
        std::string text;
    };
    /// What a paste writes, all or none.
    struct PastePlan {
        std::vector<Write> writes;
        std::optional<ValidationMessage> refusal;  // shown, and nothing is written
        /// Whether the written cells are selected afterwards.
        bool selectWritten = true;
    };
    /// Whether a data cell of the grid's size may be typed into (an unlocked one).
    std::function<bool(int row, int col)> editable;
    /// The text a typed value is written as; none refuses it with a beep.
    std::function<std::optional<std::string>(int row, int col, const std::string& text)> typed;
    /// The message for a typed value `typed` refuses, when it has one (else only the beep).
    std::function<std::optional<ValidationMessage>(int row, int col, const std::string& text)> typedRefusal;
    /// The grid's one paste plan: what a paste of `text` at cell (`row`, `col`) of a grid of
    /// `maxRows` rows writes. No writes and no refusal: a beep.
    std::function<PastePlan(const std::string& text, int row, int col, int maxRows)> paste;
    /// What a row is called in the messages ("payment").
    std::string rowName = "payment";
    /// The characters the cell editor takes (a regular expression).
    std::string allowed = "[0-9.,$% ]*";
    /// Whether Delete empties the selected editable cells.
    bool deleteClears = false;
};

/// The paste of a column of values down from the current cell, each value read as
/// ParseCellNumber does and written as `valueText` gives for its column (none refuses the
/// paste); `rowName` is what a row is called in the messages. Several lines of which one holds
/// a tab are a block when `lastCol` is given: each of its columns goes down one grid column
/// from the current one, up to `lastCol`; a wider block is refused. Without `lastCol` every
/// value goes down the current column.
std::function<CellRules::PastePlan(const std::string& text, int row, int col, int maxRows)> ColumnPaste(
    std::function<std::optional<std::string>(int col, double value)> valueText, std::string rowName, int lastCol = 0);

/// The refusal of a value typed into a cell: what a paste of that value alone there gets,
/// without the words on the paste. None when the paste would take it.
std::optional<ValidationMessage> TypedCellRefusal(const decltype(CellRules::paste)& paste, const std::string& text,
                                                  int row, int col, int maxRows);

/// The payment grid's rules: numbers in its rate and extra columns; a column pasted goes down
/// the current cell's column, a block of rate and extra into both.
CellRules PaymentGridRules();

}  // namespace qm
