// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Export to Accounts remembers between runs: the account names, the payee, the escrow per
// payment, the opening and the format, in a section of QM.INI of their own ("ACCOUNTS EXPORT").
#pragma once

#include <string>

#include "core/files/profile.h"

namespace qm {

inline constexpr const char* kBooksSection = "ACCOUNTS EXPORT";

struct BooksSettings {
    std::string LoanAccount = "Liabilities:Mortgage";
    std::string InterestAccount = "Expenses:Mortgage:Interest";
    std::string FromAccount = "Assets:Checking";
    std::string EscrowAccount = "Expenses:Mortgage:Escrow";
    std::string OpeningAccount = "Equity:Opening-Balances";
    std::string Payee = "Mortgage";
    /// Dollars added to every exported payment for taxes and insurance held by the lender.
    double Escrow = 0.0;
    /// Start the export with the amount owed, against OpeningAccount.
    bool Opening = true;
    /// "qif", "csv", "ledger" or "beancount".
    std::string Format = "qif";

    friend bool operator==(const BooksSettings&, const BooksSettings&) = default;
};

/// The settings kept in `profile`; a key that is missing keeps its default, and an escrow that
/// is not an amount of 0 .. 999,999.99 reads as 0.
BooksSettings LoadBooksSettings(const Profile& profile);

/// Writes every key of the section; the file's other sections stay as they are.
void StoreBooksSettings(Profile& profile, const BooksSettings& settings);

/// The settings kept in the settings file at `settingsPath` (the defaults when it is missing or
/// cannot be read).
BooksSettings ReadBooksSettings(const std::string& settingsPath);

/// Writes them into the settings file through UpdateProfileFile: a file that exists but cannot
/// be read is never replaced, and a value with a line break is refused.
WriteResult SaveBooksSettings(const std::string& settingsPath, const BooksSettings& settings);

}  // namespace qm
