#include "ui/reports/details_cost_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

#include "core/engine/text_forms.h"
#include "core/reports/details_cost.h"
#include "ui/reports/graph.h"
#include "ui/services/state.h"
#include "ui_cost_dialog.h"
#include "ui_mortgage_details_dialog.h"

namespace qm {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The figures both dialogs show, each in its static by control number.
void ShowSummary(QWidget* dialog, const Mortgage& m) {
    const std::pair<int, std::string> figures[] = {
        {7024, FormatMoney(m.Principal)},
        {7026, FormatAverageRate(m)},
        {7020, FormatTerm(m.NumberPayments, m.PaymentsPerYear)},
        {7023, FormatTermYears(m.NumberPayments, m.PaymentsPerYear)},
        {7021, FormatMoney(m.TotalInterest)},
        {7064, FormatMoney(TotalExtraPrincipal(m))},
    };
    for (const auto& [id, text] : figures) {
        if (auto* label = qobject_cast<QLabel*>(FindControl(dialog, id))) label->setText(Text(text));
    }
}

}  // namespace

MortgageDetails::MortgageDetails(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::MortgageDetails>()) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    const Mortgage& m = CurrentMortgage();
    ShowSummary(this, m);
    ui_->payment->setText(Text(FormatMoney(m.Payment)));
    ui_->lastPayment->setText(Text(FormatMoney(m.LastPayment)));
    ui_->lastPaymentDate->setText(Text(FormatDate(m.PayoffDate)));
    ui_->startDate->setText(Text(FormatDate(m.StartDate)));
}

MortgageDetails::~MortgageDetails() = default;

Cost::Cost(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::Cost>()) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->moreDetails, &QPushButton::clicked, this, [this] {
        MortgageDetails details(this);
        details.exec();
    });
    const Mortgage& m = CurrentMortgage();
    const CostPie pie = CostOfMortgagePie(m);
    TVbxGraph* graph = ui_->graph;
    graph->SetProp(GraphProp::GraphTitle, "Principal (black) vs Interest (red)");
    graph->SetProp(GraphProp::ThisPoint, 1);
    graph->SetProp(GraphProp::ColorData, 8);
    graph->SetProp(GraphProp::ThisPoint, 2);
    graph->SetProp(GraphProp::ColorData, 12);
    graph->SetProp(GraphProp::QuickData, QString::fromStdString(CostPieQuickData(pie)));
    graph->SetProp(GraphProp::DrawMode, 2);

    ShowSummary(this, m);
}

Cost::~Cost() = default;

TVbxGraph* Cost::Graph() const {
    return ui_->graph;
}

}  // namespace qm
