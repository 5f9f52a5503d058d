// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/rate_conversion_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <string>

#include "core/calculators/rate_conversion.h"
#include "core/engine/calendar.h"
#include "core/engine/text_forms.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_rate_conversion_dialog.h"

namespace qm {

namespace {

// Converts a rate between two compounding frequencies and shows the results in the same dialog.
// The constructor fills the rate and both frequency lists from the mortgage, and every later
// change goes through Convert. Convert reads the fields afresh each time, so the dialog keeps no
// rate or result of its own.
void FillFrequencies(QComboBox* list, int selected) {
    for (const int frequency : kFrequencies) {
        std::string name;
        FrequencyName(frequency, name);
        list->addItem(QString::fromStdString(name), frequency);
    }
    // A frequency missing from kFrequencies gives index -1, which leaves the list with nothing
    // selected.
    list->setCurrentIndex(list->findData(selected));
}

}  // namespace

InterestRateConversion::InterestRateConversion(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::InterestRateConversion>()) {
    ui_->setupUi(this);
    SetUpConventions();
    // The rate text may carry " (locked)"; Convert reads only its digits and writes the rate
    // back in its own form.
    const QString rate = QString::fromStdString(FormatAverageRate(mortgage));
    SetFieldText(ui_->rate, rate);
    ui_->converted->setText(rate);
    FillFrequencies(ui_->from, mortgage.PaymentsPerYear);
    FillFrequencies(ui_->to, mortgage.PaymentsPerYear);
    ui_->rate->SetRange(0.1, 50.0);
    ui_->rate->SetFormat(QStringLiteral(".3%"));
    ui_->rate->SetStep(0.125);
    // Called once by hand, before the connections below, so that filling the lists above starts no
    // conversion on half-filled fields.
    Convert();

    connect(ui_->from, &QComboBox::currentIndexChanged, this, &InterestRateConversion::Convert);
    connect(ui_->to, &QComboBox::currentIndexChanged, this, &InterestRateConversion::Convert);
    connect(ui_->calculate, &QPushButton::clicked, this, &InterestRateConversion::Convert);
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
}

InterestRateConversion::~InterestRateConversion() = default;

void InterestRateConversion::Convert() {
    // CheckRate is given a rate it must refuse, just to obtain its message; dereferencing the
    // result relies on that refusal.
    if (RefuseDecimalComma(this, {{ui_->rate, *CheckRate(-1.0)}})) return;
    const double rate = ReadNumberField(ui_->rate->text().toStdString());
    SetFieldText(ui_->rate, QString::fromStdString(FormatRate(rate)));
    // The frequency is the number stored with the list item by FillFrequencies, not the item's
    // position or name.
    const int from = ui_->from->currentData().toInt();
    const int to = ui_->to->currentData().toInt();
    ShowFigures(this, RateConversionFigures(ConvertRatePercent(rate, from, to)));
}

}  // namespace qm
