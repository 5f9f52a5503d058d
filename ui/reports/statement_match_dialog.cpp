// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/statement_match_dialog.h"

#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "core/engine/amortization.h"
#include "core/engine/text_forms.h"
#include "core/files/profile.h"
#include "core/files/statement_lines.h"
#include "core/output/report_text.h"
#include "core/reports/grid_table.h"
#include "ui/output/output_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/file_chooser.h"
#include "ui/services/message_box.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_statement_match_dialog.h"

namespace qm {

namespace {

constexpr const char* kLinesCaption = "Statement Lines";
constexpr const char* kPasteCaption = "Cannot Paste Statement Lines";
constexpr const char* kEmptyText =
    "Type or paste the lines of your lender's statements: the date and the balance after that payment.";

// Builds the blank grid with every row in place from the start; the rows are filled in later, not
// added. The only text in a new row is its line number in column 0.
GridTable EmptyStatementGrid() {
    GridTable table;
    const auto column = [](const char* heading, float width, bool locked) {
        GridColumn c;
        c.heading = heading;
        c.width = width;
        c.locked = locked;
        c.align = CellAlignment::Right;
        return c;
    };
    // The order must follow enum Column, with the line number ahead of it at index 0: kDate is 1
    // and kPrincipalDrift is 9. The line number and the five columns the match fills in are
    // locked.
    table.columns = {column("Line", 3, true),         column("Date", 8.5f, false),      column("Balance", 10, false),
                     column("Interest", 7, false),    column("Principal", 7.5f, false), column("Pymt#", 5, true),
                     column("Sched. Bal.", 10, true), column("Drift", 8, true),         column("Int. Drift", 7, true),
                     column("Prin. Drift", 7, true)};
    for (int r = 1; r <= kMaxStatementLines; ++r) {
        std::vector<std::string> row(table.columns.size());
        row[0] = FormatCount(r);
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Turns typed text into the form the grid shows. No value means the text is refused, while an
// empty string is a valid answer that leaves the cell blank, so the two must be kept apart.
std::optional<std::string> TypedStatementCell(int col, const std::string& text) {
    const std::string value = QString::fromStdString(text).trimmed().toStdString();
    if (value.empty()) return std::string();
    if (col == StatementMatchDialog::kDate) {
        const std::optional<DayNumber> date = ParseStatementDate(value);
        if (!date) return std::nullopt;
        return FormatDate(*date);
    }
    const std::optional<double> amount = ParseStatementAmount(value);
    if (!amount) return std::nullopt;
    return FormatMoney(*amount);
}

// A figure the statement doesn't give stays blank rather than looking like a zero.
std::string MoneyCell(const std::optional<double>& value) {
    return value ? FormatMoney(*value) : std::string();
}

// A statement line's texts in the grid's cells kDate .. kPrincipal; ReadStatementFields reads
// them back.
std::array<std::string, 4> LineCells(const StatementLine& line) {
    return {FormatDate(line.date), FormatMoney(line.balance), MoneyCell(line.interest), MoneyCell(line.principal)};
}

}  // namespace

// Everything works on result_, a copy, so the caller's mortgage is untouched whatever the user
// does.
StatementMatchDialog::StatementMatchDialog(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::StatementMatchDialog>()), result_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    // Must come before the first Rematch, which compares the lines with this schedule.
    ComputeSchedule(result_);

    TVbxSpreadSheet* grid = ui_->grid;
    grid->Fill(EmptyStatementGrid());
    for (std::size_t k = 0; k < result_.Statements.size() && k < std::size_t(kMaxStatementLines); ++k) {
        const StatementLine& line = result_.Statements[k];
        const int row = static_cast<int>(k) + 1;
        const std::array<std::string, 4> texts = LineCells(line);
        for (int c = kDate; c <= kPrincipal; ++c) {
            // Row and Col choose the cell that Text then writes, so the three calls must keep this
            // order. Grid rows count from 1, while texts counts from 0: kBalance, column 2, takes
            // texts[1].
            grid->SetProp(GridProp::Row, row);
            grid->SetProp(GridProp::Col, c);
            grid->SetProp(GridProp::Text, QString::fromStdString(texts[static_cast<std::size_t>(c - kDate)]));
        }
    }

    CellRules rules;
    rules.editable = [](int, int col) { return col >= kDate && col <= kPrincipal; };
    rules.typed = [](int, int col, const std::string& text) { return TypedStatementCell(col, text); };
    // A typed value that cannot be read gets the message a pasted one gets, naming the line.
    rules.typedRefusal = [](int row, int col, const std::string& text) -> std::optional<ValidationMessage> {
        // The check counts fields from 0, so col - kDate turns the Balance column into field 1.
        // The text is trimmed just as TypedStatementCell does, so both judge the same value.
        const std::optional<std::string> problem =
            StatementFieldProblem(row, col - kDate, QString::fromStdString(text).trimmed().toStdString());
        if (!problem) return std::nullopt;
        std::string message = *problem;
        message.replace(0, 3, "Line");  // the grid numbers lines, as the summary does
        return ValidationMessage{"Bad Number!", message, MessageIcon::Stop};
    };
    // Rows copied from a spreadsheet or a bank's export fill whole lines from the current one.
    rules.paste = [this](const std::string& text, int row, int, int maxRows) {
        CellRules::PastePlan plan;
        plan.selectWritten = false;
        const StatementLines read = ParseStatementText(text);
        if (!read.error.empty()) {
            plan.refusal = ValidationMessage{
                kPasteCaption, "Nothing was pasted.  " + read.error + "  (Rows are counted in the copied text.)",
                MessageIcon::Exclamation};
            return plan;
        }
        if (row + static_cast<int>(read.lines.size()) - 1 > maxRows) {
            plan.refusal =
                ValidationMessage{kPasteCaption,
                                  "Nothing was pasted: the " + FormatCount(static_cast<long long>(read.lines.size())) +
                                      " rows do not fit below line " + FormatCount(row) + ".  The grid holds " +
                                      FormatCount(kMaxStatementLines) + " statement lines.",
                                  MessageIcon::Exclamation};
            return plan;
        }
        // Kept until ShowMatch puts it in front of the summary. It is set only once the paste is
        // accepted, so a refused one leaves no note.
        pasteNote_ = read.note;
        for (std::size_t k = 0; k < read.lines.size(); ++k) {
            const std::array<std::string, 4> texts = LineCells(read.lines[k]);
            const int r = row + static_cast<int>(k);
            // All four cells are written, blank ones too, so an interest figure from an earlier
            // line can't remain beside the new date and balance.
            for (int c = kDate; c <= kPrincipal; ++c)
                plan.writes.push_back({r, c, texts[static_cast<std::size_t>(c - kDate)]});
        }
        return plan;
    };
    rules.allowed = "[0-9.,$/ CRcr]*";
    rules.deleteClears = true;
    editing_ = new GridEditing(grid, this, std::move(rules));
    // Every edit leads to a full new match, which is what keeps lines_, match_ and rowError_ in
    // step with the grid; Apply, Print and accept use them without reading the grid again.
    connect(editing_, &GridEditing::Edited, this, &StatementMatchDialog::Rematch);

    connect(ui_->import, &QPushButton::clicked, this, &StatementMatchDialog::Import);
    connect(ui_->apply, &QPushButton::clicked, this, &StatementMatchDialog::Apply);
    connect(ui_->print, &QPushButton::clicked, this, &StatementMatchDialog::Print);
    connect(ui_->ok, &QPushButton::clicked, this, &StatementMatchDialog::accept);
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->explanations, &QListWidget::currentRowChanged, this, &StatementMatchDialog::UpdateApply);
    ui_->explanations->installEventFilter(this);
    // Fills the computed columns, the summary and the list for the lines the mortgage came with,
    // and sets the state of Apply and Print.
    Rematch();
}

bool StatementMatchDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the list only reads it: Apply is a button of its own, and the default button
    // would close the dialog while the owner is still going through the explanations.
    if (watched == ui_->explanations && event->type() == QEvent::KeyPress) {
        // Both the main Enter key and the one on the keypad are stopped; all other keys go on to
        // the list as usual.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return Dialog::eventFilter(watched, event);
}

// Ui::StatementMatchDialog is complete only in this file, and unique_ptr needs that to delete it.
StatementMatchDialog::~StatementMatchDialog() = default;

TVbxSpreadSheet* StatementMatchDialog::Grid() const {
    return ui_->grid;
}

QListWidget* StatementMatchDialog::Explanations() const {
    return ui_->explanations;
}

// Reads the four statement columns, puts the lines in order, matches them with the schedule and
// writes the results to the five locked columns. Any error along the way leaves match_ empty,
// which blanks those columns and disables Apply and Print.
void StatementMatchDialog::Rematch() {
    WaitCursor wait;
    TVbxSpreadSheet* grid = ui_->grid;
    std::vector<NumberedLine> numbered;
    rowError_.clear();
    // Stops at the first row that can't be read, so the message names the topmost one.
    for (int r = 1; r <= grid->MaxRows() && rowError_.empty(); ++r) {
        std::vector<std::string> fields;
        for (int c = kDate; c <= kPrincipal; ++c) fields.push_back(grid->CellText(r, c));
        const StatementRow read = ReadStatementFields(fields, r);
        if (!read.error.empty()) rowError_ = read.error;
        // The grid row goes along with the line, so results can be put back beside it after
        // sorting and the user may leave rows empty in between.
        if (read.line) numbered.push_back({r, *read.line});
    }
    StatementLines ordered;
    if (rowError_.empty()) {
        // Gives two parallel lists: ordered.rows[k] is the grid row that ordered.lines[k] came
        // from.
        ordered = OrderStatementLines(std::move(numbered));
        rowError_ = ordered.error;
    }
    // Rows say "Row"; in the grid they are the numbered lines.
    if (rowError_.rfind("Row ", 0) == 0) rowError_.replace(0, 3, "Line");
    const std::size_t more = rowError_.find("as row ");
    if (more != std::string::npos) rowError_.replace(more, 6, "as line");

    // Cleared first so that an error can't leave results of the previous match in place. This also
    // ends the life of any pointer Chosen has returned.
    match_ = StatementMatchResult();
    lines_.clear();
    if (rowError_.empty()) {
        lines_ = ordered.lines;
        if (!lines_.empty()) match_ = MatchStatements(result_, lines_);
    }

    // Cell by cell rather than in one reset, so the cell being edited and the current cell stay.
    std::vector<std::array<std::string, 5>> computed(static_cast<std::size_t>(grid->MaxRows()) + 1);
    // The table is indexed by grid row, with entry 0 unused. Rows without a matched line keep
    // empty texts, so the loop below wipes figures left from an earlier match.
    if (!match_.Problem)
        for (std::size_t k = 0; k < match_.Lines.size(); ++k) {
            const MatchedLine& line = match_.Lines[k];
            // The five texts must stand in the order of the columns kPayment to kPrincipalDrift,
            // because c - kPayment picks them out below.
            computed[static_cast<std::size_t>(ordered.rows[k])] = {
                FormatCount(line.payment), FormatMoney(line.scheduleBalance), DriftText(line.drift),
                line.interestDrift ? DriftText(*line.interestDrift) : std::string(),
                line.principalDrift ? DriftText(*line.principalDrift) : std::string()};
        }
    for (int r = 1; r <= grid->MaxRows(); ++r)
        for (int c = kPayment; c <= kPrincipalDrift; ++c) {
            const std::string& text = computed[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - kPayment)];
            // Cells that already show the right text are skipped, so an edit touches only the
            // figures it changes.
            if (grid->CellText(r, c) == text) continue;
            grid->SetProp(GridProp::Row, r);
            grid->SetProp(GridProp::Col, c);
            grid->SetProp(GridProp::Text, QString::fromStdString(text));
        }
    ShowMatch();
}

// Picks one message by priority: a row that can't be read, then a problem the match reports, then
// the match's summary. With none of these the grid has no lines, and the hint on what to enter is
// shown.
void StatementMatchDialog::ShowMatch() {
    std::string summary = kEmptyText;
    if (!rowError_.empty())
        summary = rowError_;
    else if (match_.Problem)
        summary = match_.Problem->Message.text;
    else if (!match_.Lines.empty())
        summary = match_.Summary;
    // Which columns of a bank's export were read, until the next edit.
    if (!pasteNote_.empty()) summary = pasteNote_ + "  " + summary;
    pasteNote_.clear();
    ui_->summary->setText(QString::fromStdString(summary));
    ui_->summary->setAccessibleName(QString::fromStdString(summary));

    QListWidget* list = ui_->explanations;
    list->clear();
    // Items go in the order of match_.Explanations, because Chosen uses the list's row as an index
    // into it. Don't sort or filter the list without changing Chosen.
    for (const Explanation& e : match_.Explanations) list->addItem(QString::fromStdString(e.text));
    if (list->count() > 0) list->setCurrentRow(0);
    ui_->print->setEnabled(!match_.Lines.empty());
    // Called directly as well, since selecting a row sends no signal when the list is empty or the
    // row doesn't change.
    UpdateApply();
}

// Returns null when nothing is selected, as the row is then -1, or when the row has no
// explanation. The pointer leads into match_ and is good only until the next Rematch.
const Explanation* StatementMatchDialog::Chosen() const {
    const int row = ui_->explanations->currentRow();
    if (row < 0 || row >= static_cast<int>(match_.Explanations.size())) return nullptr;
    return &match_.Explanations[static_cast<std::size_t>(row)];
}

void StatementMatchDialog::UpdateApply() {
    const Explanation* e = Chosen();
    // The same three conditions as in Apply; change them together, or the button could be enabled
    // and do nothing.
    ui_->apply->setEnabled(e != nullptr && e->CanApply() && e->Exact());
}

void StatementMatchDialog::Apply() {
    const Explanation* e = Chosen();
    // Tested again because Apply is public and can be called without the button.
    if (e == nullptr || !e->CanApply() || !e->Exact()) return;
    const std::string question = ApplyQuestion(*e, result_) +
                                 "  The schedule will then match every statement, and the mortgage counts as changed.";
    if (ShowMessage(this, QString::fromStdString(question), QStringLiteral("Apply the Change"), MsgIcon::Question,
                    MsgButtons::YesNo) != Answer::Yes)
        return;
    // The change is tried on a second copy, so if it can't be made, result_ stays as it was and
    // the dialog stays open.
    Mortgage changed = result_;
    if (!ApplyExplanation(*e, changed)) return;
    // The statement lines are those of the last match, the one the explanation was worked out
    // from.
    changed.Statements = lines_;
    result_ = std::move(changed);
    // Calls the base class, not this dialog's accept(), because result_ is already complete with
    // its lines.
    QDialog::accept();
}

void StatementMatchDialog::Import() {
    FileRequest request;
    request.kind = FileDialogKind::Open;
    request.caption = QStringLiteral("Import Statement Lines");
    request.filter = QStringLiteral("Statement files (*.csv *.txt);;All Files (*)");
    const std::optional<QString> path = ChooseFile(this, request);
    // No path means the user cancelled, which needs no message.
    if (!path) return;
    const ReadResult file = ReadFileContents(QFile::encodeName(*path).toStdString());
    const QString caption = QStringLiteral("Import Statement Lines");
    if (file.status != ReadResult::Ok) {
        ShowMessage(this,
                    QStringLiteral("Couldn't read %1%2.")
                        .arg(*path, file.error.empty() ? QString() : ": " + QString::fromStdString(file.error)),
                    caption, MsgIcon::Exclamation);
        return;
    }
    const std::string text = PlainText(file.contents);
    const StatementLines read = ParseStatementText(text);
    // Parsed here only to catch a file without lines. A file with an error passes on to Paste
    // below, whose rules parse the text again and show the refusal.
    if (read.error.empty() && read.lines.empty()) {
        ShowMessage(this, QStringLiteral("%1 holds no statement lines.").arg(*path), caption, MsgIcon::Exclamation);
        return;
    }
    // Below the last line filled in, as a paste there would go.
    TVbxSpreadSheet* grid = ui_->grid;
    int row = 1;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        for (int c = kDate; c <= kPrincipal; ++c)
            if (!grid->CellText(r, c).empty()) row = r + 1;
    grid->setFocus();
    // Paste starts from the current cell, so it is moved first. Model indexes count from 0: row 6
    // in the Date column is index (5, 0).
    grid->setCurrentIndex(grid->Model()->index(std::min(row, grid->MaxRows()) - 1, kDate - 1));
    editing_->Paste(QString::fromStdString(text));
}

void StatementMatchDialog::Print() {
    // The button is disabled in this state, but Print is public and may be called directly.
    if (match_.Lines.empty()) return;
    std::vector<std::string> lines = {"Match Statements", ReportHeader(result_), ""};
    const std::vector<std::string> report = StatementMatchReportLines(match_);
    lines.insert(lines.end(), report.begin(), report.end());
    OutputLinesReport(lines, this);
}

// A line that can't be read keeps the dialog open with the focus back in the grid. A problem found
// by the match does not: the lines are sound in themselves and are kept.
void StatementMatchDialog::accept() {
    if (!rowError_.empty()) {
        ShowMessage(this, QString::fromStdString(rowError_), QString::fromLatin1(kLinesCaption), MsgIcon::Exclamation);
        ui_->grid->setFocus();
        return;
    }
    // Stores the lines in the order the last Rematch gave them, not necessarily that of the grid.
    // Cancel goes to reject() and skips this.
    result_.Statements = lines_;
    QDialog::accept();
}

}  // namespace qm
