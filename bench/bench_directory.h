// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A directory of its own for one benchmark, removed with everything in it afterwards, so runs
// leave nothing in the temporary directory and two runs at once do not share files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace qm::bench {

class BenchDirectory {
  public:
    BenchDirectory() {
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0;; ++attempt) {
            path_ = base / ("quillmont-bench-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~BenchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    std::string Dir() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace qm::bench
