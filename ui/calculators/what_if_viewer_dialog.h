// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The what-if log viewer (7083, WhatIfViewer): the lines of the log in a text box, ready for
// printing.
#pragma once

#include <memory>
#include <string>

#include "ui/services/dialog_support.h"

namespace Ui {
class WhatIfViewer;
}

class QPlainTextEdit;

namespace qm {

class WhatIfViewer : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7083;
    static constexpr int kText = 9001;

    /// Reads the log at `path`; when it cannot be read, says so and the viewer does not open.
    WhatIfViewer(const std::string& path, QWidget* parent);
    ~WhatIfViewer() override;

    bool Loaded() const { return loaded_; }
    QPlainTextEdit* Text() const;

    /// Runs the viewer, or returns Rejected at once when the log could not be read.
    int exec() override;

    /// Print (114): the text goes to the Output Contents dialog.
    void Print();

    /// Characters the text box takes before the rest of the log is cut off; tests lower it and
    /// put back the default.
    static constexpr int kDefaultTextCapacity = 8 * 1024 * 1024;
    static void SetTextCapacity(int characters);

  private:
    std::unique_ptr<Ui::WhatIfViewer> ui_;
    bool loaded_ = false;
};

}  // namespace qm
