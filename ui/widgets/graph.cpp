// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/graph.h"

#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ui/charts/chart_area.h"

namespace qm {

// Collects property writes into a graph's state (values, colour numbers, titles, the current
// point) and turns that state into one ChartData for the chart module. Writes of values, colours,
// names and labels only store, so a caller sets them first and writes DrawMode 2 last to see them.
// ThisPoint counts from 1 and stays where it is put; GraphData and ColorData act on that point.
// The SetProp overloads hand a property on to the one whose type it is kept in. Colour numbers
// outside 0 to 15 give a mid grey.
QColor GraphColor(int number) {
    static const std::array<QColor, 16> palette{
        QColor(0, 0, 0),   QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0), QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(0, 0, 0),   QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0), QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    return number >= 0 && number < 16 ? palette[static_cast<std::size_t>(number)] : QColor(128, 128, 128);
}

// Ends with a drawing, so that the chart agrees with the default state before a caller has written
// its first property.
TVbxGraph::TVbxGraph(QWidget* parent) : QWidget(parent), chart_(new ChartArea(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);
    // A picture, not a control: Tab passes it by; a screen reader names it by its title.
    chart_->View()->setFocusPolicy(Qt::NoFocus);
    // A new graph is a two-point pie.
    EnsurePoints(2);
    Draw();
}

// Resizes both vectors together, because Draw reads colors_ at positions counted in values_. New
// points start at value 0 and colour number 0, and shrinking drops the last ones. The current
// point is not moved, so it may lie past the end afterwards.
void TVbxGraph::EnsurePoints(int count) {
    if (count < 0) count = 0;
    values_.resize(static_cast<std::size_t>(count), 0.0);
    colors_.resize(static_cast<std::size_t>(count), 0);
}

void TVbxGraph::SetProp(GraphProp prop, int value) {
    switch (prop) {
        case GraphProp::NumPoints:
            EnsurePoints(value);
            break;
        case GraphProp::ThisSet:
            break;  // one data set
        case GraphProp::ThisPoint:
            point_ = value;
            break;
        case GraphProp::ColorData:
            // A point past the end makes the set grow. With two points, ThisPoint 5 and then a
            // colour give five points, where 3 and 4 hold value 0 and colour 0.
            if (point_ >= 1) {
                if (static_cast<std::size_t>(point_) > colors_.size()) EnsurePoints(point_);
                colors_[static_cast<std::size_t>(point_ - 1)] = value;
            }
            break;
        case GraphProp::GraphType:
            type_ = value;
            break;
        case GraphProp::DrawMode:
            if (value == 2) Draw();
            break;
        case GraphProp::GraphData:
            SetProp(prop, static_cast<double>(value));
            break;
        case GraphProp::GraphTitle:
        case GraphProp::QuickData:
            SetProp(prop, QString::number(value));
            break;
    }
}

void TVbxGraph::SetProp(GraphProp prop, double value) {
    if (prop != GraphProp::GraphData) {
        SetProp(prop, static_cast<int>(value));
        return;
    }
    // ThisPoint is stored unchecked, so the range is tested where it is used: below 1 the write is
    // dropped, past the end the set grows.
    if (point_ < 1) return;
    if (static_cast<std::size_t>(point_) > values_.size()) EnsurePoints(point_);
    values_[static_cast<std::size_t>(point_ - 1)] = value;
}

void TVbxGraph::SetProp(GraphProp prop, const QString& value) {
    if (prop == GraphProp::GraphTitle) {
        title_ = value;
    } else if (prop == GraphProp::QuickData) {
        // All values of the set, separated by tabs (or blanks), ended by CR LF.
        quickData_ = value;
        // The line end becomes one more separator, and the empty piece after it is skipped:
        // "10\t20\r\n" gives "10" and "20". Without this the last value would keep its CR LF.
        const QStringList parts = QString(value)
                                      .replace(QLatin1String("\r\n"), QLatin1String("\t"))
                                      .split(QRegularExpression(QStringLiteral("[\\t ]+")), Qt::SkipEmptyParts);
        // The text sets the number of points exactly, so a shorter one drops later points, while
        // the colours of those kept remain. A piece that is not a number counts as 0.
        EnsurePoints(static_cast<int>(parts.size()));
        for (qsizetype i = 0; i < parts.size(); ++i) values_[static_cast<std::size_t>(i)] = parts[i].toDouble();
    } else {
        SetProp(prop, value.toInt());
    }
}

double TVbxGraph::GetProp(GraphProp prop) const {
    switch (prop) {
        case GraphProp::NumPoints:
            return static_cast<double>(values_.size());
        case GraphProp::ThisPoint:
            return point_;
        case GraphProp::GraphType:
            return type_;
        case GraphProp::GraphData:
            // Reading past the end gives 0 and, unlike writing, does not make the set grow.
            return point_ >= 1 && static_cast<std::size_t>(point_) <= values_.size()
                       ? values_[static_cast<std::size_t>(point_ - 1)]
                       : 0.0;
        case GraphProp::ColorData:
            return point_ >= 1 && static_cast<std::size_t>(point_) <= colors_.size()
                       ? colors_[static_cast<std::size_t>(point_ - 1)]
                       : 0;
        default:
            return 0.0;
    }
}

QString TVbxGraph::GetPropText(GraphProp prop) const {
    if (prop == GraphProp::GraphTitle) return title_;
    if (prop == GraphProp::QuickData) return quickData_;
    return QString::number(GetProp(prop));
}

QStringList TVbxGraph::ShownBarLabels() const {
    const int count = static_cast<int>(values_.size());
    // About twelve four-digit labels fit under a graph of a dialog's width.
    const int every = count <= 12 ? 1 : count <= 24 ? 2 : count <= 60 ? 5 : 10;
    QStringList shown;
    for (int i = 0; i < count; ++i) {
        const QString label = i < barLabels_.size() ? barLabels_[i] : QString::number(i + 1);
        bool number = false;
        const int value = label.toInt(&number);
        // A whole-number label is judged by its own value, so round years show wherever the series
        // starts. With 30 bars labelled 1996 to 2025 the step is 5, and 2000, 2005 and so on to
        // 2025 show. Other labels go by position: bars 0, 5, 10.
        shown << ((number ? value % every == 0 : i % every == 0) ? label : QString());
    }
    return shown;
}

namespace {

// A value as the graph shows it: at most two decimals, no trailing zeros.
QString ValueText(double value) {
    // Both decimals are written first, so the pattern always meets the point before the zeros of a
    // whole number: "12.50" becomes "12.5" and "100.00" becomes "100", not "1".
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

QString TVbxGraph::Description() const {
    QStringList parts;
    // A pie's values are read out as percentages in every case, those of bars only when the legend
    // says so: with the legend "Percent", "Percent: 2001 5 %, 2002 95 %".
    const bool percent = type_ != kBars || legend_.contains(QLatin1String("Percent"));
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const qsizetype k = static_cast<qsizetype>(i);
        QString name = type_ == kBars ? (k < barLabels_.size() ? barLabels_[k] : QString::number(k + 1))
                                      : (k < names_.size() ? names_[k] : QStringLiteral("Slice %1").arg(k + 1));
        // Slice names after the first begin in lower case, so that the list reads as one sentence.
        // Bar labels are left as they are.
        if (i > 0 && type_ != kBars && !name.isEmpty()) name[0] = name[0].toLower();
        parts << name + QLatin1Char(' ') + ValueText(values_[i]) + (percent ? QStringLiteral(" %") : QString());
    }
    const QString values = parts.join(QStringLiteral(", "));
    return type_ == kBars && !legend_.isEmpty() ? legend_ + QStringLiteral(": ") + values : values;
}

QWidget* TVbxGraph::View() const {
    return chart_->View();
}

void TVbxGraph::Draw() {
    ChartData data;
    data.title = title_;
    data.name = title_;
    data.description = Description();
    data.margins = QMargins(2, 2, 2, 2);
    if (type_ == kBars) {
        data.kind = ChartData::Kind::Bars;
        data.bars = values_;
        // All bars take the colour of point 1; number 9 serves only when there are no points.
        data.barColor = GraphColor(colors_.empty() ? 9 : colors_.front());
        data.barName = legend_;
        data.legend = legend_.isEmpty() ? ChartData::Legend::None : ChartData::Legend::Top;
        // Labels at chosen bars, so that many bars keep readable labels.
        const QStringList shown = ShownBarLabels();
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (!shown[i].isEmpty()) data.x.labels.append({static_cast<double>(i), shown[i]});
        data.x.title = bottomTitle_;
        // Labels sit at whole numbers from 0, and half a unit on either side leaves room for the
        // outer bars: three bars span -0.5 to 2.5.
        data.x.low = -0.5;
        data.x.high = static_cast<double>(values_.size()) - 0.5;
        // Shares in percent keep their whole scale, so years compare at a glance.
        const auto [low, high] = std::minmax_element(values_.begin(), values_.end());
        // The empty test must come first, since low and high then point at the end and cannot be
        // read. One value below 0 or above 100 is enough to give up the fixed scale.
        if (values_.empty() || (*low >= 0.0 && *high <= 100.0)) {
            data.y.low = 0.0;
            data.y.high = 100.0;
            data.y.ticks = 6;
            data.y.format = QStringLiteral("%d");
        } else {
            data.y.niceNumbers = true;
        }
    } else {
        data.kind = ChartData::Kind::Pie;
        // The legend names the colours.
        data.legend = names_.isEmpty() ? ChartData::Legend::None : ChartData::Legend::Bottom;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            const qsizetype k = static_cast<qsizetype>(i);
            // EnsurePoints keeps colors_ as long as values_, so the index fits both. A slice
            // without a name has an empty legend text here, while Description calls it "Slice 3"
            // or the like.
            data.slices.push_back({values_[i], GraphColor(colors_[i]), ValueText(values_[i]) + QStringLiteral(" %"),
                                   k < names_.size() ? names_[k] : QString()});
        }
    }
    chart_->Draw(data);
}

}  // namespace qm
