// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// qm_charts: every use of Qt Charts in the program, loaded as a plugin when the first chart is
// shown. It draws the ChartData it is handed and keeps no state of its own.
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "ui/charts/chart_maker.h"

namespace qm {

namespace {

// What was last asked of an axis's range, and of a series's labels, kept on them.
constexpr char kAskedRange[] = "qmAskedRange";
constexpr char kLabelledPoints[] = "qmLabelledPoints";

QDateTime AxisDate(double msecs) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), Qt::UTC);
}

QAbstractAxis* MakeAxis(const ChartAxis& axis, QChart* chart) {
    if (!axis.labels.isEmpty()) {
        // Labels at chosen values, so that many bars keep readable labels.
        auto* categories = new QCategoryAxis(chart);
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        categories->setStartValue(axis.low);
        categories->setGridLineVisible(false);
        for (const auto& [value, label] : axis.labels) categories->append(label, value);
        return categories;
    }
    if (axis.dates) return new QDateTimeAxis(chart);
    return new QValueAxis(chart);
}

// The axis's title, form and range; a range of its own is only set when one is given.
void ApplyAxis(QAbstractAxis* axis, const ChartAxis& data) {
    if (axis->titleText() != data.title) axis->setTitleText(data.title);
    if (auto* dates = qobject_cast<QDateTimeAxis*>(axis)) {
        if (!data.format.isEmpty() && dates->format() != data.format) dates->setFormat(data.format);
        if (data.ticks > 0 && dates->tickCount() != data.ticks) dates->setTickCount(data.ticks);
        if (data.low != data.high) dates->setRange(AxisDate(data.low), AxisDate(data.high));
    } else if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
        // (Tested before the value axis it derives from.) Labels asked anew, the chart redrawn
        // over other values, replace the old ones.
        QStringList wanted;
        for (const auto& entry : data.labels) wanted.append(entry.second);
        if (categories->categoriesLabels() != wanted) {
            for (const QString& label : categories->categoriesLabels()) categories->remove(label);
            categories->setStartValue(data.low);
            for (const auto& [value, label] : data.labels) categories->append(label, value);
        }
        if (data.low != data.high) axis->setRange(data.low, data.high);
    } else if (auto* values = qobject_cast<QValueAxis*>(axis)) {
        if (!data.format.isEmpty() && values->labelFormat() != data.format) values->setLabelFormat(data.format);
        // Rounding to nice numbers moves a range set as asked: asked again, the axis would be
        // ranged twice and the chart laid out anew for nothing. A range asked as last time is
        // left as it is.
        const QList<double> asked{data.low, data.high, static_cast<double>(data.ticks), data.niceNumbers ? 1.0 : 0.0};
        if (data.low != data.high && values->property(kAskedRange).value<QList<double>>() == asked) return;
        if (data.low != data.high) values->setRange(data.low, data.high);
        if (data.ticks > 0 && values->tickCount() != data.ticks) values->setTickCount(data.ticks);
        if (data.niceNumbers) values->applyNiceNumbers();
        values->setProperty(kAskedRange, QVariant::fromValue(asked));
    } else if (data.low != data.high) {
        axis->setRange(data.low, data.high);
    }
}

// Each property is set only where it changes: a redraw at every keystroke then costs the new
// points and little else.
void ApplyLine(QChart* chart, QXYSeries* series, const ChartLine& line) {
    if (series->name() != line.name) series->setName(line.name);
    // A line a keystroke leaves as it was (the mortgage as it is, beside the changed one) is
    // not laid out again.
    const bool moved = series->points() != line.points;
    if (moved) series->replace(line.points);
    if (auto* marks = qobject_cast<QScatterSeries*>(series)) {
        const auto shape = line.marks == ChartLine::Marks::Squares ? QScatterSeries::MarkerShapeRectangle
                                                                   : QScatterSeries::MarkerShapeCircle;
        if (marks->markerShape() != shape) marks->setMarkerShape(shape);
        if (marks->markerSize() != line.markSize) marks->setMarkerSize(line.markSize);
        if (line.color.isValid() && marks->color() != line.color) marks->setColor(line.color);
    } else if (line.color.isValid()) {
        const QPen pen(line.color, line.width, line.style);
        if (series->pen() != pen) series->setPen(pen);
    }
    if (line.pointLabel.isEmpty()) {
        if (!series->pointsConfiguration().isEmpty()) series->clearPointsConfiguration();
        if (series->pointLabelsVisible()) series->setPointLabelsVisible(false);
        series->setProperty(kLabelledPoints, QVariant());
    } else {
        if (series->pointLabelsFormat() != line.pointLabel) series->setPointLabelsFormat(line.pointLabel);
        if (!series->pointLabelsVisible()) series->setPointLabelsVisible(true);
        // A label at either end of the plot stays whole.
        if (series->pointLabelsClipping()) series->setPointLabelsClipping(false);
        // Points past the first labelledPoints hide their labels.
        if (moved || series->property(kLabelledPoints) != QVariant(line.labelledPoints)) {
            if (!series->pointsConfiguration().isEmpty()) series->clearPointsConfiguration();
            for (int i = std::max(line.labelledPoints, 0); line.labelledPoints >= 0 && i < line.points.size(); ++i)
                series->setPointConfiguration(i, {{QXYSeries::PointConfiguration::LabelVisibility, false}});
            series->setProperty(kLabelledPoints, line.labelledPoints);
        }
    }
    for (QLegendMarker* marker : chart->legend()->markers(series))
        if (marker->isVisible() != line.inLegend) marker->setVisible(line.inLegend);
}

// What the series and axes of a chart of lines are, so that a chart of the same shape is
// redrawn in place (quick enough for every keystroke) rather than built again.
QString ShapeOf(const ChartData& data) {
    QString shape = data.x.dates ? QStringLiteral("d") : QStringLiteral("v");
    for (const ChartLine& line : data.lines) shape += line.marks == ChartLine::Marks::None ? u'l' : u'm';
    return shape;
}

void ApplyFrame(QChart* chart, const ChartData& data) {
    if (chart->title() != data.title) chart->setTitle(data.title);
    if (data.margins && chart->margins() != *data.margins) chart->setMargins(*data.margins);
    const bool legend = data.legend != ChartData::Legend::None;
    if (chart->legend()->isVisible() != legend) chart->legend()->setVisible(legend);
    const Qt::Alignment at = data.legend == ChartData::Legend::Top ? Qt::AlignTop : Qt::AlignBottom;
    if (chart->legend()->alignment() != at) chart->legend()->setAlignment(at);
}

void AddLines(QChart* chart, const ChartData& data) {
    QAbstractAxis* x = MakeAxis(data.x, chart);
    QAbstractAxis* y = MakeAxis(data.y, chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const ChartLine& line : data.lines) {
        QXYSeries* series = line.marks == ChartLine::Marks::None ? static_cast<QXYSeries*>(new QLineSeries(chart))
                                                                 : new QScatterSeries(chart);
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
        ApplyLine(chart, series, line);
    }
    ApplyAxis(x, data.x);
    ApplyAxis(y, data.y);
}

void UpdateLines(QChart* chart, const ChartData& data) {
    const QList<QAbstractSeries*> series = chart->series();
    for (qsizetype i = 0; i < series.size(); ++i)
        ApplyLine(chart, static_cast<QXYSeries*>(series[i]), data.lines[static_cast<std::size_t>(i)]);
    ApplyAxis(chart->axes(Qt::Horizontal).value(0), data.x);
    ApplyAxis(chart->axes(Qt::Vertical).value(0), data.y);
}

void AddBars(QChart* chart, const ChartData& data) {
    auto* set = new QBarSet(data.barName);
    for (double value : data.bars) *set << value;
    set->setColor(data.barColor);
    auto* series = new QBarSeries(chart);
    series->append(set);
    chart->addSeries(series);
    QAbstractAxis* x = MakeAxis(data.x, chart);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    ApplyAxis(x, data.x);
    QAbstractAxis* y = MakeAxis(data.y, chart);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    ApplyAxis(y, data.y);
}

void AddPie(QChart* chart, const ChartData& data) {
    auto* series = new QPieSeries(chart);
    // The pie leaves room around it for labels set outside.
    series->setPieSize(0.62);
    for (const ChartSlice& s : data.slices) {
        QPieSlice* slice = series->append(s.label, s.value);
        slice->setBrush(s.color);
        // No border: a full pie would show the empty slice as a white radius.
        slice->setPen(Qt::NoPen);
        // A slice of no size has no label: it would sit on its neighbour's.
        slice->setLabelVisible(s.value > 0.0 && !s.label.isEmpty());
        // A label is drawn beside its slice, with a line to it, so the text stays readable
        // however thin or dark the slice.
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelArmLengthFactor(0.12);
    }
    chart->addSeries(series);
    // The legend names the colours.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && static_cast<std::size_t>(i) < data.slices.size(); ++i) {
        const QString& name = data.slices[static_cast<std::size_t>(i)].name;
        if (!name.isEmpty()) markers[i]->setLabel(name);
    }
}

}  // namespace

class ChartModule : public QObject, public ChartMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QM_CHART_MAKER_IID)
    Q_INTERFACES(qm::ChartMaker)

  public:
    QWidget* MakeChart(QWidget* parent) override {
        auto* view = new QChartView(parent);
        view->setRenderHint(QPainter::Antialiasing);
        view->setCacheMode(QGraphicsView::CacheBackground);
        return view;
    }

    void Draw(QWidget* widget, const ChartData& data) override {
        auto* view = qobject_cast<QChartView*>(widget);
        if (view == nullptr) return;
        view->setAccessibleName(data.name);
        view->setAccessibleDescription(data.description);
        const QString shape = data.kind == ChartData::Kind::Lines ? ShapeOf(data) : QString();
        QChart* old = view->chart();
        if (!shape.isEmpty() && old != nullptr && old->property("qmShape").toString() == shape) {
            ApplyFrame(old, data);
            UpdateLines(old, data);
            return;
        }
        auto* chart = new QChart();
        chart->setProperty("qmShape", shape);
        chart->setBackgroundRoundness(0);
        chart->setDropShadowEnabled(false);
        chart->setAnimationOptions(QChart::NoAnimation);
        if (data.kind == ChartData::Kind::Lines)
            AddLines(chart, data);
        else if (data.kind == ChartData::Kind::Bars)
            AddBars(chart, data);
        else
            AddPie(chart, data);
        ApplyFrame(chart, data);
        // The view lets its chart go on setChart.
        view->setChart(chart);
        delete old;
    }
};

}  // namespace qm

#include "chart_module.moc"
