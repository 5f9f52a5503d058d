// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/refinance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "core/engine/calendar.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"
#include "core/files/profile.h"
#include "ui/calculators/break_even_dialog.h"
#include "ui/calculators/refinance_worksheet_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/file_chooser.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_refinance_dialog.h"

namespace qm {

namespace {

// Runs the dialog that sets a current loan beside a proposed one. The two loans live in current_
// and new_: Display shows them in the fields, and Validate reads the fields back into them.
// Calculate, Browse and Worksheet therefore call Validate before they use the loans, and stop when
// it fails. Calculate hands both loans to the analysis dialog, Browse puts a mortgage file's terms
// on the ticked sides, and Worksheet can replace the new principal with its total. Code for either
// side goes through Controls and Loan, which map a side to its widgets and its loan.
constexpr RefinanceSide kSides[] = {RefinanceSide::Current, RefinanceSide::New};

// Signals are blocked because clearing and refilling the list moves its current index, which would
// run CheckPaymentCount on a payment field that has not been filled yet. The frequency itself is
// stored as item data; SelectedFrequency and SelectFrequency work with that number and not with
// the name.
void FillFrequencies(QComboBox* list) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (int frequency : kFrequencies) {
        std::string name;
        FrequencyName(frequency, name);
        list->addItem(QString::fromStdString(name), frequency);
    }
}

// A frequency that is not in the list gives index -1, so nothing is selected, and
// SelectedFrequency then falls back on the loan's own value. The blocker keeps this selection by
// code from being taken as a change by the user.
void SelectFrequency(QComboBox* list, int frequency) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findData(frequency));
}

}  // namespace

Refinance::Refinance(const Mortgage& mortgage, bool furtherReduce, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::Refinance>()), furtherReduce_(furtherReduce) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->calculate, &QPushButton::clicked, this, &Refinance::Calculate);
    connect(ui_->browse, &QPushButton::clicked, this, &Refinance::Browse);
    connect(ui_->worksheet, &QPushButton::clicked, this, &Refinance::Worksheet);
    connect(ui_->furtherReduce, &QCheckBox::clicked, this, [this](bool checked) { furtherReduce_ = checked; });
    connect(ui_->currentBrowse, &QCheckBox::clicked, this, &Refinance::EnableBrowse);
    connect(ui_->nextBrowse, &QCheckBox::clicked, this, &Refinance::EnableBrowse);
    const int years[] = {5, 10, 15, 20, 30};
    QPushButton* currentTerms[] = {ui_->current5Yr, ui_->current10Yr, ui_->current15Yr, ui_->current20Yr,
                                   ui_->current30Yr};
    QPushButton* newTerms[] = {ui_->next5Yr, ui_->next10Yr, ui_->next15Yr, ui_->next20Yr, ui_->next30Yr};
    for (int i = 0; i < 5; ++i) {
        // The term is copied into the lambda, since the years array and i are gone by the time a
        // button is clicked.
        connect(currentTerms[i], &QPushButton::clicked, this,
                [this, y = years[i]] { SetTerm(RefinanceSide::Current, y); });
        connect(newTerms[i], &QPushButton::clicked, this, [this, y = years[i]] { SetTerm(RefinanceSide::New, y); });
    }
    connect(ui_->currentFrequency, &QComboBox::currentIndexChanged, this,
            [this] { CheckPaymentCount(RefinanceSide::Current); });
    connect(ui_->nextFrequency, &QComboBox::currentIndexChanged, this,
            [this] { CheckPaymentCount(RefinanceSide::New); });

    {
        WaitCursor wait;
        current_ = LoanFromMortgage(mortgage);
        new_ = current_;
        for (RefinanceSide side : kSides) {
            const Side c = Controls(side);
            FillFrequencies(c.frequency);
            // DisplaySide ends by parsing this field back into the loan, so it has to hold a date
            // before Display runs below.
            SetFieldText(c.startDate, QString::fromStdString(FormatDate(Loan(side).StartDate)));
            c.principal->SetRange(100.0, 999999999.99);
            c.principal->SetFormat(QStringLiteral(".2$"));
            c.principal->SetStep(100.0);
            c.rate->SetRange(0.1, 50.0);
            c.rate->SetFormat(QStringLiteral(".3%"));
            c.rate->SetStep(0.125);
            c.numberPayments->SetRange(1.0, 1300.0);
            c.numberPayments->SetFormat(QString());
        }
    }
    Display();
    // setChecked does not emit clicked, so EnableBrowse does not run here and the Browse button is
    // disabled by hand to match the two cleared boxes.
    ui_->currentBrowse->setChecked(false);
    ui_->nextBrowse->setChecked(false);
    ui_->browse->setEnabled(false);
    ui_->furtherReduce->setChecked(furtherReduce_);
}

Refinance::~Refinance() = default;

Refinance::Side Refinance::Controls(RefinanceSide side) const {
    if (side == RefinanceSide::Current)
        return {ui_->currentPrincipal, ui_->currentRate, ui_->currentStartDate, ui_->currentFrequency,
                ui_->currentNumberPayments};
    return {ui_->nextPrincipal, ui_->nextRate, ui_->nextStartDate, ui_->nextFrequency, ui_->nextNumberPayments};
}

// With nothing selected the item data is invalid and converts to 0; the frequency kept in the
// side's loan is used instead.
int Refinance::SelectedFrequency(RefinanceSide side) const {
    const int frequency = Controls(side).frequency->currentData().toInt();
    if (frequency > 0) return frequency;
    return side == RefinanceSide::Current ? current_.PaymentsPerYear : new_.PaymentsPerYear;
}

// Runs when the frequency changes and again from ValidateSide. The frequency is stored in the loan
// first, even if the count then turns out to be unreadable. A count that fails the check is
// replaced in the field by the corrected one, with a message; nothing is returned, so ValidateSide
// carries on with the corrected number.
void Refinance::CheckPaymentCount(RefinanceSide side) {
    const Side c = Controls(side);
    const int frequency = SelectedFrequency(side);
    Loan(side).PaymentsPerYear = static_cast<std::int16_t>(frequency);
    // "4,5" stays as typed for Calculate to refuse, never limited as 45.
    if (HasDecimalComma(c.numberPayments->text().toStdString())) return;
    const PaymentCountCheck check =
        CheckRefinancePaymentCount(side, ReadCountField(c.numberPayments->text().toStdString()), frequency);
    if (!check.message) return;
    SetFieldText(c.numberPayments, QString::number(check.count));
    c.numberPayments->UpdateArrows();
    c.numberPayments->setFocus();
    ShowValidation(this, *check.message);
}

bool Refinance::TakeStartDate(RefinanceSide side) {
    QLineEdit* field = Controls(side).startDate;
    // A copy is filtered and parsed, so a refused date stays in the field as it was typed.
    std::string date = field->text().toStdString();
    KeepDigitsAndSlash(date);
    std::int32_t month = 0, day = 0, year = 0;
    if (!ParseDate(date, month, day, year)) {
        field->setFocus();
        ShowValidation(this, InvalidDateMessage());
        return false;
    }
    SetFieldText(field, QString::fromStdString(FormatDate(month, day, year)));
    // The argument order changes here: ParseDate and FormatDate take month, day, year, but
    // DateToDayNumber takes the year first.
    Loan(side).StartDate = DateToDayNumber(year, month, day);
    return true;
}

bool Refinance::ValidateSide(RefinanceSide side) {
    const Side c = Controls(side);
    RefinanceLoan& loan = Loan(side);
    // Amount and rate are taken as their fields show them: to the cent and to the thousandth;
    // a number with a decimal comma ("4,5") is refused, not read as another number.
    if (RefuseDecimalComma(this, {{c.principal, *CheckRefinancePrincipal(side, -1.0)},
                                  {c.rate, *CheckRefinanceRate(side, -1.0)},
                                  {c.numberPayments, BadCountMessage("the number of payments")}}))
        return false;
    const double principal = ReadMoneyField(c.principal->text().toStdString());
    SetFieldText(c.principal, QString::fromStdString(FormatMoney(principal)));
    if (const auto message = CheckRefinancePrincipal(side, principal)) {
        c.principal->setFocus();
        ShowValidation(this, *message);
        return false;
    }
    const double rate = ReadRateField(c.rate->text().toStdString());
    if (const auto message = CheckRefinanceRate(side, rate)) {
        c.rate->setFocus();
        ShowValidation(this, *message);
        return false;
    }
    // Principal and rate are stored once both have passed, so a refused rate does not leave the
    // loan with a new principal and an old rate. A bad start date is found later, when these are
    // already stored.
    loan.Principal = principal;
    loan.RatePercent = rate;
    // Has to come before the count is read below, because it may rewrite that field.
    CheckPaymentCount(side);
    // The clamp comes before the narrowing to 16 bits: without it a typed 70000 would wrap to 4464
    // and look like a plausible count.
    loan.NumberPayments = static_cast<std::int16_t>(
        std::clamp<long>(ReadCountField(c.numberPayments->text().toStdString()), 1, kMaxPayments));
    return TakeStartDate(side);
}

bool Refinance::Validate() {
    // When the new side fails, the current side's loan has already taken its new values.
    for (RefinanceSide side : kSides)
        if (!ValidateSide(side)) return false;
    return true;
}

bool Refinance::DisplaySide(RefinanceSide side) {
    const Side c = Controls(side);
    const RefinanceLoan& loan = Loan(side);
    ShowFigures(this, RefinanceSideFigures(side, loan));
    // The figures were written by code, so the arrows are brought up to date with the new numbers.
    for (TRangeSpinEdit* edit : {c.principal, c.rate, c.numberPayments}) edit->UpdateArrows();
    SelectFrequency(c.frequency, loan.PaymentsPerYear);
    return TakeStartDate(side);
}

bool Refinance::Display() {
    for (RefinanceSide side : kSides)
        if (!DisplaySide(side)) return false;
    return true;
}

// Changes the field and leaves the loan alone until the next Validate. With 12 payments a year,
// the 30 year button writes 360.
void Refinance::SetTerm(RefinanceSide side, int years) {
    TRangeSpinEdit* field = Controls(side).numberPayments;
    SetFieldText(field, QString::number(years * SelectedFrequency(side)));
    field->UpdateArrows();
}

void Refinance::Calculate() {
    if (!Validate()) return;
    DisplayRefinance analysis(current_, new_, furtherReduce_, this);
    analysis.exec();
}

void Refinance::Browse() {
    FileRequest request;
    request.kind = FileDialogKind::Open;
    request.caption = QStringLiteral("Browse");
    request.filter = MortgageFileFilter();
    request.defaultExtension = QStringLiteral("mor");
    const std::optional<QString> chosen = ChooseFile(this, request);
    if (!chosen) return;
    std::string directory, fileName;
    SplitPath(*chosen, directory, fileName);
    // Validation waits until a file is chosen, so cancelling leaves the loans untouched. It is
    // needed because Display rewrites both sides from the loans: without it, edits typed on the
    // side that is not ticked would be lost.
    if (!Validate()) return;
    const std::string path = FullMortgagePath(directory, fileName);
    std::optional<Profile> file;
    {
        WaitCursor wait;
        if (FileExists(path)) file = Profile::Load(path);
    }
    if (!file) return;
    const std::optional<BrowseTerms> terms = ReadBrowseTerms(*file);
    if (!terms) {
        const ValidationMessage message = NotAMortgageFileMessage(path);
        ShowMessage(this, QString::fromStdString(message.text), QString::fromStdString(message.caption),
                    ToMsgIcon(message.icon), MsgButtons::Ok, true);
        return;
    }
    // The boxes are independent: with both ticked, the two loans receive the same terms.
    if (ui_->currentBrowse->isChecked()) ApplyBrowseTerms(*terms, current_);
    if (ui_->nextBrowse->isChecked()) ApplyBrowseTerms(*terms, new_);
    furtherReduce_ = ui_->furtherReduce->isChecked();
    Display();
}

void Refinance::Worksheet() {
    // Brings the typed principal into new_, so that the worksheet opens on the amount shown.
    if (!Validate()) return;
    Display();
    RefinanceWorksheet sheet(new_.Principal, this);
    if (sheet.exec() != QDialog::Accepted) return;
    // Kept before the question is asked, so WorksheetCosts has the costs even when the user
    // declines the total as the new principal.
    worksheet_ = sheet.Costs();
    const double total = sheet.CalculatedTotal();
    if (ShowMessage(this, QString::fromStdString(WorksheetQuestion(total)), QStringLiteral("Worksheet Results"),
                    MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes)
        return;
    new_.Principal = total;
    Display();
}

void Refinance::EnableBrowse() {
    ui_->browse->setEnabled(ui_->currentBrowse->isChecked() || ui_->nextBrowse->isChecked());
}

}  // namespace qm
