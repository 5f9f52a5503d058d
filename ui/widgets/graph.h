// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TVbxGraph: the business graph of the report dialogs, driven through the graph's named
// properties: a two-slice pie of principal against interest, or bars by year. The chart
// module draws it (see ui/charts/chart_area.h).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace qm {

class ChartArea;

enum class GraphProp {
    NumPoints = 16,
    ThisSet = 17,
    ThisPoint = 18,
    GraphData = 19,
    ColorData = 20,
    GraphType = 26,
    GraphTitle = 30,
    DrawMode = 34,
    QuickData = 53,
};

/// The graph's colour numbers: 8 black, 12 red, 9 the yearly bars; the rest of the usual
/// sixteen-colour palette for anything else.
QColor GraphColor(int number);

class TVbxGraph : public QWidget {
    Q_OBJECT
  public:
    /// Graph types: 2 a pie, 4 bars.
    static constexpr int kPie = 2;
    static constexpr int kBars = 4;

    explicit TVbxGraph(QWidget* parent = nullptr);

    void SetProp(GraphProp prop, int value);
    void SetProp(GraphProp prop, double value);
    void SetProp(GraphProp prop, const QString& value);
    void SetProp(GraphProp prop, const char* value) { SetProp(prop, QString::fromUtf8(value)); }
    double GetProp(GraphProp prop) const;
    QString GetPropText(GraphProp prop) const;

    /// The values of the data set, point 1 first.
    const std::vector<double>& Values() const { return values_; }
    /// The colour numbers of the points.
    const std::vector<int>& Colors() const { return colors_; }
    QString Title() const { return title_; }
    /// The bottom title and the data set's legend text of the bar graph.
    void SetBottomTitle(const QString& text) { bottomTitle_ = text; }
    void SetLegendText(const QString& text) { legend_ = text; }
    /// What each point stands for ("Paid off", "Owed"): the pie's legend and the words of the
    /// graph's accessible description.
    void SetPointNames(const QStringList& names) { names_ = names; }
    /// The graph's values as a screen reader says them: "Paid off 0.05 %, owed 99.95 %".
    QString Description() const;
    /// The labels under the bars (point numbers without them). Where there is no room for
    /// every label, whole-number labels show at every 2nd, 5th or 10th value
    /// (other labels at every 2nd, 5th or 10th bar).
    void SetBarLabels(const QStringList& labels) { barLabels_ = labels; }
    /// The labels the bar graph shows on its axis, by bar (empty where none shows).
    QStringList ShownBarLabels() const;

    /// The chart view the chart module made (or the words in its place).
    QWidget* View() const;

  private:
    void Draw();
    void EnsurePoints(int count);

    ChartArea* chart_;
    int type_ = kPie;
    int point_ = 1;
    std::vector<double> values_;
    std::vector<int> colors_;
    QString title_;
    QString quickData_;
    QString bottomTitle_;
    QString legend_;
    QStringList barLabels_;
    QStringList names_;
};

}  // namespace qm
