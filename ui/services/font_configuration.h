// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's font configuration, read ahead on a thread of its own while the window system
// starts: the first text the program measures would otherwise wait for fontconfig to parse its
// configuration files (a few milliseconds of every start).
#pragma once

#include <thread>

namespace qm {

class FontConfigurationAhead {
  public:
    /// Starts reading; create it before the application object.
    FontConfigurationAhead();
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

  private:
    std::thread reader_;
};

}  // namespace qm
