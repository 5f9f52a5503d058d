// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editing/range_modify_dialog.h"

#include <QPushButton>
#include <QRadioButton>

#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_range_modify_dialog.h"

namespace qm {

// Drives the range fields around ApplyRange, which checks the texts and works on mortgage_. Each
// Update hands over the field texts, puts them back as they stand after the call, then either
// shows the refusal or records the shown texts in applied_. Typing compares the fields with
// applied_, and SetPending moves the default button to match, so Enter applies a new range before
// it can close the dialog. The caller reads mortgage_ and updated_ afterwards.
MortgageRangeModify::MortgageRangeModify(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::MortgageRangeModify>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    const RangeFields fields = InitialRangeFields(mortgage_);
    for (TRangeSpinEdit* edit : {ui_->first, ui_->last}) {
        edit->SetFormat(QString());
        edit->SetRange(1, mortgage_.NumberPayments);
    }
    ui_->first->SetValue(ReadCountField(fields.first), false, false);
    ui_->last->SetValue(ReadCountField(fields.last), false, false);
    ui_->rangeText->setText(QString::fromStdString(RangeText(mortgage_)));
    SetFieldText(ui_->value, QString::fromStdString(fields.value));
    SetMode(RangeMode::ExtraPrincipal);

    connect(ui_->extraMode, &QRadioButton::clicked, this, [this] { SetMode(RangeMode::ExtraPrincipal); });
    connect(ui_->rateMode, &QRadioButton::clicked, this, [this] { SetMode(RangeMode::Rate); });
    connect(ui_->value, &QLineEdit::textEdited, this, &MortgageRangeModify::LimitValueText);
    // While a typed value waits to be applied, Enter applies it rather than closing the dialog.
    for (QLineEdit* field : {static_cast<QLineEdit*>(ui_->first), static_cast<QLineEdit*>(ui_->last), ui_->value})
        connect(field, &QLineEdit::textEdited, this, [this] { SetPending(FieldTexts() != applied_); });
    // Taken once the fields are filled, so the opening texts do not count as waiting to be
    // applied.
    applied_ = FieldTexts();
    connect(ui_->update, &QPushButton::clicked, this, &MortgageRangeModify::Update);
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
}

MortgageRangeModify::~MortgageRangeModify() = default;

void MortgageRangeModify::SetMode(RangeMode mode) {
    mode_ = mode;
    LimitValueText();
}

void MortgageRangeModify::LimitValueText() {
    // A limit below the text already there would cut it; the mode switch leaves the text as
    // it is, so the limit only stops it from growing further.
    const int limit = RangeValueLimit(mode_);
    SetTypingLimit(ui_->value, limit);
}

void MortgageRangeModify::Update() {
    RangeFields fields;
    fields.first = ui_->first->text().toStdString();
    fields.last = ui_->last->text().toStdString();
    fields.value = ui_->value->text().toStdString();
    fields.mode = mode_;
    // mortgage_ itself is passed, not a fresh copy, so each range builds on the ones applied
    // before it.
    const std::optional<ValidationMessage> refusal = ApplyRange(fields, mortgage_);
    SetFieldText(ui_->first, QString::fromStdString(fields.first));
    SetFieldText(ui_->last, QString::fromStdString(fields.last));
    ui_->first->UpdateArrows();
    ui_->last->UpdateArrows();
    SetFieldText(ui_->value, QString::fromStdString(fields.value));
    LimitValueText();
    // A refusal leaves updated_ and applied_ alone, so the typed texts still differ from the
    // applied ones.
    if (refusal) {
        ShowValidation(this, *refusal);
        QLineEdit* field = ui_->value;
        // The first count field with a decimal comma gets the focus, else the value. With "1,5"
        // and "2,5", the first field wins because field no longer equals the value edit by the
        // second pass.
        for (QLineEdit* count : {static_cast<QLineEdit*>(ui_->first), static_cast<QLineEdit*>(ui_->last)})
            if (HasDecimalComma(count->text().toStdString()) && field == ui_->value) field = count;
        field->setFocus();
        field->selectAll();
        return;
    }
    updated_ = true;
    // Read after the write-back above, so applied_ matches what the fields now show, not what was
    // typed.
    applied_ = FieldTexts();
    SetPending(false);
}

QStringList MortgageRangeModify::FieldTexts() const {
    return {ui_->first->text(), ui_->last->text(), ui_->value->text()};
}

void MortgageRangeModify::SetPending(bool pending) {
    ui_->update->setDefault(pending);
    ui_->allDone->setDefault(!pending);
}

}  // namespace qm
