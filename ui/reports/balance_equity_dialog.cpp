// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/balance_equity_dialog.h"

#include <QPushButton>

#include "core/reports/balance_equity.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/services/message_box.h"
#include "ui/services/spin_edit.h"
#include "ui/widgets/graph.h"
#include "ui_equity_dialog.h"
#include "ui_remaining_balance_dialog.h"

namespace qm {

// Shows how a mortgage stands after a chosen payment, as figures and a two-slice pie, for two
// dialogs that differ in their form and in whether equity is shown. Each derived constructor
// builds its form and then calls SetUp, which wires the buttons and shows payment 1. Calculate
// reads the field and passes the number to Show, which redraws everything. The mortgage is held by
// reference, so it must outlive the dialog.
PaymentPositionDialog::PaymentPositionDialog(int dialogId, const Mortgage& mortgage, bool withEquity, QWidget* parent)
    : Dialog(dialogId, parent), mortgage_(mortgage), withEquity_(withEquity) {}

void PaymentPositionDialog::SetUp(TRangeSpinEdit* payment, TVbxGraph* graph) {
    edit_ = payment;
    graph_ = graph;
    SetUpConventions();
    // The two forms have separate Ui classes, so the shared code finds the buttons by control id;
    // they must already exist, which is why setupUi comes first.
    for (auto* button : findChildren<QPushButton*>()) {
        switch (ControlId(button)) {
            case ctl::kAllDone:
                connect(button, &QPushButton::clicked, this, &QDialog::accept);
                break;
            case ctl::kCalculate:
                connect(button, &QPushButton::clicked, this, &PaymentPositionDialog::Calculate);
                break;
            case ctl::kMoreDetails:
                connect(button, &QPushButton::clicked, this, [this] {
                    MortgageDetails details(mortgage_, this);
                    details.exec();
                });
                break;
            default:
                break;
        }
    }
    Show(1);
    edit_->setFocus();
    SetTypingLimit(edit_, PaymentDigitLimit(mortgage_.NumberPayments));
    // A mortgage with no payments would give the range 1 to 0; the floor makes it 1 to 1, while
    // 360 payments give 1 to 360.
    edit_->SetRange(1, std::max<int>(mortgage_.NumberPayments, 1));
    edit_->SetStep(1);
    edit_->UpdateArrows();
    // The equity dialog goes on to show the payment in the field's text; the balance dialog stays
    // at payment 1 until Calculate is pressed.
    if (withEquity_) Calculate();
}

void PaymentPositionDialog::Calculate() {
    // "1,5" would be read as payment 15: refused with the field's message.
    if (RefuseDecimalComma(this, {{edit_, BadCountMessage("the number of payments made")}})) return;
    // After a refusal this is not reached, so payment_, the pie and the figures keep the last
    // payment shown.
    Show(ReadPaymentNumber(edit_->text().toStdString(), mortgage_.NumberPayments));
}

void PaymentPositionDialog::Show(int p) {
    payment_ = p;
    const PieSlices pie = withEquity_ ? EquityPie(mortgage_, p) : BalancePie(mortgage_, p);
    graph_->SetProp(GraphProp::GraphTitle, withEquity_ ? kEquityPieTitle : kBalancePieTitle);
    // ThisPoint selects the slice that the next ColorData colours, so each pair must keep its
    // order.
    graph_->SetProp(GraphProp::ThisPoint, 1);
    graph_->SetProp(GraphProp::ColorData, 8);
    graph_->SetProp(GraphProp::ThisPoint, 2);
    graph_->SetProp(GraphProp::ColorData, 12);
    graph_->SetPointNames(withEquity_ ? QStringList{QStringLiteral("Payments made"), QStringLiteral("Payments to come")}
                                      : QStringList{QStringLiteral("Paid off"), QStringLiteral("Owed")});
    graph_->SetProp(GraphProp::QuickData, QString::fromStdString(PieQuickData(pie)));
    graph_->SetProp(GraphProp::DrawMode, 2);
    ShowFigures(this, BalanceFigures(mortgage_, p, withEquity_));
    if (edit_) edit_->UpdateArrows();
}

RemainingBalance::RemainingBalance(const Mortgage& mortgage, QWidget* parent)
    : PaymentPositionDialog(kId, mortgage, false, parent), ui_(std::make_unique<Ui::RemainingBalance>()) {
    ui_->setupUi(this);
    SetUp(ui_->payment, ui_->graph);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares it.
RemainingBalance::~RemainingBalance() = default;

Equity::Equity(const Mortgage& mortgage, QWidget* parent)
    : PaymentPositionDialog(kId, mortgage, true, parent), ui_(std::make_unique<Ui::Equity>()) {
    ui_->setupUi(this);
    SetUp(ui_->payment, ui_->graph);
}

Equity::~Equity() = default;

}  // namespace qm
