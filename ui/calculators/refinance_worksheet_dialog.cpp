// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/refinance_worksheet_dialog.h"

#include <QPushButton>

#include "core/engine/text_forms.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_refinance_worksheet_dialog.h"

namespace qm {

// Collects the closing costs of a new loan and adds them up. The constructor puts the given
// principal into costs_, sets the limits and formats of the fields and shows the values.
// Recalculate then reads the fields into costs_, shows them again in standard form and keeps the
// total, which the caller fetches with Costs and CalculatedTotal after the dialog is accepted.
RefinanceWorksheet::RefinanceWorksheet(double principalToRefinance, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::RefinanceWorksheet>()) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->calculate, &QPushButton::clicked, this, &RefinanceWorksheet::Recalculate);
    // OK recalculates before closing, so an accepted dialog holds a total that matches its fields
    // even if Calculate was not pressed; a refused field keeps the dialog open.
    connect(ui_->ok, &QPushButton::clicked, this, [this] {
        if (Recalculate()) accept();
    });
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);
    costs_.PrincipalToRefinance = principalToRefinance;
    ui_->principal->SetRange(100.0, 999999999.99);
    ui_->principal->SetFormat(QStringLiteral(".2$"));
    ui_->principal->SetStep(100.0);
    ui_->points->SetRange(0.0, 50.0);
    ui_->points->SetFormat(QStringLiteral(".3%"));
    ui_->points->SetStep(0.125);
    for (TRangeSpinEdit* fee : {ui_->origination, ui_->title, ui_->legal, ui_->other1, ui_->other2}) {
        fee->SetRange(0.0, 999999999.99);
        fee->SetFormat(QStringLiteral(".2$"));
        fee->SetStep(1.0);
    }
    ShowValues();
}

RefinanceWorksheet::~RefinanceWorksheet() = default;

void RefinanceWorksheet::ShowValues() {
    ShowFigures(this, WorksheetFigures(costs_));
    // Finds the spin edits by type, so one added to the form is covered without a list to
    // maintain.
    for (TRangeSpinEdit* edit : findChildren<TRangeSpinEdit*>()) edit->UpdateArrows();
}

// The comma test covers the seven fields before the first cost is stored, so a refusal leaves
// costs_ and the total as the last successful run set them. CheckPrincipal gets -1.0 to obtain its
// refusal text.
bool RefinanceWorksheet::Recalculate() {
    // A decimal comma would be read as another number ("2,5" points as 25.000 %): refused.
    if (RefuseDecimalComma(this, {{ui_->principal, *CheckPrincipal(-1.0)},
                                  {ui_->points, BadNumberMessage("the points")},
                                  {ui_->origination, BadNumberMessage("the origination fees")},
                                  {ui_->title, BadNumberMessage("the title insurance")},
                                  {ui_->legal, BadNumberMessage("the legal fees")},
                                  {ui_->other1, BadNumberMessage("the first other cost")},
                                  {ui_->other2, BadNumberMessage("the second other cost")}}))
        return false;
    const auto read = [](const TRangeSpinEdit* edit) { return ReadNumberField(edit->text().toStdString()); };
    costs_.PrincipalToRefinance = read(ui_->principal);
    costs_.PointsPercent = read(ui_->points);
    costs_.OriginationFees = read(ui_->origination);
    costs_.TitleInsurance = read(ui_->title);
    costs_.LegalFees = read(ui_->legal);
    costs_.Other1 = read(ui_->other1);
    costs_.Other2 = read(ui_->other2);
    ShowValues();
    calculatedTotal_ = WorksheetTotal(costs_);
    return true;
}

}  // namespace qm
