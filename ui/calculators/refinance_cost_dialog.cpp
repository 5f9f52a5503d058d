// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/refinance_cost_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"
#include "ui/calculators/refinance_worksheet_dialog.h"
#include "ui/charts/chart_area.h"
#include "ui/output/output_dialog.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui_refinance_cost_dialog.h"

namespace qm {

namespace {

// The clamp comes before the cast because a long can be wider than an int. With a 64-bit long,
// 3000000000 becomes 2147483647 instead of wrapping to a negative count.
int ReadCount(const TRangeSpinEdit* edit) {
    return static_cast<int>(std::clamp<long>(ReadCountField(edit->text().toStdString()), INT_MIN, INT_MAX));
}

double ReadNumber(const TRangeSpinEdit* edit) {
    return ReadNumberField(edit->text().toStdString());
}

// The points are left out because they are a percentage with an input of their own; adding them
// here would count them twice.
double FeesOf(const RefinanceCosts& costs) {
    return costs.OriginationFees + costs.TitleInsurance + costs.LegalFees + costs.Other1 + costs.Other2;
}

// A value axis over low .. high widened to a round step (1, 2 or 5 times a power of ten, about
// five of them), labelled in whole dollars with the minus sign first ("-$5,000").
ChartAxis DollarAxis(double low, double high) {
    // For -1,200 .. 8,300 the span is 9,500, so rough is 1,900, power 1,000 and step 2,000, and
    // the axis runs from -2,000 to 10,000. The floor of 1.0 keeps the logarithm finite when low
    // equals high, and keeps the step at a whole dollar or more.
    const double rough = std::max((high - low) / 5.0, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double step = rough <= power         ? power
                        : rough <= 2.0 * power ? 2.0 * power
                        : rough <= 5.0 * power ? 5.0 * power
                                               : 10.0 * power;
    ChartAxis axis;
    axis.low = std::floor(low / step) * step;
    axis.high = std::ceil(high / step) * step;
    // The half step of slack keeps the top label even if repeated addition lands slightly above
    // axis.high. A value within half a step of zero is set to exactly 0, so a rounding remainder
    // cannot print as a negative zero.
    for (double value = axis.low; value <= axis.high + step / 2.0; value += step) {
        std::string text = FormatSignedMoney(std::abs(value) < step / 2.0 ? 0.0 : value);
        text.resize(text.size() - 3);  // whole dollars: ".00" off
        axis.labels.append({value, QString::fromStdString(text)});
    }
    return axis;
}

// Gives the advantage at the first curve point on or after `date`, with no interpolation between
// points. The binary search needs the curve sorted by date. A date past the end takes the last
// point's advantage, and an empty curve gives 0.
double AdvantageAt(const RefinanceCostResult& r, DayNumber date) {
    const auto it = std::lower_bound(r.Curve.begin(), r.Curve.end(), date,
                                     [](const AdvantagePoint& p, DayNumber d) { return p.Date < d; });
    if (it == r.Curve.end()) return r.Curve.empty() ? 0.0 : r.Curve.back().Advantage;
    return it->Advantage;
}

// `in` with the defaults `r` resolved for it filled in (those it resolved: none after a refusal).
RefinanceCostInputs Resolved(RefinanceCostInputs in, const RefinanceCostResult& r) {
    // A zero in `r` means that default was not resolved, so the input stays as it was, possibly
    // still empty; ShowInputs then skips it.
    if (r.AfterPayment > 0) in.AfterPayment = r.AfterPayment;
    if (r.RatePercent > 0.0) in.RatePercent = r.RatePercent;
    if (r.PaymentsPerYear > 0) in.PaymentsPerYear = r.PaymentsPerYear;
    if (r.NumberPayments > 0) in.NumberPayments = r.NumberPayments;
    if (r.HorizonYears > 0) in.HorizonYears = r.HorizonYears;
    return in;
}

void Setup(TRangeSpinEdit* edit, double low, double high, const char* format, double step) {
    edit->SetRange(low, high);
    edit->SetFormat(QString::fromLatin1(format));
    edit->SetStep(step);
}

}  // namespace

// Fills the fields from a first calculation, connects the signals and then shows that same result.
// From then on each change goes through Recalculate, which reads the fields, stores the outcome in
// result_ and redraws the figures and the graph. Frequency and payment changes first adjust the
// fields that depend on them.
RefinanceCostDialog::RefinanceCostDialog(const Mortgage& mortgage, const std::optional<RefinanceCosts>& worksheet,
                                         DayNumber today, QWidget* parent)
    : Dialog(kId, parent),
      ui_(std::make_unique<Ui::RefinanceCostDialog>()),
      mortgage_(mortgage),
      today_(today),
      worksheet_(worksheet) {
    ui_->setupUi(this);
    ui_->pages->tabBar()->setAccessibleName(QStringLiteral("Results and Graph"));
    SetUpConventions();
    // The graph is reached by Tab, as Extra Payments' is, so a screen reader reads it.
    ui_->chart->View()->setFocusPolicy(Qt::StrongFocus);

    // The last payment offered is one before the balance reaches zero, so that there is still a
    // loan to refinance: if it reaches zero at payment 360, the range is 1 to 359. The outer max
    // keeps the range from turning upside down on a loan with a single payment left.
    Setup(ui_->afterPayment, 1.0, std::max(1, PaymentsUntilZeroBalance(mortgage_) - 1), "", 1.0);
    Setup(ui_->rate, kMinRate, kMaxRate, ".3%", 0.125);
    Setup(ui_->numberPayments, 1.0, kMaxPayments, "", 1.0);
    Setup(ui_->closingCosts, 0.0, refcost::kMaxMoney, ".2$", 100.0);
    Setup(ui_->points, 0.0, refcost::kMaxPointsPercent, ".3%", 0.125);
    Setup(ui_->cashOut, 0.0, refcost::kMaxMoney, ".2$", 1000.0);
    Setup(ui_->horizon, 1.0, refcost::kMaxHorizonYears, "", 1.0);
    Setup(ui_->discount, 0.0, refcost::kMaxDiscountPercent, ".3%", 0.25);
    for (TRangeSpinEdit* amount : {ui_->rate, ui_->closingCosts, ui_->points, ui_->cashOut, ui_->discount})
        amount->SetPlainNumbersOnly(true);
    // Each entry carries its payments per year as item data. The rest of the dialog reads that
    // number and not the entry's position or name, so the list can be reordered freely.
    for (int frequency : kFrequencies) {
        std::string name;
        FrequencyName(frequency, name);
        ui_->frequency->addItem(QString::fromStdString(name), frequency);
    }

    // The fields open on the defaults the calculation resolves, before any change is heard.
    RefinanceCostInputs start;
    // The worksheet's five fees become one closing cost amount, while its points go to the
    // separate points input. Without a worksheet both keep the defaults of RefinanceCostInputs.
    if (worksheet_) {
        start.ClosingCosts = FeesOf(*worksheet_);
        start.PointsPercent = worksheet_->PointsPercent;
    }
    // The payment, rate, frequency, term and horizon are not set in `start`, so the calculation
    // picks them, and Resolved copies its choices back for the fields to show.
    result_ = ComputeRefinanceCost(mortgage_, start, today_);
    ShowInputs(Resolved(start, result_));

    connect(ui_->calculate, &QPushButton::clicked, this, [this] { Recalculate(true); });
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->print, &QPushButton::clicked, this, &RefinanceCostDialog::Print);
    connect(ui_->worksheet, &QPushButton::clicked, this, &RefinanceCostDialog::OpenWorksheet);
    const std::pair<QPushButton*, int> terms[] = {
        {ui_->term10, 10}, {ui_->term15, 15}, {ui_->term20, 20}, {ui_->term30, 30}};
    for (const auto& [button, years] : terms)
        connect(button, &QPushButton::clicked, this, [this, years = years] { SetTerm(years); });
    // This has a handler of its own because the number of payments and the keep-payment choice
    // depend on the frequency.
    connect(ui_->frequency, &QComboBox::currentIndexChanged, this, &RefinanceCostDialog::FrequencyChanged);
    for (QAbstractButton* choice :
         std::initializer_list<QAbstractButton*>{ui_->paidInCash, ui_->rolledIn, ui_->keepPayment})
        connect(choice, &QAbstractButton::toggled, this, [this] { Recalculate(false); });
    // Every keystroke shows its figures, as in Extra Payments; a message waits for Calculate,
    // Print or Enter.
    for (TRangeSpinEdit* edit : findChildren<TRangeSpinEdit*>())
        if (edit != ui_->afterPayment) connect(edit, &QLineEdit::textChanged, this, [this] { Recalculate(false); });
    // This field is left out of the loop above because a new refinancing payment also changes the
    // term and the horizon, which must be set before the figures are worked out.
    connect(ui_->afterPayment, &QLineEdit::textChanged, this, &RefinanceCostDialog::AfterPaymentChanged);
    ShowResult();
}

// The fields are child widgets, deleted by the base class destructor after ui_ and result_ are
// already destroyed. A signal arriving then would run Recalculate on dead members, so the
// connections are cut here first.
RefinanceCostDialog::~RefinanceCostDialog() {
    // Closing moves the focus out of a field, which must not recalculate a dialog going away.
    for (TRangeSpinEdit* edit : findChildren<TRangeSpinEdit*>()) edit->disconnect(this);
}

// Sets every optional input from its field, so nothing is left for the calculation to choose.
// Callers that want a default worked out again reset that input afterwards. The text is read
// without checks here; Recalculate refuses malformed numbers before it calls this.
RefinanceCostInputs RefinanceCostDialog::ReadInputs() const {
    RefinanceCostInputs in;
    in.AfterPayment = ReadCount(ui_->afterPayment);
    in.RatePercent = ReadNumber(ui_->rate);
    in.PaymentsPerYear = ui_->frequency->currentData().toInt();
    in.NumberPayments = ReadCount(ui_->numberPayments);
    in.ClosingCosts = ReadNumber(ui_->closingCosts);
    in.PointsPercent = ReadNumber(ui_->points);
    in.RolledIn = ui_->rolledIn->isChecked();
    in.CashOut = ReadNumber(ui_->cashOut);
    // A ticked box counts only while it is enabled, that is, while the new loan has the current
    // loan's payment frequency.
    in.KeepPayment = ui_->keepPayment->isChecked() && ui_->keepPayment->isEnabled();
    in.HorizonYears = ReadCount(ui_->horizon);
    in.DiscountPercent = ReadNumber(ui_->discount);
    return in;
}

// Writes inputs into the fields, the reverse of ReadInputs. The constructor calls it before
// connecting any signals; called later, each change made here would set off a recalculation of
// half-filled fields.
void RefinanceCostDialog::ShowInputs(const RefinanceCostInputs& in) {
    // Inputs left to their default (an input refused before them) keep what the field shows.
    if (in.AfterPayment) ui_->afterPayment->SetValue(*in.AfterPayment, false, false);
    if (in.RatePercent) ui_->rate->SetValue(*in.RatePercent, false, false);
    if (in.PaymentsPerYear) ui_->frequency->setCurrentIndex(ui_->frequency->findData(*in.PaymentsPerYear));
    if (in.NumberPayments) ui_->numberPayments->SetValue(*in.NumberPayments, false, false);
    ui_->closingCosts->SetValue(in.ClosingCosts, false, false);
    ui_->points->SetValue(in.PointsPercent, false, false);
    (in.RolledIn ? ui_->rolledIn : ui_->paidInCash)->setChecked(true);
    ui_->cashOut->SetValue(in.CashOut, false, false);
    // The frequency list must already be set at this point, since the keep-payment box is enabled
    // by comparing its current entry with the mortgage's own frequency.
    const bool sameFrequency = ui_->frequency->currentData().toInt() == mortgage_.PaymentsPerYear;
    ui_->keepPayment->setEnabled(sameFrequency);
    ui_->keepPayment->setChecked(in.KeepPayment && sameFrequency);
    if (in.HorizonYears) ui_->horizon->SetValue(*in.HorizonYears, false, false);
    ui_->discount->SetValue(in.DiscountPercent, false, false);
    for (TRangeSpinEdit* edit : findChildren<TRangeSpinEdit*>()) edit->UpdateArrows();
}

// Works out the result from the fields and returns true only if no input was refused. A refusal is
// stored and shown as well, so figures from earlier inputs never stay beside text that no longer
// matches them. With `tell` false there is no message box and the focus does not move, which would
// otherwise interrupt the user on a half-typed number.
bool RefinanceCostDialog::Recalculate(bool tell) {
    // What is not a plain number (a decimal comma, "4,5", would be read as 45; a minus sign as
    // a positive; "1e3" as 13) is refused with the field's message, nothing worked out.
    const std::pair<TRangeSpinEdit*, ValidationMessage> amounts[] = {
        {ui_->afterPayment, BadCountMessage("the payment to refinance after")},
        {ui_->rate, *CheckRate(-1.0)},
        {ui_->closingCosts, BadNumberMessage("the closing costs")},
        {ui_->points, BadNumberMessage("the points")},
        {ui_->cashOut, BadNumberMessage("the cash out")},
        {ui_->discount, BadNumberMessage("the discount rate")},
        {ui_->numberPayments, BadCountMessage("the number of payments")},
        {ui_->horizon, BadCountMessage("the years to compare")}};
    // The order of the table decides which bad field is reported when there are several. CheckRate
    // is given -1.0 only to obtain its message for a rate it refuses; no rate is being tested
    // there.
    for (const auto& [field, message] : amounts) {
        const auto refusal = RefuseNumberText(message, field->text().toStdString());
        if (!refusal) continue;
        // A fresh result holds nothing but the problem, so no date, balance or curve from the last
        // calculation is shown with it.
        RefinanceCostResult refused;
        refused.Problem = InputProblem{*refusal, ControlId(field)};
        if (tell) {
            ShowValidation(this, refused.Problem->Message);
            field->setFocus();
        }
        result_ = refused;
        ShowResult();
        return false;
    }
    // The texts have passed as numbers by now; whether their values can be used is for the
    // calculation to decide, and it names the control at fault.
    const RefinanceCostResult r = ComputeRefinanceCost(mortgage_, ReadInputs(), today_);
    if (r.Problem) {
        if (tell) {
            ShowMessage(this, QString::fromStdString(r.Problem->Message.text),
                        QString::fromStdString(r.Problem->Message.caption), ToMsgIcon(r.Problem->Message.icon),
                        MsgButtons::Ok, true);
            if (QWidget* field = FindControl(this, r.Problem->Control)) field->setFocus();
        }
        // The refused result is kept whole, because it may still hold the refinancing date and
        // balance that ShowResult displays.
        result_ = r;
        ShowResult();
        return false;
    }
    result_ = r;
    ShowResult();
    return true;
}

// Shows whatever result_ holds, figures or refusal. Labels on the pages that have a control id are
// emptied first, so a figure the new result does not supply cannot linger; labels without an id
// are captions and keep their text.
void RefinanceCostDialog::ShowResult() {
    const RefinanceCostResult& r = result_;
    // A refused input leaves no figures; the answer line says why.
    for (QLabel* label : ui_->pages->findChildren<QLabel*>())
        if (ControlId(label) != 0) label->clear();
    ui_->refinanceDate->clear();
    ui_->balance->clear();
    ui_->horizonDate->clear();
    if (r.Problem)
        ui_->answer->setText(QString::fromStdString(r.Problem->Message.text));
    else
        ShowFigures(this, r.Texts);
    NameColumnFigures(ui_->figuresLayout, 2);
    // The date and balance of a payment that was accepted, even when a later input was not.
    if (r.RefinanceDate != 0) {
        ui_->refinanceDate->setText(QString::fromStdString("On " + FormatDate(r.RefinanceDate) + ","));
        ui_->balance->setText(QString::fromStdString("balance " + FormatMoney(r.Balance)));
    }
    // The horizon date is shown only for a complete result, unlike the refinancing date and
    // balance above.
    if (!r.Problem) ui_->horizonDate->setText(QString::fromStdString("to " + FormatDate(r.HorizonDate)));
    DrawChart();
}

// Builds the chart from result_ alone. After a refusal the curve is empty, and the chart is still
// drawn, with its axes and no points, so the previous curve disappears.
void RefinanceCostDialog::DrawChart() {
    const RefinanceCostResult& r = result_;
    ChartData data;
    data.title = QStringLiteral("Advantage of refinancing over time");
    data.name = data.title;
    data.description = QString::fromStdString(r.ChartDescription);
    // The marks carry their own labels; a legend would not fit beside them.
    data.legend = ChartData::Legend::None;
    // Room at the sides for the labels of marks at either end.
    data.margins = QMargins(2, 2, 24, 2);
    ChartLine zero{.ink = ChartLine::Ink::Soft, .width = 1.0, .style = Qt::DashLine, .inLegend = false};
    ChartLine horizon{.color = Qt::darkGreen, .width = 1.0, .style = Qt::DashLine};
    ChartLine advantage{.name = QStringLiteral("Advantage")};
    ChartLine cashMark{.marks = ChartLine::Marks::Circles, .markSize = 9.0};
    // Copied before either mark has a point or a name, so the two share only their look.
    ChartLine trueMark = cashMark;
    // Both limits start at zero, so the range always includes the zero line, even when the
    // advantage is positive or negative throughout.
    double low = 0.0, high = 0.0;
    advantage.points.reserve(static_cast<qsizetype>(r.Curve.size()));
    for (const AdvantagePoint& p : r.Curve) {
        advantage.points.append(QPointF(ChartTime(p.Date), p.Advantage));
        low = std::min(low, p.Advantage);
        high = std::max(high, p.Advantage);
    }
    data.x = {.title = QStringLiteral("Date"), .dates = true, .format = QStringLiteral("yyyy")};
    // Always labelled in dollars, so the axis keeps its kind from one drawing to the next.
    data.y = DollarAxis(0.0, 0.0);
    data.y.title = QStringLiteral("Advantage");
    if (!r.Curve.empty()) {
        // The margin is 8 % of the span and at least one dollar, so a flat curve still gets some
        // height. For -1,000 .. 4,000 it is 400, giving -1,400 .. 4,400, which DollarAxis widens
        // to -2,000 .. 6,000.
        const double pad = std::max(1.0, (high - low) * 0.08);
        low -= pad;
        high += pad;
        const double start = ChartTime(r.RefinanceDate);
        const double end = ChartTime(r.ChartEnd);
        zero.points = {{start, 0.0}, {end, 0.0}};
        // The line spans the padded range and starts at its top end, the end that is to be
        // labelled.
        horizon.points = {{ChartTime(r.HorizonDate), high}, {ChartTime(r.HorizonDate), low}};
        horizon.name = QString::fromStdString("Horizon " + FormatDate(r.HorizonDate));
        // Only the top end of the horizon line carries its label.
        horizon.pointLabel = QStringLiteral("Horizon");
        horizon.labelledPoints = 1;
        // Places a mark on the curve at its break-even date. A payment of 0 means there is no
        // break-even, and a date after ChartEnd would fall outside the plot; in both cases the
        // line gets no point and its name ends in "none".
        const auto mark = [&](ChartLine& line, int payment, DayNumber date, const char* name) {
            if (payment > 0 && date <= r.ChartEnd) {
                line.points = {QPointF(ChartTime(date), AdvantageAt(r, date))};
                line.name = QString::fromStdString(std::string(name) + " " + FormatDate(date));
                line.pointLabel = QString::fromLatin1(name);
            } else {
                line.name = QString::fromStdString(std::string(name) + ": none");
            }
        };
        mark(cashMark, r.CashBreakEven, r.CashBreakEvenDate, "Cash break-even");
        mark(trueMark, r.TrueBreakEven, r.TrueBreakEvenDate, "True break-even");
        data.x.low = start;
        data.x.high = end;
        data.y = DollarAxis(low, high);
        data.y.title = QStringLiteral("Advantage");
    }
    // The lines are copied into the chart data here, so their points, names and labels must be
    // complete before this.
    data.lines = {zero, horizon, advantage, cashMark, trueMark};
    ui_->chart->Draw(data);
}

// Turns a term in years into a number of payments at the chosen frequency: 15 years at 26 payments
// a year ask for 390. kMaxPayments caps the count.
void RefinanceCostDialog::SetTerm(int years) {
    const int frequency = ui_->frequency->currentData().toInt();
    {
        // Without the blocker the new text would trigger a recalculation of its own, and the call
        // below would repeat it.
        const QSignalBlocker quiet(ui_->numberPayments);
        ui_->numberPayments->SetValue(std::min(kMaxPayments, years * frequency), false, false);
        ui_->numberPayments->UpdateArrows();
    }
    Recalculate(false);
}

// Puts the fields that depend on the frequency right before the figures are worked out. The
// current payment can be kept only at the current loan's frequency, so for another one the box is
// cleared and disabled.
void RefinanceCostDialog::FrequencyChanged() {
    const int frequency = ui_->frequency->currentData().toInt();
    const bool same = frequency == mortgage_.PaymentsPerYear;
    if (!same) {
        // Clearing the box would otherwise recalculate at once, with the new frequency but still
        // the old number of payments.
        const QSignalBlocker quiet(ui_->keepPayment);
        ui_->keepPayment->setChecked(false);
    }
    ui_->keepPayment->setEnabled(same);
    // The payments left until the current loan's payoff, at the new frequency.
    RefinanceCostInputs in = ReadInputs();
    // An empty number of payments makes the calculation work out its default again; the other
    // inputs stay as the user set them.
    in.NumberPayments.reset();
    const RefinanceCostResult r = ComputeRefinanceCost(mortgage_, in, today_);
    {
        const QSignalBlocker quiet(ui_->numberPayments);
        // Zero means the count was not resolved, and the field then keeps its number. Only this
        // count is used from `r`; Recalculate reads all the fields again for the result shown.
        if (r.NumberPayments > 0) ui_->numberPayments->SetValue(r.NumberPayments, false, false);
        ui_->numberPayments->UpdateArrows();
    }
    Recalculate(false);
}

// Replaces the term and the horizon with fresh defaults whenever the refinancing payment changes,
// including values the user typed there.
void RefinanceCostDialog::AfterPaymentChanged() {
    // The new loan runs to the current one's payoff and the stay to its end, from the new date,
    // as they do from the date the dialog opened on.
    RefinanceCostInputs in = ReadInputs();
    in.NumberPayments.reset();
    in.HorizonYears.reset();
    const RefinanceCostResult r = ComputeRefinanceCost(mortgage_, in, today_);
    // While the number being typed is refused, both fields keep what they show, and Recalculate
    // puts the reason in the answer line.
    if (!r.Problem) {
        // Both fields are silenced together, since a signal from the first would recalculate with
        // the new term and the old horizon.
        const QSignalBlocker quietPayments(ui_->numberPayments);
        const QSignalBlocker quietHorizon(ui_->horizon);
        ui_->numberPayments->SetValue(r.NumberPayments, false, false);
        ui_->horizon->SetValue(r.HorizonYears, false, false);
        ui_->numberPayments->UpdateArrows();
        ui_->horizon->UpdateArrows();
    }
    Recalculate(false);
}

// Opens the cost worksheet for the new loan's amount and brings its costs back into the closing
// costs and points fields.
void RefinanceCostDialog::OpenWorksheet() {
    // The amount is the balance refinanced plus the cash out: 200,000 and 15,000 give 215,000.
    // After a refusal the stored balance may be 0, so the clamp also keeps the worksheet within
    // the principal limits.
    const double principal =
        std::clamp(RoundToCents(result_.Balance + ReadNumber(ui_->cashOut)), kMinPrincipal, kMaxPrincipal);
    RefinanceWorksheet sheet(principal, this);
    // Leaving the worksheet without accepting it changes neither the stored costs nor the fields.
    if (sheet.exec() != QDialog::Accepted) return;
    worksheet_ = sheet.Costs();
    {
        // Both fields are set before a single recalculation, so no result mixes new fees with old
        // points.
        const QSignalBlocker quietCosts(ui_->closingCosts);
        const QSignalBlocker quietPoints(ui_->points);
        ui_->closingCosts->SetValue(FeesOf(*worksheet_), false, false);
        ui_->points->SetValue(worksheet_->PointsPercent, false, false);
    }
    Recalculate(false);
}

void RefinanceCostDialog::Print() {
    // Recalculating first makes the report match the fields as they stand. Any refusal is told to
    // the user and nothing is printed, so the report is only built from a result without a
    // problem.
    if (!Recalculate(true)) return;
    OutputLinesReport(RefinanceCostReportLines(result_), this);
}

}  // namespace qm
