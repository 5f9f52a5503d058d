// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/refinance.h"

#include <gtest/gtest.h>

#include "core/engine/amortization.h"

namespace qm {
namespace {

// Covers the refinance calculator's input checks, the terms it reads from a mortgage file or an
// open mortgage, and the worksheet that adds up the new principal. The checks for principal and
// rate return a message or nothing, while the payment count check also returns a corrected count
// to carry on with. Terms from a file are held within the same limits without a message. The
// worksheet starts from default costs and needs just the principal to be set.
TEST(Refinance, MessagesNameTheSide) {
    EXPECT_EQ(CheckRefinancePrincipal(RefinanceSide::Current, 99.99)->text,
              "Error in current principal value (99.99).  Use $100.00 to $999,999,999.99.");
    EXPECT_EQ(CheckRefinancePrincipal(RefinanceSide::New, 1e9)->text,
              "Error in principal value (1000000000.00).  Use $100.00 to $999,999,999.99.");
    // Both ends of the range are valid: 100.00 and 999,999,999.99 pass, while 99.99 and
    // 1,000,000,000.00 are refused above.
    EXPECT_EQ(CheckRefinancePrincipal(RefinanceSide::New, 100.0), std::nullopt);
    EXPECT_EQ(CheckRefinancePrincipal(RefinanceSide::New, 999999999.99), std::nullopt);
    const auto rate = CheckRefinanceRate(RefinanceSide::New, 60.0);
    EXPECT_EQ(rate->caption, "Invalid Interest Rate!");
    EXPECT_EQ(rate->text, "Error in the new mortgage interest rate (60.000%).  Use 0.100% to 50.000%.");
    EXPECT_EQ(CheckRefinanceRate(RefinanceSide::Current, 0.05)->text,
              "Error in the currrent mortgage interest rate (0.050%).  Use 0.100% to 50.000%.");
    EXPECT_EQ(CheckRefinanceRate(RefinanceSide::Current, 0.1), std::nullopt);

    // The longest term is 50 years, so at one payment a year 360 is cut to 50. At 26 a year the
    // limit is 1300, which the last check accepts with no message.
    const PaymentCountCheck many = CheckRefinancePaymentCount(RefinanceSide::New, 360, 1);
    EXPECT_EQ(many.count, 50);
    EXPECT_EQ(many.message->text, "The number of payments for the new mortgage have been limited to the maximum term!");
    const PaymentCountCheck few = CheckRefinancePaymentCount(RefinanceSide::Current, 0, 12);
    EXPECT_EQ(few.count, 1);
    EXPECT_EQ(few.message->caption, "Too Few Payments!");
    EXPECT_FALSE(CheckRefinancePaymentCount(RefinanceSide::Current, 1300, 26).message);
}

TEST(Refinance, BrowseTermsFromAFile) {
    struct Case {
        const char* name;
        const char* file;
        double principal;
        double rate;
        int payments;
        int perYear;
    };
    // Out-of-range values move to the nearest limit: a rate of 75 becomes 50, 52 payments a year
    // become 26, and 2000 payments become 26 * 50 = 1300. An empty key takes its default, but a
    // written 0 is a value and is raised to 1. The section name matches in either case.
    const Case cases[] = {
        {"the four keys",
         "[GENERAL]\nPrincipal=$120,500.00\nLockedAverageInterestRate=7.250%\nNumberPayments=180\n"
         "PaymentsPerYear=26\nStartDate=01/01/2000\n",
         120500.0, 7.25, 180, 26},
        {"held within range",
         "[GENERAL]\nPrincipal=$50.00\nLockedAverageInterestRate=75\nNumberPayments=2000\n"
         "PaymentsPerYear=52\n",
         100.0, 50.0, 1300, 26},
        {"missing and empty keys take the defaults", "[general]\nPrincipal=\nNumberPayments=0\n", 80000.0, 9.5, 1, 12},
        {"a frequency between the six", "[GENERAL]\nPaymentsPerYear=13\n", 80000.0, 9.5, 360, 12},
    };
    for (const Case& c : cases) {
        const auto terms = ReadBrowseTerms(Profile::Parse(c.file));
        // The terms are optional and are read through the pointer below, so the test has to stop
        // if none were found.
        ASSERT_TRUE(terms) << c.name;
        EXPECT_EQ(terms->Principal, c.principal) << c.name;
        EXPECT_EQ(terms->RatePercent, c.rate) << c.name;
        EXPECT_EQ(terms->NumberPayments, c.payments) << c.name;
        EXPECT_EQ(terms->PaymentsPerYear, c.perYear) << c.name;
    }
    // A file without the section holds no mortgage, however much else it holds.
    EXPECT_FALSE(
        ReadBrowseTerms(Profile::Parse("\x7f"
                                       "ELF\x02\x01 garbage\nPrincipal=5\n[OTHER]\nx=1\n")));
    EXPECT_FALSE(ReadBrowseTerms(Profile::Parse("")));
}

// A file supplies the principal, rate, count and frequency alone; applying them must leave the
// loan's own start date in place.
TEST(Refinance, BrowseKeepsTheStartDate) {
    RefinanceLoan loan;
    loan.StartDate = 2449750;
    ApplyBrowseTerms(BrowseTerms{}, loan);
    EXPECT_EQ(loan.StartDate, 2449750);
    EXPECT_EQ(loan.Principal, 80000.0);
    EXPECT_EQ(loan.NumberPayments, 360);
}

TEST(Refinance, SidesStartFromTheMortgage) {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedAverageInterestRate = 8.25;
    m.PaymentsPerYear = 26;
    m.NumberPayments = 520;
    // The schedule is computed after the last change to the terms, so the loan is taken from a
    // mortgage whose schedule matches them.
    ComputeSchedule(m);
    const RefinanceLoan loan = LoanFromMortgage(m);
    EXPECT_EQ(loan.Principal, 80000.0);
    EXPECT_EQ(loan.RatePercent, 8.25);
    EXPECT_EQ(loan.NumberPayments, 520);
    EXPECT_EQ(loan.PaymentsPerYear, 26);
    EXPECT_EQ(loan.StartDate, m.StartDate);
    // Switching the lock off is enough to change the source of the rate: 8.25 is still stored, but
    // 9.5 is used.
    m.LockedInterestRateActive = 0;
    EXPECT_EQ(LoanFromMortgage(m).RatePercent, 9.5);
}

TEST(Refinance, WorksheetTotal) {
    RefinanceCosts costs;
    costs.PrincipalToRefinance = 100000.0;
    // 100,000.00 plus 2% of it, 2,000.00, plus the two default costs of 500.00 each; the other
    // three costs are zero.
    EXPECT_EQ(WorksheetTotal(costs), 103000.0);
    const Figures figures = WorksheetFigures(costs);
    const Figures expected = {{7122, "$100,000.00"}, {7123, "2.000%"},  {7124, "$2,000.00"},
                              {7125, "$500.00"},     {7126, "$500.00"}, {7127, "$0.00"},
                              {7128, "$0.00"},       {7129, "$0.00"},   {7130, "$103,000.00"}};
    // The sizes must match before the loop indexes both lists. The order of the figures is checked
    // along with their contents.
    ASSERT_EQ(figures.size(), expected.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        EXPECT_EQ(figures[i].control, expected[i].control);
        EXPECT_EQ(figures[i].text, expected[i].text);
    }
    EXPECT_EQ(WorksheetQuestion(103000.0), "OK to update the New Mortgage - Amount Borrowed field to $103,000.00?");
}

}  // namespace
}  // namespace qm
