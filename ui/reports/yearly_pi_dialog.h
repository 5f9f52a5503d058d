// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Yearly Principal and Interest dialog (1110, YearlyPI): per calendar year, the principal's
// share of the money paid as bars, above a grid with the yearly figures and the balance.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class YearlyPI;
}

namespace qm {

class TVbxGraph;
class TVbxSpreadSheet;

class YearlyPI : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 1110;
    static constexpr int kGraphId = 4603;
    static constexpr int kGridId = 4604;

    YearlyPI(const Mortgage& mortgage, QWidget* parent);
    ~YearlyPI() override;

    TVbxGraph* Graph() const;
    TVbxSpreadSheet* Grid() const;

    /// Print (114): the grid goes to the Output Contents dialog.
    void Print();

  private:
    std::unique_ptr<Ui::YearlyPI> ui_;
    const Mortgage& mortgage_;
};

}  // namespace qm
