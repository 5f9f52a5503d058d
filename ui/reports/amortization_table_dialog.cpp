// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reports/amortization_table_dialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "core/reports/amortization_table.h"
#include "ui/output/output_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/services/busy.h"
#include "ui/services/dialog_size.h"
#include "ui/services/status_display.h"
#include "ui/widgets/grid.h"
#include "ui/widgets/grid_editing.h"
#include "ui_amortization_table_dialog.h"

namespace qm {

// Shows a mortgage's payment schedule in a grid under its main terms, working on its own copy of
// the mortgage. The constructor wires the buttons, settles the header's direction for the screen's
// width and fills the grid last. Printing passes on the grid itself together with that copy, and
// the details box reads the same copy.
AmortizationTable::AmortizationTable(const Mortgage& mortgage, QWidget* parent)
    : Dialog(kId, parent), ui_(std::make_unique<Ui::AmortizationTable>()), mortgage_(mortgage) {
    ui_->setupUi(this);
    SetUpConventions();
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->print, &QPushButton::clicked, this, &AmortizationTable::Print);
    connect(ui_->moreDetails, &QPushButton::clicked, this, &AmortizationTable::MoreDetails);
    // On a screen too narrow for the two halves of the header side by side (640x480), they
    // stand one above the other, so that the dialog and its buttons stay on the screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QMargins frame = WindowFrameMargins(this);
    // The layout's minimum leaves out the window frame, so both side margins count: 630 + 8 + 8 =
    // 646 does not fit in 640 and stacks the header.
    if (screen && layout()->minimumSize().width() + frame.left() + frame.right() > screen->availableGeometry().width())
        ui_->headerRow->setDirection(QBoxLayout::TopToBottom);
    Fill();
}

AmortizationTable::~AmortizationTable() = default;

TVbxSpreadSheet* AmortizationTable::Grid() const {
    return ui_->grid;
}

void AmortizationTable::Fill() {
    // If the guard is not acquired, the fill ends with filled_ still false, and nothing here tries
    // again.
    TaskGuard guard(this);
    if (!guard.Acquired()) return;
    PumpMessages();
    StatusDisplay progress(parentWidget());
    progress.Create();
    {
        WaitCursor wait;
        ShowFigures(this, AmortizationHeaderFigures(mortgage_));
        const GridTable table = AmortizationGrid(mortgage_);
        const int rows = table.MaxRows();
        ui_->grid->Fill(table, [&](int row) {
            PumpMessages();
            // Row 90 of 360 gives 25. The product is widened because row * 100 overflows a 32-bit
            // int past about 21 million rows.
            progress.SetPercent(static_cast<int>(static_cast<long long>(row) * 100 / rows));
        });
        progress.SetPercent(100);
    }
    progress.hide();
    // filled_ is still false during the first fill, so editing is attached once, after the rows
    // are in.
    if (!filled_) EditReportFigures(ui_->grid, this);
    filled_ = true;
}

void AmortizationTable::Print() {
    OutputGridReport(*ui_->grid, mortgage_, this);
}

void AmortizationTable::MoreDetails() {
    MortgageDetails details(mortgage_, this);
    details.exec();
}

}  // namespace qm
