// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting long text into a text box of limited size.
#pragma once

#include <QString>

namespace qm {

/// Cuts `text` to the whole lines that fit in `capacity` characters; true when it cut.
bool KeepWholeLines(QString& text, qsizetype capacity);

}  // namespace qm
