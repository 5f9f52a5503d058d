// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/recent_files.h"

#include <algorithm>
#include <optional>

namespace qm {

namespace {

// Keeps a short, newest-first list of paths in one INI section, with the list edits separate from
// the profile reads and writes. An update loads the profile once, reads its list, hands that to
// the caller's change and rewrites every slot before a single save. Slot names count from 1 while
// list positions count from 0.
std::string Key(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> LoadRecentFiles(const Profile& profile) {
    std::vector<std::string> list;
    const Profile::SectionHandle section = profile.FindSection(kRecentFilesSection);
    if (!section) return list;
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i) {
        const std::optional<std::string> path = profile.Get(section, Key(i));
        // A gap does not end the list: slots holding a, nothing, a and b load as a, b.
        if (!path || path->empty() || std::find(list.begin(), list.end(), *path) != list.end()) continue;
        list.push_back(*path);
    }
    return list;
}

bool CanListRecentFile(const std::string& path) {
    // Profile::Get strips outer blanks and keeps at most 254 characters, so a path failing these
    // tests would come back as a different one. The empty test must stay ahead of front() and
    // back().
    return !path.empty() && path.size() < Profile::kValueBuffer && path.find_first_of("\r\n") == std::string::npos &&
           !IsBlank(path.front()) && !IsBlank(path.back());
}

std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path) {
    if (!CanListRecentFile(path)) return list;
    // Removing before inserting keeps the path in the list once: c added to a, b, c, d gives c, a,
    // b, d, while e gives e, a, b, c.
    list = WithoutRecentFile(std::move(list), path);
    list.insert(list.begin(), path);
    if (list.size() > kMaxRecentFiles) list.resize(kMaxRecentFiles);
    return list;
}

std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path) {
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    return list;
}

void StoreRecentFiles(Profile& profile, const std::vector<std::string>& list) {
    // Every key is written, the unused ones empty, so the section keeps its place in the file.
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i)
        profile.Set(kRecentFilesSection, Key(i), i < list.size() ? list[i] : std::string());
}

std::vector<std::string> ReadRecentFiles(const std::string& settingsPath) {
    const std::optional<Profile> profile = Profile::Load(settingsPath);
    return profile ? LoadRecentFiles(*profile) : std::vector<std::string>();
}

WriteResult UpdateRecentFiles(const std::string& settingsPath,
                              const std::function<std::vector<std::string>(std::vector<std::string>)>& change) {
    // The guard every settings write takes: a file that exists but cannot be read stays.
    return UpdateProfileFile(settingsPath,
                             [&](Profile& profile) { StoreRecentFiles(profile, change(LoadRecentFiles(profile))); });
}

}  // namespace qm
