// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/cli.h"

namespace {

// Writes all of `bytes` to `fd`; the error number of the first failed write, or 0.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // No setlocale: every text form is locale-independent, so the output never depends on
    // the locale, and loading the locale's data is a measurable share of a short run.
    // Under a file size limit a write past it would otherwise kill the program without a
    // word; ignored, the write fails with EFBIG and is reported below like any other.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    std::string err;
    int code = qm::cli::Run(args, out, err);
    // Output that did not reach its file is a failure, and says why: a full disk, a closed
    // pipe, a file size limit. The close is checked too, where a network file system may
    // report a write it deferred.
    int error = WriteAll(STDOUT_FILENO, out);
    if (::close(STDOUT_FILENO) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) {
        err += "quillmont-cli: cannot write the output: " + std::error_code(error, std::generic_category()).message() +
               "\n";
        code = qm::cli::kBadInput;
    }
    (void)WriteAll(STDERR_FILENO, err);
    return code;
}
