// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the command-line tests share: one in-process run of quillmont-cli and what it gave.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace qm::cli {

struct Result {
    int code;
    std::string out;
    std::string err;
};

inline Result RunCli(const std::vector<std::string>& args) {
    Result r;
    r.code = Run(args, r.out, r.err);
    return r;
}

}  // namespace qm::cli
