// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Mortgage Comparisons dialog (7007, MortgageCompare): the regular payment for a range of
// principals against a range of rates, at the mortgage's frequency and term.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class MortgageCompare;
}

namespace qm {

class CompareGrid;
class TVbxSpreadSheet;

class MortgageCompare : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7007;
    static constexpr int kGridId = 4609;

    /// Starts from the mortgage's principal and average rate and shows the grid at once.
    MortgageCompare(const Mortgage& mortgage, QWidget* parent);
    ~MortgageCompare() override;

    /// Calculate (119): reads the six fields, writes them back in their forms and shows the
    /// grid. Counts above 1000 are held to 1000.
    /// A field with a decimal comma is refused with its message and nothing is shown (false).
    bool Calculate();
    /// Print (114): Calculate, then the grid goes to the Output Contents dialog.
    void Print();

    TVbxSpreadSheet* Grid() const;

  private:
    std::unique_ptr<Ui::MortgageCompare> ui_;
    const Mortgage& mortgage_;
};

}  // namespace qm
