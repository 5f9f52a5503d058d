// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/ratios_dialog.h"

#include <QPushButton>
#include <string>

#include "core/engine/text_forms.h"
#include "ui/calculators/piti_dialog.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_ratios_dialog.h"

namespace qm {

namespace {

// A PITI total must be above this to count as calculated. The PITI dialog leaves its total at 0
// until its Calculate has shown a summary, so a total of 0.01 or less means there is nothing to
// take over.
constexpr double kLeastAmount = 0.01;

QString Money(double value) {
    return QString::fromStdString(FormatMoney(value));
}

// A money field read as typed and written back in its money form.
double ReadMoneyField(QLineEdit* edit) {
    const double value = ReadNumberField(edit->text().toStdString());
    SetFieldText(edit, Money(value));
    return value;
}

}  // namespace

// The mortgage is copied because MonthlyPiti opens the PITI estimate from it each time a button is
// pressed, long after this constructor has returned. Both PITI fields start from the same monthly
// figure but are independent afterwards.
MortgageRatios::MortgageRatios(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::MortgageRatios>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    const QString monthly = Money(MonthlyEquivalent(mortgage.Payment, mortgage.PaymentsPerYear));
    SetFieldText(ui_->housingPiti, monthly);
    SetFieldText(ui_->debtPiti, monthly);
    SetFieldText(ui_->otherPayments, Money(1500.0));
    SetFieldText(ui_->housingIncome, Money(3000.0));
    SetFieldText(ui_->debtIncome, Money(3000.0));
    // These limits belong to the fields themselves; Calculate still tests every value it reads
    // with UsableRatioValue.
    ui_->housingPiti->SetRange(1.0, 999999999.99);
    ui_->debtPiti->SetRange(1.0, 999999999.99);
    ui_->housingIncome->SetRange(100.0, 999999999.99);
    ui_->debtIncome->SetRange(100.0, 999999999.99);
    ui_->otherPayments->SetRange(0.0, 999999999.99);
    for (TRangeSpinEdit* edit :
         {ui_->housingPiti, ui_->housingIncome, ui_->debtPiti, ui_->otherPayments, ui_->debtIncome}) {
        edit->SetFormat(QStringLiteral(".2$"));
        edit->SetStep(1.0);
    }

    connect(ui_->housingPitiButton, &QPushButton::clicked, this, [this] { MonthlyPiti(PitiTarget::Housing); });
    connect(ui_->debtPitiButton, &QPushButton::clicked, this, [this] { MonthlyPiti(PitiTarget::Debt); });
    connect(ui_->calculate, &QPushButton::clicked, this, &MortgageRatios::Calculate);
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
}

MortgageRatios::~MortgageRatios() = default;

// Other payments leaves the switch and shares the final return, so the function gives a field on
// every path.
QLineEdit* MortgageRatios::Field(RatioField field) const {
    switch (field) {
        case RatioField::HousingPiti:
            return ui_->housingPiti;
        case RatioField::HousingIncome:
            return ui_->housingIncome;
        case RatioField::DebtPiti:
            return ui_->debtPiti;
        case RatioField::DebtIncome:
            return ui_->debtIncome;
        case RatioField::OtherPayments:
            break;
    }
    return ui_->otherPayments;
}

// Runs the PITI estimate for one of the two PITI fields and, if the user agrees, replaces that
// field's amount with the monthly figure. The other PITI field is left alone.
void MortgageRatios::MonthlyPiti(PitiTarget target) {
    const RatioField which = target == PitiTarget::Housing ? RatioField::HousingPiti : RatioField::DebtPiti;
    QLineEdit* field = Field(which);
    // This must come before ReadMoneyField, which rewrites the text: after that a decimal comma
    // could no longer be seen.
    if (RefuseDecimalComma(this, {{field, RatioCommaMessage(which)}})) return;
    ReadMoneyField(field);
    PITI piti(mortgage_, this);
    piti.exec();
    // How the dialog was closed is not looked at; the total alone decides. The reference points
    // into the local dialog, so it is good only until this method returns.
    const PitiValues& values = piti.Values();
    if (values.TotalPiti > kLeastAmount) {
        // The estimate is per payment, so it is converted with the payments per year it was made
        // for before it goes into a monthly field.
        const double monthly = MonthlyEquivalent(values.TotalPiti, values.PaymentsPerYear);
        if (ShowMessage(this, QString::fromStdString(UpdatePitiQuestion(target, monthly)),
                        QStringLiteral("Update Monthly PITI"), MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes)
            SetFieldText(field, Money(monthly));
    } else {
        ShowMessage(this,
                    QStringLiteral("You must press the calculate button on the PITI dialog box before the numbers "
                                   "can be used here."),
                    QStringLiteral("Update PITI"), MsgIcon::Information);
    }
}

// Takes the fields in kRatioFieldOrder and stops at the first one refused, so the user gets one
// message at a time. Fields before it have already been rewritten in money form.
void MortgageRatios::Calculate() {
    RatioInputs inputs;
    for (const RatioField field : kRatioFieldOrder) {
        QLineEdit* edit = Field(field);
        // A decimal comma ("4,5") is refused as it stands: read, it would be another number.
        if (RefuseDecimalComma(this, {{edit, RatioCommaMessage(field)}})) return;
        const double value = ReadMoneyField(edit);
        if (!UsableRatioValue(field, value)) {
            ShowMessage(this, QString::fromStdString(RatioFieldMessage(field)), QStringLiteral("Bad Number!"),
                        MsgIcon::Stop, MsgButtons::Ok, true);
            edit->setFocus();
            return;
        }
        // RatioValue gives access to the member of `inputs` that belongs to this field. The ratios
        // are computed only after each field in the order has passed both tests.
        RatioValue(inputs, field) = value;
    }
    ShowMessage(this, QString::fromStdString(RatiosText(ComputeRatios(inputs))),
                QStringLiteral("Housing & Debt Ratios"), MsgIcon::Information);
}

}  // namespace qm
