// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/output/accounts_export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/engine/text_forms.h"
#include "core/files/profile.h"
#include "ui/services/busy.h"
#include "ui/services/file_chooser.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_accounts_export_dialog.h"

namespace qm {

namespace {

// Turns the dialog's fields into a BooksRequest and has ExportToBooks make both the live summary
// and the text of the exported file. ReadRequest is the shared step: UpdateSummary calls it
// silently after a change, while Export calls it with messages on. Export then shows any problem
// at its control, asks for a file name, writes the text and closes the dialog on success. A
// refusal, a cancelled chooser or a failed write leaves the dialog open with its entries.
constexpr const char* kCaption = "Export to Accounts";

struct FormatChoice {
    BooksFormat format;
    const char* text;
    const char* filter;
};

// Export indexes this table by the numeric value of the format, so the rows must stay in the order
// of BooksFormat's values. A new format needs its row at the matching place.
constexpr FormatChoice kFormats[] = {
    {BooksFormat::Qif, "QIF (GnuCash, KMyMoney, HomeBank, Quicken)", "QIF files (*.qif)"},
    {BooksFormat::Csv, "CSV (Firefly III, Actual, spreadsheets)", "CSV files (*.csv)"},
    {BooksFormat::Journal, "Journal (hledger, ledger)", "Journal files (*.journal)"},
    {BooksFormat::Beancount, "Beancount", "Beancount files (*.beancount)"},
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QLineEdit* field) {
    return field->text().toStdString();
}

}  // namespace

// The mortgage is held by reference and read again at each summary and export, so it must outlive
// the dialog. The settings are needed only while the fields are filled.
AccountsExport::AccountsExport(const Mortgage& mortgage, const BooksSettings& settings, DayNumber today,
                               double pitiEscrow, QWidget* parent)
    : Dialog(books::kId, parent),
      ui_(std::make_unique<Ui::AccountsExport>()),
      mortgage_(mortgage),
      today_(today),
      pitiEscrow_(pitiEscrow) {
    ui_->setupUi(this);
    SetUpConventions();
    for (const FormatChoice& choice : kFormats)
        ui_->format->addItem(QString::fromLatin1(choice.text), static_cast<int>(choice.format));
    // A format name that is not recognised falls back to QIF. The list entry is then found by its
    // item data, so this choice does not depend on the list's order.
    const BooksFormat format = BooksFormatFromName(settings.Format).value_or(BooksFormat::Qif);
    ui_->format->setCurrentIndex(ui_->format->findData(static_cast<int>(format)));

    const auto [from, through] = DefaultBooksYear(mortgage_, today_);
    for (QLineEdit* date : {ui_->fromDate, ui_->throughDate}) SetTypingLimit(date, 10);
    SetFieldText(ui_->fromDate, Q(FormatDate(from)));
    SetFieldText(ui_->throughDate, Q(FormatDate(through)));
    ui_->datesChoice->setChecked(true);

    SetFieldText(ui_->loanAccount, Q(settings.LoanAccount));
    SetFieldText(ui_->interestAccount, Q(settings.InterestAccount));
    SetFieldText(ui_->fromAccount, Q(settings.FromAccount));
    SetFieldText(ui_->escrowAccount, Q(settings.EscrowAccount));
    SetFieldText(ui_->payee, Q(settings.Payee));
    SetFieldText(ui_->escrow, Q(FormatMoney(settings.Escrow)));
    ui_->escrow->SetRange(0.0, 999999.99);
    ui_->escrow->SetFormat(QStringLiteral(".2$"));
    ui_->escrow->SetStep(10.0);
    ui_->opening->setChecked(settings.Opening);
    SetFieldText(ui_->openingAccount, Q(settings.OpeningAccount));

    // Connected after the fields are filled, so filling them does not rebuild the summary once per
    // field. The two calls at the end of the constructor bring the dialog up to date once instead.
    for (QLineEdit* field : {ui_->fromDate, ui_->throughDate, ui_->loanAccount, ui_->interestAccount, ui_->fromAccount,
                             ui_->escrowAccount, ui_->payee, ui_->openingAccount})
        connect(field, &QLineEdit::textChanged, this, &AccountsExport::UpdateSummary);
    connect(ui_->escrow, &QLineEdit::textChanged, this, &AccountsExport::UpdateSummary);
    for (QRadioButton* choice : {ui_->datesChoice, ui_->everyChoice, ui_->paidChoice})
        connect(choice, &QRadioButton::toggled, this, [this] {
            UpdateEnabled();
            UpdateSummary();
        });
    connect(ui_->opening, &QCheckBox::toggled, this, [this] {
        UpdateEnabled();
        UpdateSummary();
    });
    connect(ui_->format, &QComboBox::currentIndexChanged, this, &AccountsExport::UpdateSummary);
    connect(ui_->fromPiti, &QPushButton::clicked, this, [this] {
        SetFieldText(ui_->escrow, Q(FormatMoney(pitiEscrow_)));
        ui_->escrow->setFocus();
    });
    connect(ui_->exportButton, &QPushButton::clicked, this, &AccountsExport::Export);
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateEnabled();
    UpdateSummary();
}

AccountsExport::~AccountsExport() = default;

// Reads the fields as they stand, without checking them. ReadRequest uses it for the names and the
// escrow, and the caller can use it after the dialog closes.
BooksSettings AccountsExport::Settings() const {
    BooksSettings s;
    s.LoanAccount = S(ui_->loanAccount);
    s.InterestAccount = S(ui_->interestAccount);
    s.FromAccount = S(ui_->fromAccount);
    s.EscrowAccount = S(ui_->escrowAccount);
    s.OpeningAccount = S(ui_->openingAccount);
    s.Payee = S(ui_->payee);
    s.Escrow = ReadMoneyField(S(ui_->escrow));
    s.Opening = ui_->opening->isChecked();
    // The item data holds the enum value as an int. It is stored by name, which the constructor
    // turns back into a format.
    s.Format = std::string(BooksFormatName(static_cast<BooksFormat>(ui_->format->currentData().toInt())));
    return s;
}

void AccountsExport::UpdateEnabled() {
    const bool dates = ui_->datesChoice->isChecked();
    ui_->fromDate->setEnabled(dates);
    ui_->throughDate->setEnabled(dates);
    ui_->openingAccount->setEnabled(ui_->opening->isChecked());
}

// A date that cannot be read gives nullopt whether or not show is set; show only decides if the
// user is told and the field selected. The dates are read only while the date choice is checked,
// so a bad text in a disabled date field does not block the other choices.
std::optional<BooksRequest> AccountsExport::ReadRequest(bool show) {
    BooksRequest request;
    request.Format = static_cast<BooksFormat>(ui_->format->currentData().toInt());
    request.Settings = Settings();
    // "Paid so far" sets only the end of the range, to today. With every payment chosen, neither
    // branch runs and both ends keep the defaults of BooksRequest.
    if (ui_->paidChoice->isChecked()) {
        request.Through = today_;
    } else if (ui_->datesChoice->isChecked()) {
        // Each field is paired with the request member it fills, so both dates share one check.
        // The from date comes first: if both are bad, it is the one reported and selected.
        for (auto [field, date] :
             {std::pair{ui_->fromDate, &request.From}, std::pair{ui_->throughDate, &request.Through}}) {
            std::int32_t month = 0;
            std::int32_t day = 0;
            std::int32_t year = 0;
            if (!ParseDate(S(field), month, day, year)) {
                if (show) {
                    ShowValidation(this, InvalidDateMessage());
                    field->setFocus();
                    field->selectAll();
                }
                return std::nullopt;
            }
            *date = DateToDayNumber(year, month, day);
        }
    }
    // Checked only with show set, since a refusal here puts up a message, which must not happen
    // while the user is still typing.
    if (show && RefuseDecimalComma(this, {{ui_->escrow, BadNumberMessage("the escrow per payment")}}))
        return std::nullopt;
    return request;
}

// Runs the same ExportToBooks call as Export, so the summary describes the payments an export with
// these fields would write. While a date cannot be read, the expected date format stands in its
// place.
void AccountsExport::UpdateSummary() {
    const std::optional<BooksRequest> request = ReadRequest(false);
    if (!request) {
        ui_->summary->setText(QString::fromLatin1(kDateFormatText));
        return;
    }
    QStringList lines;
    for (const std::string& line : BooksReportLines(ExportToBooks(mortgage_, *request))) lines << Q(line);
    ui_->summary->setText(lines.join(QLatin1Char('\n')));
}

// Finds the widget by its "controlId" property, the number a problem from ExportToBooks carries,
// so the core code can point at a field without knowing the widgets. An unmatched number leaves
// the focus where it is.
void AccountsExport::Focus(int control) {
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->property("controlId").toInt() != control) continue;
        widget->setFocus();
        if (auto* field = qobject_cast<QLineEdit*>(widget)) field->selectAll();
        return;
    }
}

void AccountsExport::Export() {
    const std::optional<BooksRequest> request = ReadRequest(true);
    if (!request) return;
    BooksResult result = ExportToBooks(mortgage_, *request);
    // Tested before the chooser opens, so the user is not asked for a file name when there is
    // nothing valid to write.
    if (result.Problem) {
        ShowValidation(this, result.Problem->Message);
        Focus(result.Problem->Control);
        return;
    }
    const FormatChoice& choice = kFormats[static_cast<std::size_t>(request->Format)];
    const QString extension = QString::fromLatin1(BooksFormatExtension(request->Format).data());
    FileRequest file;
    file.kind = FileDialogKind::SaveAs;
    file.caption = QString::fromLatin1(kCaption);
    file.filter = QString::fromLatin1(choice.filter) + QStringLiteral(";;All Files (*)");
    file.defaultExtension = extension;
    // Despite the member's name, the path ends in a suggested file name, "Mortgage." and the
    // extension.
    file.initialDirectory = QDir::currentPath() + QStringLiteral("/Mortgage.") + extension;
    file.confirmOverwrite = true;
    const std::optional<QString> chosen = ChooseFile(this, file);
    if (!chosen) return;
    // The lambda limits the wait cursor to the write itself; it is gone before either message
    // below appears.
    const WriteResult written = [&] {
        WaitCursor wait;
        return WriteFileAtomically(chosen->toStdString(), result.Text);
    }();
    if (!written) {
        ShowMessage(this,
                    QStringLiteral("The payments could not be written to %1.\n\n%2").arg(*chosen, Q(written.error)),
                    QStringLiteral("Couldn't Save!"), MsgIcon::Stop, MsgButtons::Ok, true);
        return;
    }
    const std::size_t count = result.Payments.size();
    // The count goes in first, then the other two texts in a single arg call, so a "%1" inside the
    // chosen path is not taken for a placeholder.
    ShowMessage(this,
                QStringLiteral("%1 %2 written to %3.")
                    .arg(count)
                    .arg(count == 1 ? QStringLiteral("payment was") : QStringLiteral("payments were"), *chosen),
                QString::fromLatin1(kCaption), MsgIcon::Information);
    accept();
}

}  // namespace qm
