// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ChartArea: the place of a chart in a dialog. The first one made loads the chart module
// (qm_charts); where it cannot be loaded the place says so in words, and the dialog works on
// without its chart.
#pragma once

#include <QString>
#include <QWidget>

#include "core/engine/calendar.h"
#include "ui/charts/chart_maker.h"

namespace qm {

class ChartArea : public QWidget {
    Q_OBJECT
  public:
    explicit ChartArea(QWidget* parent = nullptr);

    /// Shows `data` in place of what the chart showed.
    void Draw(const ChartData& data);
    /// The chart view the module made, or the text that stands in its place: the widget that
    /// takes the focus, a control number and a screen reader's attention.
    QWidget* View() const { return view_; }
    /// False when the chart module could not be loaded.
    bool HasChart() const { return maker_ != nullptr; }

  private:
    ChartMaker* maker_;
    QWidget* view_;
};

/// A date's place on a date axis (milliseconds since 1970 UTC): noon of the day, so the axis
/// shows that day in any time zone.
qreal ChartTime(DayNumber day);

/// Where the chart module is looked for: at the same place relative to the program in the
/// build tree as installed (<bindir>/../<libdir>/quillmont/qm_charts.so).
QString ChartModulePath();
/// Loads the chart module from `path` from the next chart on, in place of the program's own
/// (a test's damaged install). A module already loaded stays loaded.
void UseChartModule(const QString& path);

}  // namespace qm
