// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace qm {

// Qt's font database calls FcInit itself at its first use: it returns at once when the
// configuration is already read, and reads one of its own when this one is not yet done, so a
// late or failed reader costs nothing but the thread.
FontConfigurationAhead::FontConfigurationAhead() : reader_([] { FcInit(); }) {}

FontConfigurationAhead::~FontConfigurationAhead() {
    reader_.join();
}

}  // namespace qm
