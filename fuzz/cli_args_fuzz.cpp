// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, split at NUL bytes, are a command line for quillmont-cli: every one ends with
// exit code 0, 1 or 2; a failure says why in lines of its own and prints nothing else; and no
// output shows a negative zero rate. Option values of any size must be taken or refused
// without undefined conversions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (args.size() > 32) return 0;
    std::string out;
    std::string err;
    const int code = qm::cli::Run(args, out, err);
    if (code != 0 && code != 1 && code != 2) std::abort();
    if (code == 0 && !err.empty()) std::abort();
    if (code != 0 && (!out.empty() || err.rfind("quillmont-cli: ", 0) != 0 || err.back() != '\n')) std::abort();
    if (out.find("-0.000%") != std::string::npos) std::abort();
    return 0;
}
