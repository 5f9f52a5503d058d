// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Match Statements dialog: the lender's statement lines in an editable grid beside the
// schedule's balances, the drift of each, and what would explain it. It works on a copy of the
// mortgage; OK hands back the copy with its lines, Apply the copy with the chosen change put
// in, and Cancel nothing.
#pragma once

#include <memory>
#include <vector>

#include "core/engine/mortgage.h"
#include "core/reports/statement_match.h"
#include "ui/services/dialog_support.h"

class QListWidget;

namespace Ui {
class StatementMatchDialog;
}

namespace qm {

class GridEditing;
class TVbxSpreadSheet;

class StatementMatchDialog : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 26401;
    static constexpr int kHelpTopic = 26400;
    static constexpr int kGridId = 26410;
    static constexpr int kExplanationsId = 26411;
    static constexpr int kSummaryId = 26412;
    static constexpr int kApplyId = 26413;
    static constexpr int kImportId = 26414;

    /// Grid columns: the statement's four, then the five the match fills in (the interest's and
    /// the principal's drifts where the statement shows those).
    enum Column {
        kDate = 1,
        kBalance,
        kInterest,
        kPrincipal,
        kPayment,
        kSchedule,
        kDrift,
        kInterestDrift,
        kPrincipalDrift
    };

    StatementMatchDialog(const Mortgage& mortgage, QWidget* parent);
    ~StatementMatchDialog() override;

    TVbxSpreadSheet* Grid() const;
    QListWidget* Explanations() const;
    GridEditing* Editing() const { return editing_; }
    const StatementMatchResult& Match() const { return match_; }

    /// The mortgage to keep after OK or Apply: the lines of the grid, and the change Apply put in.
    const Mortgage& Result() const { return result_; }

    /// Reads the grid and matches its lines with the schedule (after every edit).
    void Rematch();

    /// Apply (26413): after the user confirms it, puts the chosen extra or rate change into the
    /// mortgage and closes the dialog.
    void Apply();

    /// Import (26414): the lines of a file the user chooses (a bank's CSV export, rows of text),
    /// read as a paste below the last line filled in.
    void Import();

    /// Print (114): the title and the mortgage's line, then the lines, the drifts and the
    /// explanations through Output Contents.
    void Print();

  public slots:
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowMatch();
    void UpdateApply();
    const Explanation* Chosen() const;

    std::unique_ptr<Ui::StatementMatchDialog> ui_;
    GridEditing* editing_ = nullptr;
    Mortgage result_;
    std::vector<StatementLine> lines_;
    std::string rowError_;
    std::string pasteNote_;  // which columns a paste read, until the next edit
    StatementMatchResult match_;
};

}  // namespace qm
