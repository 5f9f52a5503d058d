// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Mortgage Amortization Schedule dialog (7003, AmortizationTable): every scheduled
// payment of a mortgage in a grid under a header with its main terms.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class AmortizationTable;
}

namespace qm {

class TVbxSpreadSheet;

class AmortizationTable : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7003;
    static constexpr int kGridId = 7143;

    /// Fills the grid from `mortgage` as the engine left it, holding TaskActive and showing
    /// progress; refuses (the grid stays hidden) while another task runs.
    AmortizationTable(const Mortgage& mortgage, QWidget* parent);
    ~AmortizationTable() override;

    TVbxSpreadSheet* Grid() const;
    bool Filled() const { return filled_; }

    /// Print (114): the grid becomes the report grid for the Output Contents dialog.
    void Print();
    /// More details (187).
    void MoreDetails();

  private:
    void Fill();

    std::unique_ptr<Ui::AmortizationTable> ui_;
    Mortgage mortgage_;
    bool filled_ = false;
};

}  // namespace qm
