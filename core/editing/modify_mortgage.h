// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the Modify Mortgage dialog: checking and correcting its fields, copying them and
// the per-payment grid into a mortgage, and whether an edit changed the mortgage. What the
// grid's cells take is core/editing/cell_grammar's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editing/cell_grammar.h"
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

/// The payment grid of `mortgage`: "Pymt#", "Date", "Rate%", "$Extra Pri", one row per payment.
GridTable PaymentGrid(const Mortgage& mortgage);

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
