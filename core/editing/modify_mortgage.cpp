#include "core/editing/modify_mortgage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/engine/calendar.h"
#include "core/files/mortgage_file.h"

namespace qm {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void Trim(std::string_view& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
}

}  // namespace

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
    const auto refuse = [&check](MortgageField field, ValidationMessage message) {
        check.ok = false;
        check.messages.push_back({field, std::move(message)});
        return check;
    };

    // "1.234,56" is never a US amount: refused, not read as 1.23456.
    if (HasDecimalComma(fields.principal))
        return refuse(MortgageField::Principal, RefusedTextMessage(*CheckPrincipal(-1.0), fields.principal));
    const double principal = ReadNumberField(fields.principal);
    fields.principal = FormatMoney(principal);
    if (auto message = CheckPrincipal(principal)) return refuse(MortgageField::Principal, *message);

    std::string date = fields.startDate;
    KeepDigitsAndSlash(date);
    std::int32_t month = 0, day = 0, year = 0;
    if (!ParseDate(date, month, day, year)) return refuse(MortgageField::StartDate, InvalidDateMessage());
    fields.startDate = FormatDate(month, day, year);

    FieldCheck limit = LimitPaymentsToTerm(fields);
    check.messages = std::move(limit.messages);

    if (fields.locked) {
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
    if (ParseDate(date, month, day, year)) mortgage.StartDate = DateToDayNumber(year, month, day);
}

void ReadPaymentGrid(const GridSource& grid, Mortgage& mortgage, const std::function<void(int)>& eachRow) {
    const int n = UsablePayments(mortgage);
    const int rows = grid.MaxRows();
    for (int i = 1; i <= n; ++i) {
        if (eachRow) eachRow(i);
        if (i > rows) continue;
        const auto k = static_cast<std::size_t>(i - 1);
        mortgage.RateByPayment[k] = ReadNumberField(grid.CellText(i, static_cast<int>(PaymentColumn::Rate)));
        mortgage.ExtraPrincipalByPayment[k] = ReadNumberField(grid.CellText(i, static_cast<int>(PaymentColumn::Extra)));
    }
}

std::string PaymentCellText(PaymentColumn column, double value) {
    if (column == PaymentColumn::Rate) return FormatFixed(value, 3);
    std::string text = FormatMoney(value);
    if (!text.empty() && text.front() == '$') text.front() = ' ';
    return text;
}

GridTable PaymentGrid(const Mortgage& mortgage, std::optional<double> replaceRate) {
    GridTable table;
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
        const double rate = replaceRate ? *replaceRate : mortgage.RateByPayment[k];
        table.rows.push_back({FormatCount(i), FormatDate(mortgage.DateByPayment[k]),
                              PaymentCellText(PaymentColumn::Rate, rate),
                              PaymentCellText(PaymentColumn::Extra, mortgage.ExtraPrincipalByPayment[k])});
    }
    return table;
}

std::optional<double> ParseCellNumber(std::string_view text) {
    Trim(text);
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    Trim(text);
    if (text.empty()) return std::nullopt;

    // Whole part: digits, optionally grouped by thousands separators.
    std::string digits;
    std::size_t i = 0;
    int group = 0;
    bool grouped = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i) {
        if (text[i] == ',') {
            if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
            grouped = true;
            group = 0;
            continue;
        }
        digits += text[i];
        ++group;
    }
    if (grouped && group != 3) return std::nullopt;
    bool anyDigit = !digits.empty();
    if (i < text.size() && text[i] == '.') {
        digits += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            digits += text[i];
            anyDigit = true;
        }
    }
    if (i != text.size() || !anyDigit) return std::nullopt;
    return TextToDouble(digits);
}

std::vector<std::string> SplitPastedValues(std::string_view text) {
    std::vector<std::string> values;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') continue;
        std::string_view value = text.substr(start, i - start);
        Trim(value);
        values.emplace_back(value);
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    while (!values.empty() && values.back().empty()) values.pop_back();
    return values;
}

PastePlan PlanPaste(const std::vector<std::string>& values, PaymentColumn column, int firstRow, int maxRows) {
    return PlanPaste(
        values, [column](double value) { return std::optional<std::string>(PaymentCellText(column, value)); }, firstRow,
        maxRows, "payment");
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
        const std::optional<double> value = ParseCellNumber(values[k]);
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

bool LockedRateDiffers(const Mortgage& mortgage, double lockedRate) {
    return std::fabs(std::fabs(lockedRate) - std::fabs(AverageRate(mortgage, true))) >= 0.001;
}

bool AccuracyWarning(const Mortgage& mortgage) {
    const int n = UsablePayments(mortgage);
    if (n <= 0) return false;
    return std::fabs(mortgage.BalanceByPayment[static_cast<std::size_t>(n - 1)]) > mortgage.Payment;
}

bool MortgageChanged(const Mortgage& before, const Mortgage& after) {
    // The checksum sees the schedule and the lock flag but not the locked rate, and a 16-bit
    // sum can miss a change; the file's own text settles what a save would write.
    if (ChangeChecksum(before) != ChangeChecksum(after)) return true;
    return MortgageFileText(before) != MortgageFileText(after);
}

}  // namespace qm
