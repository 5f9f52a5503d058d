// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/mortgage_compare_dialog.h"

#include <QPushButton>

#include "core/engine/text_forms.h"
#include "core/reports/mortgage_compare.h"
#include "ui/output/output_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/dialog_size.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui/widgets/grid.h"
#include "ui_mortgage_compare_dialog.h"

namespace qm {

// Keeps a reference to the mortgage, not a copy, so the mortgage must outlive the dialog.
MortgageCompare::MortgageCompare(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::MortgageCompare>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->calculate, &QPushButton::clicked, this, &MortgageCompare::Calculate);
    connect(ui_->print, &QPushButton::clicked, this, &MortgageCompare::Print);
    connect(ui_->moreDetails, &QPushButton::clicked, this, [this] {
        MortgageDetails details(mortgage_, this);
        details.exec();
    });

    // The fields must have their texts before Calculate, which reads its inputs from them.
    ShowFigures(this, InitialCompareTexts(mortgage_));
    Calculate();
    // Both money fields share one format and range, and an arrow moves them by 100; the rates move
    // by an eighth of a percent and the counts by one.
    for (TRangeSpinEdit* money : {ui_->startPrincipal, ui_->principalStep}) {
        money->SetFormat(QStringLiteral(".2$"));
        money->SetRange(kMinPrincipal, kMaxPrincipal);
        money->SetStep(100);
    }
    for (TRangeSpinEdit* rate : {ui_->startRate, ui_->rateStep}) {
        rate->SetFormat(QStringLiteral(".3%"));
        rate->SetRange(kMinRate, kMaxRate);
        rate->SetStep(0.125);
    }
    for (TRangeSpinEdit* count : {ui_->principalSteps, ui_->rateSteps}) {
        count->SetFormat(QString());
        count->SetRange(1, static_cast<double>(kMaxCompareSteps));
        count->SetStep(1);
    }
    // Calculate has already updated the arrows, but before the ranges were set, so they are
    // brought up to date again.
    for (auto* field : findChildren<TRangeSpinEdit*>()) field->UpdateArrows();
    OpenAtContentsSize(this);
}

// Stays in this file, where Ui::MortgageCompare is a complete type that unique_ptr can delete.
MortgageCompare::~MortgageCompare() = default;

TVbxSpreadSheet* MortgageCompare::Grid() const {
    return ui_->grid;
}

bool MortgageCompare::Calculate() {
    // The -1 is not an input: it is a value the checks reject, passed to get their message for a
    // bad field. The result is dereferenced untested, so the checks must go on refusing -1.
    if (RefuseDecimalComma(this, {{ui_->startPrincipal, *CheckPrincipal(-1.0)},
                                  {ui_->principalStep, *CheckPrincipal(-1.0)},
                                  {ui_->startRate, *CheckRate(-1.0)},
                                  {ui_->rateStep, *CheckRate(-1.0)},
                                  {ui_->principalSteps, BadCountMessage("the number of principal steps")},
                                  {ui_->rateSteps, BadCountMessage("the number of rate steps")}}))
        return false;
    WaitCursor wait;
    auto text = [](const TRangeSpinEdit* field) { return field->text().toStdString(); };
    // All six arguments are plain texts, so a mix-up compiles: each group is start, number of
    // steps, then size of step.
    const CompareInputs inputs =
        ReadCompareInputs(text(ui_->startPrincipal), text(ui_->principalSteps), text(ui_->principalStep),
                          text(ui_->startRate), text(ui_->rateSteps), text(ui_->rateStep));
    // Writes back what was understood, so the fields agree with the grid built from the same
    // inputs.
    ShowFigures(this, CompareFieldTexts(inputs));
    for (auto* field : findChildren<TRangeSpinEdit*>()) field->UpdateArrows();
    // The cells are worked out as the grid shows them (and as a report reads them).
    ui_->grid->ShowSource(std::make_shared<CompareGrid>(inputs, mortgage_.PaymentsPerYear, mortgage_.NumberPayments),
                          CellAlignment::Right);
    return true;
}

void MortgageCompare::Print() {
    // Calculating again makes the report match the fields even if they were edited since the last
    // Calculate. A refusal has already shown its message, so nothing more is said.
    if (!Calculate()) return;
    OutputGridReport(*ui_->grid, mortgage_, this);
}

}  // namespace qm
