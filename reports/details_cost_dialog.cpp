/*
 * Two read-only dialogs show figures of the current mortgage: one as labels alone, the other with
 * a pie of principal against interest. Both copy formatted text into their widgets once, in the
 * constructor, so a later change to the mortgage does not appear in a dialog already open. The pie
 * dialog can open the details dialog on top of itself.
 */
#include "reports/details_cost_dialog.h"

#include <QPushButton>

#include "app/state.h"
#include "engine/text_forms.h"
#include "reports/details_cost.h"
#include "reports/graph.h"
#include "ui_cost_dialog.h"
#include "ui_mortgage_details_dialog.h"

namespace qm {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

MortgageDetails::MortgageDetails(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::MortgageDetails>()) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    // A reference to the shared mortgage, used only within the constructor; the dialog keeps the
    // formatted text, not the mortgage.
    const Mortgage& m = CurrentMortgage();
    ui_->principal->setText(Text(FormatMoney(m.Principal)));
    ui_->averageRate->setText(Text(FormatAverageRate(m)));
    ui_->payment->setText(Text(FormatMoney(m.Payment)));
    ui_->term->setText(Text(FormatTerm(m.NumberPayments, m.PaymentsPerYear)));
    ui_->years->setText(Text(FormatTermYears(m.NumberPayments, m.PaymentsPerYear)));
    // The cost shown is the interest alone; the principal repaid is not part of it.
    ui_->cost->setText(Text(FormatMoney(m.TotalInterest)));
    ui_->lastPayment->setText(Text(FormatMoney(m.LastPayment)));
    ui_->lastPaymentDate->setText(Text(FormatDate(m.PayoffDate)));
    ui_->startDate->setText(Text(FormatDate(m.StartDate)));
    ui_->extraPaid->setText(Text(FormatMoney(TotalExtraPrincipal(m))));
}

// Defined here, where the generated ui header makes the type held by the unique_ptr complete, as
// deleting it requires.
MortgageDetails::~MortgageDetails() = default;

Cost::Cost(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::Cost>()) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->moreDetails, &QPushButton::clicked, this, [this] {
        // The details dialog lives on the stack, and exec blocks until it is closed, so each press
        // builds a new one from the mortgage as it then stands.
        MortgageDetails details(this);
        details.exec();
    });
    const Mortgage& m = CurrentMortgage();
    const CostPie pie = CostOfMortgagePie(m);
    TVbxGraph* graph = ui_->graph;
    graph->SetProp(GraphProp::GraphTitle, "Principal (black) vs Interest (red)");
    // Each colour applies to the point selected just before it, so these pairs must stay together
    // and in order: point 1 gets 8, point 2 gets 12.
    graph->SetProp(GraphProp::ThisPoint, 1);
    graph->SetProp(GraphProp::ColorData, 8);
    graph->SetProp(GraphProp::ThisPoint, 2);
    graph->SetProp(GraphProp::ColorData, 12);
    graph->SetProp(GraphProp::QuickData, QString::fromStdString(CostPieQuickData(pie)));
    // The drawing mode is set last, once the title, colours and data are in place.
    graph->SetProp(GraphProp::DrawMode, 2);

    ui_->principal->setText(Text(FormatMoney(m.Principal)));
    ui_->averageRate->setText(Text(FormatAverageRate(m)));
    ui_->term->setText(Text(FormatTerm(m.NumberPayments, m.PaymentsPerYear)));
    ui_->years->setText(Text(FormatTermYears(m.NumberPayments, m.PaymentsPerYear)));
    ui_->cost->setText(Text(FormatMoney(m.TotalInterest)));
    ui_->extraPaid->setText(Text(FormatMoney(TotalExtraPrincipal(m))));
}

Cost::~Cost() = default;

// The caller borrows this pointer; the graph is a child widget and is destroyed with the dialog.
TVbxGraph* Cost::Graph() const {
    return ui_->graph;
}

}  // namespace qm
