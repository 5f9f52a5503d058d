// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Adjustable Rate (26701): the rate and payment at every change from the terms of the note,
// the worst and best case, the payment ranges and a check of what the lender charged. The
// results and the chart follow the terms as they change; Apply hands back the mortgage with
// the rates of the chosen index.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/calculators/adjustable_rate.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"
#include "ui/services/message_box.h"

namespace Ui {
class AdjustableRate;
}

namespace qm {

class ChartArea;
class GridEditing;
class TVbxSpreadSheet;

class AdjustableRateDialog : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 26701;
    static constexpr int kFirstChangeEdit = arm::kFirstChange;
    static constexpr int kEveryEdit = arm::kEvery;
    static constexpr int kIndexNameEdit = arm::kIndexName;
    static constexpr int kMarginEdit = arm::kMargin;
    static constexpr int kRoundingList = arm::kRounding;
    static constexpr int kFirstCapMode = 26715;
    static constexpr int kFirstCapEdit = arm::kFirstCap;
    static constexpr int kFirstBoundsMode = 26717;
    static constexpr int kFirstMinEdit = arm::kFirstMin;
    static constexpr int kFirstMaxEdit = arm::kFirstMax;
    static constexpr int kPeriodicCapEdit = arm::kPeriodicCap;
    static constexpr int kLifetimeCapMode = 26721;
    static constexpr int kLifetimeCapEdit = arm::kLifetimeCap;
    static constexpr int kLifetimeMaxMode = 26723;
    static constexpr int kLifetimeMaxEdit = arm::kLifetimeMax;
    static constexpr int kFloorEdit = arm::kFloor;
    static constexpr int kValueMode = 26726;
    static constexpr int kIndexValueEdit = arm::kIndexValue;
    static constexpr int kWorstMode = 26728;
    static constexpr int kBestMode = 26729;
    static constexpr int kHistoryMode = 26730;
    static constexpr int kHistoryPathEdit = arm::kIndexFile;
    static constexpr int kBrowse = 26732;
    static constexpr int kLookBackEdit = arm::kLookBack;
    static constexpr int kChangeGrid = arm::kChangeGrid;
    static constexpr int kRangeGrid = 26741;
    static constexpr int kChart = 26750;
    static constexpr int kApply = 26790;
    /// Columns of the change grid the owner types the lender's figures into.
    static constexpr int kLenderRateColumn = 7;
    static constexpr int kLenderPaymentColumn = 8;

    /// Works on a copy of `mortgage` (its schedule computed); its first rate is the initial rate.
    AdjustableRateDialog(const Mortgage& mortgage, QWidget* parent);
    ~AdjustableRateDialog() override;

    /// The terms as the fields show them, and what they give.
    ArmTerms Terms() const;
    const AdjustableRateResult& Results() const { return result_; }
    /// After Apply: the mortgage with the new rates (its schedule not computed).
    const Mortgage& Result() const { return mortgage_; }
    TVbxSpreadSheet* ChangeGrid() const;
    TVbxSpreadSheet* RangeGrid() const;
    /// The payment chart (a chart view from the chart module, or the words in its place).
    QWidget* Chart() const;

    /// Recomputes the results, the grids and the chart from the fields.
    void Recompute();

  private:
    std::vector<FieldRefusal> NumberFields() const;
    void ReadHistory();
    void Browse();
    void ShowChanges();
    void ShowChart();
    void EnableModes();
    void Apply();
    void Print();

    std::unique_ptr<Ui::AdjustableRate> ui_;
    Mortgage mortgage_;
    AdjustableRateResult result_;
    // The index history of the file named in the path field, read when the name changes.
    std::string historyPath_;
    IndexHistory history_;
    // What the owner typed for the lender, by the payment of the change.
    std::map<int, LenderCharge> lender_;
    std::vector<std::vector<std::string>> shownRows_;
    GridEditing* editing_ = nullptr;
    ChartArea* chart_ = nullptr;
    bool filling_ = false;
};

}  // namespace qm
