// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's settings, read as the program's code reads a system profile: section "intl"
// (time format), section "Windows" (keyboard delay and speed for the spinners) and section
// "windows" key "device" (the default printer). Tests put their own profile in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/files/profile.h"

namespace qm {

/// The value of a key, or `fallback` when the desktop has none.
std::string SystemProfileString(std::string_view section, std::string_view key, std::string_view fallback);

/// The leading whole number of the value, or `fallback`.
int SystemProfileInt(std::string_view section, std::string_view key, int fallback);

/// Replaces the desktop's values by `profile`: every look-up then reads it alone (a key it
/// lacks gives the fallback). nullopt goes back to the desktop.
void SetSystemProfileOverride(std::optional<Profile> profile);

}  // namespace qm
