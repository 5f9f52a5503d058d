// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The missing-variable dialog (7004, WhatIf): payment, term, principal or rate of a level
// payment loan from the other three, starting from a mortgage it never changes, and the
// what-if log those results can be appended to, deleted and viewed.
#pragma once

#include <memory>
#include <string>

#include "core/calculators/what_if.h"
#include "core/engine/mortgage.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class WhatIf;
}

namespace qm {

class TRangeSpinEdit;

class WhatIf : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7004;
    static constexpr int kLog = 122;
    static constexpr int kDeleteLog = 123;
    static constexpr int kViewLog = 124;
    static constexpr int kReset = 7139;
    static constexpr int kFirstTermButton = 7094;

    /// Starts from `mortgage` with the Solve For choice `solveFor`; Log to File appends to the
    /// log at `logPath`, which Delete and View work on too.
    WhatIf(const Mortgage& mortgage, SolveFor solveFor, std::string logPath, QWidget* parent);
    ~WhatIf() override;

    /// The Solve For choice as it stands; the caller keeps it for the next opening.
    SolveFor Choice() const { return solveFor_; }
    const WhatIfValues& Values() const { return values_; }

  private:
    void SetUp();
    bool ReadInputs();
    void CheckPaymentCount();
    bool Calculate();
    void LogToFile();
    void DeleteLog();
    void ViewLog();
    void SetTerm(int years);
    void EnableLogButtons();
    int SelectedFrequency() const;
    void Show(const Figures& figures);

    std::unique_ptr<Ui::WhatIf> ui_;
    const Mortgage& mortgage_;
    WhatIfValues values_;
    SolveFor solveFor_;
    std::string logPath_;
};

}  // namespace qm
