// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/what_if_dialog.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdio>

#include "core/engine/calendar.h"
#include "core/engine/text_forms.h"
#include "core/files/profile.h"
#include "ui/calculators/what_if_viewer_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_what_if_dialog.h"

namespace qm {

namespace {

// Lets the user vary a loan's terms, solve for one of them and log the outcome. SetUp fills the
// fields from the untouched mortgage_, and Calculate reads them into values_, solves there and
// shows the result. LogToFile calculates first and appends a line made from values_ to the file at
// logPath_. The buttons for deleting and viewing the log follow whether that file exists.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

WhatIf::WhatIf(const Mortgage& mortgage, SolveFor solveFor, std::string logPath, QWidget* parent)
    : Dialog(kId, parent),
      ui_(std::make_unique<Ui::WhatIf>()),
      mortgage_(mortgage),
      solveFor_(solveFor),
      logPath_(std::move(logPath)) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->calculate, &QPushButton::clicked, this, &WhatIf::Calculate);
    connect(ui_->log, &QPushButton::clicked, this, &WhatIf::LogToFile);
    connect(ui_->deleteLog, &QPushButton::clicked, this, &WhatIf::DeleteLog);
    connect(ui_->viewLog, &QPushButton::clicked, this, &WhatIf::ViewLog);
    connect(ui_->reset, &QPushButton::clicked, this, &WhatIf::SetUp);
    const int years[] = {5, 10, 15, 20, 30};
    QPushButton* terms[] = {ui_->term5Yr, ui_->term10Yr, ui_->term15Yr, ui_->term20Yr, ui_->term30Yr};
    for (int i = 0; i < 5; ++i) connect(terms[i], &QPushButton::clicked, this, [this, y = years[i]] { SetTerm(y); });
    connect(ui_->frequency, &QComboBox::currentIndexChanged, this, &WhatIf::CheckPaymentCount);
    connect(ui_->solveFor, &QComboBox::currentIndexChanged, this,
            [this] { solveFor_ = static_cast<SolveFor>(SolveForIndex(ui_->solveFor->currentText().toStdString())); });
    SetUp();
}

WhatIf::~WhatIf() = default;

// Serves both the opening and the Reset button. The terms go back to those of mortgage_, but
// solveFor_ keeps the user's last choice.
void WhatIf::SetUp() {
    WaitCursor wait;
    const QSignalBlocker frequencyQuiet(ui_->frequency);
    // Without this blocker, refilling the list would fire its change handler and overwrite
    // solveFor_ with the first entry before it is used below to restore the selection.
    const QSignalBlocker solveQuiet(ui_->solveFor);
    ui_->frequency->clear();
    for (int frequency : kFrequencies) {
        std::string name;
        FrequencyName(frequency, name);
        ui_->frequency->addItem(Q(name), frequency);
    }
    // findData gives -1 for a frequency that is not listed; max turns that into the first entry.
    ui_->frequency->setCurrentIndex(std::max(0, ui_->frequency->findData(int(mortgage_.PaymentsPerYear))));
    ui_->solveFor->clear();
    for (const char* name : kSolveForNames) ui_->solveFor->addItem(QString::fromLatin1(name));
    // The enum value serves as the list index, so kSolveForNames must keep the order of the
    // SolveFor values.
    ui_->solveFor->setCurrentIndex(static_cast<int>(solveFor_));

    values_ = WhatIfFromMortgage(mortgage_);
    // Read back from the list, so values_ agrees with the selection even when the first entry
    // stood in for an unlisted frequency.
    values_.PaymentsPerYear = static_cast<std::int16_t>(SelectedFrequency());
    Show(WhatIfFieldFigures(values_));
    ui_->adjusted->clear();
    EnableLogButtons();

    struct Range {
        TRangeSpinEdit* edit;
        double low, high;
        const char* format;
        double step;
    };
    const Range ranges[] = {
        {ui_->principal, 100.0, 999999999.99, ".2$", 100.0}, {ui_->rate, 0.1, 50.0, ".3%", 0.125},
        {ui_->payment, 100.0, 999999999.99, ".2$", 1.0},     {ui_->extra, 0.0, 999999999.99, ".2$", 1.0},
        {ui_->numberPayments, 1.0, 1300.0, "", 1.0},
    };
    for (const Range& r : ranges) {
        // The text is saved and put back around the setup, so the figure shown survives whatever
        // the new range, format and step do to it.
        const QString text = r.edit->text();
        r.edit->SetRange(r.low, r.high);
        r.edit->SetFormat(QString::fromLatin1(r.format));
        r.edit->SetStep(r.step);
        SetFieldText(r.edit, text);
        r.edit->UpdateArrows();
    }
}

int WhatIf::SelectedFrequency() const {
    const int frequency = ui_->frequency->currentData().toInt();
    return frequency > 0 ? frequency : 12;
}

void WhatIf::Show(const Figures& figures) {
    ShowFigures(this, figures);
    for (TRangeSpinEdit* edit : findChildren<TRangeSpinEdit*>()) edit->UpdateArrows();
}

void WhatIf::CheckPaymentCount() {
    // "4,5" stays as typed for Calculate to refuse, never limited as 45.
    if (HasDecimalComma(ui_->numberPayments->text().toStdString())) return;
    // The qm:: is required: inside the class the plain name finds this member and hides the free
    // function.
    const PaymentCountCheck check =
        qm::CheckPaymentCount(ReadCountField(ui_->numberPayments->text().toStdString()), SelectedFrequency());
    if (!check.message) return;
    SetFieldText(ui_->numberPayments, QString::number(check.count));
    ui_->numberPayments->setFocus();
    ShowValidation(this, *check.message);
}

// A refusal returns before values_ is assigned, so the previous values stay intact. A count
// message is different: the corrected values are stored and shown first, then the user is told,
// and the result is still true so the calculation goes on.
bool WhatIf::ReadInputs() {
    WhatIfFields fields;
    fields.principal = ui_->principal->text().toStdString();
    fields.rate = ui_->rate->text().toStdString();
    fields.numberPayments = ui_->numberPayments->text().toStdString();
    fields.payment = ui_->payment->text().toStdString();
    fields.extra = ui_->extra->text().toStdString();
    fields.paymentsPerYear = SelectedFrequency();
    const WhatIfReading reading = ReadWhatIfFields(fields, values_);
    if (reading.refusal) {
        // The field keeps what was typed, for the user to write it with a point.
        if (QWidget* field = FindControl(this, reading.refusedControl)) field->setFocus();
        ShowValidation(this, *reading.refusal);
        return false;
    }
    values_ = reading.values;
    Show(WhatIfFieldFigures(values_));
    if (reading.countMessage) {
        ui_->numberPayments->setFocus();
        ShowValidation(this, *reading.countMessage);
    }
    return true;
}

// CalculateWhatIf works on values_ in place, which is where LogToFile then finds the solved
// figures.
bool WhatIf::Calculate() {
    if (!ReadInputs()) return false;
    solveFor_ = static_cast<SolveFor>(SolveForIndex(ui_->solveFor->currentText().toStdString()));
    CalculateWhatIf(values_, solveFor_);
    Show(WhatIfResultFigures(values_, solveFor_));
    return true;
}

void WhatIf::LogToFile() {
    WriteResult written;
    {
        WaitCursor wait;
        if (!Calculate()) return;
        written = AppendLogLine(logPath_, WhatIfLogLine(values_));
    }
    if (!written) {
        ShowMessage(this,
                    QStringLiteral("Error while trying to save info to %1 on disk.\n\n%2")
                        .arg(QString::fromLatin1(kWhatIfLogName), Q(written.error)),
                    QStringLiteral("Couldn't Save!"), MsgIcon::Stop, MsgButtons::Ok, true);
    }
    EnableLogButtons();
}

// The buttons are set from the file's existence, so they stay enabled if the removal fails.
void WhatIf::DeleteLog() {
    RemoveFile(logPath_);
    EnableLogButtons();
}

void WhatIf::ViewLog() {
    // The log may have gone since the buttons were last set, so they are refreshed even when there
    // is nothing to view, and again once the viewer closes.
    EnableLogButtons();
    if (!FileExists(logPath_)) return;
    WhatIfViewer viewer(logPath_, this);
    viewer.exec();
    EnableLogButtons();
}

// Writes the field and leaves values_ for the next ReadInputs; 15 years at 12 payments a year
// gives 180.
void WhatIf::SetTerm(int years) {
    SetFieldText(ui_->numberPayments, QString::number(years * SelectedFrequency()));
    ui_->numberPayments->UpdateArrows();
}

void WhatIf::EnableLogButtons() {
    const bool exists = FileExists(logPath_);
    ui_->deleteLog->setEnabled(exists);
    ui_->viewLog->setEnabled(exists);
}

}  // namespace qm
