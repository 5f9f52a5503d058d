// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// qm_charts: every use of Qt Charts in the program, loaded as a plugin when the first chart is
// shown. It draws the ChartData it is handed; what it keeps is kept on the chart it drew.
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/charts/chart_maker.h"

namespace qm {

namespace {

// What was last asked of an axis's range, and the ink of a series, kept on them.
constexpr char kAskedRange[] = "qmAskedRange";
constexpr char kInk[] = "qmInk";
// A date axis's range and form of labels, from which its ticks follow the plot's width.
constexpr char kDateRange[] = "qmDateRange";
constexpr char kDateFormat[] = "qmDateFormat";
// Marks at the edge of the plot get this share of the range as room, so they are drawn whole.
constexpr double kMarkRoom = 0.04;

QDateTime AxisDate(double msecs) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), Qt::UTC);
}

QColor Blend(const QColor& a, const QColor& b, int percentOfA) {
    const auto mix = [&](int x, int y) { return (x * percentOfA + y * (100 - percentOfA)) / 100; };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor InkColor(ChartLine::Ink ink, const QPalette& palette) {
    const QColor text = palette.color(QPalette::Text);
    return ink == ChartLine::Ink::Text ? text : Blend(text, palette.color(QPalette::Base), 60);
}

QColor LineColor(const ChartLine& line, const QPalette& palette) {
    return line.ink == ChartLine::Ink::Color ? line.color : InkColor(line.ink, palette);
}

void ApplyDateTicks(QChart* chart, QCategoryAxis* axis);

// ---- The legend, the title and the labels of points, drawn on the chart ----

// A legend's swatch: the line's pen, its mark, or the colour of a bar or slice.
class Swatch : public QGraphicsItem {
  public:
    enum class Kind { Line, Circle, Square, Fill };
    static constexpr qreal kWidth = 28.0;

    Swatch(Kind kind, const QPen& pen, const QColor& fill, QGraphicsItem* parent)
        : QGraphicsItem(parent), kind_(kind), pen_(pen), fill_(fill) {}

    void SetHeight(qreal height) {
        prepareGeometryChange();
        height_ = height;
    }
    void SetInk(const QColor& color) {
        pen_.setColor(color);
        fill_ = color;
        update();
    }
    bool Same(Kind kind, const QPen& pen, const QColor& fill) const {
        return kind == kind_ && pen == pen_ && fill == fill_;
    }

    QRectF boundingRect() const override { return QRectF(0.0, 0.0, kWidth, height_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal middle = height_ / 2.0;
        const qreal side = std::min(height_ - 4.0, 10.0);
        const QRectF mark(kWidth / 2.0 - side / 2.0, middle - side / 2.0, side, side);
        switch (kind_) {
            case Kind::Line:
                painter->setPen(pen_);
                painter->drawLine(QPointF(1.0, middle), QPointF(kWidth - 1.0, middle));
                break;
            case Kind::Circle:
                painter->setPen(Qt::NoPen);
                painter->setBrush(fill_);
                painter->drawEllipse(mark);
                break;
            case Kind::Square:
            case Kind::Fill:
                painter->setPen(Qt::NoPen);
                painter->setBrush(fill_);
                painter->drawRect(kind_ == Kind::Fill ? QRectF(4.0, 2.0, kWidth - 8.0, height_ - 4.0) : mark);
                break;
        }
    }

  private:
    Kind kind_;
    QPen pen_;
    QColor fill_;
    qreal height_ = 12.0;
};

struct LegendEntry {
    QString text;
    Swatch::Kind kind = Swatch::Kind::Line;
    QPen pen{};
    QColor fill{};
    /// The series whose ink the swatch follows (null: its colour is its own).
    QXYSeries* inked = nullptr;
};

struct PointLabel {
    QXYSeries* series = nullptr;
    qsizetype point = 0;
    QString text;
    /// Distance kept from the point: half a mark and a little.
    qreal clearance = 3.0;
};

// The parts of a chart drawn by the program rather than by Qt Charts: the title, the legend
// (in as many rows as it needs, so each entry is whole) and the labels of points (placed
// clear of one another, inside the plot). Tests find their items by data(0): "title",
// "legend", "swatch" and "label".
class Decor : public QObject {
  public:
    explicit Decor(QChart* chart) : QObject(chart), chart_(chart) {
        base_ = chart->margins();
        connect(chart, &QGraphicsWidget::geometryChanged, this, &Decor::Layout);
        connect(chart, &QChart::plotAreaChanged, this, [this] {
            // A plot of another width holds another number of date labels.
            for (QAbstractAxis* axis : chart_->axes(Qt::Horizontal))
                if (auto* dates = qobject_cast<QCategoryAxis*>(axis)) ApplyDateTicks(chart_, dates);
            Place();
        });
    }
    static Decor* Of(QChart* chart) {
        for (QObject* child : chart->children())
            if (auto* decor = dynamic_cast<Decor*>(child)) return decor;
        return nullptr;
    }

    void SetFrame(const QString& title, const std::optional<QMargins>& margins, ChartData::Legend where) {
        bool changed = false;
        if (margins && *margins != base_) {
            base_ = *margins;
            changed = true;
        }
        if (where != where_) {
            where_ = where;
            changed = true;
        }
        if (title != titleText_) {
            titleText_ = title;
            delete title_;
            title_ = nullptr;
            if (!title.isEmpty()) {
                title_ = Text(title, QStringLiteral("title"));
                title_->setFont(chart_->titleFont());
            }
            changed = true;
        }
        if (changed) Layout();
    }

    void SetLegend(const std::vector<LegendEntry>& entries) {
        const bool same = std::equal(entries.begin(), entries.end(), legend_.begin(), legend_.end(),
                                     [](const LegendEntry& e, const Entry& have) {
                                         return e.text == have.name && have.swatch->Same(e.kind, e.pen, e.fill);
                                     });
        if (same) return;
        for (const Entry& entry : legend_) {
            delete entry.text;
            delete entry.swatch;
        }
        legend_.clear();
        for (const LegendEntry& e : entries) {
            auto* swatch = new Swatch(e.kind, e.pen, e.fill, chart_);
            swatch->setData(0, QStringLiteral("swatch"));
            swatch->setZValue(10.0);
            legend_.push_back({e.text, Text(e.text, QStringLiteral("legend")), swatch, e.inked});
        }
        Layout();
    }

    void SetLabels(std::vector<PointLabel> labels) {
        const bool same = std::equal(labels.begin(), labels.end(), labels_.begin(), labels_.end(),
                                     [](const PointLabel& a, const Label& b) {
                                         return a.series == b.at.series && a.point == b.at.point &&
                                                a.text == b.at.text && a.clearance == b.at.clearance;
                                     });
        if (!same) {
            for (const Label& label : labels_) delete label.item;
            labels_.clear();
            for (PointLabel& at : labels) labels_.push_back({at, Text(at.text, QStringLiteral("label"))});
        }
        Place();
    }

    // The desktop's colours, on a change of its palette.
    void SetPalette(const QPalette& palette) {
        text_ = palette.color(QPalette::Text);
        for (QGraphicsSimpleTextItem* item : Texts()) item->setBrush(text_);
        for (const Entry& entry : legend_) {
            const QVariant ink = entry.inked != nullptr ? entry.inked->property(kInk) : QVariant();
            if (ink.isValid()) entry.swatch->SetInk(InkColor(static_cast<ChartLine::Ink>(ink.toInt()), palette));
        }
    }

  private:
    struct Entry {
        QString name;
        QGraphicsSimpleTextItem* text;
        Swatch* swatch;
        QXYSeries* inked;
    };
    struct Label {
        PointLabel at;
        QGraphicsSimpleTextItem* item;
    };

    QGraphicsSimpleTextItem* Text(const QString& text, const QString& role) {
        auto* item = new QGraphicsSimpleTextItem(text, chart_);
        item->setData(0, role);
        item->setFont(chart_->legend()->font());
        item->setBrush(text_);
        item->setZValue(11.0);
        return item;
    }

    std::vector<QGraphicsSimpleTextItem*> Texts() const {
        std::vector<QGraphicsSimpleTextItem*> texts;
        if (title_ != nullptr) texts.push_back(title_);
        for (const Entry& entry : legend_) texts.push_back(entry.text);
        for (const Label& label : labels_) texts.push_back(label.item);
        return texts;
    }

    // The title and the legend in the chart's margins; the margins grow to hold them.
    void Layout() {
        const QRectF area = chart_->rect();
        const qreal left = area.left() + base_.left();
        const qreal width = std::max(0.0, area.width() - base_.left() - base_.right());
        qreal top = area.top() + base_.top();
        QMargins margins = base_;
        if (title_ != nullptr) {
            const QFontMetricsF metrics(title_->font());
            title_->setText(metrics.elidedText(titleText_, Qt::ElideRight, width));
            title_->setPos(left + (width - metrics.horizontalAdvance(title_->text())) / 2.0, top);
            const int height = static_cast<int>(std::ceil(metrics.height())) + 4;
            top += height;
            margins.setTop(margins.top() + height);
        }
        const bool shown = where_ != ChartData::Legend::None;
        for (const Entry& entry : legend_) {
            entry.text->setVisible(shown);
            entry.swatch->setVisible(shown);
        }
        if (shown && !legend_.empty()) {
            const QFontMetricsF metrics(chart_->legend()->font());
            const qreal rowHeight = std::ceil(metrics.height()) + 2.0;
            constexpr qreal kGap = 4.0, kSpacing = 16.0;
            // Entries left to right, a new row where the next would not fit.
            std::vector<std::vector<std::pair<const Entry*, qreal>>> rows(1);
            qreal x = 0.0;
            for (const Entry& entry : legend_) {
                entry.text->setText(
                    metrics.elidedText(entry.name, Qt::ElideRight, std::max(0.0, width - Swatch::kWidth - kGap)));
                const qreal w = Swatch::kWidth + kGap + metrics.horizontalAdvance(entry.text->text());
                if (x > 0.0 && x + w > width) {
                    rows.emplace_back();
                    x = 0.0;
                }
                rows.back().push_back({&entry, w});
                x += w + kSpacing;
            }
            const qreal height = static_cast<qreal>(rows.size()) * rowHeight + 4.0;
            qreal y = where_ == ChartData::Legend::Top ? top + 2.0 : area.bottom() - base_.bottom() - height + 2.0;
            for (const auto& row : rows) {
                qreal rowWidth = -kSpacing;
                for (const auto& [entry, w] : row) rowWidth += w + kSpacing;
                qreal at = left + std::max(0.0, (width - rowWidth) / 2.0);
                for (const auto& [entry, w] : row) {
                    entry->swatch->SetHeight(rowHeight);
                    entry->swatch->setPos(at, y);
                    entry->text->setPos(at + Swatch::kWidth + kGap, y + (rowHeight - metrics.height()) / 2.0);
                    at += w + kSpacing;
                }
                y += rowHeight;
            }
            if (where_ == ChartData::Legend::Top)
                margins.setTop(margins.top() + static_cast<int>(std::ceil(height)));
            else
                margins.setBottom(margins.bottom() + static_cast<int>(std::ceil(height)));
        }
        if (chart_->margins() != margins) chart_->setMargins(margins);
        Place();
    }

    // Each label beside its point, inside the plot and clear of the others: above, below, to
    // the right or left, else moved up or down a line at a time.
    void Place() {
        const QRectF plot = chart_->plotArea();
        std::vector<QRectF> taken;
        for (const Entry& entry : legend_)
            if (entry.text->isVisible()) taken.push_back(entry.text->mapRectToParent(entry.text->boundingRect()));
        for (const Label& label : labels_) {
            QXYSeries* series = label.at.series;
            const bool shown = label.at.point < series->count() && plot.isValid();
            label.item->setVisible(shown);
            if (!shown) continue;
            const QPointF p = chart_->mapToPosition(series->at(label.at.point), series);
            const QSizeF size = label.item->boundingRect().size();
            const qreal c = label.at.clearance;
            std::vector<QRectF> tries{
                QRectF(QPointF(p.x() - size.width() / 2.0, p.y() - c - size.height()), size),
                QRectF(QPointF(p.x() - size.width() / 2.0, p.y() + c), size),
                QRectF(QPointF(p.x() + c + 2.0, p.y() - size.height() / 2.0), size),
                QRectF(QPointF(p.x() - c - 2.0 - size.width(), p.y() - size.height() / 2.0), size),
            };
            for (int step = 1; step <= 8; ++step)
                for (int i = 0; i < 4; ++i)
                    tries.push_back(tries[static_cast<std::size_t>(i)].translated(0.0, -step * size.height()));
            for (int step = 1; step <= 8; ++step)
                for (int i = 0; i < 4; ++i)
                    tries.push_back(tries[static_cast<std::size_t>(i)].translated(0.0, step * size.height()));
            const auto clear = [&](const QRectF& r) {
                return std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(r); });
            };
            QRectF chosen;
            for (const QRectF& r : tries)
                if (plot.contains(r) && clear(r)) {
                    chosen = r;
                    break;
                }
            if (chosen.isNull()) {
                // No place in the plot: the first try, moved inside the chart.
                chosen = tries.front();
                const QRectF area = chart_->rect();
                chosen.moveLeft(std::clamp(chosen.left(), area.left(), area.right() - chosen.width()));
                chosen.moveTop(std::clamp(chosen.top(), area.top(), area.bottom() - chosen.height()));
            }
            label.item->setPos(chosen.topLeft());
            taken.push_back(chosen);
        }
    }

    QChart* chart_;
    QMargins base_;
    ChartData::Legend where_ = ChartData::Legend::None;
    QColor text_ = Qt::black;
    QString titleText_;
    QGraphicsSimpleTextItem* title_ = nullptr;
    std::vector<Entry> legend_;
    std::vector<Label> labels_;
};

// ---- Axes ----

QAbstractAxis* MakeAxis(const ChartAxis& axis, QChart* chart) {
    if (!axis.labels.isEmpty() || axis.dates) {
        // Labels at chosen values: the bars' years, or the starts of years on a date axis.
        auto* categories = new QCategoryAxis(chart);
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        categories->setStartValue(axis.low);
        categories->setGridLineVisible(axis.dates);
        for (const auto& [value, label] : axis.labels) categories->append(label, value);
        return categories;
    }
    return new QValueAxis(chart);
}

// Ticks at the starts of years from `low` to `high`, at every 1st, 2nd, 5th, 10th or 20th
// year so that at most `most` labels show; in a range holding fewer than two year starts, at
// the starts of months.
QList<QPair<double, QString>> DateTicks(double low, double high, const QString& format, int most) {
    QList<QPair<double, QString>> ticks;
    const QDate from = AxisDate(low).date();
    const QDate to = AxisDate(high).date();
    const auto at = [](QDate day) {
        return static_cast<double>(QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    };
    const int years = to.year() - from.year();
    if (years >= 2) {
        int every = 1;
        for (int step : {2, 5, 10, 20})
            if (years / every > most) every = step;
        for (int year = from.year() + 1; year <= to.year(); ++year)
            if (year % every == 0)
                ticks.append({at(QDate(year, 1, 1)),
                              QDate(year, 1, 1).toString(format.isEmpty() ? QStringLiteral("yyyy") : format)});
        return ticks;
    }
    const int months = years * 12 + to.month() - from.month();
    // Labels of months are about twice as wide as years.
    int every = 1;
    for (int step : {2, 3, 6})
        if (months / every > std::max(2, most / 2)) every = step;
    for (QDate month = QDate(from.year(), from.month(), 1).addMonths(1); month <= to; month = month.addMonths(1))
        if ((month.month() - 1) % every == 0) ticks.append({at(month), month.toString(QStringLiteral("MM/yyyy"))});
    return ticks;
}

// The range of the points of every series on the chart, across (x) or up (y).
std::pair<double, double> PointsRange(QChart* chart, bool across) {
    double low = 0.0, high = 0.0;
    bool any = false;
    for (QAbstractSeries* s : chart->series())
        if (auto* series = qobject_cast<QXYSeries*>(s))
            for (const QPointF& p : series->points()) {
                const double v = across ? p.x() : p.y();
                low = any ? std::min(low, v) : v;
                high = any ? std::max(high, v) : v;
                any = true;
            }
    return {low, high};
}

// Room for marks at either end of the range (they would be cut by the plot's edge).
std::pair<bool, bool> MarksAtEdges(const std::vector<double>& marks, double low, double high) {
    const double near = (high - low) * kMarkRoom / 2.0;
    bool atLow = false, atHigh = false;
    for (double v : marks) {
        atLow = atLow || v <= low + near;
        atHigh = atHigh || v >= high - near;
    }
    return {atLow, atHigh};
}

// A date axis's range and ticks, as many as its labels leave room for in the plot's width.
// Asked as last time, the axis is left as it is: ranged again, the chart would be laid out
// anew for nothing.
void ApplyDateTicks(QChart* chart, QCategoryAxis* axis) {
    const QList<double> range = axis->property(kDateRange).value<QList<double>>();
    if (range.size() != 2) return;
    const QString format = axis->property(kDateFormat).toString();
    const qreal width = chart->plotArea().width() > 40.0 ? chart->plotArea().width()
                        : chart->size().width() > 0.0    ? chart->size().width() * 0.75
                                                         : 400.0;
    const qreal label = QFontMetricsF(axis->labelsFont()).horizontalAdvance(QStringLiteral("0000")) + 12.0;
    const int most = std::max(2, static_cast<int>(width / label));
    const QList<double> asked{range[0], range[1], static_cast<double>(most)};
    if (axis->property(kAskedRange).value<QList<double>>() == asked) return;
    const QList<QPair<double, QString>> ticks = DateTicks(range[0], range[1], format, most);
    QList<QPair<double, QString>> have;
    for (const QString& name : axis->categoriesLabels()) have.append({axis->endValue(name), name});
    if (have != ticks) {
        for (const QString& name : axis->categoriesLabels()) axis->remove(name);
        for (const auto& [value, name] : ticks) axis->append(name, value);
    }
    axis->setStartValue(range[0]);
    axis->setRange(range[0], range[1]);
    axis->setProperty(kAskedRange, QVariant::fromValue(asked));
}

// The axis's title, form and range; a range of its own is only set when one is given. Asked
// as last time, the axis is left as it is: ranged again, the chart would be laid out anew for
// nothing.
void ApplyAxis(QChart* chart, QAbstractAxis* axis, const ChartAxis& data, bool across,
               const std::vector<double>& marks) {
    if (axis->titleText() != data.title) axis->setTitleText(data.title);
    auto* categories = qobject_cast<QCategoryAxis*>(axis);
    if (categories != nullptr && data.dates) {
        auto [low, high] = data.low != data.high ? std::pair(data.low, data.high) : PointsRange(chart, across);
        if (low == high) high = low + 86400000.0;
        const auto [padLow, padHigh] = MarksAtEdges(marks, low, high);
        const double room = (high - low) * kMarkRoom;
        categories->setProperty(
            kDateRange, QVariant::fromValue(QList<double>{padLow ? low - room : low, padHigh ? high + room : high}));
        categories->setProperty(kDateFormat, data.format);
        ApplyDateTicks(chart, categories);
        return;
    }
    if (categories != nullptr) {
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
        return;
    }
    if (auto* values = qobject_cast<QValueAxis*>(axis)) {
        if (!data.format.isEmpty() && values->labelFormat() != data.format) values->setLabelFormat(data.format);
        if (data.low == data.high) return;
        const auto [padLow, padHigh] = MarksAtEdges(marks, data.low, data.high);
        const QList<double> asked{
            data.low,           data.high,          static_cast<double>(data.ticks), data.niceNumbers ? 1.0 : 0.0,
            padLow ? 1.0 : 0.0, padHigh ? 1.0 : 0.0};
        if (values->property(kAskedRange).value<QList<double>>() == asked) return;
        if (values->tickType() != QValueAxis::TicksFixed) values->setTickType(QValueAxis::TicksFixed);
        values->setRange(data.low, data.high);
        if (data.ticks > 0 && values->tickCount() != data.ticks) values->setTickCount(data.ticks);
        if (data.niceNumbers) values->applyNiceNumbers();
        if (padLow || padHigh) {
            // Ticks stay at the round values; the range only widens past them.
            const double low = values->min(), high = values->max();
            values->setTickAnchor(low);
            values->setTickInterval((high - low) / std::max(1, values->tickCount() - 1));
            values->setTickType(QValueAxis::TicksDynamic);
            const double room = (high - low) * kMarkRoom;
            values->setRange(padLow ? low - room : low, padHigh ? high + room : high);
        }
        values->setProperty(kAskedRange, QVariant::fromValue(asked));
    } else if (data.low != data.high) {
        axis->setRange(data.low, data.high);
    }
}

// ---- Colours ----

// The desktop's palette on everything but the data's own colours.
void ApplyPalette(QChart* chart, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    chart->setBackgroundBrush(base);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setTitleBrush(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(Blend(text, base, 60));
        axis->setGridLineColor(Blend(text, base, 18));
    }
    for (QAbstractSeries* s : chart->series()) {
        if (auto* pie = qobject_cast<QPieSeries*>(s))
            for (QPieSlice* slice : pie->slices()) {
                slice->setLabelColor(text);
                if (slice->pen().style() != Qt::NoPen)
                    slice->setPen(QPen(InkColor(ChartLine::Ink::Soft, palette), 1.0));
            }
        auto* series = qobject_cast<QXYSeries*>(s);
        const QVariant ink = series != nullptr ? series->property(kInk) : QVariant();
        if (!ink.isValid()) continue;
        const QColor color = InkColor(static_cast<ChartLine::Ink>(ink.toInt()), palette);
        if (auto* marks = qobject_cast<QScatterSeries*>(series)) {
            marks->setColor(color);
            marks->setBorderColor(color);
        } else {
            QPen pen = series->pen();
            pen.setColor(color);
            series->setPen(pen);
        }
    }
    if (Decor* decor = Decor::Of(chart)) decor->SetPalette(palette);
}

// ---- Series ----

// Each property is set only where it changes: a redraw at every keystroke then costs the new
// points and little else.
void ApplyLine(QXYSeries* series, const ChartLine& line, const QPalette& palette) {
    if (series->name() != line.name) series->setName(line.name);
    // A line a keystroke leaves as it was (the mortgage as it is, beside the changed one) is
    // not laid out again.
    if (series->points() != line.points) series->replace(line.points);
    const QVariant ink = line.ink == ChartLine::Ink::Color ? QVariant() : QVariant(static_cast<int>(line.ink));
    if (series->property(kInk) != ink) series->setProperty(kInk, ink);
    const QColor color = LineColor(line, palette);
    if (auto* marks = qobject_cast<QScatterSeries*>(series)) {
        const auto shape = line.marks == ChartLine::Marks::Squares ? QScatterSeries::MarkerShapeRectangle
                                                                   : QScatterSeries::MarkerShapeCircle;
        if (marks->markerShape() != shape) marks->setMarkerShape(shape);
        if (marks->markerSize() != line.markSize) marks->setMarkerSize(line.markSize);
        if (color.isValid() && marks->color() != color) marks->setColor(color);
        if (marks->borderColor() != marks->color()) marks->setBorderColor(marks->color());
    } else if (color.isValid()) {
        const QPen pen(color, line.width, line.style);
        if (series->pen() != pen) series->setPen(pen);
    }
}

// The legend's entries and the labels of points of a chart of lines.
void ApplyLineDecor(QChart* chart, const ChartData& data) {
    const QList<QAbstractSeries*> all = chart->series();
    std::vector<LegendEntry> entries;
    std::vector<PointLabel> labels;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const ChartLine& line = data.lines[static_cast<std::size_t>(i)];
        auto* series = static_cast<QXYSeries*>(all[i]);
        const QVariant ink = series->property(kInk);
        if (line.inLegend && !line.name.isEmpty()) {
            if (auto* marks = qobject_cast<QScatterSeries*>(series))
                entries.push_back(
                    {line.name, line.marks == ChartLine::Marks::Squares ? Swatch::Kind::Square : Swatch::Kind::Circle,
                     QPen(), marks->color(), ink.isValid() ? series : nullptr});
            else
                entries.push_back(
                    {line.name, Swatch::Kind::Line, series->pen(), QColor(), ink.isValid() ? series : nullptr});
        }
        if (!line.pointLabel.isEmpty()) {
            const qsizetype count = line.labelledPoints < 0
                                        ? line.points.size()
                                        : std::min<qsizetype>(line.labelledPoints, line.points.size());
            const qreal clearance = line.marks == ChartLine::Marks::None ? 3.0 : line.markSize / 2.0 + 2.0;
            for (qsizetype p = 0; p < count; ++p) labels.push_back({series, p, line.pointLabel, clearance});
        }
    }
    Decor* decor = Decor::Of(chart);
    decor->SetLegend(entries);
    decor->SetLabels(std::move(labels));
}

std::pair<std::vector<double>, std::vector<double>> MarkPositions(const ChartData& data) {
    std::vector<double> xs, ys;
    for (const ChartLine& line : data.lines)
        if (line.marks != ChartLine::Marks::None)
            for (const QPointF& p : line.points) {
                xs.push_back(p.x());
                ys.push_back(p.y());
            }
    return {xs, ys};
}

// What the series and axes of a chart of lines are, so that a chart of the same shape is
// redrawn in place (quick enough for every keystroke) rather than built again.
QString ShapeOf(const ChartData& data) {
    QString shape = data.x.dates ? QStringLiteral("d") : QStringLiteral("v");
    for (const ChartLine& line : data.lines) shape += line.marks == ChartLine::Marks::None ? u'l' : u'm';
    return shape;
}

void AddLines(QChart* chart, const ChartData& data, const QPalette& palette) {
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
        ApplyLine(series, line, palette);
    }
}

void UpdateLines(QChart* chart, const ChartData& data, const QPalette& palette) {
    const QList<QAbstractSeries*> series = chart->series();
    for (qsizetype i = 0; i < series.size(); ++i)
        ApplyLine(static_cast<QXYSeries*>(series[i]), data.lines[static_cast<std::size_t>(i)], palette);
}

void ApplyLineAxes(QChart* chart, const ChartData& data) {
    const auto [xs, ys] = MarkPositions(data);
    ApplyAxis(chart, chart->axes(Qt::Horizontal).value(0), data.x, true, xs);
    ApplyAxis(chart, chart->axes(Qt::Vertical).value(0), data.y, false, ys);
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
    ApplyAxis(chart, x, data.x, true, {});
    QAbstractAxis* y = MakeAxis(data.y, chart);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    ApplyAxis(chart, y, data.y, false, {});
    if (!data.barName.isEmpty())
        Decor::Of(chart)->SetLegend({{data.barName, Swatch::Kind::Fill, QPen(), data.barColor}});
}

void AddPie(QChart* chart, const ChartData& data) {
    auto* series = new QPieSeries(chart);
    // The pie leaves room around it for labels set outside.
    series->setPieSize(0.62);
    std::vector<LegendEntry> entries;
    const auto shares =
        std::count_if(data.slices.begin(), data.slices.end(), [](const ChartSlice& s) { return s.value > 0.0; });
    for (const ChartSlice& s : data.slices) {
        QPieSlice* slice = series->append(s.label, s.value);
        slice->setBrush(s.color);
        // An outline in the palette's soft ink keeps a dark slice apart from a dark background;
        // none where one slice fills the pie, which would show the empty one as a radius.
        slice->setPen(s.value > 0.0 && shares > 1 ? QPen(Qt::gray, 1.0) : QPen(Qt::NoPen));
        // A slice of no size has no label: it would sit on its neighbour's.
        slice->setLabelVisible(s.value > 0.0 && !s.label.isEmpty());
        // A label is drawn beside its slice, with a line to it, so the text stays readable
        // however thin or dark the slice.
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelArmLengthFactor(0.12);
        // The legend names the colours.
        const QString name = s.name.isEmpty() ? s.label : s.name;
        if (!name.isEmpty()) entries.push_back({name, Swatch::Kind::Fill, QPen(), s.color});
    }
    chart->addSeries(series);
    Decor::Of(chart)->SetLegend(entries);
}

// The chart view: a frame in the desktop's highlight colour while it has the focus, and the
// desktop's colours when its palette changes.
class ChartView : public QChartView {
  public:
    explicit ChartView(QWidget* parent) : QChartView(parent) {}

  protected:
    void changeEvent(QEvent* event) override {
        QChartView::changeEvent(event);
        if (event->type() == QEvent::PaletteChange && chart() != nullptr) {
            ApplyPalette(chart(), palette());
            resetCachedContent();
        }
    }
    void focusInEvent(QFocusEvent* event) override {
        QChartView::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QChartView::focusOutEvent(event);
        viewport()->update();
    }
    void paintEvent(QPaintEvent* event) override {
        QChartView::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(viewport());
        QPen pen(palette().color(QPalette::Highlight), 2.0);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1.0, 1.0, -1.0, -1.0));
    }
};

}  // namespace

class ChartModule : public QObject, public ChartMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QM_CHART_MAKER_IID)
    Q_INTERFACES(qm::ChartMaker)

  public:
    QWidget* MakeChart(QWidget* parent) override {
        auto* view = new ChartView(parent);
        view->setRenderHint(QPainter::Antialiasing);
        view->setCacheMode(QGraphicsView::CacheBackground);
        return view;
    }

    void Draw(QWidget* widget, const ChartData& data) override {
        auto* view = qobject_cast<QChartView*>(widget);
        if (view == nullptr) return;
        view->setAccessibleName(data.name);
        view->setAccessibleDescription(data.description);
        const QPalette& palette = view->palette();
        const QString shape = data.kind == ChartData::Kind::Lines ? ShapeOf(data) : QString();
        QChart* old = view->chart();
        if (!shape.isEmpty() && old != nullptr && old->property("qmShape").toString() == shape) {
            Decor::Of(old)->SetFrame(data.title, data.margins, data.legend);
            UpdateLines(old, data, palette);
            ApplyLineAxes(old, data);
            ApplyLineDecor(old, data);
            return;
        }
        auto* chart = new QChart();
        chart->setProperty("qmShape", shape);
        chart->setBackgroundRoundness(0);
        chart->setDropShadowEnabled(false);
        chart->setAnimationOptions(QChart::NoAnimation);
        // The program draws its own legend (whole, whatever the width) and title.
        chart->legend()->setVisible(false);
        auto* decor = new Decor(chart);
        if (data.kind == ChartData::Kind::Lines) {
            AddLines(chart, data, palette);
            ApplyLineAxes(chart, data);
            ApplyLineDecor(chart, data);
        } else if (data.kind == ChartData::Kind::Bars) {
            AddBars(chart, data);
        } else {
            AddPie(chart, data);
        }
        ApplyPalette(chart, palette);
        decor->SetFrame(data.title, data.margins, data.legend);
        // The view lets its chart go on setChart.
        view->setChart(chart);
        delete old;
    }
};

}  // namespace qm

#include "chart_module.moc"
