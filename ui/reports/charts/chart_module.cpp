// libqm_charts.so: the graphs of the report dialogs on Qt Charts (see ui/reports/chart_module.h).
#include "ui/reports/chart_module.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

namespace qm {
namespace {

// Returned as a plain QWidget so that callers need no Qt Charts types; the parent owns the view.
QWidget* Create(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Builds a complete new chart on each call and swaps it in at the end, so nothing from the
// previous picture lingers. The cast is unchecked: the widget must be one that Create returned.
void Draw(QWidget* widget, const ChartPicture& picture) {
    auto* view = static_cast<QChartView*>(widget);
    auto* chart = new QChart();
    chart->setTitle(picture.title);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    const std::vector<double>& values = picture.values;
    if (picture.bars) {
        auto* set = new QBarSet(picture.legend);
        for (double value : values) *set << value;
        if (!picture.colors.empty()) set->setColor(picture.colors.front());
        auto* series = new QBarSeries();
        series->append(set);
        chart->addSeries(series);
        // A value axis with labels at chosen bars, so that many bars keep readable labels.
        auto* axisX = new QCategoryAxis();
        axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Bar i is centred on the value i and its slot is one unit wide, so the axis starts half a
        // unit before bar 0. With 30 values the range set below is -0.5 to 29.5.
        axisX->setStartValue(-0.5);
        axisX->setGridLineVisible(false);
        for (qsizetype i = 0; i < picture.shownLabels.size(); ++i) {
            // The position is the bar's index, so skipped labels leave the others under their own
            // bars: "1", "", "", "4" puts labels at 0 and 3. The axis ignores a label text it
            // already holds.
            if (!picture.shownLabels[i].isEmpty()) axisX->append(picture.shownLabels[i], static_cast<double>(i));
        }
        axisX->setTitleText(picture.bottomTitle);
        chart->addAxis(axisX, Qt::AlignBottom);
        // A series can attach only to an axis of its own chart, so addSeries and addAxis both come
        // first.
        series->attachAxis(axisX);
        axisX->setRange(-0.5, static_cast<double>(values.size()) - 0.5);
        auto* axisY = new QValueAxis();
        chart->addAxis(axisY, Qt::AlignLeft);
        series->attachAxis(axisY);
        // Shares in percent keep their whole scale, so years compare at a glance.
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        // The empty test must come first, since the iterators then point at nothing. Six ticks
        // over 0 to 100 fall at 0, 20, 40 and so on; a value of 120 or -5 goes to the automatic
        // scale instead.
        if (values.empty() || (*low >= 0.0 && *high <= 100.0)) {
            axisY->setRange(0.0, 100.0);
            axisY->setTickCount(6);
            axisY->setLabelFormat(QStringLiteral("%d"));
        } else {
            axisY->applyNiceNumbers();
        }
        chart->legend()->setVisible(!picture.legend.isEmpty());
    } else {
        auto* series = new QPieSeries();
        for (std::size_t i = 0; i < values.size(); ++i) {
            QPieSlice* slice = series->append(QString::number(values[i]), values[i]);
            // Slices beyond the end of the colour list keep the chart theme's colour.
            if (i < picture.colors.size()) slice->setBrush(picture.colors[i]);
            // A zero slice has no visible area, so its label would point at nothing.
            slice->setLabelVisible(values[i] > 0.0);
        }
        chart->addSeries(series);
        chart->legend()->setVisible(false);
    }
    QChart* old = view->chart();
    view->setChart(chart);
    // setChart does not delete the chart it replaces but leaves it to the caller, so without this
    // each redraw would leak one. It goes after the swap, when the view no longer uses it.
    delete old;
}

const ChartModule kModule{kChartModuleVersion, Create, Draw};

}  // namespace
}  // namespace qm

// C linkage keeps the symbol name unmangled, so it can be looked up by name in the loaded library.
// The returned table is static and stays valid while the module is loaded.
extern "C" Q_DECL_EXPORT const qm::ChartModule* qm_chart_module() {
    return &qm::kModule;
}
