// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/adjustable_rate_dialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "core/editing/cell_grammar.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "ui/charts/chart_area.h"
#include "ui/output/output_dialog.h"
#include "ui/services/file_chooser.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_adjustable_rate_dialog.h"

namespace qm {

namespace {

using Self = AdjustableRateDialog;

// Converts a percent field to the whole thousandths that ArmTerms holds: 2.75 becomes 2750. The
// cap of 1e6 applied before scaling limits the product to 1e9, which still fits an int however
// large a number is typed.
int Thousandths(const TRangeSpinEdit* field) {
    const double value = RoundToThousandths(std::min(field->GetValue(), 1e6));
    return static_cast<int>(std::lround(value * 1000.0));
}

// Drops any fraction, so 12.9 counts as 12; the cap keeps the conversion to int in range for a
// huge entry.
int Count(const TRangeSpinEdit* field) {
    return static_cast<int>(std::min(field->GetValue(), 1e6));
}

// The lender's cells: a rate to the thousandth (0.1 .. 50), a payment in the money form.
std::optional<std::string> LenderCellText(int col, double value) {
    // Zero stands for no figure and gives an empty cell, whereas nullopt below refuses the entry.
    // Typing 0 is therefore a way to clear a cell, even though 0 lies below the lowest rate.
    if (value == 0.0) return std::string();
    if (col == Self::kLenderRateColumn) {
        if (value < kMinRate || value > kMaxRate) return std::nullopt;
        return PaymentCellText(PaymentColumn::Rate, value);
    }
    if (value > kMaxPrincipal) return std::nullopt;
    return PaymentCellText(PaymentColumn::Extra, value);
}

// A cell without a single digit counts as empty rather than as zero, so a blank lender's figure
// stays distinct from an entered one. Rows count from 1 here, as row 0 holds the headings.
std::optional<double> CellValue(const TVbxSpreadSheet& grid, int row, int col) {
    const std::string text = grid.CellText(row, col);
    if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    return ParseCellNumber(text);
}

// A payment falls in steps, so a point where it changes draws the same line as one a payment.
QList<QPointF> Steps(const std::vector<ArmPayment>& payments) {
    QList<QPointF> points;
    // Payments of 1000, 1000, 1200, 1200 give four points: the first at 1000, then 1000 and 1200
    // both at the third date, which draws the upright step, and 1200 at the last date. The last
    // payment is added even without a change, so the line runs to the end of the loan.
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const qreal x = ChartTime(payments[i].Date);
        if (i > 0 && payments[i].Amount != payments[i - 1].Amount) points.append(QPointF(x, payments[i - 1].Amount));
        if (i == 0 || payments[i].Amount != payments[i - 1].Amount || i + 1 == payments.size())
            points.append(QPointF(x, payments[i].Amount));
    }
    return points;
}

QString Highest(const ArmCase& c) {
    return QString::fromStdString(FormatMoney(c.HighestPayment) + " from payment " + FormatCount(c.HighestFrom));
}

}  // namespace

// Ranges and starting values are set before any signal is connected, so filling the form sets off
// no calculation. The chart must exist before the closing Recompute, which returns at once without
// it.
AdjustableRateDialog::AdjustableRateDialog(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::AdjustableRate>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    // At least 2, so that the range 2 .. n of the first change is never upside down on a loan with
    // fewer payments.
    const int n = std::max(2, UsablePayments(mortgage_));
    const ArmTerms start = DefaultArmTerms(mortgage_);

    ui_->firstChange->SetFormat(QString());
    ui_->firstChange->SetRange(2.0, n);
    ui_->every->SetFormat(QString());
    ui_->every->SetRange(1.0, n);
    ui_->lookBack->SetFormat(QString());
    ui_->lookBack->SetRange(0.0, kArmMaxLookBack);
    // These fields show percent while the terms hold thousandths of a percent, hence the division
    // by 1000 here and in the starting values below. Terms() converts back through Thousandths().
    for (TRangeSpinEdit* rate : {ui_->margin, ui_->firstCap, ui_->firstMin, ui_->firstMax, ui_->periodicCap,
                                 ui_->lifetimeCap, ui_->lifetimeMax, ui_->floor, ui_->indexValue}) {
        rate->SetFormat(QStringLiteral(".3%"));
        rate->SetRange(0.0, kArmMaxRate / 1000.0);
        rate->SetStep(0.125);
    }
    // The two ways of stating a limit start out equivalent: with an initial rate of 6 and a first
    // cap of 2000 thousandths, the bounds become 4 and 8. An initial rate of 1.5 would give a
    // lowest rate of -0.5, which is raised to 0.1.
    const double initial = RoundToThousandths(mortgage_.RateByPayment[0]);
    ui_->firstChange->SetValue(start.FirstChange, false, false);
    ui_->every->SetValue(start.Every, false, false);
    ui_->margin->SetValue(start.Margin / 1000.0, false, false);
    ui_->firstCap->SetValue(start.FirstCap / 1000.0, false, false);
    ui_->firstMin->SetValue(std::max(0.1, initial - start.FirstCap / 1000.0), false, false);
    ui_->firstMax->SetValue(initial + start.FirstCap / 1000.0, false, false);
    ui_->periodicCap->SetValue(start.PeriodicCap / 1000.0, false, false);
    ui_->lifetimeCap->SetValue(start.LifetimeCap / 1000.0, false, false);
    ui_->lifetimeMax->SetValue(std::min(50.0, initial + start.LifetimeCap / 1000.0), false, false);
    ui_->floor->SetValue(start.Margin / 1000.0, false, false);
    // The index is held in finer units than the other rates, 100000 to one percent: 4.25 in the
    // field is 425000 here, where a margin of 4.25 would be 4250.
    ui_->indexValue->SetValue(static_cast<double>(start.IndexValue) / 100000.0, false, false);
    ui_->lookBack->SetValue(start.LookBackDays, false, false);
    ui_->firstCapMode->setChecked(true);
    ui_->lifetimeCapMode->setChecked(true);
    ui_->valueMode->setChecked(true);

    CellRules rules;
    rules.editable = [](int, int col) { return col == kLenderRateColumn || col == kLenderPaymentColumn; };
    // An empty result refuses the entry, both for text that is no number and for a number
    // LenderCellText turns down. The paste rule is given the same function, so both ways of entry
    // share one set of limits.
    rules.typed = [](int, int col, const std::string& text) -> std::optional<std::string> {
        const std::optional<double> value = ParseCellNumber(text);
        return value ? LenderCellText(col, *value) : std::nullopt;
    };
    rules.typedRefusal = [](int row, int, const std::string& text) {
        return DecimalCommaCellMessage(text, "change", row);
    };
    rules.paste = ColumnPaste(LenderCellText, "change");
    rules.rowName = "change";
    rules.deleteClears = true;
    editing_ = new GridEditing(ui_->changeGrid, this, std::move(rules));

    chart_ = new ChartArea(ui_->chartHolder);
    chart_->View()->setFocusPolicy(Qt::StrongFocus);
    SetControlId(chart_->View(), kChart);
    ui_->chartLayout->setContentsMargins(0, 0, 0, 0);
    ui_->chartLayout->addWidget(chart_);
    // The chart's view is created here and not in the form, so its place in the tab order has to
    // be given by hand: after the range grid, before Apply.
    QWidget::setTabOrder(ui_->rangeGrid, chart_->View());
    QWidget::setTabOrder(chart_->View(), ui_->apply);

    for (TRangeSpinEdit* field :
         {ui_->firstChange, ui_->every, ui_->margin, ui_->firstCap, ui_->firstMin, ui_->firstMax, ui_->periodicCap,
          ui_->lifetimeCap, ui_->lifetimeMax, ui_->floor, ui_->indexValue, ui_->lookBack})
        connect(field, &QLineEdit::textChanged, this, &Self::Recompute);
    // The floor is the margin until the owner sets one of its own.
    connect(ui_->margin, &QLineEdit::textChanged, this, [this] {
        // QLineEdit marks a field modified once the user edits it. Until then a margin of 3 also
        // puts 3 in the floor; afterwards the floor keeps the user's own figure.
        if (!ui_->floor->isModified()) ui_->floor->SetValue(ui_->margin->GetValue(), false, false);
    });
    connect(ui_->indexName, &QLineEdit::textChanged, this, &Self::Recompute);
    connect(ui_->historyPath, &QLineEdit::textChanged, this, [this] {
        // The history has to be read first, since Recompute takes its points through Terms().
        ReadHistory();
        Recompute();
    });
    connect(ui_->rounding, &QComboBox::currentIndexChanged, this, &Self::Recompute);
    for (QRadioButton* mode : {ui_->firstCapMode, ui_->firstBoundsMode, ui_->lifetimeCapMode, ui_->lifetimeMaxMode,
                               ui_->valueMode, ui_->worstMode, ui_->bestMode, ui_->historyMode})
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            // Switching modes toggles two buttons, one off and one on. Acting only on the one
            // switched on gives a single recalculation, made when the new choice is in place.
            if (!on) return;
            EnableModes();
            Recompute();
        });
    // An entry in the lender's columns comes back through this signal. Filling the grid from code
    // can raise it too, which is what filling_ guards against.
    connect(ui_->changeGrid->Model(), &QAbstractItemModel::dataChanged, this, &Self::Recompute);
    connect(ui_->browse, &QPushButton::clicked, this, &Self::Browse);
    connect(ui_->apply, &QPushButton::clicked, this, &Self::Apply);
    connect(ui_->print, &QPushButton::clicked, this, &Self::Print);
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The default modes were checked before their signals were connected, so the fields' enabled
    // state must be set once by hand.
    EnableModes();
    Recompute();
    ui_->firstChange->setFocus();
}

// Defined here because the unique_ptr needs the complete Ui::AdjustableRate to delete it, and this
// file includes that definition.
AdjustableRateDialog::~AdjustableRateDialog() = default;

TVbxSpreadSheet* AdjustableRateDialog::ChangeGrid() const {
    return ui_->changeGrid;
}

TVbxSpreadSheet* AdjustableRateDialog::RangeGrid() const {
    return ui_->rangeGrid;
}

QWidget* AdjustableRateDialog::Chart() const {
    return chart_->View();
}

// Starts from the defaults, so a term without a field keeps a valid value, then overwrites it from
// the form. It reads history_ and lender_ as they stand, so both must be brought up to date before
// the call.
ArmTerms AdjustableRateDialog::Terms() const {
    ArmTerms t = DefaultArmTerms(mortgage_);
    t.FirstChange = Count(ui_->firstChange);
    t.Every = Count(ui_->every);
    t.IndexName = ui_->indexName->text().trimmed().toStdString();
    t.Margin = Thousandths(ui_->margin);
    // The combo box's entries must stand in the order of ArmRounding's values, as the index is
    // cast directly. With nothing selected the index is -1, which becomes 0.
    t.Rounding = static_cast<ArmRounding>(std::clamp(ui_->rounding->currentIndex(), 0, 3));
    t.FirstAsBounds = ui_->firstBoundsMode->isChecked();
    t.FirstCap = Thousandths(ui_->firstCap);
    t.FirstMin = Thousandths(ui_->firstMin);
    t.FirstMax = Thousandths(ui_->firstMax);
    t.PeriodicCap = Thousandths(ui_->periodicCap);
    t.LifetimeAsMax = ui_->lifetimeMaxMode->isChecked();
    t.LifetimeCap = Thousandths(ui_->lifetimeCap);
    t.LifetimeMax = Thousandths(ui_->lifetimeMax);
    t.Floor = Thousandths(ui_->floor);
    t.Mode = ui_->worstMode->isChecked()     ? ArmIndexMode::Worst
             : ui_->bestMode->isChecked()    ? ArmIndexMode::Best
             : ui_->historyMode->isChecked() ? ArmIndexMode::History
                                             : ArmIndexMode::Value;
    // Widened before the multiplication, because the product of two ints could overflow.
    t.IndexValue = static_cast<long long>(Thousandths(ui_->indexValue)) * kIndexUnitsPerThousandth;
    t.History = history_.Points;
    t.LookBackDays = Count(ui_->lookBack);
    // Adds one entry for each change, blank or not, so that an entry's position is the number of
    // its change. With a first change at 61, every 12 and 360 payments, these are 61, 73 .. 349,
    // 25 entries in all. The step is at least 1, as a field momentarily reading 0 would otherwise
    // loop for ever.
    for (int p = t.FirstChange; p >= 2 && p <= UsablePayments(mortgage_); p += std::max(1, t.Every)) {
        const auto typed = lender_.find(p);
        t.Lender.push_back(typed == lender_.end() ? LenderCharge{} : typed->second);
    }
    return t;
}

// The number fields with the message each is refused with. Recompute uses the list to stop quietly
// while a decimal comma is being typed; Apply and Print use it to tell the user. A new number
// field belongs here as well as in the constructor's list of connections.
std::vector<FieldRefusal> AdjustableRateDialog::NumberFields() const {
    return {{ui_->firstChange, BadNumberMessage("the first payment at a new rate")},
            {ui_->every, BadNumberMessage("the payments between changes")},
            {ui_->margin, BadNumberMessage("the margin")},
            {ui_->firstCap, BadNumberMessage("the first change's cap")},
            {ui_->firstMin, BadNumberMessage("the first change's lowest rate")},
            {ui_->firstMax, BadNumberMessage("the first change's highest rate")},
            {ui_->periodicCap, BadNumberMessage("the cap of each later change")},
            {ui_->lifetimeCap, BadNumberMessage("the lifetime cap")},
            {ui_->lifetimeMax, BadNumberMessage("the lifetime maximum rate")},
            {ui_->floor, BadNumberMessage("the floor")},
            {ui_->indexValue, BadNumberMessage("the index value")},
            {ui_->lookBack, BadNumberMessage("the look-back")}};
}

// Of each pair of alternatives only the chosen one can be edited. A disabled field keeps its
// figure and Terms() still reads it; the flags FirstAsBounds and LifetimeAsMax say which one
// counts.
void AdjustableRateDialog::EnableModes() {
    const bool bounds = ui_->firstBoundsMode->isChecked();
    ui_->firstCap->setEnabled(!bounds);
    ui_->firstMin->setEnabled(bounds);
    ui_->firstMax->setEnabled(bounds);
    ui_->lifetimeCap->setEnabled(!ui_->lifetimeMaxMode->isChecked());
    ui_->lifetimeMax->setEnabled(ui_->lifetimeMaxMode->isChecked());
    ui_->indexValue->setEnabled(ui_->valueMode->isChecked());
    const bool history = ui_->historyMode->isChecked();
    ui_->historyPath->setEnabled(history);
    ui_->browse->setEnabled(history);
    ui_->lookBack->setEnabled(history);
}

void AdjustableRateDialog::ReadHistory() {
    const std::string path = ui_->historyPath->text().trimmed().toStdString();
    // The path is compared after trimming, so a space typed at its end does not load the file
    // again. Clearing the path falls through to an empty history.
    if (path == historyPath_) return;
    historyPath_ = path;
    history_ = path.empty() ? IndexHistory{} : LoadIndexHistory(path);
}

void AdjustableRateDialog::Browse() {
    FileRequest request;
    request.caption = QStringLiteral("Index History");
    request.filter = QStringLiteral("Index history (*.csv *.txt);;All Files (*)");
    request.defaultExtension = QStringLiteral("csv");
    const std::optional<QString> path = ChooseFile(this, request);
    if (!path) return;
    // Setting the text raises textChanged, which reads the file and recalculates, so nothing more
    // is needed here. A cancelled chooser has already returned and leaves the old path alone.
    ui_->historyPath->setText(*path);
    ui_->historyPath->setFocus();
}

// Runs on every edit: it gathers the lender's figures from the grid, computes the result from
// Terms(), and then shows figures, tables and chart. While filling_ is set it does nothing, since
// the grid's cells are then being written by ShowChanges and not by the user.
void AdjustableRateDialog::Recompute() {
    if (!ui_ || !chart_ || filling_) return;
    // A decimal comma ("4,5") would be read as another number (45): nothing is worked out from
    // it; Apply and Print refuse it with the field's message.
    for (const FieldRefusal& f : NumberFields())
        if (HasDecimalComma(f.field->text().toStdString())) return;
    // The lender's figures as typed, kept by the payment of their change.
    const TVbxSpreadSheet& grid = *ui_->changeGrid;
    // This must precede Terms(): the grid still shows the rows of the previous result, and
    // shownRows_ tells which payment each belongs to. Only those payments are updated or erased,
    // so a figure for a change that the present terms leave out stays in lender_ and returns when
    // the terms bring that change back.
    for (int row = 1; row <= static_cast<int>(shownRows_.size()); ++row) {
        const int payment = std::atoi(shownRows_[static_cast<std::size_t>(row - 1)][0].c_str());
        LenderCharge charge;
        if (const auto rate = CellValue(grid, row, kLenderRateColumn))
            charge.Rate = static_cast<int>(std::lround(RoundToThousandths(*rate) * 1000.0));
        if (const auto amount = CellValue(grid, row, kLenderPaymentColumn)) charge.Payment = RoundToCents(*amount);
        // Clearing both cells removes the entry; one figure alone is enough to keep it.
        if (charge.Rate || charge.Payment)
            lender_[payment] = charge;
        else
            lender_.erase(payment);
    }
    const ArmTerms terms = Terms();
    result_ = ComputeAdjustableRate(mortgage_, terms);
    // An unreadable history matters only in history mode and once a path is given. The computed
    // result is then replaced by one that holds just the problem, tied to the path field so that
    // Apply can put the focus there.
    if (terms.Mode == ArmIndexMode::History && history_.Problem && !historyPath_.empty()) {
        result_ = AdjustableRateResult{};
        result_.Terms = terms;
        result_.Problem =
            InputProblem{{"Index History", *history_.Problem, MessageIcon::Exclamation}, kHistoryPathEdit};
        result_.Texts = {{arm::kProblem, *history_.Problem}};
    }
    // Emptied first, so that a label for which this result has no text does not go on showing the
    // previous one.
    for (int id : {arm::kHighestPayment, arm::kInterestChosen, arm::kInterestWorst, arm::kInterestBest, arm::kProblem,
                   arm::kIndexNote, arm::kLenderCheck})
        if (auto* label = qobject_cast<QLabel*>(FindControl(this, id))) label->clear();
    ShowFigures(this, result_.Texts);
    ui_->problem->setVisible(result_.Problem.has_value());
    ui_->indexNote->setVisible(!result_.IndexNote.empty());
    // Decided by the label's own text, so it has to follow ShowFigures.
    ui_->lenderCheck->setVisible(!ui_->lenderCheck->text().isEmpty());
    ShowChanges();
    ShowChart();
}

void AdjustableRateDialog::ShowChanges() {
    const GridTable& changes = result_.ChangeTable;
    // The grid is refilled only when the computed rows differ from those shown, so a lender's
    // entry that alters none of them leaves the grid undisturbed. A result without columns, as
    // after a problem, is always filled in afresh.
    if (changes.rows != shownRows_ || changes.columns.empty()) {
        // Filling can raise dataChanged. Without the flag, Recompute would run in the middle of it
        // and match half-written cells with the new shownRows_, losing entries from lender_. The
        // flag must be cleared on every way out of this block.
        filling_ = true;
        shownRows_ = changes.rows;
        GridTable table = changes;
        if (table.columns.empty()) table.columns = {{"Pymt#", 6.0f, true, CellAlignment::Right}};
        // Padded or cut to seven computed columns, here and in each row, so that the lender's two
        // columns always land in the same places. The column constants used for reading and
        // editing must agree with this layout.
        table.columns.resize(7, {"", 10.0f, true, CellAlignment::Right});
        table.columns.push_back({"Lender's rate", 12.0f, false, CellAlignment::Right});
        table.columns.push_back({"Lender's payment", 15.0f, false, CellAlignment::Right});
        for (std::vector<std::string>& row : table.rows) {
            row.resize(7);
            // The typed figures are put back by payment number, not by row. If the changes at 61
            // and 73 become 61, 67 and 73, a figure entered for 73 moves from the second row to
            // the third.
            const auto typed = lender_.find(std::atoi(row[0].c_str()));
            const LenderCharge charge = typed == lender_.end() ? LenderCharge{} : typed->second;
            // Back from thousandths to percent, so 6125 shows as 6.125 and is read as 6125 again
            // by Recompute.
            row.push_back(charge.Rate ? PaymentCellText(PaymentColumn::Rate, *charge.Rate / 1000.0) : std::string());
            row.push_back(charge.Payment ? PaymentCellText(PaymentColumn::Extra, *charge.Payment) : std::string());
        }
        TVbxSpreadSheet* grid = ui_->changeGrid;
        grid->Fill(table, [grid](int row) {
            // Row and Col select the cell that the properties after them apply to, so each must be
            // set before the type and decimals. The rate takes three decimals and the payment two.
            grid->SetProp(GridProp::Row, row);
            grid->SetProp(GridProp::Col, kLenderRateColumn);
            grid->SetProp(GridProp::CellType, 2);
            grid->SetProp(GridProp::Decimals, 3);
            grid->SetProp(GridProp::Col, kLenderPaymentColumn);
            grid->SetProp(GridProp::CellType, 2);
            grid->SetProp(GridProp::Decimals, 2);
        });
        filling_ = false;
    }
    // A copy, because a result without columns is given one heading for display while result_
    // stays as computed.
    GridTable ranges = result_.RangeTable;
    if (ranges.columns.empty()) ranges.columns = {{"Loan years", 10.0f, true, CellAlignment::Right}};
    ui_->rangeGrid->Fill(ranges);
}

void AdjustableRateDialog::ShowChart() {
    ChartData data;
    data.title = QStringLiteral("Payment over time");
    data.name = data.title;
    // With a problem there may be no payments at all, so the chart gets only a title and the
    // message. Returning here also keeps the calls to front() and back() below from meeting an
    // empty list.
    if (result_.Problem) {
        data.description = QString::fromStdString(result_.Problem->Message.text);
        chart_->Draw(data);
        return;
    }
    const ArmTerms& terms = result_.Terms;
    const QString chosenName =
        terms.Mode == ArmIndexMode::History
            ? QStringLiteral("Your index history")
            : QStringLiteral("Index %1").arg(QString::fromStdString(FormatIndexValue(terms.IndexValue)));
    // One call of arg() with all the texts replaces the markers in a single pass, so a percent
    // sign within an inserted text is not taken for another marker.
    data.description = QStringLiteral("Highest payments: worst case %1; best case %2; %3: %4.")
                           .arg(Highest(result_.Worst), Highest(result_.Best),
                                terms.Mode == ArmIndexMode::Worst  ? QStringLiteral("chosen (the worst case)")
                                : terms.Mode == ArmIndexMode::Best ? QStringLiteral("chosen (the best case)")
                                                                   : chosenName.toLower(),
                                Highest(result_.Chosen));
    // The text's colour solid, a softer one dashed and dotted: the three stay apart in
    // greyscale, on paper and on a dark desktop.
    constexpr ChartLine::Ink black = ChartLine::Ink::Text;
    constexpr ChartLine::Ink grey = ChartLine::Ink::Soft;
    ChartLine worst{.name = QStringLiteral("Worst case"),
                    .points = Steps(result_.Worst.Payments),
                    .ink = grey,
                    .style = Qt::DashLine};
    ChartLine best{
        .name = QStringLiteral("Best case"), .points = Steps(result_.Best.Payments), .ink = grey, .style = Qt::DotLine};
    ChartLine chosen{.name = chosenName, .points = Steps(result_.Chosen.Payments), .ink = black};
    ChartLine marks{.ink = black, .marks = ChartLine::Marks::Circles, .inLegend = false};
    // Starts at 1 so that the payment axis has some height even if every payment is zero.
    double high = 1.0;
    for (const ArmCase* c : {&result_.Worst, &result_.Best, &result_.Chosen}) high = std::max(high, c->HighestPayment);
    for (const ArmChange& change : result_.Chosen.Changes) {
        // Payments are numbered from 1 and the list from 0, so payment 61 is element 60. A number
        // of 0 would wrap to a huge index, which the size check below rejects along with changes
        // past the end.
        const std::size_t at = static_cast<std::size_t>(change.Payment - 1);
        if (change.PaymentAmount > 0.0 && at < result_.Chosen.Payments.size())
            marks.points.append(QPointF(ChartTime(result_.Chosen.Payments[at].Date), change.PaymentAmount));
    }
    // In the worst or best mode the chosen line is that very case, so the matching dashed or
    // dotted line is left out instead of being drawn beneath it.
    if (terms.Mode == ArmIndexMode::Worst || terms.Mode == ArmIndexMode::Best)
        data.lines = {terms.Mode == ArmIndexMode::Worst ? best : worst, chosen, marks};
    else
        data.lines = {worst, best, chosen, marks};
    // In these two modes element 1 is the chosen line, which takes over the name of the case it
    // replaces in the legend. In the other modes element 1 is the best case and keeps its name.
    if (terms.Mode == ArmIndexMode::Worst) data.lines[1].name = QStringLiteral("Worst case");
    if (terms.Mode == ArmIndexMode::Best) data.lines[1].name = QStringLiteral("Best case");
    // The cases can differ in their number of payments, so the date axis follows the longer of the
    // two extremes.
    const std::vector<ArmPayment>& all =
        result_.Worst.Payments.size() >= result_.Best.Payments.size() ? result_.Worst.Payments : result_.Best.Payments;
    data.x = {.title = QStringLiteral("Date"),
              .dates = true,
              .format = QStringLiteral("yyyy"),
              .low = ChartTime(all.front().Date),
              .high = ChartTime(all.back().Date)};
    data.y = {.title = QStringLiteral("Payment"),
              .format = QStringLiteral("$%.0f"),
              .low = 0.0,
              .high = high,
              .niceNumbers = true};
    chart_->Draw(data);
}

void AdjustableRateDialog::Apply() {
    // The check comes before Recompute, which returns early on a decimal comma and would leave
    // result_ from an earlier state of the form. Recalculating afterwards makes sure that what is
    // applied matches the fields.
    if (RefuseDecimalComma(this, NumberFields())) return;
    Recompute();
    if (result_.Problem) {
        ShowMessage(this, QString::fromStdString(result_.Problem->Message.text), QStringLiteral("Cannot Apply"),
                    MsgIcon::Stop, MsgButtons::Ok, true);
        // The problem names the control it arose from; if the dialog has no such control, the
        // focus stays where it was.
        if (QWidget* field = FindControl(this, result_.Problem->Control)) field->setFocus();
        return;
    }
    // Any answer but Yes leaves the dialog open with its entries, and nothing has been applied.
    if (ShowMessage(this, QString::fromStdString(result_.ApplyQuestion), QStringLiteral("Apply Adjustable Rates?"),
                    MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes)
        return;
    ApplyAdjustableRate(result_, mortgage_);
    accept();
}

void AdjustableRateDialog::Print() {
    // Refused before recalculating for the same reason as in Apply: the report is made from
    // result_, which a decimal comma would leave out of step with the fields.
    if (RefuseDecimalComma(this, NumberFields())) return;
    Recompute();
    OutputLinesReport(AdjustableRateReportLines(result_), this);
}

}  // namespace qm
