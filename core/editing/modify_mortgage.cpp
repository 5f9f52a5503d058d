// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/modify_mortgage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/engine/calendar.h"
#include "core/files/mortgage_file.h"

namespace qm {

// Carries a mortgage into dialog texts, checks them, and writes them back. ValidateFields corrects
// the texts in place, so ApplyFields has to read the same MortgageFields afterwards. ApplyFields
// sets the term that ReadPaymentGrid then uses to decide how many rows to read. Neither runs the
// engine, so dates and balances stay those of the last computed schedule until ComputeSchedule is
// called. PaymentGrid, AccuracyWarning and MortgageChanged rely on that computed schedule.
MortgageFields FieldsFromMortgage(const Mortgage& mortgage) {
    MortgageFields fields;
    fields.principal = FormatMoney(mortgage.Principal);
    fields.rate = FormatRate(AverageRate(mortgage, false));
    fields.locked = mortgage.LockedInterestRateActive != 0;
    fields.startDate = FormatDate(mortgage.StartDate);
    FrequencyName(mortgage.PaymentsPerYear, fields.frequency);
    fields.payments = FormatCount(mortgage.NumberPayments);
    return fields;
}

FieldCheck LimitPaymentsToTerm(MortgageFields& fields) {
    FieldCheck check;
    // "4,5" is left as typed for OK to refuse, never limited as 45.
    if (HasDecimalComma(fields.payments)) return check;
    // The limit depends on the frequency, so a count that was fine can fail after the frequency
    // changes: 360 is 30 years at 12 a year, but at 1 a year it is cut to 50.
    const PaymentCountCheck count =
        CheckPaymentCount(ReadCountField(fields.payments), FrequencyFromName(fields.frequency));
    if (count.message) {
        fields.payments = FormatCount(count.count);
        check.messages.push_back({MortgageField::Payments, *count.message});
    }
    return check;
}

FieldCheck ValidateFields(MortgageFields& fields) {
    FieldCheck check;
    // Captures the result by reference and returns a copy, so messages gathered earlier, such as a
    // corrected payment count, are still shown ahead of the refusal.
    const auto refuse = [&check](MortgageField field, ValidationMessage message) {
        check.ok = false;
        check.messages.push_back({field, std::move(message)});
        return check;
    };

    // "1.234,56" is never a US amount: refused, not read as 1.23456.
    if (HasDecimalComma(fields.principal))
        return refuse(MortgageField::Principal, RefusedTextMessage(*CheckPrincipal(-1.0), fields.principal));
    const double principal = ReadNumberField(fields.principal);
    // Rewritten before the range test, so a refused principal is shown as the number that was
    // read.
    fields.principal = FormatMoney(principal);
    if (auto message = CheckPrincipal(principal)) return refuse(MortgageField::Principal, *message);

    // Parsing works on a copy; a date that is refused stays in the field as typed.
    std::string date = fields.startDate;
    KeepDigitsAndSlash(date);
    std::int32_t month = 0, day = 0, year = 0;
    if (!ParseDate(date, month, day, year)) return refuse(MortgageField::StartDate, InvalidDateMessage());
    fields.startDate = FormatDate(month, day, year);

    // Must come before LimitPaymentsToTerm, which lets a decimal comma through with ok still true.
    if (HasDecimalComma(fields.payments))
        return refuse(MortgageField::Payments,
                      RefusedTextMessage(BadCountMessage("the number of payments"), fields.payments));
    // The messages can be replaced outright because every earlier message has already returned,
    // and ok needs no look because the limit never refuses.
    FieldCheck limit = LimitPaymentsToTerm(fields);
    check.messages = std::move(limit.messages);

    // With the lock off the rate text is just the displayed average, which ApplyFields ignores, so
    // it is not checked.
    if (fields.locked) {
        // The rate -1.0 is outside the range and serves only to obtain the range message.
        if (HasDecimalComma(fields.rate))
            return refuse(MortgageField::Rate, RefusedTextMessage(*CheckRate(-1.0), fields.rate));
        if (auto message = CheckRate(ReadNumberField(fields.rate))) return refuse(MortgageField::Rate, *message);
    }
    return check;
}

void ApplyFields(const MortgageFields& fields, Mortgage& mortgage) {
    mortgage.Principal = ReadNumberField(fields.principal);
    if (fields.locked) {
        mortgage.LockedInterestRateActive = 1;
        mortgage.LockedAverageInterestRate = std::clamp(ReadNumberField(fields.rate), kMinRate, kMaxRate);
    } else {
        mortgage.LockedInterestRateActive = 0;
    }
    mortgage.PaymentsPerYear = static_cast<std::int16_t>(FrequencyFromName(fields.frequency));
    // The field has been held within 1 .. 50 years of payments; the clamp only guards the arrays.
    mortgage.NumberPayments =
        static_cast<std::int16_t>(std::clamp<long>(ReadCountField(fields.payments), 1, kMaxPayments));
    std::string date = fields.startDate;
    KeepDigitsAndSlash(date);
    std::int32_t month = 0, day = 0, year = 0;
    // A date that does not parse leaves the stored start date as it was.
    if (ParseDate(date, month, day, year)) mortgage.StartDate = DateToDayNumber(year, month, day);
}

void ReadPaymentGrid(const GridSource& grid, Mortgage& mortgage, const std::function<void(int)>& eachRow) {
    const int n = UsablePayments(mortgage);
    const int rows = grid.MaxRows();
    for (int i = 1; i <= n; ++i) {
        if (eachRow) eachRow(i);
        // Skips instead of ending the loop, so eachRow still runs for payments without a row. With
        // 360 rows and a term of 480, payments 361 to 480 keep their values.
        if (i > rows) continue;
        const auto k = static_cast<std::size_t>(i - 1);
        mortgage.RateByPayment[k] = ReadNumberField(grid.CellText(i, static_cast<int>(PaymentColumn::Rate)));
        mortgage.ExtraPrincipalByPayment[k] = ReadNumberField(grid.CellText(i, static_cast<int>(PaymentColumn::Extra)));
    }
}

GridTable PaymentGrid(const Mortgage& mortgage) {
    GridTable table;
    // The order must match PaymentColumn, whose values ReadPaymentGrid uses as column numbers:
    // counted from zero, Rate is 2 and Extra is 3.
    table.columns = {
        {"Pymt#", 7.0f, true, CellAlignment::Centre},
        {"Date", 13.0f, true, CellAlignment::Centre},
        {"Rate%", 14.0f, false, CellAlignment::Centre},
        {"$Extra Pri", 16.5f, false, CellAlignment::Centre},
    };
    const int n = UsablePayments(mortgage);
    table.rows.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        table.rows.push_back({FormatCount(i), FormatDate(mortgage.DateByPayment[k]),
                              PaymentCellText(PaymentColumn::Rate, mortgage.RateByPayment[k]),
                              PaymentCellText(PaymentColumn::Extra, mortgage.ExtraPrincipalByPayment[k])});
    }
    return table;
}

bool LockedRateDiffers(const Mortgage& mortgage, double lockedRate) {
    // Against a mean of 6.5, a locked 6.5005 counts as equal and 6.502 as different.
    return std::fabs(std::fabs(lockedRate) - std::fabs(AverageRate(mortgage, true))) >= 0.001;
}

bool AccuracyWarning(const Mortgage& mortgage) {
    const int n = UsablePayments(mortgage);
    // Without payments there is no last balance, and n - 1 would index before the array.
    if (n <= 0) return false;
    return std::fabs(mortgage.BalanceByPayment[static_cast<std::size_t>(n - 1)]) > mortgage.Payment;
}

bool MortgageChanged(const Mortgage& before, const Mortgage& after) {
    // The checksum sees the schedule and the lock flag but not the locked rate, and a 16-bit
    // sum can miss a change; the file's own text settles what a save would write.
    if (ChangeChecksum(before) != ChangeChecksum(after)) return true;
    // Reached only when the checksums agree, so the two texts are not built for a change already
    // found.
    return MortgageFileText(before) != MortgageFileText(after);
}

}  // namespace qm
