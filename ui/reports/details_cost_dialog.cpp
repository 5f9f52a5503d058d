// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/details_cost_dialog.h"

#include <QPushButton>

#include "core/reports/details_cost.h"
#include "ui/widgets/graph.h"
#include "ui_cost_dialog.h"
#include "ui_mortgage_details_dialog.h"

namespace qm {

// The mortgage is read only while the constructor runs; no copy or reference is kept, so the
// dialog shows the figures as they stood when it was opened.
MortgageDetails::MortgageDetails(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::MortgageDetails>()) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    ShowFigures(this, MortgageDetailsFigures(mortgage));
}

// Defined here because the header only declares Ui::MortgageDetails, and unique_ptr needs the
// complete type to delete it.
MortgageDetails::~MortgageDetails() = default;

Cost::Cost(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::Cost>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    // Uses the member copy, since the constructor's reference may be gone by the time of a click.
    // exec() blocks until the second dialog closes, so it can live on the stack.
    connect(ui_->moreDetails, &QPushButton::clicked, this, [this] {
        MortgageDetails details(mortgage_, this);
        details.exec();
    });
    const CostPie pie = CostOfMortgagePie(mortgage_);
    TVbxGraph* graph = ui_->graph;
    graph->SetProp(GraphProp::GraphTitle, "Principal (black) vs Interest (red)");
    // ThisPoint picks the slice that the next ColorData paints, so the calls must stay in pairs.
    // In GraphColor 8 is black and 12 is red, which the title's wording relies on.
    graph->SetProp(GraphProp::ThisPoint, 1);
    graph->SetProp(GraphProp::ColorData, 8);
    graph->SetProp(GraphProp::ThisPoint, 2);
    graph->SetProp(GraphProp::ColorData, 12);
    graph->SetPointNames({QStringLiteral("Principal"), QStringLiteral("Interest")});
    graph->SetProp(GraphProp::QuickData, QString::fromStdString(CostPieQuickData(pie)));
    // Comes last: the settings before it only store state, and DrawMode 2 draws what has been
    // stored.
    graph->SetProp(GraphProp::DrawMode, 2);

    ShowFigures(this, CostFigures(mortgage_));
}

Cost::~Cost() = default;

TVbxGraph* Cost::Graph() const {
    return ui_->graph;
}

}  // namespace qm
