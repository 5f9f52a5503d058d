// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the Modify Mortgage dialog: checking and correcting its fields, copying them and
// the per-payment grid into a mortgage, the texts of the grid's cells, what a typed or pasted
// cell value may be, and whether an edit changed the mortgage.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/reports/grid_table.h"

namespace qm {

/// The fields of the dialog as texts, the way the user left them.
struct MortgageFields {
    std::string principal;
    std::string rate;
    bool locked = false;
    std::string startDate;
    std::string frequency;  // one of the six frequency names
    std::string payments;
};

enum class MortgageField { Principal, Rate, StartDate, Payments };

/// A message to show, with the field that gets the focus after it.
struct FieldMessage {
    MortgageField field;
    ValidationMessage message;
};

struct FieldCheck {
    /// False when a field was refused; the last message names it.
    bool ok = true;
    /// The messages in the order they are shown.
    std::vector<FieldMessage> messages;
};

/// The fields of `mortgage` in their text forms.
MortgageFields FieldsFromMortgage(const Mortgage& mortgage);

/// Holds the payments field within 1 .. 50 years of payments at the chosen frequency,
/// rewriting it when it is outside, with "Too Many Payments!" or "Too Few Payments!". Never
/// refuses.
FieldCheck LimitPaymentsToTerm(MortgageFields& fields);

/// Checks the principal (100.00 .. 999,999,999.99, rewritten in its money form), the start
/// date (rewritten in its date form), the payments (corrected as LimitPaymentsToTerm does) and,
/// with the lock on, the rate (0.1 .. 50). Stops at the first field it refuses.
FieldCheck ValidateFields(MortgageFields& fields);

/// Copies checked fields into `mortgage`: principal, lock and locked rate (held within
/// 0.1 .. 50), frequency, number of payments and start date. The engine is not run.
void ApplyFields(const MortgageFields& fields, Mortgage& mortgage);

/// Reads the rate (column 2) and extra principal (column 3) of payments 1 .. NumberPayments
/// from the grid, digits and "." kept, without range tests. Payments the grid has no row for
/// (the term was made longer since its fill) keep the mortgage's own values. `eachRow` runs
/// before every payment.
void ReadPaymentGrid(const GridSource& grid, Mortgage& mortgage, const std::function<void(int)>& eachRow = {});

/// The editable columns of the payment grid.
enum class PaymentColumn { Rate = 2, Extra = 3 };

/// A rate cell: "%0.3f". An extra-principal cell: the money form with its "$" as a blank.
std::string PaymentCellText(PaymentColumn column, double value);

/// The payment grid of `mortgage`: "Pymt#", "Date", "Rate%", "$Extra Pri", one row per payment.
/// `replaceRate`, when given, stands in for every rate.
GridTable PaymentGrid(const Mortgage& mortgage, std::optional<double> replaceRate = std::nullopt);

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

/// With the lock on, whether the locked rate `lockedRate` differs from the mean of the
/// per-payment rates by 0.001 or more, so the user is asked whether to put it into every
/// payment.
bool LockedRateDiffers(const Mortgage& mortgage, double lockedRate);

/// The balance left after the last payment is larger than the payment itself: the rounded
/// payment cannot pay this loan off.
bool AccuracyWarning(const Mortgage& mortgage);

/// Whether `after` differs from `before` in anything a save would write (principal, dates,
/// term, frequency, rates, extra principal, the lock and the locked rate) or in its computed
/// schedule. Both records must have been through the engine.
bool MortgageChanged(const Mortgage& before, const Mortgage& after);

}  // namespace qm
