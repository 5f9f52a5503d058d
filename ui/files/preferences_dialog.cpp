// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/preferences_dialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "core/engine/text_forms.h"
#include "ui/services/file_chooser.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui/services/state.h"
#include "ui_preferences_dialog.h"

namespace qm {

namespace {

// Edits program preferences in a dialog and moves them between its fields, three copies of the
// values and the settings file. ShowWorking fills the fields from working_ and ReadControls reads
// them back, after RefuseDecimalCommas has had its chance to stop the action. stored_ is what the
// program falls back on when the dialog is not accepted, and inFile_ is the base Save compares
// with when it writes. After a Save or Reload, LockCancel leaves All done as the way out.
std::string FieldText(const QLineEdit* edit, std::size_t limit) {
    std::string text = edit->text().toStdString();
    if (text.size() > limit) text.resize(limit);
    TrimBlanks(text);
    return text;
}

}  // namespace

// All three copies start equal, so All done with nothing changed finds no difference and closes
// without a question.
Prefer::Prefer(const Preferences& current, std::string settingsPath, QWidget* parent)
    : Dialog(kId, parent),
      ui_(std::make_unique<Ui::Prefer>()),
      settingsPath_(std::move(settingsPath)),
      stored_(current),
      working_(current),
      inFile_(current) {
    ui_->setupUi(this);
    SetUpConventions();
    // Range, format and step are set before ShowWorking puts the first values into the bracket
    // fields.
    for (TRangeSpinEdit* bracket : {ui_->bracket1, ui_->bracket2, ui_->bracket3}) {
        bracket->SetRange(0.1, 99.999);
        bracket->SetFormat(QStringLiteral(".3%"));
        bracket->SetStep(0.125);
    }
    ShowWorking();

    connect(ui_->allDone, &QPushButton::clicked, this, &Prefer::AllDone);
    connect(ui_->save, &QPushButton::clicked, this, &Prefer::Save);
    connect(ui_->reload, &QPushButton::clicked, this, &Prefer::Reload);
    connect(ui_->browse, &QPushButton::clicked, this, &Prefer::Browse);
    // QCheckBox emits clicked for the user's clicks but not for setChecked, so ShowWorking can set
    // the box without coming back through here.
    connect(ui_->messageLoops, &QCheckBox::clicked, this,
            [this](bool checked) { working_.UseMessageLoops = checked ? 1 : 0; });
}

Prefer::~Prefer() = default;

void Prefer::ShowWorking() {
    SetFieldText(ui_->mortgageName, QString::fromStdString(working_.MortgageName));
    SetFieldText(ui_->mortgagePath, QString::fromStdString(working_.MortgagePath));
    SetFieldText(ui_->taxes, QString::fromStdString(FormatAmountWithKind(working_.YearlyTax, working_.YearlyTaxKind)));
    SetFieldText(ui_->insurance,
                 QString::fromStdString(FormatAmountWithKind(working_.YearlyInsurance, working_.YearlyInsuranceKind)));
    ui_->bracket1->SetValue(working_.TaxBracket1, false, false);
    ui_->bracket2->SetValue(working_.TaxBracket2, false, false);
    ui_->bracket3->SetValue(working_.TaxBracket3, false, false);
    // Only the value 1 counts as on; ReadControls writes back either 1 or 0.
    ui_->messageLoops->setChecked(working_.UseMessageLoops == 1);
}

void Prefer::ReadControls() {
    // A name that is not UTF-8 shows replacement characters; left as shown, it keeps its bytes.
    const auto name = [](const QLineEdit* edit, const std::string& bytes, std::size_t limit) {
        // Decoding and encoding again shows whether the bytes were valid UTF-8. A lone byte E9 is
        // shown as U+FFFD, which encodes as EF BF BD, so the two differ and the untouched field
        // returns its old bytes. Once the user edits such a field, the text as typed is taken
        // instead.
        const QString shown = QString::fromStdString(bytes);
        return shown.toStdString() != bytes && edit->text() == shown ? bytes : FieldText(edit, limit);
    };
    working_.MortgageName = name(ui_->mortgageName, working_.MortgageName, 100);
    working_.MortgagePath = name(ui_->mortgagePath, working_.MortgagePath, 255);
    ParseAmountWithKind(FieldText(ui_->taxes, 255), working_.YearlyTax, working_.YearlyTaxKind);
    ParseAmountWithKind(FieldText(ui_->insurance, 255), working_.YearlyInsurance, working_.YearlyInsuranceKind);
    // A bracket whose field still has the focus has not been pulled into its range yet.
    auto bracket = [](const TRangeSpinEdit* edit) { return std::clamp(edit->GetValue(), 0.0, 100.0); };
    working_.TaxBracket1 = bracket(ui_->bracket1);
    working_.TaxBracket2 = bracket(ui_->bracket2);
    working_.TaxBracket3 = bracket(ui_->bracket3);
    working_.UseMessageLoops = ui_->messageLoops->isChecked() ? 1 : 0;
}

// Must run before ReadControls, so that a refused field leaves working_ as it was.
bool Prefer::RefuseDecimalCommas() {
    return RefuseDecimalComma(this, {{ui_->taxes, BadNumberMessage("the yearly taxes")},
                                     {ui_->insurance, BadNumberMessage("the yearly insurance")},
                                     {ui_->bracket1, BadNumberMessage("the first tax bracket")},
                                     {ui_->bracket2, BadNumberMessage("the second tax bracket")},
                                     {ui_->bracket3, BadNumberMessage("the third tax bracket")}});
}

void Prefer::AllDone() {
    if (RefuseDecimalCommas()) return;
    ReadControls();
    // The comparison is with what the program holds, not with the file. Save makes stored_ equal
    // to working_, so All done right after a Save, with no further edits, asks nothing.
    if (SamePreferences(working_, stored_)) {
        accept();
        return;
    }
    // The new values take effect whatever the answer.
    if (ShowMessage(this,
                    QStringLiteral("Would you like to save Quillmont's new preferences to disk before leaving this "
                                   "dialog box?"),
                    QStringLiteral("Update Preferences?"), MsgIcon::Question, MsgButtons::YesNo) == Answer::Yes)
        Save();
    // Accepting makes Result() return working_, so a No to the question still applies the new
    // values to the program.
    accept();
}

void Prefer::Save() {
    if (RefuseDecimalCommas()) return;
    ReadControls();
    stored_ = working_;
    const std::string& path = settingsPath_;
    // A line break would start a new line in the settings file; Linux file names may hold one.
    const auto hasLineBreak = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    // Checked before SavePreferences is called, so the settings file is not touched when a name is
    // refused.
    if (hasLineBreak(working_.MortgageName) || hasLineBreak(working_.MortgagePath)) {
        ShowMessage(this,
                    QStringLiteral("The default mortgage's name or path holds a line break, which the settings "
                                   "file cannot hold. Nothing was saved."),
                    QStringLiteral("Couldn't Save!"), MsgIcon::Stop, MsgButtons::Ok, true);
        ShowWorking();
        LockCancel();
        return;
    }
    const WriteResult written = SavePreferences(path, stored_, inFile_);
    // inFile_ moves on only after a successful write. After a failure it still describes the file
    // as last known, so the next Save finds the same differences and tries them again.
    if (written) inFile_ = stored_;
    if (!written)
        ShowMessage(this,
                    QStringLiteral("The preferences could not be written to %1.\n\n%2")
                        .arg(QString::fromStdString(path), QString::fromStdString(written.error)),
                    QStringLiteral("Couldn't Save!"), MsgIcon::Stop, MsgButtons::Ok, true);
    // Shows the values as they were understood: blanks trimmed, amounts formatted again and
    // brackets clamped.
    ShowWorking();
    LockCancel();
}

void Prefer::Reload() {
    // A missing file changes nothing; whatever was typed is discarded either way.
    LoadPreferences(settingsPath_, stored_, QDir::currentPath().toStdString());
    // With both copies taken from stored_, All done straight after a Reload has no change to ask
    // about.
    working_ = stored_;
    inFile_ = stored_;
    ShowWorking();
    LockCancel();
}

void Prefer::Browse() {
    FileRequest request;
    request.kind = FileDialogKind::Open;
    request.caption = QStringLiteral("Default Mortgage");
    request.filter = MortgageFileFilter();
    request.defaultExtension = QStringLiteral("mor");
    const std::optional<QString> chosen = ChooseFile(this, request);
    if (!chosen) return;
    // Only the working copy takes the chosen file. Nothing has gone to or come from the settings
    // file, so Cancel stays possible and LockCancel is not called.
    SplitPath(*chosen, working_.MortgagePath, working_.MortgageName);
    ShowWorking();
}

// Once values went to or came from the file, leaving without storing would be misleading:
// the dialog then closes only through All done. Setting a shown widget's window flags would
// hide it (and end exec()), so the window system is told directly.
void Prefer::LockCancel() {
    // The lock is one-way: nothing in the dialog sets cancelLocked_ back to false, and a second
    // Save or Reload has nothing left to do here.
    if (cancelLocked_) return;
    cancelLocked_ = true;
    const Qt::WindowFlags flags = windowFlags() & ~Qt::WindowCloseButtonHint;
    if (QWindow* window = windowHandle(); window != nullptr && isVisible()) {
        // Keeps the widget's own record of its flags in step without acting on the window; the
        // next call then passes them to the window system.
        overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void Prefer::reject() {
    // Escape and Cancel arrive here in a QDialog. All done calls accept(), which this does not
    // block.
    if (!cancelLocked_) Dialog::reject();
}

void Prefer::closeEvent(QCloseEvent* event) {
    // Removing the close button is only a hint to the window manager, so a close request may still
    // come and is ignored here.
    if (cancelLocked_)
        event->ignore();
    else
        Dialog::closeEvent(event);
}

}  // namespace qm
