// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Export to Accounts: which payments, the format and the accounts, then a file through the
// Save As chooser. The figures and the file's bytes come from core/output/accounts_export.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "core/files/books_settings.h"
#include "core/output/accounts_export.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class AccountsExport;
}

namespace qm {

class AccountsExport : public Dialog {
    Q_OBJECT
  public:
    /// Exports from `mortgage` (its schedule computed) with the names of `settings`; `today`
    /// decides the first range and "paid so far"; `pitiEscrow` is what "From PITI" fills in:
    /// the PITI estimate's taxes and insurance per payment.
    AccountsExport(const Mortgage& mortgage, const BooksSettings& settings, DayNumber today, double pitiEscrow,
                   QWidget* parent);
    ~AccountsExport() override;

    /// The names and choices as the dialog holds them, to remember after an export.
    BooksSettings Settings() const;

  private:
    // The request the fields make; nullopt (with the message shown) when a date or the escrow
    // cannot be read and `show` is set.
    std::optional<BooksRequest> ReadRequest(bool show);
    void UpdateSummary();
    void UpdateEnabled();
    void Export();
    void Focus(int control);

    std::unique_ptr<Ui::AccountsExport> ui_;
    const Mortgage& mortgage_;
    DayNumber today_;
    double pitiEscrow_;
};

}  // namespace qm
