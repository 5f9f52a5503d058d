// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a calculation refused its inputs: the text to show and the control that holds the input
// at fault, so a dialog can put the focus there and the command line can name it.
#pragma once

#include <string>

namespace qm {

struct InputProblem {
    /// The number of the control at fault; 0 when no one field is.
    int Control = 0;
    std::string Text;
};

}  // namespace qm
