// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/tax_savings_dialog.h"

#include <QPushButton>

#include "ui/output/output_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/services/busy.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_tax_adjusted_payments_dialog.h"
#include "ui_yearly_tax_savings_dialog.h"

namespace qm {

namespace {

// Shows two report dialogs on a mortgage, one opened from the other, each with a grid that is
// filled once in its constructor. The yearly savings dialog hands its mortgage and brackets on to
// the payments dialog, and both dialogs print and show details through the two helpers here. Each
// keeps only a reference to the mortgage, which therefore has to outlive it.
void PrintGrid(QWidget* dialog, const Mortgage& mortgage, TVbxSpreadSheet* grid) {
    OutputGridReport(*grid, mortgage, dialog);
}

void ShowDetails(QWidget* dialog, const Mortgage& mortgage) {
    MortgageDetails details(mortgage, dialog);
    details.exec();
}

}  // namespace

YearlyTaxSavings::YearlyTaxSavings(const Mortgage& mortgage, const TaxBrackets& brackets, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::YearlyTaxSavings>()), mortgage_(mortgage) {
    // setupUi creates the buttons and the grid, so it comes before the connections and the Fill
    // that use them.
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->print, &QPushButton::clicked, this, &YearlyTaxSavings::Print);
    connect(ui_->moreDetails, &QPushButton::clicked, this, [this] { ShowDetails(this, mortgage_); });
    // The brackets are captured by value, because the click comes after the constructor has
    // returned and the caller's object may be gone by then.
    connect(ui_->adjusted, &QPushButton::clicked, this, [this, brackets] {
        YearlyTaxSavingsByPayment payments(mortgage_, brackets, this);
        payments.exec();
    });
    WaitCursor wait;
    ui_->grid->Fill(YearlyTaxSavingsGrid(mortgage, brackets));
    EditReportFigures(ui_->grid, this);
}

// Defined here, where the generated Ui class is complete: unique_ptr needs the whole type to
// delete it, and the header only declares it.
YearlyTaxSavings::~YearlyTaxSavings() = default;

TVbxSpreadSheet* YearlyTaxSavings::Grid() const {
    return ui_->grid;
}

void YearlyTaxSavings::Print() {
    PrintGrid(this, mortgage_, ui_->grid);
}

YearlyTaxSavingsByPayment::YearlyTaxSavingsByPayment(const Mortgage& mortgage, const TaxBrackets& brackets,
                                                     QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::YearlyTaxSavingsByPayment>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->print, &QPushButton::clicked, this, &YearlyTaxSavingsByPayment::Print);
    connect(ui_->moreDetails, &QPushButton::clicked, this, [this] { ShowDetails(this, mortgage_); });
    WaitCursor wait;
    ui_->grid->Fill(TaxAdjustedPaymentsGrid(mortgage, brackets));
    EditReportFigures(ui_->grid, this);
}

YearlyTaxSavingsByPayment::~YearlyTaxSavingsByPayment() = default;

TVbxSpreadSheet* YearlyTaxSavingsByPayment::Grid() const {
    return ui_->grid;
}

void YearlyTaxSavingsByPayment::Print() {
    PrintGrid(this, mortgage_, ui_->grid);
}

}  // namespace qm
