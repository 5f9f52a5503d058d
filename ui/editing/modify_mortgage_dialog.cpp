// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editing/modify_mortgage_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "core/engine/amortization.h"
#include "core/engine/calendar.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "ui/editing/range_modify_dialog.h"
#include "ui/output/output_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui/services/status_display.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_modify_mortgage_dialog.h"

namespace qm {

namespace {

// Takes the std::string the engine's text functions return. The qm:: prefix is needed, because an
// unqualified call in here would find this overload first, and it does not accept a QString.
void SetFieldText(QLineEdit* field, const std::string& text) {
    qm::SetFieldText(field, QString::fromStdString(text));
    // Text set from code may move the value to or off a range limit, so a spin field has its
    // arrows brought up to date; a plain line edit fails the cast and is left alone.
    if (auto* spin = qobject_cast<TSpinEdit*>(field)) spin->UpdateArrows();
}

}  // namespace

// The dialog edits its own copy, mortgage_, while saved_ keeps the state at opening. Cancelling
// restores from saved_, and later changes are measured against it.
ModifyMortgage::ModifyMortgage(const Mortgage& mortgage, bool hasFile, QWidget* parent)
    : Dialog(kId, parent),
      ui_(std::make_unique<Ui::ModifyMortgage>()),
      mortgage_(mortgage),
      saved_(mortgage),
      hasFile_(hasFile) {
    ui_->setupUi(this);
    SetUpConventions();
    editing_ = new GridEditing(ui_->grid, this);

    ui_->principal->SetFormat(QStringLiteral(".2$"));
    ui_->principal->SetRange(kMinPrincipal, kMaxPrincipal);
    ui_->principal->SetStep(100.00);
    ui_->rate->SetFormat(QStringLiteral(".3%"));
    ui_->rate->SetRange(kMinRate, kMaxRate);
    ui_->rate->SetStep(0.125);
    ui_->payments->SetFormat(QString());
    ui_->payments->SetRange(1, kMaxPayments);

    connect(ui_->ok, &QPushButton::clicked, this, &ModifyMortgage::Ok);
    connect(ui_->cancel, &QPushButton::clicked, this, &ModifyMortgage::reject);
    connect(ui_->update, &QPushButton::clicked, this, &ModifyMortgage::Update);
    connect(ui_->print, &QPushButton::clicked, this, &ModifyMortgage::Print);
    connect(ui_->ranges, &QPushButton::clicked, this, &ModifyMortgage::Ranges);
    // Bound to clicked, which a user's click emits but setChecked does not, so setting the box
    // from code never runs LockClicked.
    connect(ui_->lock, &QCheckBox::clicked, this, &ModifyMortgage::LockClicked);
    connect(ui_->calculatePayment, &QPushButton::clicked, this, &ModifyMortgage::CalculatePayment);
    const std::pair<QPushButton*, int> terms[] = {
        {ui_->years5, 5}, {ui_->years10, 10}, {ui_->years15, 15}, {ui_->years20, 20}, {ui_->years30, 30}};
    // The init-capture gives each lambda its own copy of the year count. Before C++20 a structured
    // binding cannot be captured by its plain name.
    for (const auto& [button, years] : terms)
        connect(button, &QPushButton::clicked, this, [this, years = years] { SetTerm(years); });
    // Connected before the list is filled, so FillFromMortgage has to block the combo's signals
    // while it rebuilds the entries.
    connect(ui_->frequency, &QComboBox::currentIndexChanged, this, [this] { LimitPaymentsToTerm(); });

    FillFromMortgage(false);
    ui_->lock->setChecked(mortgage_.LockedInterestRateActive != 0);
    // FillFromMortgage took its snapshot before the lock box was set. Without this second reading,
    // a mortgage opened with its rate locked would count as changed at once.
    shownFields_ = ReadFields();
}

ModifyMortgage::~ModifyMortgage() = default;

TVbxSpreadSheet* ModifyMortgage::Grid() const {
    return ui_->grid;
}

// Gives null for a field with no widget here; ShowFieldMessages then shows the message without
// moving the focus.
QWidget* ModifyMortgage::FieldWidget(MortgageField field) const {
    switch (field) {
        case MortgageField::Principal:
            return ui_->principal;
        case MortgageField::Rate:
            return ui_->rate;
        case MortgageField::StartDate:
            return ui_->startDate;
        case MortgageField::Payments:
            return ui_->payments;
    }
    return nullptr;
}

MortgageFields ModifyMortgage::ReadFields() const {
    MortgageFields fields;
    fields.principal = ui_->principal->text().toStdString();
    fields.rate = ui_->rate->text().toStdString();
    fields.locked = ui_->lock->isChecked();
    fields.startDate = ui_->startDate->text().toStdString();
    fields.frequency = ui_->frequency->currentText().toStdString();
    fields.payments = ui_->payments->text().toStdString();
    return fields;
}

// Writes back just the three fields below. A change made to the rate, lock or frequency in the
// struct does not reach the form through here.
void ModifyMortgage::WriteFields(const MortgageFields& fields) {
    SetFieldText(ui_->principal, fields.principal);
    SetFieldText(ui_->startDate, fields.startDate);
    SetFieldText(ui_->payments, fields.payments);
}

// Shows the messages one after another, so with several the focus ends on the last field that has
// a widget. The result is check.ok and not whether there were messages: a check can report
// something and still pass.
bool ModifyMortgage::ShowFieldMessages(const FieldCheck& check) {
    for (const FieldMessage& message : check.messages) {
        if (QWidget* field = FieldWidget(message.field)) field->setFocus();
        ShowValidation(this, message.message);
    }
    return check.ok;
}

// Rebuilds the form and the grid from mortgage_, overwriting what the user has typed, so callers
// apply the form first. When another task holds the guard it returns with nothing refilled. With
// checkLock set and the rate locked, it may also offer to put one rate on all payments.
void ModifyMortgage::FillFromMortgage(bool checkLock) {
    // The grid fill below pumps messages, so clicks and keys can arrive halfway through. Holding
    // the guard makes the other handlers refuse them.
    TaskGuard guard(this);
    if (!guard.Acquired()) return;
    StatusDisplay progress(this);
    progress.Create();
    {
        WaitCursor wait;
        {
            // Refilling the list is not the user choosing a frequency.
            const QSignalBlocker block(ui_->frequency);
            ui_->frequency->clear();
            for (int frequency : kFrequencies) {
                std::string name;
                FrequencyName(frequency, name);
                ui_->frequency->addItem(QString::fromStdString(name));
            }
            std::string current;
            FrequencyName(mortgage_.PaymentsPerYear, current);
            // findText gives -1 for a name that is not in the list, which leaves the combo with
            // nothing selected.
            ui_->frequency->setCurrentIndex(ui_->frequency->findText(QString::fromStdString(current)));
        }
        const MortgageFields fields = FieldsFromMortgage(mortgage_);
        SetFieldText(ui_->principal, fields.principal);

        std::optional<double> replaceRate;
        if (checkLock && mortgage_.LockedInterestRateActive != 0) {
            // Has to be read before the rate field is rewritten below, or the user would be asked
            // about a different number.
            const double locked = ReadNumberField(ui_->rate->text().toStdString());
            if (LockedRateDiffers(mortgage_, locked) &&
                ShowMessage(this,
                            QStringLiteral("The locked interest rate is not the same as the average interest rate.  "
                                           "OK to update the mortgage interest rate for all payments to the locked "
                                           "interest rate of %1%?")
                                .arg(QString::fromStdString(FormatFixed(locked, 3))),
                            QStringLiteral("Locked Rate Active"), MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes)
                replaceRate = locked;
        }
        SetFieldText(ui_->rate, fields.rate);
        SetFieldText(ui_->payments, fields.payments);
        SetFieldText(ui_->startDate, fields.startDate);

        // The replaced rates reach the schedule at the next apply, which reads them from the grid.
        if (replaceRate) {
            // Only the first n entries, the payments in use, take the new rate. This must come
            // before PaymentGrid, which builds the table from these rates.
            const int n = UsablePayments(mortgage_);
            std::fill_n(mortgage_.RateByPayment.begin(), n, *replaceRate);
        }
        const GridTable table = PaymentGrid(mortgage_);
        const int rows = table.MaxRows();
        TVbxSpreadSheet* grid = ui_->grid;
        // The refill keeps the user's place: the current cell and the scroll position.
        const QModelIndex current = grid->currentIndex();
        const int scrolledDown = grid->verticalScrollBar()->value();
        const int scrolledAcross = grid->horizontalScrollBar()->value();
        grid->Fill(table, [&](int row) {
            grid->SetProp(GridProp::Row, row);
            grid->SetProp(GridProp::Col, static_cast<int>(PaymentColumn::Rate));
            grid->SetProp(GridProp::CellType, 2);
            grid->SetProp(GridProp::Decimals, 3);
            grid->SetProp(GridProp::Col, static_cast<int>(PaymentColumn::Extra));
            grid->SetProp(GridProp::CellType, 2);
            grid->SetProp(GridProp::Decimals, 2);
            // Widened before multiplying so that row * 100 cannot overflow an int. Row 90 of 360
            // gives 9000 / 360 = 25 percent.
            progress.SetPercent(static_cast<int>(static_cast<long long>(row) * 100 / rows));
            PumpMessages();
        });
        progress.SetPercent(100);
        // The new schedule may be shorter. If row 200 was current and only 180 rows remain, the
        // old place is not restored.
        if (current.isValid() && current.row() < grid->Model()->rowCount())
            grid->selectionModel()->setCurrentIndex(grid->Model()->index(current.row(), current.column()),
                                                    QItemSelectionModel::ClearAndSelect);
        grid->verticalScrollBar()->setValue(scrolledDown);
        grid->horizontalScrollBar()->setValue(scrolledAcross);
        // The undo entries name cells by row and column of the old contents, so they must go once
        // the cells are replaced.
        editing_->Reset();
        // From here on, ChangesToLose compares the fields with what was just shown.
        shownFields_ = ReadFields();
    }
    progress.hide();
}

// The fields are written back before any message appears, so the user sees the text as the check
// left it. The qm:: prefix reaches the free function that this method's name hides.
bool ModifyMortgage::ValidateFields() {
    MortgageFields fields = ReadFields();
    const FieldCheck check = qm::ValidateFields(fields);
    WriteFields(fields);
    return ShowFieldMessages(check);
}

// Runs when the frequency changes, since the same number of payments then covers a different
// number of years. Only the payments field is rewritten, and the check's verdict is not used.
void ModifyMortgage::LimitPaymentsToTerm() {
    MortgageFields fields = ReadFields();
    const FieldCheck check = qm::LimitPaymentsToTerm(fields);
    SetFieldText(ui_->payments, fields.payments);
    ShowFieldMessages(check);
}

// Brings the form and grid into mortgage_ and recomputes the schedule. False means the fields
// failed their check or another task was running; mortgage_ is then untouched. The guard is
// released on return, which lets callers go on to FillFromMortgage, which takes its own.
bool ModifyMortgage::ApplyToMortgage() {
    // A cell still being typed in counts as typed: leaving it commits it.
    if (QWidget* focus = QApplication::focusWidget(); focus && ui_->grid->viewport()->isAncestorOf(focus))
        ui_->grid->setFocus();
    if (!ValidateFields()) return false;
    TaskGuard guard(this);
    if (!guard.Acquired()) return false;
    WaitCursor wait;
    // The fields go in before the grid is read, and the schedule is computed last because it
    // depends on both.
    ApplyFields(ReadFields(), mortgage_);
    ReadPaymentGrid(*ui_->grid, mortgage_, [](int) { PumpMessages(); });
    ComputeSchedule(mortgage_);
    // Written after the grid is read, so with the lock off it is the mean of the rates in force.
    SetFieldText(ui_->rate, FormatRate(AverageRate(mortgage_, false)));
    return true;
}

void ModifyMortgage::Ok() {
    if (RefuseWhileTaskActive(this)) return;
    if (!ApplyToMortgage()) return;
    // Refilled before the questions below, so the grid behind them shows the computed schedule.
    // Answering No to the first one leaves the dialog open with the changes already applied.
    FillFromMortgage(false);
    ComputeSchedule(mortgage_);
    if (AccuracyWarning(mortgage_) &&
        ShowMessage(this,
                    QStringLiteral("Unrealistic combinations of principal, interest rate, and term have resulted in "
                                   "inaccuracies when payment is rounded to nearest penny!  Exit anyways?"),
                    QStringLiteral("Math Accuracy Warning"), MsgIcon::Exclamation, MsgButtons::YesNo,
                    true) != Answer::Yes)
        return;
    // The question appears only when there is a file and the mortgage differs from saved_;
    // otherwise the flag becomes false. Nothing is written to disk here, the answer is just
    // recorded.
    saveRequested_ =
        hasFile_ && MortgageChanged(saved_, mortgage_) &&
        ShowMessage(this,
                    QStringLiteral("Would you like to update the mortgage file stored on disk for this mortgage?"),
                    QStringLiteral("OK to save?"), MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes;
    QDialog::accept();
}

// Does not ask before dropping the edits. The Cancel button comes straight here, while Esc calls
// MayDropChanges first.
void ModifyMortgage::reject() {
    if (RefuseWhileTaskActive(this)) return;
    CopyMortgage(saved_, mortgage_);
    saveRequested_ = false;
    QDialog::reject();
}

// Edits can sit in three places: grid cells changed since the last refill, fields that differ from
// the last snapshot, and changes already applied to mortgage_. The last test is needed because a
// refill after Update clears the first two.
bool ModifyMortgage::ChangesToLose() const {
    const MortgageFields shown = ReadFields();
    const auto same = [](const MortgageFields& a, const MortgageFields& b) {
        return a.principal == b.principal && a.rate == b.rate && a.locked == b.locked && a.startDate == b.startDate &&
               a.frequency == b.frequency && a.payments == b.payments;
    };
    return editing_->HasEdits() || !same(shown, shownFields_) || MortgageChanged(saved_, mortgage_);
}

bool ModifyMortgage::MayDropChanges() {
    return !ChangesToLose() ||
           ShowMessage(this, QStringLiteral("Throw away the changes made to this mortgage?"),
                       QStringLiteral("Cancel Changes?"), MsgIcon::Question, MsgButtons::YesNoDefaultNo) == Answer::Yes;
}

void ModifyMortgage::keyPressEvent(QKeyEvent* event) {
    // Esc cancels the whole dialog: with changes made it asks first (Esc in an open cell has
    // already been taken by the cell, which it restores).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (RefuseWhileTaskActive(this)) return;
        if (MayDropChanges()) reject();
        return;
    }
    Dialog::keyPressEvent(event);
}

void ModifyMortgage::closeEvent(QCloseEvent* event) {
    // After an Update the window's close is off: the user leaves with OK or Cancel. Otherwise
    // closing the window (Alt+F4, the title bar) drops the edits as Esc does, and asks as Esc asks.
    if (closeDisabled_ || RefuseWhileTaskActive(this) || !MayDropChanges()) {
        event->ignore();
        return;
    }
    Dialog::closeEvent(event);
}

void ModifyMortgage::Update() {
    if (RefuseWhileTaskActive(this)) return;
    if (!ApplyToMortgage()) return;
    // Set only after a successful apply. It affects closeEvent alone, so Esc still works.
    closeDisabled_ = true;
    FillFromMortgage(true);
}

void ModifyMortgage::Print() {
    if (RefuseWhileTaskActive(this)) return;
    if (!ApplyToMortgage()) return;
    FillFromMortgage(false);
    // The report is given the grid itself, so the refill has to come first for it to show the
    // applied values.
    OutputGridReport(*ui_->grid, mortgage_, this);
}

void ModifyMortgage::Ranges() {
    if (RefuseWhileTaskActive(this)) return;
    if (!ApplyToMortgage()) return;
    MortgageRangeModify ranges(mortgage_, this);
    const bool allDone = ranges.exec() == QDialog::Accepted;
    // The range changes are in the mortgage however the dialog closed; the grid must show them
    // or the next apply would copy its old values back over them.
    if (ranges.Updated()) CopyMortgage(ranges.Result(), mortgage_);
    // An accepted dialog leads to a refill even when no range was updated.
    if (ranges.Updated() || allDone) FillFromMortgage(false);
}

void ModifyMortgage::LockClicked(bool checked) {
    if (RefuseWhileTaskActive(this)) {
        // The box has already toggled when clicked arrives, so refusing means turning it back.
        const QSignalBlocker block(ui_->lock);
        ui_->lock->setChecked(!checked);
        return;
    }
    if (checked) {
        mortgage_.LockedInterestRateActive = 1;
        // Goes straight into mortgage_ without waiting for an apply. The typed rate is clamped to
        // the allowed range and must be read before the field is rewritten below. Unlocking clears
        // the flag but leaves the stored rate as it was.
        mortgage_.LockedAverageInterestRate =
            std::clamp(ReadNumberField(ui_->rate->text().toStdString()), kMinRate, kMaxRate);
    } else {
        mortgage_.LockedInterestRateActive = 0;
    }
    SetFieldText(ui_->rate, FormatRate(AverageRate(mortgage_, false)));
}

void ModifyMortgage::CalculatePayment() {
    if (!ApplyToMortgage()) return;
    const double rate = AverageRate(mortgage_, false);
    // The rate is held in percent and passed as a fraction, so 6.5 becomes 0.065.
    const double payment =
        PaymentAmount(mortgage_.Principal, rate / 100.0, mortgage_.PaymentsPerYear, mortgage_.NumberPayments);
    std::string frequency;
    FrequencyName(mortgage_.PaymentsPerYear, frequency);
    ShowMessage(this,
                QStringLiteral("Payment compounded %1 at %2 is:  %3")
                    .arg(QString::fromStdString(frequency), QString::fromStdString(FormatRate(rate)),
                         QString::fromStdString(FormatMoney(payment))),
                QStringLiteral("Mortgage Payment"), MsgIcon::Information);
}

// Turns years into a payment count using the frequency selected now: 30 years at 12 payments a
// year gives 360. Only the field changes; mortgage_ follows at the next apply.
void ModifyMortgage::SetTerm(int years) {
    const long payments = static_cast<long>(years) * FrequencyFromName(ui_->frequency->currentText().toStdString());
    SetFieldText(ui_->payments, FormatCount(payments));
}

}  // namespace qm
