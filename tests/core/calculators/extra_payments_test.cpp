// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/extra_payments.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/engine/amortization.h"
#include "core/engine/recast.h"
#include "core/engine/text_forms.h"

namespace qm {
namespace {

// Checks what extra principal does to a mortgage: when it is paid off, what interest is saved,
// when mortgage insurance stops, and what is written back on request. The builders return
// mortgages whose schedule is already computed, and a scenario starts from the defaults for that
// mortgage and is changed by a small lambda. ComputeExtraPayments compares the mortgage as it is
// with the one carrying the extra, and returns numbers, texts by control number and, for bad
// input, a Problem. ApplyExtraPayments then adds the extra to a mortgage, whose schedule must be
// computed again before its totals are read.
Mortgage NewMortgage() {
    Mortgage m;
    SetNewMortgage(m);
    ComputeSchedule(m);
    return m;
}

// The new mortgage with $100.00 extra principal on every payment.
Mortgage Extra100() {
    Mortgage m;
    SetNewMortgage(m);
    std::fill(m.ExtraPrincipalByPayment.begin(), m.ExtraPrincipalByPayment.end(), 100.0);
    ComputeSchedule(m);
    return m;
}

// $80,000.00 at 9.5 % for payments 1 .. 60, then 7.25 %, no lock.
Mortgage RateChange() {
    Mortgage m;
    SetNewMortgage(m);
    m.LockedInterestRateActive = 0;
    // Index 60 is payment 61, as the array counts from zero. The loop fills the array to its end
    // and not just to the end of the term.
    for (int i = 60; i < kMaxPayments; ++i) m.RateByPayment[static_cast<std::size_t>(i)] = 7.25;
    ComputeSchedule(m);
    return m;
}

// $120,000.00 at 6.75 % over 650 two-weekly payments from 06/15/2000.
Mortgage TwoWeeklyLoan() {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = 120000.0;
    m.PaymentsPerYear = 26;
    m.NumberPayments = 650;
    m.StartDate = DateToDayNumber(2000, 6, 15);
    m.LockedInterestRateActive = 0;
    std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), 6.75);
    // Runs after the fields are set, because the tests compare the results with the totals and
    // payoff date stored here.
    ComputeSchedule(m);
    return m;
}

std::string Text(const ExtraPaymentsResult& r, int control) {
    for (const Figure& f : r.Texts)
        if (f.control == control) return f.text;
    return "<none>";
}

// The defaults are taken from the mortgage, so a lambda needs to name only what its case changes.
// The scenario passes by reference and is changed in place.
ExtraScenario Scenario(const Mortgage& m, const std::function<void(ExtraScenario&)>& set) {
    ExtraScenario s = DefaultScenario(m);
    set(s);
    return s;
}

// The figures below were worked out with a separate model of the schedule rules, not with
// this code.
struct Case {
    const char* name;
    std::function<Mortgage()> mortgage;
    std::function<void(ExtraScenario&)> set;
    int payoffPayment;
    const char* payoffDate;
    const char* totalInterest;
    const char* interestSaved;
    const char* totalExtra;
    const char* sooner;
    const char* afterRecast;  // the with-extra column's recast line
    int paymentsSaved = 0;    // checked where not 0
    const char* note = "";    // the line under the figures
};

const Case kCases[] = {
    {"as it is", NewMortgage, [](ExtraScenario&) {}, 360, "02/01/2025", "$162,171.64", "$0.00", "$0.00",
     "Paid off no sooner", ""},
    {"100 each payment", NewMortgage, [](ExtraScenario& s) { s.Amount = 100.0; }, 217, "03/01/2013", "$87,388.48",
     "$74,783.17", "$21,700.00", "Paid off 11 years 11 months sooner", ""},
    {"10000 at 12 kept", NewMortgage,
     [](ExtraScenario& s) {
         s.LumpSums = {{10000.0, 12}};
     },
     228, "02/01/2014", "$82,983.70", "$79,187.95", "$10,000.00", "Paid off 11 years sooner", ""},
    {"10000 at 12 recast", NewMortgage,
     [](ExtraScenario& s) {
         s.LumpSums = {{10000.0, 12}};
         s.Recast = true;
     },
     360, "02/01/2025", "$142,484.91", "$19,686.73", "$10,000.00", "Paid off no sooner", "$587.41 from payment 13"},
    {"1200 every 12 from 12", NewMortgage,
     [](ExtraScenario& s) {
         s.Amount = 1200.0;
         s.FromPayment = 12;
         s.Every = 12;
     },
     221, "07/01/2013", "$89,897.28", "$72,274.37", "$21,600.00", "Paid off 11 years 7 months sooner", ""},
    {"half every two weeks", NewMortgage, [](ExtraScenario& s) { s.TwoWeekly = true; }, 557, "06/08/2016",
     "$107,326.98", "$54,844.66", "$14,476.43", "Paid off 8 years 8 months sooner", ""},
    {"rate change, 150 for 25..120 and 5000 at 61", RateChange,
     [](ExtraScenario& s) {
         s.Amount = 150.0;
         s.FromPayment = 25;
         s.ToPayment = 120;
         s.LumpSums = {{0.0, 0}, {5000.0, 61}};
     },
     253, "03/01/2016", "$78,401.21", "$48,913.41", "$19,400.00", "Paid off 8 years 11 months sooner", ""},
    {"rate change, the same recast", RateChange,
     [](ExtraScenario& s) {
         s.Amount = 150.0;
         s.FromPayment = 25;
         s.ToPayment = 120;
         s.LumpSums = {{5000.0, 61}};
         s.Recast = true;
     },
     285, "11/01/2018", "$86,086.13", "$41,228.49", "$19,400.00", "Paid off 6 years 3 months sooner",
     "$473.70 from payment 62"},
    {"two-weekly loan, 50 every 2nd and 2500 at 100", TwoWeeklyLoan,
     [](ExtraScenario& s) {
         s.Amount = 50.0;
         s.Every = 2;
         s.LumpSums = {{2500.0, 100}};
     },
     538, "01/28/2021", "$101,686.03", "$26,895.02", "$15,950.00", "Paid off 112 payments sooner", ""},
    // A recast on a mortgage that already pays extra lowers the payment so far that it ends
    // later: 231 payments, not 217, and $894.41 more interest.
    {"extra 100 already, 5157.83 at 32 recast", Extra100,
     [](ExtraScenario& s) {
         s.LumpSums = {{5157.83, 32}};
         s.Recast = true;
     },
     231, "05/01/2014", "$88,282.88", "-$894.41", "$28,257.83", "Paid off 1 year 2 months later; $894.41 more interest",
     "<any>", -14},
    // More than is owed: cut to the balance before payment 7, and said so.
    {"100000 at 7", NewMortgage,
     [](ExtraScenario& s) {
         s.LumpSums = {{100000.0, 7}};
     },
     7, "09/01/1995", "$3,795.28", "$158,376.36", "$79,759.19", "Paid off 29 years 5 months sooner", "", 353,
     "The lump sum with payment 7 is more than is owed: $100,000.00 is cut to $79,759.19, what is left to pay."},
};

TEST(ExtraPayments, WorkedScenarios) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Mortgage m = c.mortgage();
        const ExtraPaymentsResult r = ComputeExtraPayments(m, Scenario(m, c.set));
        ASSERT_FALSE(r.Problem) << r.Problem->Message.text;
        EXPECT_EQ(r.WithExtra.PayoffPayment, c.payoffPayment);
        EXPECT_EQ(Text(r, extra::kWithPayment + extra::kRowPayoffDate), c.payoffDate);
        EXPECT_EQ(Text(r, extra::kWithPayment + extra::kRowTotalInterest), c.totalInterest);
        EXPECT_EQ(Text(r, extra::kInterestSaved), c.interestSaved);
        EXPECT_EQ(Text(r, extra::kWithPayment + extra::kRowTotalExtra), c.totalExtra);
        EXPECT_EQ(Text(r, extra::kSooner), c.sooner);
        if (std::string(c.afterRecast) != "<any>") {
            EXPECT_EQ(Text(r, extra::kWithPayment + extra::kRowPaymentAfterRecast), c.afterRecast);
        }
        if (c.paymentsSaved != 0) {
            EXPECT_EQ(r.PaymentsSaved, c.paymentsSaved);
        }
        EXPECT_EQ(r.Note, c.note);
        EXPECT_EQ(Text(r, extra::kProblem), c.note);
        // The column as it is is the engine's schedule of the mortgage itself.
        EXPECT_EQ(r.AsIs.TotalInterest, m.TotalInterest);
        EXPECT_EQ(r.AsIs.PayoffDate, m.PayoffDate);
    }
}

TEST(ExtraPayments, TwoWeeklyIsHalfThePayment) {
    const Mortgage m = NewMortgage();
    const ExtraPaymentsResult r = ComputeExtraPayments(m, Scenario(m, [](ExtraScenario& s) { s.TwoWeekly = true; }));
    EXPECT_EQ(Text(r, extra::kAsIsPayment), "$672.68");
    EXPECT_EQ(Text(r, extra::kWithPayment), "$336.34");
    EXPECT_EQ(Text(r, extra::kWithPayment + extra::kRowPayoffPayment), "557 (two-weekly)");
    EXPECT_EQ(r.WithExtra.PaymentsPerYear, 26);
    // Two-weekly payments change the loan itself: Apply has nothing to add.
    EXPECT_EQ(r.ApplyQuestion, "");

    // Offered only for a monthly mortgage with one rate or a locked one.
    Mortgage changing = RateChange();
    EXPECT_FALSE(ComputeExtraPayments(changing, DefaultScenario(changing)).TwoWeeklyOffered);
    changing.LockedInterestRateActive = 1;
    EXPECT_TRUE(ComputeExtraPayments(changing, DefaultScenario(changing)).TwoWeeklyOffered);
    const Mortgage twoWeekly = TwoWeeklyLoan();
    const ExtraPaymentsResult refused =
        ComputeExtraPayments(twoWeekly, Scenario(twoWeekly, [](ExtraScenario& s) { s.TwoWeekly = true; }));
    EXPECT_FALSE(refused.TwoWeeklyOffered);
    ASSERT_TRUE(refused.Problem);
    EXPECT_EQ(refused.Problem->Message.text,
              "Half the payment every two weeks is offered for a monthly mortgage only.");
}

TEST(ExtraPayments, Insurance) {
    struct InsuranceCase {
        const char* name;
        std::function<Mortgage()> mortgage;
        double value, percent, amount;
        int every;
        std::vector<LumpSum> lumps;
        const char* premium;
        const char* asIsAsk;
        const char* asIsEnds;
        const char* asIsPremiums;
        const char* withAsk;
        const char* withEnds;
        const char* withPremiums;
        bool twoWeekly = false;
    };
    const InsuranceCase cases[] = {
        {"new mortgage, 100 each payment",
         NewMortgage,
         85000.0,
         0.5,
         100.0,
         1,
         {},
         "$33.33 a payment",
         "After payment 156 (02/01/2008)",
         "After payment 168 (02/01/2009)",
         "$5,199.48",
         "After payment 66 (08/01/2000)",
         "After payment 168 (02/01/2009)",
         "$2,199.78"},
        {"two-weekly loan",
         TwoWeeklyLoan,
         140000.0,
         0.6,
         50.0,
         2,
         {{2500.0, 100}},
         "$27.69 a payment",
         "After payment 100 (04/15/2004)",
         "After payment 129 (05/26/2005)",
         "$2,769.00",
         "After payment 76 (05/15/2003)",
         "After payment 129 (05/26/2005)",
         "$2,104.44"},
        // Half the payment every two weeks: the premium is a 26th of the year's, paid 190 times.
        {"half every two weeks",
         NewMortgage,
         85000.0,
         0.5,
         0.0,
         1,
         {},
         "$33.33 a payment ($15.38 two-weekly)",
         "After payment 156 (02/01/2008)",
         "After payment 168 (02/01/2009)",
         "$5,199.48",
         "After two-weekly payment 190 (05/15/2002)",
         "After two-weekly payment 365 (01/28/2009)",
         "$2,922.20",
         true},
        {"borrowed at most 80 % of the value",
         NewMortgage,
         100000.0,
         0.5,
         100.0,
         1,
         {},
         "$33.33 a payment",
         "Not needed",
         "After payment 43 (09/01/1998)",
         "$0.00",
         "Not needed",
         "After payment 43 (09/01/1998)",
         "$0.00"},
    };
    for (const InsuranceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mortgage m = c.mortgage();
        const ExtraPaymentsResult r = ComputeExtraPayments(m, Scenario(m, [&](ExtraScenario& s) {
                                                               s.Insurance = true;
                                                               s.HomeValue = c.value;
                                                               s.PremiumPercent = c.percent;
                                                               s.Amount = c.amount;
                                                               s.Every = c.every;
                                                               s.LumpSums = c.lumps;
                                                               s.TwoWeekly = c.twoWeekly;
                                                           }));
        ASSERT_FALSE(r.Problem) << r.Problem->Message.text;
        EXPECT_EQ(Text(r, extra::kPremium), c.premium);
        EXPECT_EQ(Text(r, extra::kAsIsAskAfter), c.asIsAsk);
        EXPECT_EQ(Text(r, extra::kAsIsEndsAfter), c.asIsEnds);
        EXPECT_EQ(Text(r, extra::kAsIsPremiums), c.asIsPremiums);
        EXPECT_EQ(Text(r, extra::kWithAskAfter), c.withAsk);
        EXPECT_EQ(Text(r, extra::kWithEndsAfter), c.withEnds);
        EXPECT_EQ(Text(r, extra::kWithPremiums), c.withPremiums);
    }
}

TEST(ExtraPayments, BadInputIsRefusedAndNothingApplied) {
    struct BadCase {
        const char* name;
        std::function<void(ExtraScenario&)> set;
        const char* problem;
        int control;  // the input named at fault
    };
    const BadCase cases[] = {
        {"amount past the limit", [](ExtraScenario& s) { s.Amount = 1000000.0; },
         "The extra amount each payment must be between $0.00 and $999,999.99.", extra::kAmount},
        {"negative amount", [](ExtraScenario& s) { s.Amount = -1.0; },
         "The extra amount each payment must be between $0.00 and $999,999.99.", extra::kAmount},
        {"first payment 0", [](ExtraScenario& s) { s.FromPayment = 0; }, "The first payment must be between 1 and 360.",
         extra::kFromPayment},
        {"last payment past the term", [](ExtraScenario& s) { s.ToPayment = 361; },
         "The last payment must be between 1 and 360.", extra::kToPayment},
        {"first after last",
         [](ExtraScenario& s) {
             s.FromPayment = 300;
             s.ToPayment = 12;
         },
         "The first payment (300) comes after the last payment (12). Choose a first payment at or before the last "
         "one.",
         extra::kFromPayment},
        {"every 0", [](ExtraScenario& s) { s.Every = 0; }, "The extra amount can be paid every 1 to 360 payments.",
         extra::kEvery},
        {"lump sum past the term",
         [](ExtraScenario& s) {
             s.LumpSums = {{500.0, 361}};
         },
         "The lump sum of $500.00 is set for payment 361, but the payment must be between 1 and 360.",
         extra::kLumpSums},
        {"six lump sums",
         [](ExtraScenario& s) {
             s.LumpSums.assign(6, LumpSum{1.0, 1});
         },
         "At most five lump sums can be entered.", extra::kLumpSums},
        {"lump sum after the payoff",
         [](ExtraScenario& s) {
             s.Amount = 100.0;
             s.LumpSums = {{1000.0, 250}};
         },
         "The lump sum of $1,000.00 at payment 250 comes after the mortgage is paid off (03/01/2013). Move it to an "
         "earlier payment or leave it out.",
         extra::kLumpSums},
        {"home value 0",
         [](ExtraScenario& s) {
             s.Insurance = true;
             s.HomeValue = 0.0;
         },
         "The home's value must be between $1.00 and $999,999,999.99.", extra::kHomeValue},
        {"premium past the limit",
         [](ExtraScenario& s) {
             s.Insurance = true;
             s.PremiumPercent = 10.5;
         },
         "The yearly premium must be between 0.000% and 10.000%.", extra::kPremiumPercent},
    };
    const Mortgage m = NewMortgage();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtraPaymentsResult r = ComputeExtraPayments(m, Scenario(m, c.set));
        ASSERT_TRUE(r.Problem);
        EXPECT_EQ(r.Problem->Message.text, c.problem);
        EXPECT_EQ(r.Problem->Control, c.control);
        EXPECT_EQ(Text(r, extra::kProblem), c.problem);
        EXPECT_TRUE(r.AddedExtra.empty());
        EXPECT_EQ(r.ApplyQuestion, "");
        Mortgage applied = m;
        ApplyExtraPayments(r, applied);
        EXPECT_EQ(applied.ExtraPrincipalByPayment, m.ExtraPrincipalByPayment);
    }
}

TEST(ExtraPayments, ApplyGivesTheMortgageTheColumnWithTheExtra) {
    Mortgage m = NewMortgage();
    // Index 4 is payment 5, the first one the scenario adds to, so the two amounts meet and must
    // give 1,225.
    m.ExtraPrincipalByPayment[4] = 25.0;  // extras the mortgage already has stay and add up
    ComputeSchedule(m);
    const ExtraPaymentsResult r = ComputeExtraPayments(m, Scenario(m, [](ExtraScenario& s) {
                                                           s.Amount = 1200.0;
                                                           s.FromPayment = 5;
                                                           s.Every = 12;
                                                           s.LumpSums = {{2500.0, 30}};
                                                       }));
    ASSERT_FALSE(r.Problem);
    // Payments 5 to 197 in steps of 12 are 17 payments, and the lump sum at 30 is the eighteenth.
    // 17 x 1,200 + 2,500 = 22,900, without the 25 that was already there.
    EXPECT_EQ(r.ApplyQuestion,
              "This adds $22,900.00 of extra principal to payments 5, 17, 29, 30, ... 197 (18 payments) (07/01/1995 "
              "to 07/01/2011), on top of any extra principal they already have.\n\nApply the extra principal to the "
              "mortgage?");
    Mortgage applied = m;
    ApplyExtraPayments(r, applied);
    EXPECT_EQ(applied.ExtraPrincipalByPayment[4], 1225.0);
    // Applying changes only the extras, so the schedule is computed again before its totals are
    // compared.
    ComputeSchedule(applied);
    EXPECT_EQ(applied.TotalInterest, r.WithExtra.TotalInterest);
    EXPECT_EQ(applied.PayoffDate, r.WithExtra.PayoffDate);
    // Applied again, the mortgage as it is shows what the extra bought.
    const ExtraPaymentsResult again = ComputeExtraPayments(applied, DefaultScenario(applied));
    // The applied extras now belong to the mortgage itself, so its unchanged column must end where
    // the column with the extra ended before.
    EXPECT_EQ(again.AsIs.PayoffPayment, r.WithExtra.PayoffPayment);

    // With a recast, Apply adds the sums as they are and says the recast is left out.
    const ExtraPaymentsResult recast = ComputeExtraPayments(m, Scenario(m, [](ExtraScenario& s) {
                                                                s.LumpSums = {{10000.0, 12}};
                                                                s.Recast = true;
                                                            }));
    EXPECT_NE(recast.ApplyQuestion.find("to payment 12 (02/01/1996)"), std::string::npos) << recast.ApplyQuestion;
    EXPECT_NE(recast.ApplyQuestion.find("The recast would change the loan itself"), std::string::npos);
    // Index 11 is payment 12: the sum is still handed over, though the lower payment is not.
    EXPECT_EQ(recast.AddedExtra[11], 10000.0);
}

TEST(ExtraPayments, NeverPaysMoreThanIsOwed) {
    const Mortgage m = NewMortgage();
    const ExtraPaymentsResult r = ComputeExtraPayments(m, Scenario(m, [](ExtraScenario& s) {
                                                           // The largest amount the input check allows, with a
                                                           // lump sum on the same payment, so both compete for
                                                           // a balance of only 80,000.
                                                           s.Amount = 999999.99;
                                                           s.LumpSums = {{50000.0, 1}};
                                                       }));
    ASSERT_FALSE(r.Problem);
    EXPECT_EQ(r.WithExtra.PayoffPayment, 1);
    EXPECT_GE(r.WithExtra.TotalInterest, 0.0);
    EXPECT_LE(r.WithExtra.TotalExtra, 80000.0);
    // Together with the line above, this holds the total to within a cent of the principal,
    // however much was offered.
    EXPECT_GT(r.WithExtra.TotalExtra, 80000.0 - 0.01);
    // 360 - 1 = 359 months, which is 29 years and 11 months.
    EXPECT_EQ(Text(r, extra::kSooner), "Paid off 29 years 11 months sooner");
}

TEST(ExtraPayments, RecastWithoutLumpSumsIsTheEngine) {
    for (const auto& make : {NewMortgage, RateChange, TwoWeeklyLoan}) {
        const Mortgage m = make();
        Mortgage recast = m;
        // None of these numbers leaves anything to refigure: 0 and -3 name no payment, and nothing
        // follows the last one. The result must then equal the plain schedule exactly, year totals
        // included.
        ComputeScheduleWithRecast(recast, {0, m.NumberPayments, -3});
        EXPECT_EQ(recast.BalanceByPayment, m.BalanceByPayment);
        EXPECT_EQ(recast.YearlyInterest, m.YearlyInterest);
        EXPECT_EQ(recast.YearlyPrincipal, m.YearlyPrincipal);
        EXPECT_EQ(recast.YearlyAverageRate, m.YearlyAverageRate);
        EXPECT_EQ(recast.TotalInterest, m.TotalInterest);
        EXPECT_EQ(recast.LastPayment, m.LastPayment);
    }
}

TEST(ExtraPayments, ReportLines) {
    const Mortgage m = NewMortgage();
    const ExtraPaymentsResult r = ComputeExtraPayments(m, Scenario(m, [](ExtraScenario& s) { s.Amount = 100.0; }));
    const std::vector<std::string> lines = ExtraPaymentsReportLines(r);
    ASSERT_GT(lines.size(), 370u);
    EXPECT_EQ(lines[2], "                                                As it is                  With the extra");
    EXPECT_EQ(lines[5], "Payoff date                                   02/01/2025                      03/01/2013");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Paid off 11 years 11 months sooner"), lines.end());
    // One line a payment up to the later payoff; the earlier schedule's column ends at its own.
    EXPECT_EQ(lines.back(), "   360  02/01/2025           $0.00");
    // Searching backwards from position 0 can match only at the start of the line, so this finds
    // the row for payment 217 and not the same digits elsewhere.
    const auto row217 =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("   217  ", 0) == 0; });
    // Ends the test if the row is missing, since the end iterator must not be read on the next
    // line.
    ASSERT_NE(row217, lines.end());
    EXPECT_EQ(row217->substr(row217->size() - 5), "$0.00");
}

}  // namespace
}  // namespace qm
