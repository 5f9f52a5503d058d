// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recently used mortgage files: the last four opened or saved, newest first, kept in a
// section of QM.INI of their own ("RECENT FILES", keys File1 to File4).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/files/profile.h"

namespace qm {

inline constexpr const char* kRecentFilesSection = "RECENT FILES";
inline constexpr std::size_t kMaxRecentFiles = 4;

/// The list in `profile`: File1 to File4 in order, empty values and repeats skipped.
std::vector<std::string> LoadRecentFiles(const Profile& profile);

/// True when `path` can be stored and read back unchanged: an INI value holds no line break,
/// no blanks at its ends and at most Profile::kValueBuffer - 1 characters.
bool CanListRecentFile(const std::string& path);

/// `path` moved to (or put at) the front of `list`, which keeps at most kMaxRecentFiles
/// entries; a path that cannot be stored leaves the list as it is.
std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path);

/// `list` without `path`.
std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path);

/// Writes `list` as File1 to File4 of the section in `profile` (unused keys empty); other
/// sections stay as they are.
void StoreRecentFiles(Profile& profile, const std::vector<std::string>& list);

/// The list kept in the settings file `settingsPath`; empty when the file is missing or
/// cannot be read.
std::vector<std::string> ReadRecentFiles(const std::string& settingsPath);

/// Reads the settings file, applies `change` to its list and writes the file back once,
/// keeping every other section and key (UpdateProfileFile). A settings file that exists but
/// cannot be read is never replaced: that is reported and the file left as it is.
WriteResult UpdateRecentFiles(const std::string& settingsPath,
                              const std::function<std::vector<std::string>(std::vector<std::string>)>& change);

}  // namespace qm
