/*
 * Shows the current mortgage's main figures above its payment-by-payment grid, all loaded while
 * the dialog is being constructed. Loading handles pending messages as it goes and reports its
 * progress in a separate display, so a task guard is taken before anything else and a refused
 * guard leaves the dialog unfilled. Printing and further details open as modal dialogs on top of
 * this one.
 */
#include "reports/amortization_table_dialog.h"

#include <QPushButton>

#include "app/busy.h"
#include "app/state.h"
#include "app/status_display.h"
#include "engine/text_forms.h"
#include "output/output_dialog.h"
#include "output/report_output.h"
#include "reports/amortization_table.h"
#include "reports/details_cost_dialog.h"
#include "reports/grid.h"
#include "ui_amortization_table_dialog.h"

namespace qm {

AmortizationTable::AmortizationTable(QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::AmortizationTable>()) {
    // The child widgets exist only after this call, so the connections and Fill must come later.
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->print, &QPushButton::clicked, this, &AmortizationTable::Print);
    connect(ui_->moreDetails, &QPushButton::clicked, this, &AmortizationTable::MoreDetails);
    Fill();
}

AmortizationTable::~AmortizationTable() = default;

TVbxSpreadSheet* AmortizationTable::Grid() const {
    return ui_->grid;
}

void AmortizationTable::Fill() {
    TaskGuard guard(this);
    if (!guard.Acquired()) return;
    PumpMessages();
    StatusDisplay progress(parentWidget());
    progress.Create();
    {
        WaitCursor wait;
        const Mortgage& m = CurrentMortgage();
        ui_->startDate->setText(QString::fromStdString(FormatDate(m.StartDate)));
        ui_->principal->setText(QString::fromStdString(FormatMoney(m.Principal)));
        ui_->averageRate->setText(QString::fromStdString(FormatAverageRate(m)));
        ui_->term->setText(QString::fromStdString(FormatTerm(m.NumberPayments, m.PaymentsPerYear)));
        ui_->years->setText(QString::fromStdString(FormatTermYears(m.NumberPayments, m.PaymentsPerYear)));

        const GridTable table = AmortizationGrid(m);
        const int rows = table.MaxRows();
        // The callback runs during the fill and turns the row into a percentage: row 90 of 360
        // gives 25. The product is taken in long long so that a large row number cannot overflow
        // it.
        ui_->grid->Fill(table, [&](int row) {
            PumpMessages();
            progress.SetPercent(static_cast<int>(static_cast<long long>(row) * 100 / rows));
        });
        progress.SetPercent(100);
    }
    progress.hide();
    // Set only after a complete fill; the early return above leaves it untouched.
    filled_ = true;
}

void AmortizationTable::Print() {
    // Declared before the output dialog, so the scope on the grid lasts until that dialog has
    // closed and been destroyed.
    ReportGridScope scope(ui_->grid);
    OutputPCF output(this);
    output.exec();
}

void AmortizationTable::MoreDetails() {
    MortgageDetails details(this);
    details.exec();
}

}  // namespace qm
