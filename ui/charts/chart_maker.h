// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the dialogs and the chart module (qm_charts), a Qt plugin the program
// loads when it first shows a chart, so that a session without one never loads Qt Charts and
// the OpenGL libraries it brings. What crosses it is plain data: the module draws what it is
// handed and knows nothing of mortgages or of the program's state. Qt Widgets only.
#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QtPlugin>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace qm {

/// A line of an XY chart, or marks at its points.
struct ChartLine {
    enum class Marks { None, Circles, Squares };
    /// Where the colour comes from: `color`, or the desktop's palette (the text's colour, or a
    /// softer one between the text's and the background's), so that a line stays visible on a
    /// light and a dark desktop alike.
    enum class Ink { Color, Text, Soft };

    /// The legend's text.
    QString name{};
    QList<QPointF> points{};
    /// Invalid: the theme's colour for the series' place.
    QColor color{};
    Ink ink = Ink::Color;
    /// Pen width and style of a line (with a colour or an ink only).
    qreal width = 2.0;
    Qt::PenStyle style = Qt::SolidLine;
    /// Not None: marks of `markSize` pixels at the points, no line.
    Marks marks = Marks::None;
    qreal markSize = 10.0;
    bool inLegend = true;
    /// Written beside the points (empty: nothing), on the first `labelledPoints` of them
    /// (-1: on all), placed where it stays whole and clear of the other labels.
    QString pointLabel{};
    int labelledPoints = -1;
};

/// An axis of an XY or bar chart.
struct ChartAxis {
    QString title{};
    /// Values are milliseconds since 1970 UTC, labelled as dates, with ticks at the starts of
    /// years (of months in a short range).
    bool dates = false;
    /// A date form ("yyyy") or a printf form ("$%.0f"); empty: Qt's own.
    QString format{};
    /// The range; low == high takes it from the data.
    double low = 0.0;
    double high = 0.0;
    /// Widens the range to round numbers.
    bool niceNumbers = false;
    /// Number of ticks; 0: Qt's own.
    int ticks = 0;
    /// Labels at chosen values in place of numbers (the bars' years).
    QList<QPair<double, QString>> labels{};
};

/// A slice of a pie.
struct ChartSlice {
    double value = 0.0;
    QColor color{};
    /// Written beside the slice; empty: nothing.
    QString label{};
    /// The legend's text.
    QString name{};
};

/// Everything a chart shows. The background, texts, axes and grid take the colours of the
/// desktop's palette, and follow it when it changes.
struct ChartData {
    enum class Kind { Lines, Bars, Pie };
    enum class Legend { None, Top, Bottom };

    Kind kind = Kind::Lines;
    /// Drawn above the chart; empty: no title.
    QString title{};
    /// What a screen reader calls the chart, and what it says of it.
    QString name{};
    QString description{};
    /// The legend takes as many rows as its entries need, so that each is whole; its swatches
    /// show each line's pen and marks.
    Legend legend = Legend::Bottom;
    /// Space around the plot; none: Qt's own.
    std::optional<QMargins> margins{};

    /// Lines: the lines and marks, first drawn first, over `x` and `y`. Bars: `y` and the
    /// bars' labels on `x`.
    std::vector<ChartLine> lines{};
    ChartAxis x{};
    ChartAxis y{};

    /// Bars: one bar per value, in one colour, named in the legend.
    std::vector<double> bars{};
    QColor barColor{};
    QString barName{};

    /// Pie: the slices, clockwise from the top.
    std::vector<ChartSlice> slices{};
};

/// What the chart module offers.
class ChartMaker {
  public:
    virtual ~ChartMaker() = default;
    /// A chart view showing nothing yet, a child of `parent`.
    virtual QWidget* MakeChart(QWidget* parent) = 0;
    /// Draws `data` on `chart` (made by MakeChart) in place of what it showed.
    virtual void Draw(QWidget* chart, const ChartData& data) = 0;
};

}  // namespace qm

// The number after the slash changes with every change above, so that the program refuses a
// module built against another form of the data.
#define QM_CHART_MAKER_IID "invalid.quillmont.ChartMaker/2"
Q_DECLARE_INTERFACE(qm::ChartMaker, QM_CHART_MAKER_IID)
