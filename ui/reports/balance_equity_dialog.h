// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Remaining Balance (7037) and Equity vs Balance (7084) dialogs: where the mortgage stands
// after a payment the user chooses, in text and as a pie.
#pragma once

#include <memory>

#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class RemainingBalance;
class Equity;
}  // namespace Ui

namespace qm {

class TRangeSpinEdit;
class TVbxGraph;

/// What both dialogs share: the payment field, Calculate and the pie.
class PaymentPositionDialog : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kPaymentEdit = 6003;

    /// Calculate (119): reads the payment field, holds it within 1 .. NumberPayments, writes
    /// it back and shows the balance (and the equity) after that payment.
    void Calculate();
    int Payment() const { return payment_; }
    TVbxGraph* Graph() const { return graph_; }

  protected:
    PaymentPositionDialog(int dialogId, const Mortgage& mortgage, bool withEquity, QWidget* parent);
    /// Call after setupUi with the dialog's own widgets.
    void SetUp(TRangeSpinEdit* payment, TVbxGraph* graph);

  private:
    void Show(int p);

    const Mortgage& mortgage_;
    bool withEquity_;
    TRangeSpinEdit* edit_ = nullptr;
    TVbxGraph* graph_ = nullptr;
    int payment_ = 1;
};

class RemainingBalance : public PaymentPositionDialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7037;
    static constexpr int kGraphId = 4607;

    RemainingBalance(const Mortgage& mortgage, QWidget* parent);
    ~RemainingBalance() override;

  private:
    std::unique_ptr<Ui::RemainingBalance> ui_;
};

class Equity : public PaymentPositionDialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7084;
    static constexpr int kGraphId = 7086;

    Equity(const Mortgage& mortgage, QWidget* parent);
    ~Equity() override;

  private:
    std::unique_ptr<Ui::Equity> ui_;
};

}  // namespace qm
