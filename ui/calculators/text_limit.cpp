// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculators/text_limit.h"

namespace qm {

bool KeepWholeLines(QString& text, qsizetype capacity) {
    if (text.size() <= capacity) return false;
    const qsizetype end = capacity > 0 ? text.lastIndexOf(QLatin1Char('\n'), capacity - 1) : -1;
    text.truncate(end < 0 ? 0 : end + 1);
    return true;
}

}  // namespace qm
