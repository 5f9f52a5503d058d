// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/extra_payments_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <cmath>

#include "core/editing/cell_grammar.h"
#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "ui/charts/chart_area.h"
#include "ui/output/output_dialog.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_extra_payments_dialog.h"

namespace qm {

namespace {

// A balance falls smoothly, so a point every few payments draws the same line on a chart a few
// hundred pixels wide, and keeps a change of the inputs quick at 1,300 payments.
constexpr std::size_t kMostPoints = 240;

// Thins the balances to about kMostPoints while keeping both ends. With 1,300 balances the step is
// (1300 + 239) / 240 = 6, which takes indexes 0, 6, ... 1296, or 217 points, and the last balance
// makes 218. Up to 240 balances are all kept.
QList<QPointF> Points(const std::vector<BalancePoint>& balances) {
    QList<QPointF> points;
    const std::size_t count = balances.size();
    // Rounds the division up; rounding down would give 360 balances a step of 1 and leave them all
    // in, where 2 brings them to 181 points.
    const std::size_t step = count > kMostPoints ? (count + kMostPoints - 1) / kMostPoints : 1;
    points.reserve(static_cast<qsizetype>(count / step + 2));
    for (std::size_t k = 0; k < count; k += step)
        points.append(QPointF(ChartTime(balances[k].Date), balances[k].Balance));
    // The stride can jump past the last balance, and without it the line would stop short of its
    // end. The count is tested first because it is unsigned: 0 - 1 would wrap round, and back()
    // needs an element.
    if (count > 0 && (count - 1) % step != 0)
        points.append(QPointF(ChartTime(balances.back().Date), balances.back().Balance));
    return points;
}

// The lump-sum grid's cells: an amount in the money form, a payment as a whole number; 0
// leaves the cell empty.
std::optional<std::string> LumpCellText(int col, double value) {
    // An empty string and nullopt mean different things here: the first is an accepted, blank
    // cell, the second a value the cell does not take.
    if (value == 0.0) return std::string();
    if (col == ExtraPayments::kLumpAmountColumn) {
        if (value > kMaxLumpSum) return std::nullopt;
        return PaymentCellText(PaymentColumn::Extra, value);
    }
    // A fraction such as 12.5 differs from its floor, 12, and is turned down rather than rounded
    // to a payment the user did not type.
    if (value != std::floor(value) || value > kMaxPayments) return std::nullopt;
    return FormatCount(static_cast<long long>(value));
}

// Reads back what LumpCellText wrote: with only digits and the point kept, a cell showing
// $1,250.00 is read as 1250.
double CellNumber(const TVbxSpreadSheet& grid, int row, int col) {
    std::string text = grid.CellText(row, col);
    KeepDigitsAndPoint(text);
    return TextToDouble(text);
}

}  // namespace

// The order matters: ranges are set before values, values before the signals are connected, and
// the chart is built before the tab order and Recompute need it.
ExtraPayments::ExtraPayments(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::ExtraPayments>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    // At least 1, so that the range 1 to n below is never upside down, even for a mortgage with no
    // usable payments.
    const int n = UsablePayments(mortgage_) > 0 ? UsablePayments(mortgage_) : 1;

    ui_->amount->SetFormat(QStringLiteral(".2$"));
    ui_->amount->SetRange(0.0, kMaxExtraAmount);
    ui_->amount->SetStep(10.0);
    for (TRangeSpinEdit* payment : {ui_->fromPayment, ui_->toPayment, ui_->every}) {
        payment->SetFormat(QString());
        payment->SetRange(1.0, n);
    }
    ui_->homeValue->SetFormat(QStringLiteral(".2$"));
    ui_->homeValue->SetRange(kMinHomeValue, kMaxHomeValue);
    ui_->homeValue->SetStep(1000.0);
    ui_->premium->SetFormat(QStringLiteral(".3%"));
    ui_->premium->SetRange(0.0, kMaxPremiumPercent);
    ui_->premium->SetStep(0.05);
    for (TRangeSpinEdit* amount : {ui_->amount, ui_->homeValue, ui_->premium}) amount->SetPlainNumbersOnly(true);
    // Filled before the connections below, so loading the defaults does not set off a
    // recalculation for each field; the one Recompute further down covers them all.
    ShowScenario(DefaultScenario(mortgage_));
    TVbxSpreadSheet* grid = ui_->lumpGrid;
    // Room for the five rows, no more.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         kMaxLumpSums * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    CellRules rules;
    rules.editable = [](int, int col) { return col == kLumpAmountColumn || col == kLumpPaymentColumn; };
    // Text that does not parse and a number outside the column's limits both end as nullopt. An
    // accepted value comes back in the cell's own form, from the same LumpCellText that pasting
    // uses.
    rules.typed = [](int, int col, const std::string& text) -> std::optional<std::string> {
        const std::optional<double> value = ParseCellNumber(text);
        return value ? LumpCellText(col, *value) : std::nullopt;
    };
    rules.paste = ColumnPaste(LumpCellText, "lump sum", kLumpPaymentColumn);
    // A value the cell does not take is refused with the words a paste of it gets, naming the row.
    rules.typedRefusal = [paste = rules.paste](int row, int col, const std::string& text) {
        return TypedCellRefusal(paste, text, row, col, kMaxLumpSums);
    };
    rules.rowName = "lump sum";
    rules.deleteClears = true;
    editing_ = new GridEditing(grid, this, std::move(rules));

    BuildChart();
    QWidget::setTabOrder(ui_->premium, chart_->View());
    QWidget::setTabOrder(chart_->View(), ui_->apply);

    // Connected to the text and not to a finished value, so Recompute runs at each keystroke and
    // has to cope with half-typed numbers.
    for (TRangeSpinEdit* field :
         {ui_->amount, ui_->fromPayment, ui_->toPayment, ui_->every, ui_->homeValue, ui_->premium})
        connect(field, &QLineEdit::textChanged, this, &ExtraPayments::Recompute);
    // Both signals are needed: a model that is refilled as a whole announces a reset, not a change
    // of single cells.
    connect(grid->Model(), &QAbstractItemModel::dataChanged, this, &ExtraPayments::Recompute);
    connect(grid->Model(), &QAbstractItemModel::modelReset, this, &ExtraPayments::Recompute);
    // One button of the pair is enough, as recast toggles whichever way the choice between it and
    // keepPayment goes.
    connect(ui_->recast, &QRadioButton::toggled, this, &ExtraPayments::Recompute);
    connect(ui_->twoWeekly, &QCheckBox::toggled, this, &ExtraPayments::Recompute);
    connect(ui_->insuranceGroup, &QGroupBox::toggled, this, &ExtraPayments::Recompute);
    connect(ui_->apply, &QPushButton::clicked, this, &ExtraPayments::Apply);
    connect(ui_->print, &QPushButton::clicked, this, &ExtraPayments::Print);
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A field reached by the keyboard comes into view, on a screen too small for the whole form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && ui_->content->isAncestorOf(now)) ui_->scroll->ensureWidgetVisible(now);
    });
    OpenAtContentsSize();

    // Must come before the lines below, which read from result_ whether the two-weekly plan is
    // offered and why not. They run only here, so the offer is settled once for the life of the
    // dialog.
    Recompute();
    ui_->twoWeekly->setEnabled(result_.TwoWeeklyOffered);
    ui_->twoWeeklyWhy->setText(QString::fromStdString(result_.TwoWeeklyWhy));
    ui_->twoWeeklyWhy->setVisible(!result_.TwoWeeklyOffered);
    if (!result_.TwoWeeklyOffered) ui_->twoWeekly->setToolTip(QString::fromStdString(result_.TwoWeeklyWhy));
    ui_->amount->setFocus();
}

ExtraPayments::~ExtraPayments() = default;

void ExtraPayments::OpenAtContentsSize() {
    // The scroll area asks for a share of the screen only; the dialog asks for the whole form,
    // as far as the screen has room (less a window frame's worth).
    const int frame = 2 * ui_->scroll->frameWidth();
    const QSize form = ui_->content->sizeHint();
    const QMargins margins = ui_->layout->contentsMargins();
    // Takes the dialog's own hint and swaps the scroll area's share of the height for the full
    // form. With a hint of 500, a scroll area of 300, a form of 640 and a frame of 2 in all, the
    // height is 500 - 300 + 640 + 2 = 842.
    QSize wanted(std::max(sizeHint().width(), form.width() + frame + margins.left() + margins.right()),
                 sizeHint().height() - ui_->scroll->sizeHint().height() + form.height() + frame);
    wanted = wanted.expandedTo(minimumSizeHint());
    // Bounded after the expansion to the minimum, so the screen has the last word on the wanted
    // size. Without any screen the size stays as worked out.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(wanted);
}

QWidget* ExtraPayments::Chart() const {
    return chart_->View();
}

TVbxSpreadSheet* ExtraPayments::LumpGrid() const {
    return ui_->lumpGrid;
}

void ExtraPayments::ShowScenario(const ExtraScenario& s) {
    ui_->amount->SetValue(s.Amount, false, false);
    ui_->fromPayment->SetValue(s.FromPayment, false, false);
    ui_->toPayment->SetValue(s.ToPayment, false, false);
    ui_->every->SetValue(s.Every, false, false);
    GridTable lumps;
    lumps.columns = {{"Sum", 3.0f, true, CellAlignment::Centre},
                     {"Amount", 11.0f, false, CellAlignment::Right},
                     {"Payment #", 8.0f, false, CellAlignment::Right}};
    // Grid rows count from 1 and the lump sums from 0, hence k = r - 1. All kMaxLumpSums rows are
    // made, blank where no sum is given, so there is always room to type; a value LumpCellText
    // refuses also shows as blank.
    for (int r = 1; r <= kMaxLumpSums; ++r) {
        const std::size_t k = static_cast<std::size_t>(r - 1);
        const bool given = k < s.LumpSums.size();
        lumps.rows.push_back({FormatCount(r),
                              given ? LumpCellText(kLumpAmountColumn, s.LumpSums[k].Amount).value_or("") : "",
                              given ? LumpCellText(kLumpPaymentColumn, s.LumpSums[k].Payment).value_or("") : ""});
    }
    TVbxSpreadSheet* grid = ui_->lumpGrid;
    // Runs for each row. Row and Col choose the cell that the properties after them apply to, so
    // they have to be set first.
    grid->Fill(lumps, [grid](int row) {
        grid->SetProp(GridProp::Row, row);
        grid->SetProp(GridProp::Col, kLumpAmountColumn);
        grid->SetProp(GridProp::CellType, 2);
        grid->SetProp(GridProp::Decimals, 2);
        grid->SetProp(GridProp::Col, kLumpPaymentColumn);
        grid->SetProp(GridProp::CellType, 2);
        grid->SetProp(GridProp::Decimals, 0);
    });
    (s.Recast ? ui_->recast : ui_->keepPayment)->setChecked(true);
    ui_->twoWeekly->setChecked(s.TwoWeekly);
    ui_->insuranceGroup->setChecked(s.Insurance);
    ui_->homeValue->SetValue(s.HomeValue, false, false);
    ui_->premium->SetValue(s.PremiumPercent, false, false);
}

// The reverse of ShowScenario: gathers the fields into a scenario without judging them. Recompute
// checks the texts separately and does not calculate from a scenario whose fields were refused.
ExtraScenario ExtraPayments::Scenario() const {
    ExtraScenario s = DefaultScenario(mortgage_);
    // Amounts count in whole cents, as their fields show them.
    s.Amount = RoundToCents(ui_->amount->GetValue());
    // Capped before the cast, since converting a double too large for an int is undefined; text
    // typed into the field may hold a far larger number than its range allows.
    s.FromPayment = static_cast<int>(std::min(ui_->fromPayment->GetValue(), 1e6));
    s.ToPayment = static_cast<int>(std::min(ui_->toPayment->GetValue(), 1e6));
    s.Every = static_cast<int>(std::min(ui_->every->GetValue(), 1e6));
    for (int r = 1; r <= kMaxLumpSums; ++r) {
        const double amount = CellNumber(*ui_->lumpGrid, r, kLumpAmountColumn);
        const double payment = CellNumber(*ui_->lumpGrid, r, kLumpPaymentColumn);
        // Rows without an amount are skipped, so gaps close up: sums in rows 1 and 3 become the
        // first and second entries. The payment number is passed on as read, for the calculation
        // to judge.
        if (amount > 0.0) s.LumpSums.push_back({amount, static_cast<int>(std::min(payment, 1e6))});
    }
    s.Recast = ui_->recast->isChecked();
    s.TwoWeekly = ui_->twoWeekly->isChecked();
    s.Insurance = ui_->insuranceGroup->isChecked();
    s.HomeValue = RoundToCents(ui_->homeValue->GetValue());
    s.PremiumPercent = ui_->premium->GetValue();
    return s;
}

// The order counts: Recompute reports the first refused field in this list. Apply and Print check
// the same list, so the three agree on which texts are acceptable.
std::vector<FieldRefusal> ExtraPayments::AmountFields() const {
    return {{ui_->amount, BadNumberMessage("the extra amount")},
            {ui_->fromPayment, BadCountMessage("the first payment")},
            {ui_->toPayment, BadCountMessage("the last payment")},
            {ui_->every, BadCountMessage("the payments between extras")},
            {ui_->homeValue, BadNumberMessage("the home's value")},
            {ui_->premium, BadNumberMessage("the premium")}};
}

// Rebuilds everything shown from the fields as they stand, keeping no earlier result. Each
// connected change ends here, and Apply and Print call it again before they use result_.
void ExtraPayments::Recompute() {
    // Does nothing until BuildChart has run, because ShowChart at the end draws through chart_.
    if (!ui_ || !chart_) return;
    // What is not a plain number (a decimal comma, "4,5", would be read as 45; a minus sign as
    // a positive; "1e3" as 13) is refused at once with the field's message under the results,
    // and no figure is worked out from it; Apply and Print refuse it in a message box.
    std::optional<InputProblem> refused;
    // Only the first refusal is kept, together with the control it belongs to; later ones wait
    // until that field is put right.
    for (const FieldRefusal& f : AmountFields())
        if (auto message = RefuseNumberText(f.outOfRange, f.field->text().toStdString()); message && !refused)
            refused = InputProblem{*message, ControlId(f.field)};
    // Read even when a field is refused, since the check boxes still decide below which rows and
    // groups are visible.
    const ExtraScenario scenario = Scenario();
    result_ = refused ? RefusedExtraPayments(mortgage_, *refused) : ComputeExtraPayments(mortgage_, scenario);
    // Blanks the whole block of result labels first, so a figure missing from the new Texts cannot
    // leave its old value on screen beside the fresh ones.
    for (QLabel* label : ui_->content->findChildren<QLabel*>()) {
        const int id = ControlId(label);
        if (id >= extra::kAsIsPayment && id <= extra::kWithPremiums) label->clear();
    }
    ShowFigures(this, result_.Texts);
    NameColumnFigures(ui_->resultsLayout, 2);
    NameColumnFigures(ui_->insuranceResultsLayout, 2);
    ui_->rowLabel6->setVisible(scenario.Recast);
    ui_->with6->setVisible(scenario.Recast);
    // The label serves both a problem and a plain note, and takes up no room when there is
    // neither.
    ui_->problem->setVisible(result_.Problem.has_value() || !result_.Note.empty());
    ui_->insuranceResults->setVisible(scenario.Insurance);
    ShowChart();
}

// The control id and the focus policy go on the view inside the chart area, because that is the
// widget Chart() returns and the tab order visits.
void ExtraPayments::BuildChart() {
    chart_ = new ChartArea(ui_->chartHolder);
    chart_->View()->setFocusPolicy(Qt::StrongFocus);
    SetControlId(chart_->View(), kChart);
    ui_->chartLayout->setContentsMargins(0, 0, 0, 0);
    ui_->chartLayout->addWidget(chart_);
}

// Draws from result_ alone, so it must follow a calculation. With a problem set, only the line for
// the mortgage as it is has points, and the description carries the problem's message in place of
// the saving.
void ExtraPayments::ShowChart() {
    const bool withExtra = !result_.Problem;
    const QString asIsPayoff = QString::fromStdString(FormatDate(result_.AsIs.PayoffDate));
    const QString withPayoff = withExtra ? QString::fromStdString(FormatDate(result_.WithExtra.PayoffDate)) : QString();
    ChartData data;
    data.title = QStringLiteral("Balance over time");
    data.name = data.title;
    data.description =
        withExtra ? QStringLiteral("The balance as it is is paid off %1; with the extra, %2. Interest saved: %3.")
                        .arg(asIsPayoff, withPayoff, QString::fromStdString(FormatSignedMoney(result_.InterestSaved)))
                  : QStringLiteral("The balance as it is is paid off %1. %2")
                        .arg(asIsPayoff, QString::fromStdString(result_.Problem->Message.text));
    // The text's colour and a softer one, solid and dashed, round and square marks: the two
    // schedules stay apart in greyscale, on a black-and-white printer and on a dark desktop.
    constexpr ChartLine::Ink black = ChartLine::Ink::Text;
    constexpr ChartLine::Ink grey = ChartLine::Ink::Soft;
    ChartLine asIs{.name = QStringLiteral("As it is, paid off %1").arg(asIsPayoff),
                   .points = Points(result_.AsIs.Balances),
                   .ink = black};
    // Stays in the chart without points when there is a problem, so the legend keeps its entry and
    // both lines keep their looks while the user is typing.
    ChartLine with{.name = withExtra ? QStringLiteral("With the extra, paid off %1").arg(withPayoff)
                                     : QStringLiteral("With the extra"),
                   .points = withExtra ? Points(result_.WithExtra.Balances) : QList<QPointF>(),
                   .ink = grey,
                   .style = Qt::DashLine};
    // A line of a single point at balance 0, which puts a mark on the date axis at the payoff. It
    // stays out of the legend, where the line itself already names that date.
    ChartLine asIsMark{.points = {QPointF(ChartTime(result_.AsIs.PayoffDate), 0.0)},
                       .ink = black,
                       .marks = ChartLine::Marks::Circles,
                       .inLegend = false};
    ChartLine withMark{
        .points = withExtra ? QList<QPointF>{QPointF(ChartTime(result_.WithExtra.PayoffDate), 0.0)} : QList<QPointF>(),
        .ink = grey,
        .marks = ChartLine::Marks::Squares,
        .inLegend = false};
    data.lines = {asIs, with, asIsMark, withMark};
    // Needs at least one balance in AsIs, for a refused result as well; front() on an empty list
    // is undefined.
    const BalancePoint& first = result_.AsIs.Balances.front();
    // The date axis runs to the later payoff so that both lines fit. With a problem the second
    // date counts as 0 and the payoff as it is decides.
    const DayNumber last = std::max(result_.AsIs.PayoffDate, withExtra ? result_.WithExtra.PayoffDate : 0);
    data.x = {.title = QStringLiteral("Date"),
              .dates = true,
              .format = QStringLiteral("yyyy"),
              .low = ChartTime(first.Date),
              .high = ChartTime(last)};
    // The top is at least 1, so a first balance of 0 still gives the axis some height.
    data.y = {.title = QStringLiteral("Balance"),
              .format = QStringLiteral("$%.0f"),
              .low = 0.0,
              .high = std::max(first.Balance, 1.0),
              .niceNumbers = true};
    chart_->Draw(data);
}

// Passes four gates before changing anything: the field texts, the calculation's own problem, an
// extra to apply, and the user's Yes. Failing one returns with the dialog open and mortgage_
// untouched.
void ExtraPayments::Apply() {
    if (RefuseNumberTexts(this, AmountFields())) return;
    Recompute();
    if (result_.Problem) {
        ShowMessage(this, QString::fromStdString(result_.Problem->Message.text), QStringLiteral("Cannot Apply"),
                    MsgIcon::Stop, MsgButtons::Ok, true);
        return;
    }
    if (result_.ApplyQuestion.empty()) {
        ShowMessage(this,
                    QStringLiteral("There is no extra principal to apply. Enter an extra amount or a lump sum first."),
                    QStringLiteral("Nothing to Apply"), MsgIcon::Information);
        return;
    }
    if (ShowMessage(this, QString::fromStdString(result_.ApplyQuestion), QStringLiteral("Apply Extra Payments?"),
                    MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes)
        return;
    // The mortgage is updated before accept(), so a caller that sees the dialog accepted finds the
    // change already made.
    ApplyExtraPayments(result_, mortgage_);
    accept();
}

// Refuses bad field texts as Apply does, but does not stop at result_.Problem; the report is made
// from the result either way.
void ExtraPayments::Print() {
    if (RefuseNumberTexts(this, AmountFields())) return;
    Recompute();
    OutputLinesReport(ExtraPaymentsReportLines(result_), this);
}

}  // namespace qm
