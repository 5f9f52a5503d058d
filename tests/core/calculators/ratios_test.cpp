#include "core/calculators/ratios.h"

#include <gtest/gtest.h>

#include "core/engine/text_forms.h"

namespace qm {
namespace {

RatioInputs Typical() {
    return {840.0, 3000.0, 840.0, 3000.0, 240.0};
}

TEST(Ratios, HousingAndDebt) {
    const RatioInputs inputs = Typical();
    ASSERT_FALSE(FirstUnusableRatioField(inputs));
    EXPECT_EQ(RatiosText(ComputeRatios(inputs)),
              "All calculations use monthly figures.\n\nHousing ratio is 0.28\n\nDebt ratio is 0.36");
}

TEST(Ratios, NoOtherPaymentsStillGivesADebtRatio) {
    RatioInputs inputs = Typical();
    inputs.OtherPayments = 0.0;
    ASSERT_FALSE(FirstUnusableRatioField(inputs));
    EXPECT_EQ(ComputeRatios(inputs).Debt, 0.28);
}

TEST(Ratios, RefusesTheFirstUnusableFieldInOrder) {
    struct Case {
        const char* name;
        RatioInputs inputs;
        RatioField field;
        const char* message;
    };
    const Case cases[] = {
        {"all empty", {0, 0, 0, 0, 0}, RatioField::HousingPiti, "Error in housing PITI number.  Can't use!"},
        {"housing income",
         {840, 0.009, 0, 0, 0},
         RatioField::HousingIncome,
         "Error in housing income number.  Can't use!"},
        {"debt PITI before debt income",
         {840, 3000, 0, 0, 240},
         RatioField::DebtPiti,
         "Error in debt PITI number.  Can't use!"},
        {"debt income", {840, 3000, 840, 0, 240}, RatioField::DebtIncome, "Error in debt income number.  Can't use!"},
        {"other payments below 0",
         {840, 3000, 840, 3000, -1},
         RatioField::OtherPayments,
         "Error in housing other number.  Can't use!"},
    };
    for (const Case& c : cases) {
        const auto field = FirstUnusableRatioField(c.inputs);
        ASSERT_TRUE(field) << c.name;
        EXPECT_EQ(*field, c.field) << c.name;
        EXPECT_EQ(RatioFieldMessage(*field), c.message) << c.name;
    }
}

TEST(Ratios, MonthlyEquivalentAndQuestion) {
    EXPECT_EQ(FormatMoney(MonthlyEquivalent(672.68, 12)), "$672.68");
    EXPECT_EQ(FormatMoney(MonthlyEquivalent(310.0, 26)), "$671.67");
    EXPECT_EQ(UpdatePitiQuestion(PitiTarget::Debt, MonthlyEquivalent(372.01, 26)),
              "OK to update the monthly debt ratio PITI number ($806.02)?");
    EXPECT_EQ(UpdatePitiQuestion(PitiTarget::Housing, 806.02),
              "OK to update the monthly housing ratio PITI number ($806.02)?");
}

}  // namespace
}  // namespace qm
