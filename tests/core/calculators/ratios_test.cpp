// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/ratios.h"

#include <gtest/gtest.h>

#include "core/engine/text_forms.h"

namespace qm {
namespace {

// Covers the housing and debt ratios, the limits on the values typed for them, and the update
// question that quotes a monthly payment. Typical() is the shared base: 840 / 3000 gives the
// housing ratio 0.28, and (840 + 240) / 3000 gives the debt ratio 0.36, as other payments count
// towards debt alone. The tables then change one input at a time, so a failure points to the input
// that caused it.
RatioInputs Typical() {
    return {840.0, 3000.0, 840.0, 3000.0, 240.0};
}

TEST(Ratios, HousingAndDebt) {
    EXPECT_EQ(RatiosText(ComputeRatios(Typical())),
              "All calculations use monthly figures.\n\nHousing ratio is 0.28\n\nDebt ratio is 0.36");
    struct Case {
        const char* name;
        RatioInputs inputs;
        double housing;
        double debt;
    };
    const Case cases[] = {
        {"the same income", Typical(), 0.28, 0.36},
        {"no other debts", {840.0, 3000.0, 840.0, 3000.0, 0.0}, 0.28, 0.28},
        // Each ratio over its own income.
        {"incomes apart", {840.0, 4000.0, 840.0, 3000.0, 240.0}, 0.21, 0.36},
    };
    for (const Case& c : cases) {
        const Ratios ratios = ComputeRatios(c.inputs);
        // Exact comparison holds here because each quotient, such as 840 / 4000, rounds to the
        // same double as the literal 0.21.
        EXPECT_EQ(ratios.Housing, c.housing) << c.name;
        EXPECT_EQ(ratios.Debt, c.debt) << c.name;
    }
}

TEST(Ratios, UsableValues) {
    struct Case {
        RatioField field;
        double value;
        bool usable;
        const char* message;
    };
    const Case cases[] = {
        {RatioField::HousingPiti, 0.0, false, "Error in housing PITI number.  Can't use!"},
        {RatioField::HousingPiti, 0.01, true, nullptr},
        {RatioField::HousingIncome, 0.009, false, "Error in housing income number.  Can't use!"},
        {RatioField::DebtPiti, 0.0, false, "Error in debt PITI number.  Can't use!"},
        {RatioField::DebtIncome, 0.0, false, "Error in debt income number.  Can't use!"},
        // A buyer without other debts still gets a debt ratio.
        {RatioField::OtherPayments, 0.0, true, nullptr},
        {RatioField::OtherPayments, -0.01, false, "Error in housing other number.  Can't use!"},
    };
    for (const Case& c : cases) {
        // The enum is cast to int so that a failure prints the field's number along with the value
        // tried.
        EXPECT_EQ(UsableRatioValue(c.field, c.value), c.usable) << int(c.field) << " " << c.value;
        // Usable rows carry a null message, so the text is compared for refused values alone.
        if (c.message) {
            EXPECT_EQ(RatioFieldMessage(c.field), c.message);
        }
    }
}

TEST(Ratios, MonthlyEquivalentAndQuestion) {
    EXPECT_EQ(FormatMoney(MonthlyEquivalent(672.68, 12)), "$672.68");
    // Two-weekly payments are spread over the year: 310.00 * 26 / 12 = 671.67, while 12 payments a
    // year leave the amount as it was.
    EXPECT_EQ(FormatMoney(MonthlyEquivalent(310.0, 26)), "$671.67");
    EXPECT_EQ(UpdatePitiQuestion(PitiTarget::Debt, MonthlyEquivalent(372.01, 26)),
              "OK to update the monthly debt ratio PITI number ($806.02)?");
    EXPECT_EQ(UpdatePitiQuestion(PitiTarget::Housing, 806.02),
              "OK to update the monthly housing ratio PITI number ($806.02)?");
}

}  // namespace
}  // namespace qm
