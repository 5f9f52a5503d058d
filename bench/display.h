// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The display the GUI benchmarks run on: the desktop's when there is one; else a virtual X
// server of their own when Xvfb is installed, so windows go through the real platform (X11,
// fonts, the window's backing store) as a user's would; the offscreen platform only as the
// last resort, and said so.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace qm::bench {

class BenchDisplay {
  public:
    BenchDisplay() {
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM")) return;
        int fds[2];
        if (pipe(fds) == 0) {
            // Xvfb picks a free display number and writes it to the descriptor.
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addclose(&actions, fds[0]);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 01, 0);
            const std::string fd = std::to_string(fds[1]);
            const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                  "1280x1024x24", "-nolisten",  "tcp",      nullptr};
            if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) server_ = 0;
            posix_spawn_file_actions_destroy(&actions);
            close(fds[1]);
            // Xvfb writes the number and its newline apart, once it listens: the number is
            // whole only at the newline (or at end of file, should the server exit).
            std::string number;
            char c = 0;
            while (server_ && number.size() < 16) {
                const ssize_t got = read(fds[0], &c, 1);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0 || c == '\n') break;
                number += c;
            }
            close(fds[0]);
            if (!number.empty() && c == '\n') {
                const std::string display = ":" + number;
                setenv("DISPLAY", display.c_str(), 1);
                // Without a session bus, the D-Bus library would start dbus-launch for the new
                // display at every program start, which no desktop does: say there is none.
                setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillmont-bench-bus", 0);
                std::fprintf(stderr, "GUI benchmarks on a virtual X server, DISPLAY=%s\n", display.c_str());
                return;
            }
            Stop();
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::fprintf(stderr, "No display and no Xvfb: the GUI benchmarks run offscreen\n");
    }
    ~BenchDisplay() { Stop(); }
    BenchDisplay(const BenchDisplay&) = delete;
    BenchDisplay& operator=(const BenchDisplay&) = delete;

  private:
    void Stop() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = 0;
    }
    pid_t server_ = 0;
};

}  // namespace qm::bench
