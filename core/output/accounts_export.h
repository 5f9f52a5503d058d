// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Export to Accounts: the schedule's payments as transactions for the owner's books (QIF, CSV,
// an hledger/ledger journal, Beancount), each payment split into principal, extra principal,
// interest and escrow so that the loan's balance in the books is the schedule's balance to the
// cent after every payment. One function for the dialog and for `quillmont-cli export`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/engine/text_forms.h"
#include "core/files/books_settings.h"

namespace qm {

/// The dialog's controls, which a problem names.
namespace books {
inline constexpr int kCommand = 26800;  // the command and its help page
inline constexpr int kId = 26820;       // the dialog
inline constexpr int kDatesChoice = 26801;
inline constexpr int kFromDate = 26802;
inline constexpr int kThroughDate = 26803;
inline constexpr int kEveryChoice = 26804;
inline constexpr int kPaidChoice = 26805;
inline constexpr int kFormat = 26806;
inline constexpr int kLoanAccount = 26807;
inline constexpr int kInterestAccount = 26808;
inline constexpr int kFromAccount = 26809;
inline constexpr int kEscrowAccount = 26810;
inline constexpr int kPayee = 26811;
inline constexpr int kEscrow = 26812;
inline constexpr int kFromPiti = 26813;
inline constexpr int kOpening = 26814;
inline constexpr int kOpeningAccount = 26815;
inline constexpr int kSummary = 26816;
inline constexpr int kExport = 26817;
}  // namespace books

enum class BooksFormat { Qif, Csv, Journal, Beancount };

/// "qif", "csv", "ledger", "beancount": the names the settings file and the command line use.
std::string_view BooksFormatName(BooksFormat format);
std::optional<BooksFormat> BooksFormatFromName(std::string_view name);

/// The file name extension of a format, without the point ("qif", "csv", "journal", "beancount").
std::string_view BooksFormatExtension(BooksFormat format);

/// What to export: the payments due from `From` through `Through` (either may be left open),
/// up to the payoff, with the accounts and names of `Settings`.
struct BooksRequest {
    BooksFormat Format = BooksFormat::Qif;
    std::optional<DayNumber> From;
    std::optional<DayNumber> Through;
    BooksSettings Settings;
};

/// One exported payment in cents: Principal + Extra is what it takes off the loan (the
/// schedule's balance before it less the one after it), Total = Principal + Extra + Interest
/// + Escrow is what leaves the paying account.
struct BooksPayment {
    int Number = 0;  // 1-based
    DayNumber Date = 0;
    long long Principal = 0;
    long long Extra = 0;
    long long Interest = 0;
    long long Escrow = 0;
    long long Total = 0;
    long long Balance = 0;  // owed after it, as the schedule shows it
};

/// The opening transaction: the loan's account owes `Owed` cents on `Date`.
struct BooksOpening {
    DayNumber Date = 0;
    long long Owed = 0;
    int BeforePayment = 1;  // the payment it comes before
};

struct BooksResult {
    /// Set when nothing was written: a name the format cannot hold, a range that holds no payment.
    std::optional<InputProblem> Problem;
    std::optional<BooksOpening> Opening;
    std::vector<BooksPayment> Payments;
    /// The file's bytes.
    std::string Text;
    // Sums of the exported payments, in cents.
    long long Principal = 0;
    long long Extra = 0;
    long long Interest = 0;
    long long Escrow = 0;
    long long Paid = 0;
};

/// Exports the payments of `mortgage` (its schedule computed) that `request` chooses. A payment
/// pays the level payment plus its extra (plus the escrow); it takes B(before) - B(after) off the
/// loan, B the schedule's balance to the cent, and the rest of it is interest (none at a rate of
/// 0). The payoff payment pays what is owed plus its interest, and nothing after it is exported.
/// Refuses (Problem) a name the format cannot hold, naming it, and a range without a payment.
BooksResult ExportToBooks(const Mortgage& mortgage, const BooksRequest& request);

/// A few lines that say what the export holds: the payments and their dates, the principal,
/// extra, interest, escrow and total paid, and the balance owed after the last one.
std::vector<std::string> BooksReportLines(const BooksResult& result);

/// The first and last day of the calendar year of `today`, held to the years of the schedule
/// (from the first payment's year through the payoff's): the dialog's first range.
std::pair<DayNumber, DayNumber> DefaultBooksYear(const Mortgage& mortgage, DayNumber today);

}  // namespace qm
