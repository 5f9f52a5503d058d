// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The break-even analysis (7112, DisplayRefinance): both loans of the refinance dialog listed
// payment by payment, and the payment at which the new loan's balance first falls to the old
// one's.
#pragma once

#include <memory>

#include "core/calculators/break_even.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class DisplayRefinance;
}

class QListView;

namespace qm {

class DisplayRefinance : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7112;
    static constexpr int kPrintCurrent = 7118;
    static constexpr int kPrintNew = 7119;

    /// Runs the analysis of the two loans (with the payment saving applied when
    /// `furtherReduce` is set) and shows it.
    DisplayRefinance(const RefinanceLoan& current, const RefinanceLoan& next, bool furtherReduce, QWidget* parent);
    ~DisplayRefinance() override;

    /// The lists, one payment a row: a list view draws only the rows in sight, where a text
    /// box lays out every line of a 1,300-payment loan first.
    QListView* CurrentList() const;
    QListView* NewList() const;

    /// Print (7118, 7119): the lines of one list go to the Output Contents dialog.
    void Print(QListView* list);

    /// Characters a list takes before it is cut off; tests lower it and put back the default.
    static constexpr int kDefaultListCapacity = 8 * 1024 * 1024;
    static void SetListCapacity(int characters);

  private:
    void ShowList(QListView* list, const std::string& text, const QString& caption);

    std::unique_ptr<Ui::DisplayRefinance> ui_;
};

}  // namespace qm
