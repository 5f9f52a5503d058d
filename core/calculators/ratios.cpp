// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/ratios.h"

#include "core/engine/text_forms.h"

namespace qm {

namespace {

// Computes the housing and debt ratios from monthly amounts and words the related messages. A
// caller can step through the inputs by field, reading or writing each through RatioValue, testing
// it with UsableRatioValue and refusing it with RatioFieldMessage. That check has to come before
// ComputeRatios, which divides by both incomes.
constexpr double kLeastAmount = 0.01;

}  // namespace

double MonthlyEquivalent(double amount, int paymentsPerYear) {
    // Goes through the yearly sum: 500 paid 26 times a year is 13,000, or 1,083.33 a month.
    return amount * paymentsPerYear / 12.0;
}

double& RatioValue(RatioInputs& inputs, RatioField field) {
    switch (field) {
        case RatioField::HousingPiti:
            return inputs.HousingPiti;
        case RatioField::HousingIncome:
            return inputs.HousingIncome;
        case RatioField::DebtPiti:
            return inputs.DebtPiti;
        case RatioField::DebtIncome:
            return inputs.DebtIncome;
        case RatioField::OtherPayments:
            break;
    }
    // Returns a reference into the caller's inputs, so assigning to it changes them.
    return inputs.OtherPayments;
}

bool UsableRatioValue(RatioField field, double value) {
    // A NaN fails either comparison and is refused too.
    return value >= (field == RatioField::OtherPayments ? 0.0 : kLeastAmount);
}

std::string RatioFieldMessage(RatioField field) {
    switch (field) {
        case RatioField::HousingPiti:
            return "Error in housing PITI number.  Can't use!";
        case RatioField::HousingIncome:
            return "Error in housing income number.  Can't use!";
        case RatioField::DebtPiti:
            return "Error in debt PITI number.  Can't use!";
        case RatioField::DebtIncome:
            return "Error in debt income number.  Can't use!";
        case RatioField::OtherPayments:
            break;
    }
    return "Error in housing other number.  Can't use!";
}

ValidationMessage RatioCommaMessage(RatioField field) {
    // The field's own words ("housing PITI number"), with the typed text for RefusedTextMessage.
    std::string what = RatioFieldMessage(field);
    what = what.substr(std::string_view("Error in ").size());
    // Leaves "housing PITI number" by cutting at the first period; a field message without one
    // would make resize throw, and the prefix cut above needs each to begin with "Error in ".
    what.resize(what.find('.'));
    return BadNumberMessage(what);
}

Ratios ComputeRatios(const RatioInputs& inputs) {
    // With 1,400 PITI, 400 other payments and 5,000 income, the ratios are 0.28 and 0.36.
    return {inputs.HousingPiti / inputs.HousingIncome, (inputs.DebtPiti + inputs.OtherPayments) / inputs.DebtIncome};
}

std::string RatiosText(const Ratios& ratios) {
    return "All calculations use monthly figures.\n\nHousing ratio is " + FormatFixed(ratios.Housing, 2) +
           "\n\nDebt ratio is " + FormatFixed(ratios.Debt, 2);
}

std::string UpdatePitiQuestion(PitiTarget target, double monthly) {
    const char* which = target == PitiTarget::Housing ? "housing" : "debt";
    return std::string("OK to update the monthly ") + which + " ratio PITI number (" + FormatMoney(monthly) + ")?";
}

}  // namespace qm
