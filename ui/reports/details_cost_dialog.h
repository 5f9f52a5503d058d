// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Mortgage Details (7001) and Cost of Mortgage (7019) dialogs: summaries of a mortgage as
// the engine left it; Cost adds a pie of principal against interest.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class MortgageDetails;
class Cost;
}  // namespace Ui

namespace qm {

class TVbxGraph;

class MortgageDetails : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7001;

    MortgageDetails(const Mortgage& mortgage, QWidget* parent);
    ~MortgageDetails() override;

  private:
    std::unique_ptr<Ui::MortgageDetails> ui_;
};

class Cost : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7019;
    static constexpr int kGraphId = 4607;

    Cost(const Mortgage& mortgage, QWidget* parent);
    ~Cost() override;

    TVbxGraph* Graph() const;

  private:
    std::unique_ptr<Ui::Cost> ui_;
    Mortgage mortgage_;  // for More details
};

}  // namespace qm
