// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/range_modify.h"

#include <algorithm>
#include <vector>

#include "core/engine/amortization.h"

namespace qm {

// Sets one extra principal or rate on a run of payments, working from dialog texts.
// InitialRangeFields supplies texts covering the whole term, and ApplyRange checks them, writes
// the value and recomputes the schedule. The mortgage is untouched until every check has passed,
// though the texts may already be rewritten when a value is refused.
RangeFields InitialRangeFields(const Mortgage& mortgage) {
    RangeFields fields;
    fields.first = "1";
    fields.last = FormatCount(mortgage.NumberPayments);
    fields.value = "0.00";
    return fields;
}

int RangeValueLimit(RangeMode mode) {
    return mode == RangeMode::Rate ? 7 : 15;
}

std::string RangeText(const Mortgage& mortgage) {
    return "Payment range is 1 to " + FormatCount(mortgage.NumberPayments) + ".";
}

namespace {

ValidationMessage RangeExtraMessage(double value) {
    return ValidationMessage{"Bad Number!",
                             "Error in principal value (" + FormatMoney(value) + ").  Use " + FormatMoney(0.0) +
                                 " to " + FormatMoney(kMaxPrincipal) + ".",
                             MessageIcon::Stop};
}

}  // namespace

std::optional<ValidationMessage> ApplyRange(RangeFields& fields, Mortgage& mortgage) {
    // A decimal comma would be read as another number ("2,5" as 25): refused, the texts kept.
    if (HasDecimalComma(fields.first)) return RefusedTextMessage(BadCountMessage("the first payment"), fields.first);
    if (HasDecimalComma(fields.last)) return RefusedTextMessage(BadCountMessage("the last payment"), fields.last);
    if (HasDecimalComma(fields.value))
        return RefusedTextMessage(fields.mode == RangeMode::Rate ? *CheckRate(-1.0) : RangeExtraMessage(-1.0),
                                  fields.value);
    // First is held only from below and last only from above. On 360 payments, 400 to 999 becomes
    // 400 to 360: no payment is written, yet the engine runs and the call succeeds.
    long first = ReadCountField(fields.first);
    if (first < 1) first = 1;
    fields.first = FormatCount(first);
    long last = ReadCountField(fields.last);
    if (last > mortgage.NumberPayments) last = mortgage.NumberPayments;
    fields.last = FormatCount(last);
    // Dropping other characters also drops a minus sign, so "-5" is taken as 5.
    KeepDigitsAndPoint(fields.value);
    const double value = TextToDouble(fields.value);

    std::vector<double>* target = &mortgage.ExtraPrincipalByPayment;
    if (fields.mode == RangeMode::ExtraPrincipal) {
        if (value > kMaxPrincipal || value < 0.0) return RangeExtraMessage(value);
    } else {
        if (auto message = CheckRate(value)) return message;
        target = &mortgage.RateByPayment;
    }
    // NumberPayments is held within the arrays, so no index can leave them.
    last = std::min<long>(last, UsablePayments(mortgage));
    // Payments count from 1 and the arrays from 0: payments 13 to 24 fill slots 12 to 23.
    for (long k = first; k <= last; ++k) (*target)[static_cast<std::size_t>(k - 1)] = value;
    // Needed because balances, interest and dates derive from the values just written; a new rate
    // also makes the engine level the payment again where the rate changes.
    ComputeSchedule(mortgage);
    return std::nullopt;
}

}  // namespace qm
