// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a dialog shows, listed by the number of the control that shows it: one core function
// builds the list, the dialog fills its controls from it in one loop, and the command-line
// tool's text form reads the same list.
#pragma once

#include <string>
#include <vector>

namespace qm {

/// One text of a dialog, by the number of its control.
struct Figure {
    int control = 0;
    std::string text;
};
using Figures = std::vector<Figure>;

}  // namespace qm
