// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of Modify Mortgage by Ranges: one value for the extra principal or the rate of a
// run of consecutive payments.
#pragma once

#include <optional>
#include <string>

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"

namespace qm {

enum class RangeMode { ExtraPrincipal = 0, Rate = 1 };

/// The fields of the dialog as texts.
struct RangeFields {
    std::string first;
    std::string last;
    std::string value;
    RangeMode mode = RangeMode::ExtraPrincipal;
};

/// The fields a dialog opens with on `mortgage`: 1, NumberPayments and "0.00".
RangeFields InitialRangeFields(const Mortgage& mortgage);

/// The most characters the value field takes in a mode: 15 for money, 7 for a rate.
int RangeValueLimit(RangeMode mode);

/// "Payment range is 1 to 360."
std::string RangeText(const Mortgage& mortgage);

/// Update: a field with a decimal comma ("2,5") is refused with its message naming the text,
/// nothing rewritten or changed. Otherwise the first payment is held at 1 or above, the last at NumberPayments or
/// below, and the value is reduced to digits and "." (each field rewritten). A value out of range (money 0 ..
/// 999,999,999.99, rate 0.1 .. 50) is refused with its message and nothing changes; otherwise payments first .. last
/// get the value (none when first is above last) and the engine runs.
std::optional<ValidationMessage> ApplyRange(RangeFields& fields, Mortgage& mortgage);

}  // namespace qm
