// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/yearly_pi_dialog.h"

#include <QPushButton>

#include "core/reports/yearly_pi.h"
#include "ui/output/output_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/dialog_size.h"
#include "ui/widgets/graph.h"
#include "ui/widgets/grid.h"
#include "ui_yearly_pi_dialog.h"

namespace qm {

// Shows a mortgage year by year as a bar graph and a grid, both filled once in the constructor.
// The graph is fed through properties one point at a time and then gets its titles and year
// labels. Print sends only the grid to output. Print and the details button read the mortgage
// through the stored reference, so it has to outlive the dialog.
YearlyPI::YearlyPI(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::YearlyPI>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->print, &QPushButton::clicked, this, &YearlyPI::Print);
    connect(ui_->moreDetails, &QPushButton::clicked, this, [this] {
        MortgageDetails details(mortgage_, this);
        details.exec();
    });

    WaitCursor wait;
    TVbxGraph* graph = ui_->graph;
    const std::vector<float> bars = YearlyGraphValues(mortgage);
    QStringList years;
    graph->SetProp(GraphProp::GraphType, TVbxGraph::kBars);
    graph->SetProp(GraphProp::NumPoints, static_cast<int>(bars.size()));
    graph->SetProp(GraphProp::ThisSet, 1);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        // Points count from 1 while k counts from 0: with a FirstYear of 2020, k = 2 fills point 3
        // and labels it 2022. ThisPoint goes first, as it chooses the point whose colour and value
        // follow.
        graph->SetProp(GraphProp::ThisPoint, static_cast<int>(k) + 1);
        graph->SetProp(GraphProp::ColorData, 9);
        graph->SetProp(GraphProp::GraphData, static_cast<double>(bars[k]));
        years << QString::number(mortgage.FirstYear + static_cast<int>(k));
    }
    graph->SetBottomTitle(QString::fromLatin1(kYearlyGraphBottomTitle));
    graph->SetLegendText(QString::fromLatin1(kYearlyGraphLegend));
    graph->SetBarLabels(years);
    graph->SetProp(GraphProp::DrawMode, 2);
    ui_->grid->Fill(YearlyPIGrid(mortgage));
    OpenAtContentsSize(this);
}

YearlyPI::~YearlyPI() = default;

TVbxGraph* YearlyPI::Graph() const {
    return ui_->graph;
}

TVbxSpreadSheet* YearlyPI::Grid() const {
    return ui_->grid;
}

void YearlyPI::Print() {
    OutputGridReport(*ui_->grid, mortgage_, this);
}

}  // namespace qm
