// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pre-qualification ratios a lender looks at: housing (monthly PITI over gross monthly
// income) and debt (monthly PITI and other monthly payments over gross monthly income).
#pragma once

#include <string>

#include "core/engine/text_forms.h"

namespace qm {

/// A per-payment amount of a loan with `paymentsPerYear` payments as a monthly amount.
double MonthlyEquivalent(double amount, int paymentsPerYear);

/// The five amounts the ratios are computed from, all monthly dollars.
struct RatioInputs {
    double HousingPiti = 0.0;
    double HousingIncome = 0.0;
    double DebtPiti = 0.0;
    double DebtIncome = 0.0;
    double OtherPayments = 0.0;
};

enum class RatioField { HousingPiti, HousingIncome, DebtPiti, DebtIncome, OtherPayments };

/// The order in which the fields are read and checked.
inline constexpr RatioField kRatioFieldOrder[] = {RatioField::HousingPiti, RatioField::HousingIncome,
                                                  RatioField::DebtPiti, RatioField::DebtIncome,
                                                  RatioField::OtherPayments};

/// The amount of one field.
double& RatioValue(RatioInputs& inputs, RatioField field);

/// Whether a field's value can be used: the two PITI and the two incomes must be at least 0.01;
/// other monthly payments may be 0 (a buyer without other debts) but not below.
bool UsableRatioValue(RatioField field, double value);

/// The message refusing a field's value ("Error in housing PITI number.  Can't use!" ...).
std::string RatioFieldMessage(RatioField field);

/// The refusal of a number with a decimal comma in `field`, naming what was typed (through
/// RefusedTextMessage).
ValidationMessage RatioCommaMessage(RatioField field);

struct Ratios {
    double Housing = 0.0;
    double Debt = 0.0;
};

/// Both ratios as plain fractions (0.28, not 28 %). The inputs must have passed the check.
Ratios ComputeRatios(const RatioInputs& inputs);

/// The text that reports both ratios.
std::string RatiosText(const Ratios& ratios);

/// Which PITI field a computed PITI is offered for.
enum class PitiTarget { Housing, Debt };

/// The question offering a monthly PITI (money text) for a field.
std::string UpdatePitiQuestion(PitiTarget target, double monthly);

}  // namespace qm
