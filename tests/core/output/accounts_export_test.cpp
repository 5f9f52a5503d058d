// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/accounts_export.h"

#include <gtest/gtest.h>

#include "books_cases.h"
#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/profile.h"

namespace qm {
namespace {

using testing_support::BooksCase;
using testing_support::BooksMortgage;
using testing_support::kBooksCases;

// Runs a mortgage schedule through the accounts export and checks what comes out. Request packs a
// format, a date range and an escrow amount; ExportToBooks turns them and a mortgage into either a
// Problem or an opening balance, payments, totals and text. ExpectBooksHoldTheSchedule replays the
// payments in whole cents against the schedule's own balances, and several tests share it. The
// rest pin down worked figures, the date range, quoting, refused names and the stored settings. A
// null date text becomes an open end of the range.
std::optional<DayNumber> Day(const char* text) {
    if (!text) return std::nullopt;
    std::int32_t month = 0, day = 0, year = 0;
    // A text that does not parse fails the test but does not return early, so the day number is
    // then made from whatever the three fields hold.
    EXPECT_TRUE(ParseDate(text, month, day, year)) << text;
    return DateToDayNumber(year, month, day);
}

// Leaves every setting but the escrow at its default, so a test changes only the setting it is
// about. Escrow is given in dollars, while the figures of the result are whole cents.
BooksRequest Request(BooksFormat format, const char* from, const char* through, double escrow = 0.0) {
    BooksRequest request;
    request.Format = format;
    request.From = Day(from);
    request.Through = Day(through);
    request.Settings.Escrow = escrow;
    return request;
}

// Multiplying by 100 can land a hair off a whole number, and the cast drops the fraction. Half a
// cent is therefore added away from zero first: -2.50 becomes -250.5 and is cut to -250.
long long Cents(double value) {
    return static_cast<long long>(RoundToCents(value) * 100.0 + (value < 0 ? -0.5 : 0.5));
}

// What every export must hold whatever the mortgage: each total is the sum of its splits, and
// the loan owed after each payment is the schedule's balance after it (nothing after the
// payoff), starting from what the opening says is owed.
void ExpectBooksHoldTheSchedule(const Mortgage& m, const BooksResult& r) {
    // ASSERT macros leave just this function, and they need it to return void. They stand first
    // because the replay below reads the Opening.
    ASSERT_FALSE(r.Problem) << r.Problem->Message.text;
    ASSERT_TRUE(r.Opening);
    long long owed = r.Opening->Owed;
    for (const BooksPayment& p : r.Payments) {
        SCOPED_TRACE("payment " + std::to_string(p.Number));
        EXPECT_EQ(p.Total, p.Principal + p.Extra + p.Interest + p.Escrow);
        EXPECT_GE(p.Interest, 0);
        EXPECT_GE(p.Principal, 0);
        // Interest and escrow are paid but never lower the loan, so they stay out of the running
        // figure. Whole cents make the comparison exact, and an error in one payment shows in the
        // payments after it too.
        owed -= p.Principal + p.Extra;
        EXPECT_EQ(owed, p.Balance);
        // Payments are numbered from 1, the schedule's arrays from 0.
        const auto i = static_cast<std::size_t>(p.Number - 1);
        // The replay above holds for every payment. The comparison with the schedule's own figures
        // is made only before the payoff and the last payment and at a rate above zero, because
        // the export closes the loan at exactly 0 where the schedule's balance may not.
        if (m.BalanceByPayment[i] > 0.0 && p.Number < m.NumberPayments && m.RateByPayment[i] > 0.0) {
            EXPECT_EQ(p.Balance, Cents(m.BalanceByPayment[i]));
            // What leaves the paying account is the level payment and the extra.
            EXPECT_EQ(p.Total - p.Escrow,
                      Cents(m.PrincipalByPayment[i] + m.InterestByPayment[i]) + Cents(m.ExtraPrincipalByPayment[i]));
        }
    }
}

// Holds no state; it only carries the parameter, so each row of the table runs as a test of its
// own.
class BooksWorkedFigures : public ::testing::TestWithParam<BooksCase> {};

TEST_P(BooksWorkedFigures, GiveTheBalancesOfTheTable) {
    const BooksCase& c = GetParam();
    const Mortgage m = BooksMortgage(c.extra100);
    BooksRequest request = Request(BooksFormat::Qif, c.from, c.through, ReadMoneyField(c.escrow));
    const BooksResult r = ExportToBooks(m, request);
    ExpectBooksHoldTheSchedule(m, r);
    EXPECT_EQ(static_cast<int>(r.Payments.size()), c.payments);
    EXPECT_EQ(FormatDate(r.Opening->Date), c.openingDate);
    EXPECT_EQ(r.Opening->Owed, c.opening);
    // The table keeps what is still owed and what was paid out as negative figures, so both are
    // negated here, while interest and escrow are positive.
    EXPECT_EQ(-(r.Opening->Owed - r.Principal - r.Extra), c.loanAfter);
    EXPECT_EQ(r.Interest, c.interest);
    EXPECT_EQ(-r.Paid, c.paidFrom);
    EXPECT_EQ(r.Escrow, c.escrowTotal);
}

INSTANTIATE_TEST_SUITE_P(AccountsExport, BooksWorkedFigures, ::testing::ValuesIn(kBooksCases));

TEST(AccountsExport, SplitsTheExtraAndEndsAtThePayoff) {
    const Mortgage m = BooksMortgage(true);
    const BooksResult year = ExportToBooks(m, Request(BooksFormat::Qif, "01/01/1995", "12/31/1995"));
    // Payments fall due from 03/01/1995, so 1995 holds ten of them: ten extras of $100.00 make
    // 100000 cents, kept apart from the scheduled principal.
    EXPECT_EQ(year.Principal, 45238);
    EXPECT_EQ(year.Extra, 100000);

    const BooksResult all = ExportToBooks(m, Request(BooksFormat::Csv, nullptr, nullptr));
    const BooksPayment& last = all.Payments.back();
    EXPECT_EQ(FormatDate(last.Date), "03/01/2013");
    // The payoff pays only what is left: 386.54 of principal and the 100.00 extra make 486.54, and
    // 3.06 of interest brings the total to 489.60.
    EXPECT_EQ(last.Principal + last.Extra, 48654);
    EXPECT_EQ(last.Interest, 306);
    EXPECT_EQ(last.Total, 48960);
    EXPECT_EQ(last.Balance, 0);
    EXPECT_NE(all.Text.find("2013-03-01,Mortgage,\"Payment 217 of 360, extra $100.00\",217,489.60,386.54,100.00,3.06,"
                            "0.00,0.00\r\n"),
              std::string::npos);
}

TEST(AccountsExport, ARangeAfterThePayoffIsRefusedWithTheDates) {
    const Mortgage m = BooksMortgage(true);
    const BooksResult r = ExportToBooks(m, Request(BooksFormat::Qif, "01/01/2014", "12/31/2014"));
    ASSERT_TRUE(r.Problem);
    // Control tells which field to blame. A range that holds no payment points to the from date,
    // one that runs backwards to the through date.
    EXPECT_EQ(r.Problem->Control, books::kFromDate);
    EXPECT_EQ(r.Problem->Message.text,
              "No payment of this mortgage is due from 01/01/2014 through 12/31/2014, so there is nothing to export. "
              "Its payments are due from 03/01/1995 through 03/01/2013.");
    EXPECT_TRUE(r.Text.empty());
    const BooksResult backwards = ExportToBooks(m, Request(BooksFormat::Qif, "12/31/1996", "01/01/1996"));
    ASSERT_TRUE(backwards.Problem);
    EXPECT_EQ(backwards.Problem->Control, books::kThroughDate);
}

// The first payment due on or after 06/15/2000 is number 65, on 07/01/2000. The opening is dated
// the day before that payment, not at the start of the range, and owes the balance after payment
// 64, which is index 63.
TEST(AccountsExport, ARangeStartingMidScheduleOpensWithTheBalanceBeforeIt) {
    const Mortgage m = BooksMortgage(false);
    const BooksResult r = ExportToBooks(m, Request(BooksFormat::Journal, "06/15/2000", nullptr));
    ExpectBooksHoldTheSchedule(m, r);
    EXPECT_EQ(r.Payments.front().Number, 65);  // 07/01/2000
    EXPECT_EQ(FormatDate(r.Opening->Date), "06/30/2000");
    EXPECT_EQ(r.Opening->Owed, Cents(m.BalanceByPayment[63]));
    EXPECT_EQ(r.Payments.back().Number, 360);
    EXPECT_EQ(r.Payments.back().Balance, 0);
    EXPECT_NE(r.Text.find("2000-06-30 * Mortgage  ; Owed before payment 65 of 360\n"), std::string::npos);
}

TEST(AccountsExport, TwoWeeklyRateChangesAndNoInterestKeepTheSchedulesBalances) {
    struct Case {
        const char* name;
        int perYear;
        int payments;
        double rateAfter60;
        double rate;
    };
    for (const Case& c : {Case{"two-weekly", 26, 780, 9.5, 9.5}, Case{"rate changes", 12, 360, 6.25, 9.5},
                          Case{"no interest", 12, 120, 0.0, 0.0}}) {
        SCOPED_TRACE(c.name);
        Mortgage m;
        SetNewMortgage(m);
        m.PaymentsPerYear = static_cast<std::int16_t>(c.perYear);
        m.NumberPayments = static_cast<std::int16_t>(c.payments);
        m.LockedInterestRateActive = 0;
        // Indexes 0 to 59 are payments 1 to 60, so the later rate starts with payment 61.
        for (int i = 0; i < c.payments; ++i)
            m.RateByPayment[static_cast<std::size_t>(i)] = i < 60 ? c.rate : c.rateAfter60;
        // Changes payment 201 alone; payment 202 is back at 6.25.
        if (c.rate != c.rateAfter60) m.RateByPayment[200] = 8.0;  // a second change
        ComputeSchedule(m);
        const BooksResult r = ExportToBooks(m, Request(BooksFormat::Beancount, nullptr, nullptr));
        ExpectBooksHoldTheSchedule(m, r);
        EXPECT_EQ(static_cast<int>(r.Payments.size()), c.payments);
        // The principal adds up to the whole $80,000.00 in cents, so no rounding is left over at
        // the end. With no escrow and no extra, principal and interest are all that is paid.
        EXPECT_EQ(r.Principal + r.Extra, 8000000);
        EXPECT_EQ(r.Paid, r.Principal + r.Interest);
        if (c.rate == 0.0) {
            EXPECT_EQ(r.Interest, 0);
        }
    }
}

TEST(AccountsExport, QuotesAPayeeWithACommaAndAQuote) {
    const Mortgage m = BooksMortgage(true);
    // March 1995 holds one payment, so the whole text can be compared: 80,000.00 less 40.14 and
    // 100.00 leaves 79,859.86. One payee then runs through three formats: CSV doubles its quotes,
    // QIF keeps them as they are and Beancount puts a backslash before them.
    BooksRequest request = Request(BooksFormat::Csv, "03/01/1995", "03/31/1995");
    request.Settings.Payee = "First \"Home\" Bank, N.A.";
    const BooksResult csv = ExportToBooks(m, request);
    EXPECT_EQ(csv.Text,
              "Date,Payee,Memo,Payment,Total paid,Principal,Extra principal,Interest,Escrow,Balance after\r\n"
              "1995-02-01,\"First \"\"Home\"\" Bank, N.A.\",Amount borrowed,,,,,,,80000.00\r\n"
              "1995-03-01,\"First \"\"Home\"\" Bank, N.A.\",\"Payment 1 of 360, extra $100.00\",1,772.68,40.14,100.00,"
              "632.54,0.00,79859.86\r\n");
    request.Format = BooksFormat::Qif;
    const BooksResult qif = ExportToBooks(m, request);
    EXPECT_NE(qif.Text.find("\r\nPFirst \"Home\" Bank, N.A.\r\nMPayment 1 of 360, extra $100.00\r\n"),
              std::string::npos);
    request.Format = BooksFormat::Beancount;
    EXPECT_NE(
        ExportToBooks(m, request).Text.find("* \"First \\\"Home\\\" Bank, N.A.\" \"Payment 1 of 360, extra $100.00\""),
        std::string::npos);
}

TEST(AccountsExport, RefusesNamesTheFormatCannotHold) {
    struct Case {
        BooksFormat format;
        // A pointer to member lets each row name the one setting it breaks. The others keep their
        // defaults, so the Problem must come from that setting.
        std::string BooksSettings::*field;
        const char* value;
        int control;
        const char* says;
    };
    const Case cases[] = {
        {BooksFormat::Qif, &BooksSettings::LoanAccount, "Liabilities:[Mortgage]", books::kLoanAccount, "\"[\""},
        {BooksFormat::Qif, &BooksSettings::InterestAccount, "Expenses/Interest", books::kInterestAccount, "\"/\""},
        {BooksFormat::Csv, &BooksSettings::Payee, "Bank\nof Home", books::kPayee, "line break"},
        {BooksFormat::Csv, &BooksSettings::FromAccount, "", books::kFromAccount, "Enter a name for the paying account"},
        {BooksFormat::Journal, &BooksSettings::FromAccount, "Assets:My  Checking", books::kFromAccount, "two blanks"},
        {BooksFormat::Journal, &BooksSettings::Payee, "Bank; home", books::kPayee, "\";\""},
        {BooksFormat::Beancount, &BooksSettings::LoanAccount, "Liabilities:my loan", books::kLoanAccount, "Beancount"},
        {BooksFormat::Beancount, &BooksSettings::OpeningAccount, "Opening-Balances", books::kOpeningAccount,
         "Beancount"},
        {BooksFormat::Beancount, &BooksSettings::InterestAccount, " Expenses:Interest", books::kInterestAccount,
         "blank"},
    };
    const Mortgage m = BooksMortgage(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        BooksRequest request = Request(c.format, nullptr, nullptr);
        request.Settings.*c.field = c.value;
        const BooksResult r = ExportToBooks(m, request);
        ASSERT_TRUE(r.Problem);
        EXPECT_EQ(r.Problem->Control, c.control);
        EXPECT_NE(r.Problem->Message.text.find(c.says), std::string::npos) << r.Problem->Message.text;
        // An empty text is found in any message, so looking for it would prove nothing.
        if (*c.value) {
            EXPECT_NE(r.Problem->Message.text.find(c.value), std::string::npos) << r.Problem->Message.text;
        }
        EXPECT_TRUE(r.Text.empty());
    }
    // The same names pass where the format can hold them, and an account not used is not read.
    BooksRequest fine = Request(BooksFormat::Csv, nullptr, nullptr);
    fine.Settings.LoanAccount = "Liabilities:[Mortgage]";
    fine.Settings.EscrowAccount = "Expenses/Escrow";
    // With the opening switched off, the empty account name on the next line must not be refused.
    fine.Settings.Opening = false;
    fine.Settings.OpeningAccount = "";
    EXPECT_FALSE(ExportToBooks(m, fine).Problem);
}

// A year before the first payment moves up to 1995. A year after the payoff moves back to 2013,
// the year the extras pay off the loan, not the year of payment 360.
TEST(AccountsExport, DefaultYearIsTodaysHeldToTheSchedule) {
    const Mortgage m = BooksMortgage(true);  // paid off in 2013
    for (auto [today, year] :
         {std::pair{"07/04/2001", "2001"}, std::pair{"01/01/1980", "1995"}, std::pair{"12/31/2027", "2013"}}) {
        const auto [from, through] = DefaultBooksYear(m, *Day(today));
        EXPECT_EQ(FormatDate(from), std::string("01/01/") + year);
        EXPECT_EQ(FormatDate(through), std::string("12/31/") + year);
    }
}

TEST(BooksSettings, AreKeptInTheirOwnSection) {
    BooksSettings s;
    s.LoanAccount = "Liabilities:House";
    s.Escrow = 250.5;
    s.Opening = false;
    s.Format = "beancount";
    Profile profile = Profile::Parse("[PREFERENCES]\r\nTaxBracket1=15.000%\r\n");
    StoreBooksSettings(profile, s);
    // Goes through the written text and back, so every field that equality compares must survive
    // both storing and parsing.
    EXPECT_EQ(LoadBooksSettings(Profile::Parse(profile.Serialize())), s);
    EXPECT_EQ(profile.GetString("PREFERENCES", "TaxBracket1", ""), "15.000%");
    // A stored number that cannot be read falls back to 0.0, and an empty profile gives the
    // default settings.
    EXPECT_EQ(LoadBooksSettings(Profile::Parse("[ACCOUNTS EXPORT]\r\nEscrow=x99999999\r\n")).Escrow, 0.0);
    EXPECT_EQ(LoadBooksSettings(Profile()), BooksSettings());
}

}  // namespace
}  // namespace qm
