// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The string table: hint texts of dialog controls and of commands, by control or command
// number. A command's text holds the status-bar hint, "\n", and the tooltip.
#pragma once

#include <optional>
#include <string_view>

namespace qm {

/// The string with number `id`, or nullopt when the table has none.
std::optional<std::string_view> LoadString(int id);

}  // namespace qm
