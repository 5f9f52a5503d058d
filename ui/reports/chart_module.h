// The drawing half of TVbxGraph, in a module of its own (libqm_charts.so) that the program
// loads the first time a graph shows: Qt Charts brings OpenGL, EGL and GLX with it, which
// would otherwise load at every start, chart or no chart. The module and the program are
// built together; the version guards against a stray older module.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace qm {

/// What a graph shows, ready to draw: no property numbers or colour numbers left.
struct ChartPicture {
    bool bars = false;
    QString title;
    std::vector<double> values;
    /// Pies: the colour of each slice. Bars: one colour for every bar.
    std::vector<QColor> colors;
    QString bottomTitle;
    QString legend;
    /// Bars: the label under each bar, empty where none shows.
    QStringList shownLabels;
};

struct ChartModule {
    int version;
    /// A new, empty chart view, a child of `parent`.
    QWidget* (*create)(QWidget* parent);
    /// Replaces the chart of a view `create` made.
    void (*draw)(QWidget* view, const ChartPicture& picture);
};

inline constexpr int kChartModuleVersion = 1;

/// The module, loaded on the first call; null (with the reason in `error`) when it cannot
/// be loaded.
const ChartModule* LoadChartModule(QString* error = nullptr);

}  // namespace qm

/// The one symbol the module exports.
extern "C" const qm::ChartModule* qm_chart_module();
