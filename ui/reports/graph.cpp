/*
 * Shows a small pie or bar chart whose drawing is done by a chart module loaded at run time.
 * Callers set properties one at a time; these only store values, colours and texts, and DrawMode 2
 * packs the stored state into a ChartPicture and hands it to the module. Values and colours are
 * two lists kept at the same length, and a current point, counted from 1, says which entry a
 * single value or colour goes to. If no module can be loaded, the widget shows the reason instead,
 * and the properties still work but drawing does nothing.
 */
#include "ui/reports/graph.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <array>

#include "ui/reports/chart_module.h"

namespace qm {

// Numbers 0 to 15 pick from the palette and anything else gives mid grey, so a bad number never
// indexes out of range. For example 12 gives (255, 0, 0) and 16 gives (128, 128, 128). Both 0 and
// 8 are black.
QColor GraphColor(int number) {
    static const std::array<QColor, 16> palette{
        QColor(0, 0, 0),   QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0), QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(0, 0, 0),   QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0), QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    return number >= 0 && number < 16 ? palette[static_cast<std::size_t>(number)] : QColor(128, 128, 128);
}

// Returns null when no module can be used, and writes to error only in that case. The pointer may
// be left out, as Draw does.
const ChartModule* LoadChartModule(QString* error) {
    struct Loaded {
        const ChartModule* module = nullptr;
        QString error;
    };
    // The search runs once per process and its outcome is kept, failure included, so a module put
    // in place later is not noticed until the program restarts.
    static const Loaded loaded = [] {
        Loaded result;
        // Installed beside the program's libraries; in the build tree, where it was built.
        const QStringList candidates{
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QM_CHART_MODULE_INSTALLED)),
            QStringLiteral(QM_CHART_MODULE_BUILT)};
        QStringList reasons;
        for (const QString& path : candidates) {
            // A path with no file leaves no reason behind, so an empty list of reasons further
            // down means that neither candidate exists.
            if (!QFileInfo::exists(path)) continue;
            // Destroying a QLibrary does not unload the library, so the module pointer stays valid
            // after this local goes out of scope.
            QLibrary library(path);
            const auto entry = reinterpret_cast<const ChartModule* (*)()>(library.resolve("qm_chart_module"));
            const ChartModule* module = entry ? entry() : nullptr;
            // The version is compared before the module is handed out, because callers use its
            // functions through the struct layout this program was built with.
            if (module && module->version == kChartModuleVersion) {
                result.module = module;
                return result;
            }
            reasons << (entry ? path + QStringLiteral(": another version") : library.errorString());
        }
        result.error = reasons.isEmpty() ? QStringLiteral("The chart module %1 is missing.").arg(candidates.front())
                                         : reasons.join(QLatin1Char('\n'));
        return result;
    }();
    if (error && !loaded.module) *error = loaded.error;
    return loaded.module;
}

TVbxGraph::TVbxGraph(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The module loads with the first graph, so a start that shows none never loads it.
    QString error;
    if (const ChartModule* module = LoadChartModule(&error)) {
        view_ = module->create(this);
        // A picture, not a control: Tab passes it by; a screen reader names it by its title.
        view_->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(view_);
    } else {
        // No chart, but say why in its place rather than leave a blank.
        auto* notice = new QLabel(error, this);
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        layout->addWidget(notice);
    }
    // A new graph is a two-point pie.
    EnsurePoints(2);
    // Puts up the initial picture; without a module there is no view and Draw returns at once.
    Draw();
}

// Sets the exact length of both lists, so it can also shorten them: a smaller count drops the
// points at the end. Added points start with value 0 and colour 0, and a negative count counts as
// 0.
void TVbxGraph::EnsurePoints(int count) {
    if (count < 0) count = 0;
    values_.resize(static_cast<std::size_t>(count), 0.0);
    colors_.resize(static_cast<std::size_t>(count), 0);
}

// The three overloads pass a property on to the one that stores it: GraphData to the double form,
// titles and QuickData to the text form, the rest here. A property needs exactly one storing
// overload, or the calls would go round without end.
void TVbxGraph::SetProp(GraphProp prop, int value) {
    switch (prop) {
        case GraphProp::NumPoints:
            EnsurePoints(value);
            break;
        case GraphProp::ThisSet:
            break;  // one data set
        case GraphProp::ThisPoint:
            // Stored unchecked; the code that uses the point tests its range.
            point_ = value;
            break;
        case GraphProp::ColorData:
            if (point_ >= 1) {
                // Writing past the end grows the graph: point 3 on a two-point pie makes it three
                // points. Entry point_ - 1 is the one written, as points count from 1.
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
        // Other properties lose their fraction, so 2.9 points become 2.
        SetProp(prop, static_cast<int>(value));
        return;
    }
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
        // The line end becomes one more separator and empty parts are skipped, so "10\t20\r\n"
        // gives two values, not three. Text that is not a number becomes 0 and still takes up a
        // point.
        const QStringList parts = QString(value)
                                      .replace(QLatin1String("\r\n"), QLatin1String("\t"))
                                      .split(QRegularExpression(QStringLiteral("[\\t ]+")), Qt::SkipEmptyParts);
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
            // A current point outside the list reads as 0 and, unlike a write, does not grow it.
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

// Thins the labels so that they don't overlap, with blanks for those left out so the list still
// has one entry per bar. Numeric labels are kept by their value, others by position: with 30 bars
// labelled from 2021, the step is 5 and 2025, 2030 and so on are shown.
QStringList TVbxGraph::ShownBarLabels() const {
    const int count = static_cast<int>(values_.size());
    // About twelve four-digit labels fit under a graph of a dialog's width.
    const int every = count <= 12 ? 1 : count <= 24 ? 2 : count <= 60 ? 5 : 10;
    QStringList shown;
    for (int i = 0; i < count; ++i) {
        // A bar without a label of its own gets its number, counted from 1.
        const QString label = i < barLabels_.size() ? barLabels_[i] : QString::number(i + 1);
        bool number = false;
        const int value = label.toInt(&number);
        shown << ((number ? value % every == 0 : i % every == 0) ? label : QString());
    }
    return shown;
}

void TVbxGraph::Draw() {
    if (!view_) return;
    view_->setAccessibleName(title_);
    ChartPicture picture;
    picture.bars = type_ == kBars;
    picture.title = title_;
    picture.values = values_;
    if (picture.bars) {
        // Bars share one colour, that of the first point, or 9 (blue) when there are no points. A
        // pie gets a colour for each slice.
        picture.colors = {GraphColor(colors_.empty() ? 9 : colors_.front())};
        picture.bottomTitle = bottomTitle_;
        picture.legend = legend_;
        picture.shownLabels = ShownBarLabels();
    } else {
        for (int color : colors_) picture.colors.push_back(GraphColor(color));
    }
    // Cannot be null here: view_ exists only if the module loaded, and LoadChartModule keeps
    // returning that same module.
    LoadChartModule()->draw(view_, picture);
}

}  // namespace qm
