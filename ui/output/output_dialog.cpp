// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/output/output_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTimer>

#include "core/engine/text_forms.h"
#include "core/output/report_text.h"
#include "core/reports/grid_table.h"
#include "ui/output/file_export.h"
#include "ui/output/printing.h"
#include "ui/services/busy.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui/services/state.h"
#include "ui/services/status_display.h"
#include "ui/services/tooltips.h"
#include "ui_output_dialog.h"

namespace qm {

namespace {

// Shows a report as lines of text and sends a chosen range of them to the printer, a file or the
// clipboard. A public constructor runs the shared private one, fills the text box from a grid or
// from given lines, and then calls SetUp, which needs the text in place to count its lines. Output
// checks the range, reads the lines back from the box and closes the dialog only when the chosen
// destination succeeded. A grid report longer than the static capacity kept here is cut, and the
// user is offered the whole of it as a file.
int& TextCapacity() {
    // The box holds far more than any report the program makes (1,300 rows are ~100,000
    // characters); the limit only guards against unbounded text.
    static int capacity = 64 * 1024 * 1024;
    return capacity;
}

long LeadingNumber(const QString& text) {
    return ReadCountField(text.left(255).toStdString());
}

}  // namespace

// The capacity is one static value, so it applies to each dialog built from a grid afterwards; a
// text already in a box is not cut again.
void OutputPCF::SetTextCapacity(int characters) {
    TextCapacity() = characters;
}

// Only the address of the grid is kept, and AskAboutCutOff reads the grid again, so it must
// outlive the dialog. The mortgage is copied.
OutputPCF::OutputPCF(const GridSource& grid, const Mortgage& mortgage, OutputMode& destination, QWidget* parent)
    : OutputPCF(destination, parent) {
    grid_ = &grid;
    mortgage_ = mortgage;
    BuildFromGrid();
    SetUp();
}

OutputPCF::OutputPCF(const std::vector<std::string>& lines, OutputMode& destination, QWidget* parent)
    : OutputPCF(destination, parent) {
    BuildFromLines(lines);
    SetUp();
}

OutputPCF::OutputPCF(OutputMode& destination, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::OutputPCF>()), destination_(destination) {
    ui_->setupUi(this);
    SetUpConventions();
    // The Output button prints, files or copies, whichever is chosen.
    ui_->output->setText(QStringLiteral("&Output"));
    ui_->text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui_->text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Report lines align with spaces, so a tab has no place in them: Tab moves on, as in
    // every other field.
    ui_->text->setTabChangesFocus(true);
    SetTypingLimit(ui_->first, 4);
    SetTypingLimit(ui_->last, 4);
}

// Runs after the text is in the box, because the last line number and the range text come from
// LineCount.
void OutputPCF::SetUp() {
    QTextCursor start = ui_->text->textCursor();
    start.movePosition(QTextCursor::Start);
    ui_->text->setTextCursor(start);

    const int n = LineCount();
    ui_->first->SetValue(1, false, false);
    ui_->last->SetValue(n, false, false);
    SetFieldText(ui_->first, QStringLiteral("1"));
    SetFieldText(ui_->last, QString::number(n));
    ShowRange();
    for (TRangeSpinEdit* edit : {ui_->first, ui_->last}) {
        edit->SetFormat(QString());
        edit->SetStep(1);
    }
    // The texts are saved before SetRange and written back after it, so the line numbers shown do
    // not depend on what the 2000 bound does to a longer report.
    const QString firstText = ui_->first->text();
    const QString lastText = ui_->last->text();
    ui_->first->SetRange(1, 2000);
    ui_->last->SetRange(1, 2000);
    SetFieldText(ui_->first, firstText);
    SetFieldText(ui_->last, lastText);

    // Checking a button in code does not emit clicked, so neither this nor the setChecked calls in
    // SetMode lead back into SetMode.
    switch (destination_) {
        case OutputMode::Printer:
            ui_->printer->setChecked(true);
            break;
        case OutputMode::File:
            ui_->file->setChecked(true);
            break;
        case OutputMode::Clipboard:
            ui_->clipboard->setChecked(true);
            break;
    }
    connect(ui_->printer, &QRadioButton::clicked, this, [this] { SetMode(1); });
    connect(ui_->file, &QRadioButton::clicked, this, [this] { SetMode(2); });
    connect(ui_->clipboard, &QRadioButton::clicked, this, [this] { SetMode(3); });
    connect(ui_->output, &QPushButton::clicked, this, &OutputPCF::Output);
    connect(ui_->cancel, &QPushButton::clicked, this, &OutputPCF::reject);
}

OutputPCF::~OutputPCF() = default;

void OutputPCF::BuildFromLines(const std::vector<std::string>& lines) {
    // Another dialog's text: its lines as they are, no header, no progress. Every line is
    // followed by a line end, so the text ends with an empty line.
    std::string text;
    for (const std::string& line : lines) {
        text += Utf8Prefix(line, kReportLineLimit);
        text += '\n';
    }
    ui_->text->setPlainText(QString::fromStdString(text));
}

void OutputPCF::BuildFromGrid() {
    const GridSource* grid = grid_;
    StatusDisplay progress(parentWidget());
    progress.Create();
    WaitCursor wait;
    const std::vector<std::string> lines = GridReportLines(*grid, mortgage_, true, [&progress](int row, int rows) {
        // Lets the progress window repaint and events run while the report is built on this same
        // thread.
        PumpMessages();
        // Multiplied in 64 bits, so a large row count cannot overflow int. Row 650 of 1300 gives
        // 65000 / 1300, which is 50 percent.
        if (rows > 0) progress.SetPercent(static_cast<int>(static_cast<long long>(row) * 100 / rows));
    });
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    progress.SetPercent(100);
    // The size compared is in UTF-8 bytes, not characters, so a report with accented letters
    // reaches the limit sooner. The cut can fall in the middle of a line.
    if (static_cast<long long>(text.size()) > TextCapacity()) {
        // What the box can hold; the rest can still go to a file whole.
        text.resize(Utf8PrefixBytes(text, static_cast<std::size_t>(TextCapacity())).size());
        cutOff_ = true;
    }
    ui_->text->setPlainText(QString::fromStdString(text));
    progress.hide();
}

void OutputPCF::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // A dialog can be shown more than once, so the flag keeps the question to one time. The zero
    // timer puts it off until control is back in the event loop, so it does not run inside the
    // show event.
    if (cutOff_ && !askedAboutCutOff_) {
        askedAboutCutOff_ = true;
        QTimer::singleShot(0, this, &OutputPCF::AskAboutCutOff);
    }
}

void OutputPCF::AskAboutCutOff() {
    if (ShowMessage(this,
                    QStringLiteral("Windows has run out of memory for the edit box and has limited your text.  Would "
                                   "you like to write the entire contents to a file?"),
                    QStringLiteral("Text Cut Off"), MsgIcon::Exclamation, MsgButtons::YesNo, true) != Answer::Yes)
        return;
    // GridToFile builds its text from the grid and not from the box, which is why it can write the
    // part that was cut off. This dialog stays open afterwards, whatever the answer.
    if (grid_ != nullptr) {
        GridToFile dialog(this, *grid_, mortgage_);
        dialog.exec();
    }
}

std::vector<std::string> OutputPCF::Lines() const {
    // Reads what the box holds now rather than the lines it was filled from, so the output matches
    // the text on screen.
    return SplitReportText(ui_->text->toPlainText().toStdString());
}

int OutputPCF::LineCount() const {
    // Both builders end each line with a line end, so the empty block after the last one counts
    // too: three lines give a range of 1 to 4. An empty document still has one block, so the count
    // is at least 1.
    return ui_->text->document()->blockCount();
}

QString OutputPCF::RangeText() const {
    return ui_->range->text();
}

void OutputPCF::ShowRange() {
    ui_->range->setText(QStringLiteral("Range is 1 to %1.").arg(LineCount()));
}

// Takes 1 for the printer, 2 for a file and 3 for the clipboard, the numbers the connections in
// SetUp pass.
void OutputPCF::SetMode(int mode) {
    destination_ = mode == 1 ? OutputMode::Printer : mode == 2 ? OutputMode::File : OutputMode::Clipboard;
    ui_->printer->setChecked(mode == 1);
    ui_->file->setChecked(mode == 2);
    ui_->clipboard->setChecked(mode == 3);
}

void OutputPCF::SetInProgress(bool on) {
    inProgress_ = on;
    ui_->cancel->setEnabled(!on);
    ui_->help->setEnabled(!on);
}

// Escape also arrives here, so disabling the Cancel button alone would not keep the dialog open
// during an output.
void OutputPCF::reject() {
    if (!inProgress_) Dialog::reject();
}

void OutputPCF::Output() {
    // The Output button stays enabled during an output, so this test is what stops a second one
    // from starting inside the first.
    if (inProgress_) return;
    // "4,5" is no line number: read, it would be line 45.
    if (RefuseDecimalComma(
            this, {{ui_->first, BadCountMessage("the first line")}, {ui_->last, BadCountMessage("the last line")}}))
        return;
    // From here on, each way out must call SetInProgress(false), or Cancel stays disabled and
    // reject does nothing. The comma check above returns before this point and needs no reset.
    SetInProgress(true);
    const long n = LineCount();
    const long first = LeadingNumber(ui_->first->text());
    ShowRange();
    const long last = LeadingNumber(ui_->last->text());
    if (!ValidLineRange(first, last, n)) {
        ShowMessage(this, QString::fromLatin1(kInvalidRangeText), QString::fromLatin1(kInvalidRangeCaption),
                    MsgIcon::Exclamation, MsgButtons::Ok, true);
        SetInProgress(false);
        return;
    }
    const std::vector<std::string> lines = Lines();
    bool done = false;
    const QString range = QStringLiteral("Lines %1 to %2").arg(first).arg(last);
    QString confirmation;
    switch (destination_) {
        case OutputMode::Printer:
            done = PrintReportLines(this, lines, first, last).done;
            confirmation = range + QStringLiteral(" printed");
            break;
        case OutputMode::File: {
            ExportToFile dialog(this, lines, first, last);
            done = dialog.exec() == QDialog::Accepted;
            confirmation = range + QStringLiteral(" written to ") + QFileInfo(dialog.FileName()).fileName();
            break;
        }
        case OutputMode::Clipboard:
            done = CopyToClipboard(first, last);
            confirmation = range + QStringLiteral(" copied");
            break;
    }
    SetInProgress(false);
    // The confirmation is made up even for a cancelled or failed output, but it is dropped here,
    // and the dialog stays open for another try.
    if (!done) return;
    ConfirmOnStatusBar(confirmation);
    accept();
}

bool OutputPCF::CopyToClipboard(long first, long last) {
    // Held in an optional so the wait cursor can be ended before a message appears; on success it
    // ends with the function.
    std::optional<WaitCursor> wait;
    wait.emplace();
    const ClipboardText copy = BuildClipboardText(Lines(), first, last);
    if (copy.tooMuch) {
        wait.reset();
        ShowMessage(this, QString::fromLatin1(kTooMuchDataText), QString::fromLatin1(kCopyFailedCaption), MsgIcon::Stop,
                    MsgButtons::Ok, true);
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        wait.reset();
        ShowMessage(this, QStringLiteral("Clipboard is busy."), QString::fromLatin1(kCopyFailedCaption), MsgIcon::Stop);
        return false;
    }
    clipboard->setText(QString::fromStdString(copy.text));
    return true;
}

void OutputGridReport(const GridSource& grid, const Mortgage& mortgage, QWidget* parent) {
    // The user's last destination comes from the program's state. exec returns only once the
    // dialog has closed, so the grid reference need hold no longer than this call.
    OutputPCF output(grid, mortgage, State().Output, parent);
    output.exec();
}

void OutputLinesReport(const std::vector<std::string>& lines, QWidget* parent) {
    OutputPCF output(lines, State().Output, parent);
    output.exec();
}

void OutputTextReport(const QPlainTextEdit* text, QWidget* parent) {
    std::vector<std::string> lines;
    const QTextDocument* document = text->document();
    // Goes by blocks, not by lines on screen, so a line wrapped in the source box stays one report
    // line. The block text has no line end; BuildFromLines adds it.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    OutputLinesReport(lines, parent);
}

}  // namespace qm
