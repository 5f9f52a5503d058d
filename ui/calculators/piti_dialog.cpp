// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/piti_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "core/engine/text_forms.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_piti_dialog.h"
#include "ui_piti_info_dialog.h"

namespace qm {

namespace {

// Estimates a mortgage's payment with taxes and insurance included, using one dialog for input and
// a second for the summary. PITI keeps the whole estimate in values_, filled from the mortgage at
// construction. The radio buttons change the cost modes in it at once, while the typed amounts
// enter it only when Calculate runs. Calculate then hands values_ to a modal PITIInfo, which works
// out the summary in its constructor, and copies the total back for whoever reads Values() after
// the dialog closes.
constexpr int kFieldLimit = 15;

// A cost field's text with only its digits and points, written back; its number.
double ReadCostField(QLineEdit* edit) {
    // A minus sign is dropped with the rest, so "-5" is read as 5 and "1.25 %" as 1.25. The field
    // then shows exactly the text that was read.
    std::string text = edit->text().toStdString();
    KeepDigitsAndPoint(text);
    SetFieldText(edit, QString::fromStdString(text));
    return TextToDouble(text);
}

}  // namespace

PITI::PITI(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::PITI>()), values_(PitiFromMortgage(mortgage)) {
    ui_->setupUi(this);
    SetUpConventions();
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui_->taxes), static_cast<QLineEdit*>(ui_->insurance),
                            static_cast<QLineEdit*>(ui_->taxableValue)})
        SetTypingLimit(edit, kFieldLimit);
    SetFieldText(ui_->taxes, QString::fromLatin1(kInitialCostText));
    SetFieldText(ui_->insurance, QString::fromLatin1(kInitialCostText));
    SetFieldText(ui_->taxableValue, QString::fromStdString(FormatMoney(values_.TaxableValue)));
    ShowFigures(this, PitiHeadingFigures(values_));
    // Replaces the general typing limit set above on the taxes and insurance fields with the limit
    // of their modes.
    ShowModes();
    for (TRangeSpinEdit* cost : {ui_->taxes, ui_->insurance}) {
        cost->SetRange(0.0, 999999999.99);
        cost->SetFormat(QStringLiteral(".3"));
        cost->SetStep(1.0);
    }
    ui_->taxableValue->SetRange(100.0, 999999999.99);
    ui_->taxableValue->SetFormat(QStringLiteral(".2$"));
    ui_->taxableValue->SetStep(100.0);

    // The handler keeps a reference to a mode inside values_, which is valid as long as the dialog
    // is. The buttons report clicked, which setChecked does not emit, so ShowModes can check them
    // without calling the handler again.
    const auto mode = [this](CostMode& target, CostMode value) {
        return [this, &target, value] {
            target = value;
            ShowModes();
        };
    };
    connect(ui_->taxesPercent, &QRadioButton::clicked, this, mode(values_.TaxesMode, CostMode::PercentPerYear));
    connect(ui_->taxesDollars, &QRadioButton::clicked, this, mode(values_.TaxesMode, CostMode::DollarsPerYear));
    connect(ui_->insurancePercent, &QRadioButton::clicked, this, mode(values_.InsuranceMode, CostMode::PercentPerYear));
    connect(ui_->insuranceDollars, &QRadioButton::clicked, this, mode(values_.InsuranceMode, CostMode::DollarsPerYear));
    connect(ui_->calculate, &QPushButton::clicked, this, &PITI::Calculate);
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
}

PITI::~PITI() = default;

void PITI::ShowModes() {
    const bool taxesInPercent = values_.TaxesMode == CostMode::PercentPerYear;
    (taxesInPercent ? ui_->taxesPercent : ui_->taxesDollars)->setChecked(true);
    SetTypingLimit(ui_->taxes, CostTextLimit(values_.TaxesMode));
    const bool insuranceInPercent = values_.InsuranceMode == CostMode::PercentPerYear;
    (insuranceInPercent ? ui_->insurancePercent : ui_->insuranceDollars)->setChecked(true);
    SetTypingLimit(ui_->insurance, CostTextLimit(values_.InsuranceMode));
}

void PITI::Calculate() {
    // Refusal comes before any field is read or rewritten, so values_ keeps its earlier amounts
    // and total.
    if (RefuseDecimalComma(this, {{ui_->taxableValue, BadNumberMessage("the taxable value")},
                                  {ui_->taxes, BadNumberMessage("the taxes")},
                                  {ui_->insurance, BadNumberMessage("the insurance")}}))
        return;
    // The taxable value is taken in whole cents, as its field shows it.
    const std::string value = FormatMoney(ReadNumberField(ui_->taxableValue->text().toStdString()));
    SetFieldText(ui_->taxableValue, QString::fromStdString(value));
    // Parsed from the formatted text, not from what was typed: 250000.004 is calculated as
    // 250000.00.
    values_.TaxableValue = ReadNumberField(value);
    values_.Taxes = ReadCostField(ui_->taxes);
    values_.Insurance = ReadCostField(ui_->insurance);

    PITIInfo summary(values_, this);
    // The summary is complete once constructed, so the total is stored before exec and does not
    // depend on how the user closes the summary.
    values_.TotalPiti = summary.TotalPiti();
    summary.exec();
}

PITIInfo::PITIInfo(const PitiValues& values, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::PITIInfo>()), summary_(ComputePitiSummary(values)) {
    ui_->setupUi(this);
    SetUpConventions();
    ShowFigures(this, PitiSummaryFigures(values, summary_));
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
}

PITIInfo::~PITIInfo() = default;

}  // namespace qm
