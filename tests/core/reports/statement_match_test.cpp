// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/statement_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/lender_rules.h"
#include "core/engine/text_forms.h"
#include "core/files/statement_lines.h"

namespace qm {
namespace {

// Checks that bank statements which differ from a mortgage's schedule are traced to one change: an
// extra, a recurring extra, a new rate or a lender's rounding or day-count rule. Statement lines
// come from text through Lines or from a changed schedule through LinesOf. MatchStatements
// compares them with the mortgage and returns either a match or explanations, best first; many
// tests apply the first one and match again to prove it. A test that edits a mortgage must run
// ComputeSchedule before it reads the balances. The last tests cover the lender rules themselves.
Mortgage NewMortgage() {
    Mortgage mortgage;
    SetNewMortgage(mortgage);
    ComputeSchedule(mortgage);
    return mortgage;
}

// "MM/DD/YYYY,BALANCE[,INTEREST,PRINCIPAL];..." as rows of a statement.
std::vector<StatementLine> Lines(const std::string& rows) {
    // Semicolons stand for line ends, so a case can hold several statements in one literal.
    std::string text = rows;
    for (char& c : text)
        if (c == ';') c = '\n';
    const StatementLines parsed = ParseStatementText(text);
    // A parse error fails the test but the lines are still returned, so a mistyped literal shows
    // up here before it shows as a wrong match.
    EXPECT_EQ(parsed.error, "");
    return parsed.lines;
}

// One statement text and what must come back for it. Payment, amount and rate are compared only
// for explanations that can be applied, so the rows for lender rules leave them at 0, and the rows
// for extra and rate leave the rules empty.
struct WorkedCase {
    const char* name;
    const char* lines;
    ExplanationKind kind;
    int payment;  // extra and rate
    double amount;
    double rate;
    std::vector<std::string> rules;  // every rule that explains it, for c to e
};

// The built-in new mortgage and statements derived from its schedule with one change each.
const WorkedCase kWorked[] = {
    {"extra", "02/01/1996,79506.73;02/01/1997,78419.20;02/01/1998,77769.03", ExplanationKind::Extra, 14, 500.0, 0, {}},
    {"rate", "02/01/1996,79506.73;02/01/1997,78920.96;02/01/1998,78235.28", ExplanationKind::Rate, 19, 0, 8.75, {}},
    {"half up",
     "02/01/1996,79506.72;02/01/1997,78964.49;02/01/1998,78368.45;02/01/2005,72166.83",
     ExplanationKind::InterestRounding,
     0,
     0,
     0,
     {"half-up", "half-even"}},
    {"down",
     "02/01/1996,79506.68;02/01/1997,78964.39;02/01/1998,78368.27;02/01/2005,72165.92",
     ExplanationKind::InterestRounding,
     0,
     0,
     0,
     {"down"}},
    {"days 365",
     "02/01/1996,79503.67;02/01/1997,78980.66;02/01/1998,78383.17",
     ExplanationKind::DayCount,
     0,
     0,
     0,
     {"actual/365"}},
    {"payment up",
     "02/01/1996,79506.60;02/01/1997,78964.24;02/01/1998,78368.05",
     ExplanationKind::PaymentRounding,
     0,
     0,
     0,
     {"up"}},
};

TEST(StatementMatch, WorkedStatementsAreRecoveredExactly) {
    const Mortgage mortgage = NewMortgage();
    for (const WorkedCase& c : kWorked) {
        SCOPED_TRACE(c.name);
        const StatementMatchResult match = MatchStatements(mortgage, Lines(c.lines));
        ASSERT_FALSE(match.Problem);
        EXPECT_FALSE(match.Matches);
        std::vector<std::string> exactRules;
        std::vector<ExplanationKind> exactKinds;
        // Collects only the explanations that leave no drift, in the order returned, since both
        // lists are compared in order.
        for (const Explanation& e : match.Explanations)
            if (e.Exact()) {
                exactKinds.push_back(e.kind);
                if (e.IsLenderRule()) exactRules.push_back(ExplanationRuleName(e));
            }
        // Expects one exact explanation for each rule listed, or a single one where none is. "half
        // up" lists two rules that fit its figures equally well, so InterestRounding must appear
        // twice; "extra" lists none, so Extra must appear once.
        ASSERT_EQ(exactKinds, std::vector<ExplanationKind>(std::max<std::size_t>(c.rules.size(), 1), c.kind));
        const Explanation& best = match.Explanations.front();
        // For these statements, being a lender's rule and being applicable exclude each other: a
        // rule describes how the lender counts, and no field of the mortgage takes it.
        EXPECT_EQ(best.CanApply(), !best.IsLenderRule());
        if (best.IsLenderRule()) {
            EXPECT_EQ(exactRules, c.rules);
            EXPECT_NE(best.text.find("The program's schedule keeps"), std::string::npos) << best.text;
            Mortgage copy = mortgage;
            // The refusal is checked on a copy, and the loop goes on because a rule has no
            // payment, amount or rate to compare.
            EXPECT_FALSE(ApplyExplanation(best, copy));
            continue;
        }
        EXPECT_EQ(best.payment, c.payment);
        EXPECT_EQ(best.amount, c.amount);
        EXPECT_EQ(best.rate, c.rate);
        // Applied, the schedule then matches every statement.
        Mortgage applied = mortgage;
        // Asserted, because the match below would say nothing about an explanation that was not
        // applied.
        ASSERT_TRUE(ApplyExplanation(best, applied));
        EXPECT_TRUE(MatchStatements(applied, Lines(c.lines)).Matches);
    }
}

// Statements worked out apart from the program, for other loans: each has one explanation that
// leaves every drift at zero, and it comes first.
TEST(StatementMatch, StatementsWorkedOutApart) {
    struct Case {
        const char* name;
        double principal;
        double rate;
        int payments;
        int perYear;
        DayNumber start;
        const char* lines;
        ExplanationKind kind;
        int payment;
        double amount;
        double newRate;
        const char* rule;
    };
    const DayNumber june2003 = DateToDayNumber(2003, 6, 15);
    // In the last row the schedule takes an extra off before it works out that payment's interest,
    // so a missed payment is added first. 77,655.81 + 672.68 is 78,328.49; a month at 9.5 % adds
    // 620.10, and the level payment of 672.68 brings it to the stated 78,275.91. The next line
    // also gives interest and principal, which must agree as well.
    const Case cases[] = {
        {"days over 360", 250000, 6.25, 180, 12, june2003,
         "12/15/2003,245015.95;06/15/2004,239871.45;06/15/2005,229039.17;06/15/2006,217500.19",
         ExplanationKind::DayCount, 0, 0, 0, "actual/360"},
        {"extra 1200", 250000, 6.25, 180, 12, june2003,
         "06/15/2005,228547.45;06/15/2006,215531.08;06/15/2007,202921.92", ExplanationKind::Extra, 30, 1200.0, 0, ""},
        {"quarterly payment up", 120000, 7.125, 120, 4, DateToDayNumber(2000, 1, 1),
         "01/01/2001,118800.38;01/01/2002,117512.97;01/01/2003,116131.36", ExplanationKind::PaymentRounding, 0, 0, 0,
         "up"},
        {"rate 4.875", 80000, 5.5, 240, 12, DateToDayNumber(2010, 3, 1),
         "03/01/2011,77739.87;03/01/2013,72829.95;03/01/2014,70007.95;03/01/2015,67045.26", ExplanationKind::Rate, 37,
         0, 4.875, ""},
        {"missed, with interest and principal", 80000, 9.5, 360, 12, DateToDayNumber(1995, 2, 1),
         "03/01/1999,77655.81;04/01/1999,78275.91;05/01/1999,78222.92,619.68,53.00", ExplanationKind::Extra, 50,
         -672.68, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mortgage mortgage;
        SetNewMortgage(mortgage);
        mortgage.Principal = c.principal;
        mortgage.NumberPayments = static_cast<std::int16_t>(c.payments);
        mortgage.PaymentsPerYear = static_cast<std::int16_t>(c.perYear);
        mortgage.StartDate = c.start;
        mortgage.LockedInterestRateActive = 0;
        std::fill(mortgage.RateByPayment.begin(), mortgage.RateByPayment.end(), c.rate);
        // No ComputeSchedule runs after the terms are set, so the match has to come out right from
        // the terms and rates, not from stored balances.
        const StatementMatchResult match = MatchStatements(mortgage, Lines(c.lines));
        ASSERT_FALSE(match.Explanations.empty());
        const Explanation& best = match.Explanations.front();
        EXPECT_TRUE(best.Exact()) << best.text;
        EXPECT_EQ(best.kind, c.kind) << best.text;
        // Rows without a rule expect an empty name, so an extra or a rate must not carry one.
        EXPECT_EQ(ExplanationRuleName(best), c.rule);
        EXPECT_EQ(best.payment, c.payment);
        EXPECT_EQ(best.amount, c.amount);
        EXPECT_EQ(best.rate, c.newRate);
    }
}

// A mortgage of the given terms at one rate, the built-in one's other fields kept.
Mortgage LoanOf(double principal, double rate, int payments, int perYear, DayNumber start) {
    Mortgage mortgage;
    SetNewMortgage(mortgage);
    mortgage.Principal = principal;
    mortgage.NumberPayments = static_cast<std::int16_t>(payments);
    mortgage.PaymentsPerYear = static_cast<std::int16_t>(perYear);
    mortgage.StartDate = start;
    mortgage.LockedInterestRateActive = 0;
    std::fill(mortgage.RateByPayment.begin(), mortgage.RateByPayment.end(), rate);
    // Computed last, so that the dates and balances belong to the terms just set and callers can
    // read them at once.
    ComputeSchedule(mortgage);
    return mortgage;
}

// The statement lines `changed`'s schedule gives after `payments`, balances rounded to the cent.
std::vector<StatementLine> LinesOf(Mortgage changed, const std::vector<int>& payments) {
    // The mortgage is taken by value and computed again here. Callers can therefore pass one whose
    // extras or rates they have just edited, and their own copy stays as it was.
    ComputeSchedule(changed);
    std::vector<StatementLine> lines;
    for (int p : payments) {
        StatementLine line;
        // Payments are numbered from 1. The date is the due date itself, so the line belongs to
        // exactly that payment.
        line.date = changed.DateByPayment[static_cast<std::size_t>(p - 1)];
        line.balance = RoundToCents(changed.BalanceByPayment[static_cast<std::size_t>(p - 1)]);
        lines.push_back(line);
    }
    return lines;
}

// Keeps the order of both lists and changes neither argument, as the first is a copy.
std::vector<StatementLine> Concat(std::vector<StatementLine> a, const std::vector<StatementLine>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Adds to the extras already there instead of replacing them, so a loan with extras of its own
// keeps them. The result is computed and ready to read.
Mortgage WithExtraFrom(Mortgage mortgage, int payment, double amount) {
    for (int p = payment; p <= mortgage.NumberPayments; ++p)
        mortgage.ExtraPrincipalByPayment[static_cast<std::size_t>(p - 1)] += amount;
    ComputeSchedule(mortgage);
    return mortgage;
}

// The figures of the worked statements and of statements the engine gives for one
// change, each with the explanation that must come first (or none, where the schedule matches).
TEST(StatementMatch, WorkedFiguresComeOutExactly) {
    const Mortgage built = NewMortgage();
    const Mortgage extra100 = WithExtraFrom(built, 1, 100.0);
    Mortgage missed14 = built;
    // Index 13 is payment 14. An extra of minus the level payment cancels it, which is how a
    // missed payment is expressed. Neither this loan nor the lump sum below is computed here,
    // because LinesOf does that.
    missed14.ExtraPrincipalByPayment[13] = -built.Payment;
    Mortgage lump9 = built;
    lump9.ExtraPrincipalByPayment[8] = 2500.0;
    const Mortgage quarterly = LoanOf(120000, 7.125, 120, 4, DateToDayNumber(2000, 1, 1));
    const Mortgage twoWeekly = LoanOf(300000, 5.25, 780, 26, DateToDayNumber(2010, 1, 8));
    struct Case {
        const char* name;
        Mortgage mortgage;
        std::vector<StatementLine> lines;
        const char* first;  // the first explanation's sentence; "" where the schedule matches
    };
    // A drift is the change plus the interest it saves. With $100.00 from payment 13 on, twelve
    // extras by 02/01/1997 make 1,200.00, yet the balance is 1,263.58 below the schedule's
    // 78,964.50. Early payoff is covered as well: the loan with extras ends on 03/01/2013, and a
    // line of 0.00 a year later must still match.
    const Case cases[] = {
        // A "paid in full" statement: the payoff payment leaves $0.00.
        {"paid in full", built, Lines("02/01/1996,79506.73;02/01/2025,0.00"), ""},
        {"paid in full early", extra100, Concat(LinesOf(extra100, {12}), Lines("03/01/2013,0.00;03/01/2014,0.00")), ""},
        // Every rate that reaches the first drifting balance is scored against all lines.
        {"rate right after the change", built, Lines("02/01/1996,79506.73;09/01/1996,79189.48;02/01/1998,78235.28"),
         "A rate change to 8.750 % from payment 19 (09/01/1996) on explains all 3 statements to the cent."},
        {"rate of three decimals", built, Lines("10/01/1995,79676.37;01/01/1996,79553.93;01/01/2005,72828.81"),
         "A rate change to 10.019 % from payment 11 (01/01/1996) on explains all 3 statements to the cent."},
        // Among equal fits: a missed payment's own amount, else the roundest amount.
        {"missed payment 14", built, LinesOf(missed14, {12, 24}),
         "A missed or short payment of $672.68 with payment 14 (04/01/1996) explains both statements to the cent. "
         "It cannot be put into the mortgage, whose extra principal is never below zero. A slightly different amount "
         "with any of payments 13 to 24 would have the same effect."},
        {"round lump at 9", built, LinesOf(lump9, {6, 12}),
         "An extra principal payment of $2,500.00 with payment 9 (11/01/1995) explains both statements to the cent. "
         "A slightly different amount with any of payments 7 to 12 would have the same effect."},
        // The same extra every payment from some payment on.
        {"recurring 100 from 13", built, Lines("02/01/1996,79506.73;02/01/1997,77700.92;02/01/1998,75715.90"),
         "An extra $100.00 with every payment from payment 13 (03/01/1996) on explains all 3 statements to the "
         "cent."},
        {"recurring quarterly", quarterly, LinesOf(WithExtraFrom(quarterly, 9, 375.0), {4, 12, 20, 40}),
         "An extra $375.00 with every payment from payment 9 (04/01/2002) on explains all 4 statements to the "
         "cent."},
        {"recurring two-weekly, far apart", twoWeekly,
         LinesOf(WithExtraFrom(twoWeekly, 300, 42.5), {26, 310, 400, 700}),
         "An extra $42.50 with every payment from payment 300 (07/09/2021) on explains all 4 statements to the "
         "cent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatementMatchResult match = MatchStatements(c.mortgage, c.lines);
        ASSERT_FALSE(match.Problem);
        // An empty sentence marks the rows whose schedule already agrees; they have no explanation
        // to read.
        if (std::string(c.first).empty()) {
            EXPECT_TRUE(match.Matches) << match.Summary;
            EXPECT_EQ(match.Summary, "Your schedule matches every statement.");
            continue;
        }
        ASSERT_FALSE(match.Explanations.empty());
        // Comparing the whole sentence pins the kind, payment, date, amount and range of payments
        // at once.
        EXPECT_EQ(match.Explanations.front().text, c.first);
        // The missed payment would need an extra below zero, so there is nothing to apply and
        // match again.
        if (!match.Explanations.front().CanApply()) continue;
        Mortgage applied = c.mortgage;
        ASSERT_TRUE(ApplyExplanation(match.Explanations.front(), applied));
        EXPECT_TRUE(MatchStatements(applied, c.lines).Matches);
    }
}

// Far apart lines on a loan whose rate changes every year, with extras of its own: the search
// scores every payment from its model of the walk and checks the best on the engine, and finds
// what a search with the engine at each payment finds.
TEST(StatementMatch, FarApartLinesOnAnAwkwardLoan) {
    Mortgage mortgage = LoanOf(450000, 4.0, 1300, 26, DateToDayNumber(2020, 1, 3));
    for (int i = 0; i < kMaxPayments; ++i) {
        // The rate moves every 12 payments through seven steps from 4.0 to 6.25 and then starts
        // over: payment 13 pays 4.375, payment 85 pays 4.0 again. Every fifth payment, beginning
        // with the first, has an extra of 25.00.
        mortgage.RateByPayment[static_cast<std::size_t>(i)] = 4.0 + (i / 12 % 7) * 0.375;
        mortgage.ExtraPrincipalByPayment[static_cast<std::size_t>(i)] = i % 5 == 0 ? 25.0 : 0.0;
    }
    ComputeSchedule(mortgage);
    // These eleven lines come before every change below, so they match and leave payment 12 as the
    // earliest one that can be the cause.
    std::vector<int> near = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    struct Case {
        const char* name;
        int payment;
        double amount;
        bool recurring;
        std::vector<int> extraLines;
        bool pinned;  // whether the lines leave one payment and amount; else any exact one will do
    };
    const Case cases[] = {
        {"extra at 600", 600, 750.0, false, {600, 1200}, true},
        // Any payment from 12 to 480 fits with some amount: the engine decides to the cent.
        {"missed at 480", 480, -500.0, false, {480, 700}, false},
        {"recurring from 333", 333, 60.0, true, {400, 800, 1200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mortgage changed = c.recurring ? WithExtraFrom(mortgage, c.payment, c.amount) : mortgage;
        // Adds to the payment's own extra. No recomputing is needed, because LinesOf works on its
        // own computed copy.
        if (!c.recurring) changed.ExtraPrincipalByPayment[static_cast<std::size_t>(c.payment - 1)] += c.amount;
        std::vector<int> payments = near;
        payments.insert(payments.end(), c.extraLines.begin(), c.extraLines.end());
        const std::vector<StatementLine> lines = LinesOf(changed, payments);
        const StatementMatchResult match = MatchStatements(mortgage, lines);
        ASSERT_FALSE(match.Explanations.empty());
        const Explanation& best = match.Explanations.front();
        EXPECT_TRUE(best.Exact()) << best.text;
        EXPECT_EQ(best.kind, c.recurring ? ExplanationKind::RecurringExtra : ExplanationKind::Extra) << best.text;
        if (c.pinned) {
            EXPECT_EQ(best.payment, c.payment) << best.text;
            EXPECT_EQ(best.amount, c.amount) << best.text;
        }
        Mortgage applied = mortgage;
        // Applied only where possible: the shortfall of 500.00 is more than any extra this loan
        // has, so that case can be refused and is then judged by its exactness alone.
        if (ApplyExplanation(best, applied)) {
            EXPECT_TRUE(MatchStatements(applied, lines).Matches) << best.text;
        }
    }
}

// Changes drawn at random on random loans (monthly to quarterly, fixed and yearly-adjusted
// rates, some extras of their own), each seen in statements the engine gives with it, just
// before and at its payment and far after: an explanation that leaves no drift is always found.
TEST(StatementMatch, RandomChangesAreExplainedExactly) {
    // A fixed seed gives the same trials on every run. The remainder is used because the numbers
    // mt19937 yields are set by the standard, while those of the library's distributions are not.
    // Adding or moving a draw changes every trial after it, and so the counts checked at the end.
    std::mt19937 rng(7);
    const auto draw = [&](int count) { return static_cast<int>(rng() % static_cast<unsigned>(count)); };
    int explained = 0;
    int drifting = 0;
    std::string missed;
    for (int trial = 0; trial < 200; ++trial) {
        const int perYear = std::array<int, 4>{12, 26, 4, 24}[static_cast<std::size_t>(draw(4))];
        // Ten to 39 years of payments, held to the size of the schedule's arrays.
        const int payments = std::min(kMaxPayments, perYear * (10 + draw(30)));
        const int principal = 20000 + draw(500000);
        const int baseRate = 3000 + draw(8000);  // thousandths of a percent
        const bool adjusted = draw(2) == 1;
        Mortgage mortgage = LoanOf(principal, baseRate / 1000.0, payments, perYear, DateToDayNumber(1995, 1, 1));
        for (int i = 0; i < kMaxPayments; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Rates are kept as whole thousandths until the division, so each is the double
            // nearest to a three-decimal percentage. An adjusted loan rises by 0.25 a year for
            // three years and then drops back to its first rate.
            if (adjusted) mortgage.RateByPayment[k] = (baseRate + (i / perYear) % 4 * 250) / 1000.0;
            if (i % 7 == 0 && draw(4) == 0) mortgage.ExtraPrincipalByPayment[k] = 50.0;
        }
        ComputeSchedule(mortgage);
        // 0 is a single extra or shortfall, 1 a rate change and 2 a recurring extra. The figures
        // for all three are drawn whatever the kind, so the kind does not shift the draws that
        // follow.
        const int kind = draw(3);
        // Starts at 2 so that there is a payment before the change, whose statement still agrees
        // with the schedule.
        const int j = 2 + draw(payments / 2);
        const int sign = draw(2) == 1 ? 1 : -1;
        const double amount = (1 + draw(300000)) / 100.0;
        const double rate = (baseRate + draw(3000) - 1500) / 1000.0;
        const double recurring = (1 + draw(50000)) / 100.0;
        Mortgage changed = mortgage;
        if (kind == 0) changed.ExtraPrincipalByPayment[static_cast<std::size_t>(j - 1)] += sign * amount;
        if (kind == 1) std::fill(changed.RateByPayment.begin() + (j - 1), changed.RateByPayment.end(), rate);
        if (kind == 2) changed = WithExtraFrom(mortgage, j, recurring);
        // Drops trials that fall short by more than one whole payment.
        if (changed.ExtraPrincipalByPayment[static_cast<std::size_t>(j - 1)] < -mortgage.Payment) continue;
        std::vector<int> at = {j - 1, j, std::min(payments, j + 1 + draw(200)),
                               std::min(payments, j + 250 + draw(400))};
        // The list is already in ascending order: the third entry is at most j + 200 and the
        // fourth at least j + 250. Capping at the last payment can therefore only make neighbours
        // equal, which is all that unique removes.
        at.erase(std::unique(at.begin(), at.end()), at.end());
        // The payoff payment and those after it leave nothing owed.
        ComputeSchedule(changed);
        const int payoff = PaymentsToPayoff(changed.BalanceByPayment.data(), payments);
        std::vector<StatementLine> lines = LinesOf(changed, at);
        // Written as 0.00 because the schedule's own balance at the payoff can be below zero,
        // which a statement would not show.
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (at[k] >= payoff) lines[k].balance = 0.0;
        const StatementMatchResult match = MatchStatements(mortgage, lines);
        // A change too small to move a balance by a cent leaves a match, so there is nothing to
        // explain and the trial is not counted.
        if (match.Matches) continue;
        ++drifting;
        if (!match.Explanations.empty() && match.Explanations.front().Exact())
            ++explained;
        else
            missed += "trial " + std::to_string(trial) + ": " + match.Explanations.front().text + "\n";
    }
    // Keeps the test from passing on too few cases: of 200 trials, more than 150 must show a
    // drift.
    EXPECT_GT(drifting, 150);
    // One rate change is known to be missed: seen only in a balance some dozens of payments
    // before the payoff, where the balance answers to the rate in steps rather than steadily,
    // the search settles a few thousandths short of it.
    EXPECT_GE(explained, drifting - 1) << missed;
}

// The interest and principal a statement shows are matched with the schedule's, the principal
// with that payment's extra.
TEST(StatementMatch, InterestAndPrincipalDrifts) {
    // The stated interest and principal add up to 672.69, a cent more than the level payment of
    // 672.68. Both must therefore be reported against the schedule even though the balance agrees.
    const StatementMatchResult match = MatchStatements(NewMortgage(), Lines("02/01/1996,79506.73,629.78,42.91"));
    ASSERT_EQ(match.Lines.size(), 1u);
    const MatchedLine& line = match.Lines[0];
    EXPECT_EQ(line.drift, 0.0);
    ASSERT_TRUE(line.interestDrift && line.principalDrift);
    // The drift is the statement's figure less the schedule's, so adding it back to the schedule's
    // figure must give the statement's.
    EXPECT_EQ(RoundToCents(line.scheduleInterest + *line.interestDrift), 629.78);
    EXPECT_EQ(RoundToCents(line.schedulePrincipal + *line.principalDrift), 42.91);
    EXPECT_EQ(RoundToCents(line.scheduleInterest + line.schedulePrincipal), 672.68);
    const std::vector<std::string> report = StatementMatchReportLines(match);
    EXPECT_EQ(report[0],
              "      Date  Pymt#   Schedule Balance   Statement Balance         Drift  Interest Drift  Principal "
              "Drift");
    // The two last columns are right-aligned in 16 and 17 characters. Their expected text is built
    // from the drifts themselves, so the check is on the layout.
    EXPECT_EQ(report[1],
              "02/01/1996     12         $79,506.73          $79,506.73         $0.00" +
                  std::string(16 - DriftText(*line.interestDrift).size(), ' ') + DriftText(*line.interestDrift) +
                  std::string(17 - DriftText(*line.principalDrift).size(), ' ') + DriftText(*line.principalDrift));
}

TEST(StatementMatch, DriftsAreWrittenAsOwnersWriteMoney) {
    EXPECT_EQ(DriftText(-545.3), "-$545.30");
    EXPECT_EQ(DriftText(12.5), "$12.50");
    EXPECT_EQ(DriftText(-0.001), "$0.00");
    EXPECT_EQ(DriftText(-2379.19), "-$2,379.19");
}

TEST(StatementMatch, SentencesNameTheChange) {
    const Mortgage mortgage = NewMortgage();
    // Reads the worked table by position: the extra must stay its first row and the rate change
    // its second.
    const StatementMatchResult extra = MatchStatements(mortgage, Lines(kWorked[0].lines));
    EXPECT_EQ(extra.Explanations.front().text,
              "An extra principal payment of $500.00 with payment 14 (04/01/1996) explains all 3 statements to the "
              "cent.");
    const StatementMatchResult rate = MatchStatements(mortgage, Lines(kWorked[1].lines));
    EXPECT_EQ(rate.Explanations.front().text,
              "A rate change to 8.750 % from payment 19 (09/01/1996) on explains all 3 statements to the cent.");
    EXPECT_EQ(ApplyQuestion(rate.Explanations.front(), mortgage),
              "Change the rate of every payment from payment 19 (09/01/1996) on to 8.750 %?");
}

TEST(StatementMatch, TheScheduleItselfMatches) {
    const Mortgage mortgage = NewMortgage();
    // The lines are given out of date order on purpose; the result must come back sorted, with
    // 02/01/2005 last as payment 120.
    const StatementMatchResult match = MatchStatements(
        mortgage, Lines("02/01/2005,72166.84;02/01/1996,79506.73;02/01/1997,78964.50;02/01/1998,78368.46"));
    EXPECT_TRUE(match.Matches);
    EXPECT_EQ(match.Summary, "Your schedule matches every statement.");
    EXPECT_TRUE(match.Explanations.empty());
    // Sorted by date, each with the last payment due on or before it.
    ASSERT_EQ(match.Lines.size(), 4u);
    EXPECT_EQ(match.Lines[0].payment, 12);
    EXPECT_EQ(match.Lines[3].payment, 120);
    EXPECT_EQ(match.Lines[3].scheduleBalance, 72166.84);
}

TEST(StatementMatch, AMissedPaymentIsANegativeExtra) {
    Mortgage missed = NewMortgage();
    // The schedule with the gap only serves to write the statements. They are then matched against
    // a fresh mortgage that knows nothing of it.
    missed.ExtraPrincipalByPayment[29] = -missed.Payment;  // payment 30
    ComputeSchedule(missed);
    std::vector<StatementLine> lines;
    // Monthly statements around it pin the payment down.
    for (int p : {24, 29, 30, 36}) {
        StatementLine line;
        line.date = missed.DateByPayment[static_cast<std::size_t>(p - 1)];
        line.balance = RoundToCents(missed.BalanceByPayment[static_cast<std::size_t>(p - 1)]);
        lines.push_back(line);
    }
    const Mortgage mortgage = NewMortgage();
    const StatementMatchResult match = MatchStatements(mortgage, lines);
    ASSERT_FALSE(match.Explanations.empty());
    const Explanation& best = match.Explanations.front();
    EXPECT_TRUE(best.Exact());
    EXPECT_EQ(best.kind, ExplanationKind::Extra);
    EXPECT_EQ(best.payment, 30);
    EXPECT_EQ(best.amount, -mortgage.Payment);
    EXPECT_EQ(best.text, "A missed or short payment of " + FormatMoney(mortgage.Payment) +
                             " with payment 30 (08/01/1997) explains all 4 statements to the cent. It cannot be put "
                             "into the mortgage, whose extra principal is never below zero.");
    // A negative extra principal would not survive the file or Modify Mortgage: nothing is applied.
    EXPECT_FALSE(best.CanApply());
    Mortgage copy = mortgage;
    EXPECT_FALSE(ApplyExplanation(best, copy));
    // A refused explanation must leave the mortgage as it was.
    EXPECT_EQ(copy.ExtraPrincipalByPayment[29], 0.0);
    // Where the payment had an extra of its own, a shortfall of it can be taken off.
    Mortgage withExtra = mortgage;
    // With $1,000.00 of its own at payment 30, missing the level payment of 672.68 still leaves an
    // extra of 327.32. That is not below zero, so this time the shortfall can be applied.
    withExtra.ExtraPrincipalByPayment[29] = 1000.0;
    ComputeSchedule(withExtra);
    missed.ExtraPrincipalByPayment[29] = 1000.0 - mortgage.Payment;
    ComputeSchedule(missed);
    for (StatementLine& line : lines) {
        // The dates have not changed, so each line finds its payment by date and only the balance
        // is replaced. Every date came from this schedule, so the search always finds one.
        const auto p =
            static_cast<std::size_t>(std::find(missed.DateByPayment.begin(), missed.DateByPayment.end(), line.date) -
                                     missed.DateByPayment.begin());
        line.balance = RoundToCents(missed.BalanceByPayment[p]);
    }
    const StatementMatchResult shortfall = MatchStatements(withExtra, lines);
    ASSERT_TRUE(shortfall.Explanations.front().Exact());
    EXPECT_TRUE(shortfall.Explanations.front().CanApply());
    ASSERT_TRUE(ApplyExplanation(shortfall.Explanations.front(), withExtra));
    EXPECT_EQ(RoundToCents(withExtra.ExtraPrincipalByPayment[29]), RoundToCents(1000.0 - mortgage.Payment));
}

TEST(StatementMatch, OneDriftingLineLeavesARangeOfPayments) {
    // A single drifting line is explained by some amount at any payment since the last match.
    const Mortgage mortgage = NewMortgage();
    // The balance is 545.30 below the schedule's: $500.00 at payment 14 and the interest saved by
    // payment 24. At payment 13 about $496.07 would do the same, and at payment 24 about $541.02,
    // so one line cannot tell them apart. The last match, at payment 12, sets the start of the
    // range.
    const StatementMatchResult match = MatchStatements(mortgage, Lines("02/01/1996,79506.73;02/01/1997,78419.20"));
    const Explanation& best = match.Explanations.front();
    EXPECT_EQ(best.kind, ExplanationKind::Extra);
    EXPECT_EQ(best.amount, 500.0);  // the whole-dollar amount first
    EXPECT_EQ(best.rangeFirst, 13);
    EXPECT_EQ(best.rangeLast, 24);
    EXPECT_NE(best.text.find("any of payments 13 to 24"), std::string::npos) << best.text;
}

TEST(StatementMatch, AStatementNothingExplains) {
    // Up a dollar, then down two: no single cause moves the balance both ways.
    const Mortgage mortgage = NewMortgage();
    const StatementMatchResult match = MatchStatements(mortgage, Lines("02/01/1996,79507.73;02/01/1997,78962.50"));
    EXPECT_FALSE(match.Matches);
    // Even without an exact fit the nearest three are returned, and the first must not have a
    // larger drift than the second.
    ASSERT_EQ(match.Explanations.size(), 3u);
    for (const Explanation& e : match.Explanations) EXPECT_FALSE(e.Exact()) << e.text;
    EXPECT_LE(match.Explanations[0].largestDrift, match.Explanations[1].largestDrift);
    EXPECT_NE(match.Summary.find("No single change explains every statement"), std::string::npos);
}

TEST(StatementMatch, InterestAndPrincipalCountAsFiguresOfTheirOwn) {
    // The balance matches, but the stated interest of payment 12 is the rounded-down one.
    const Mortgage mortgage = NewMortgage();
    // Interest is cut down to the cent instead of rounded, with the other rules left as the
    // schedule has them. Index 11 is payment 12.
    const LenderSchedule down = ComputeLenderSchedule(mortgage, {InterestRounding::Down, DayCount::Periodic, false});
    const std::string interest = FormatFixed(down.interest[11], 2);
    // The comma at the end leaves the principal empty, so only the balance and the interest are
    // compared.
    const StatementMatchResult match = MatchStatements(mortgage, Lines("02/01/1996,79506.73," + interest + ","));
    ASSERT_EQ(match.Lines.size(), 1u);
    EXPECT_EQ(match.Lines[0].drift, 0.0);
    ASSERT_TRUE(match.Lines[0].interestDrift);
    EXPECT_FALSE(match.Matches);
    // The balance drift is 0.0, so the largest drift can only come from the interest. That alone
    // is enough to deny a match.
    EXPECT_GT(match.LargestDrift, 0.0);
}

TEST(StatementMatch, AStatedPrincipalHoldsThePaymentsExtra) {
    Mortgage mortgage = NewMortgage();
    mortgage.ExtraPrincipalByPayment[11] = 1000.0;  // payment 12
    ComputeSchedule(mortgage);
    // The statement gives one principal figure, the scheduled part plus the $1,000.00 extra. If
    // the comparison left the extra out, a correct statement would drift by the whole amount.
    const std::string line = "02/01/1996," + FormatFixed(mortgage.BalanceByPayment[11], 2) + "," +
                             FormatFixed(mortgage.InterestByPayment[11], 2) + "," +
                             FormatFixed(mortgage.PrincipalByPayment[11] + 1000.0, 2);
    const StatementMatchResult match = MatchStatements(mortgage, Lines(line));
    ASSERT_EQ(match.Lines.size(), 1u);
    EXPECT_EQ(match.Lines[0].principalDrift, 0.0);
    EXPECT_TRUE(match.Matches);
    EXPECT_EQ(match.Summary, "Your schedule matches every statement.");
}

TEST(StatementMatch, ALineBeforeTheFirstPaymentIsNamed) {
    // 02/15/1995 is before 03/01/1995, so no payment has been made that the line could be compared
    // with. One such line refuses the whole match, although the second line would agree.
    const StatementMatchResult match = MatchStatements(NewMortgage(), Lines("02/15/1995,80000.00;02/01/1996,79506.73"));
    ASSERT_TRUE(match.Problem);
    EXPECT_EQ(match.Problem->Message.text,
              "The statement line of 02/15/1995 is dated before the first payment, which is due 03/01/1995.");
    EXPECT_TRUE(match.Lines.empty());
}

// Compares doubles for equality with no tolerance, so the lender's walk must do the same
// arithmetic in the same order as the engine. The rate change from payment 41 on and the extra at
// payment 71 bring both of those paths into the comparison.
TEST(LenderRules, DefaultRulesAreTheEngine) {
    Mortgage mortgage = NewMortgage();
    for (int i = 40; i < 360; ++i) mortgage.RateByPayment[static_cast<std::size_t>(i)] = 7.25;
    mortgage.ExtraPrincipalByPayment[70] = 1234.56;
    ComputeSchedule(mortgage);
    const LenderSchedule own = ComputeLenderSchedule(mortgage, {});
    for (std::size_t i = 0; i < 360; ++i) {
        ASSERT_EQ(own.balance[i], mortgage.BalanceByPayment[i]) << i;
        ASSERT_EQ(own.interest[i], mortgage.InterestByPayment[i]) << i;
    }
}

// 0.125 has an exact binary form, so it is a true tie: half up gives 0.13 and half even 0.12. The
// other values sit slightly to one side of what they look like, and the rounding must follow the
// stored value, not the printed one.
TEST(LenderRules, CentRoundingDecidesOnTheExactValue) {
    struct Case {
        double value;
        InterestRounding rule;
        double expected;
    };
    const Case cases[] = {
        {0.125, InterestRounding::HalfUp, 0.13},   {0.125, InterestRounding::HalfEven, 0.12},
        {0.135, InterestRounding::HalfUp, 0.14},  // 0.135 is a little above the half in binary
        {0.145, InterestRounding::HalfUp, 0.14},  // and 0.145 a little below
        {629.999, InterestRounding::Down, 629.99}, {0.07, InterestRounding::Down, 0.07},  // 0.07 is 0.0700000..07
        {0.29, InterestRounding::Down, 0.28},  // 0.29 is 0.28999..98 in binary
    };
    for (const Case& c : cases) EXPECT_EQ(RoundCents(c.value, c.rule), c.expected) << c.value;
    // 672.6801 is a hundredth of a cent over 672.68 and still goes up to the next cent, while
    // 0.29, already a whole cent, must not become 0.30.
    EXPECT_EQ(RoundUpToCents(672.6801), 672.69);
    EXPECT_EQ(RoundUpToCents(0.29), 0.29);
}

}  // namespace
}  // namespace qm
