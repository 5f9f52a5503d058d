// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Software timers sharing one system timer, and the clock at the right end of the status bar.
#pragma once

#include <QLabel>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/engine/calendar.h"

namespace qm {

/// A software timer. Any number of them share one system timer whose callback, TheTimerProc,
/// fires each timer that is due. Timers unlink themselves when destroyed, also from inside
/// their own Tick.
class Timer {
  public:
    Timer(std::uint16_t intervalMs, bool oneShot);
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Remembers `now` as the last firing; a one-shot timer then deletes itself, so a derived
    /// Tick calls this last or touches no member after it.
    virtual void Tick(std::uint32_t now);

    /// Walks the list from the head and ticks every running timer that is due at `now`
    /// (milliseconds of the system's tick count).
    static void TheTimerProc(std::uint32_t now);

    /// The system tick count: milliseconds of a monotonic clock, in 32 bits.
    static std::uint32_t TickCount();

    static int LiveCount();

    bool Running() const { return (flags_ & kRunning) != 0; }

  private:
    static constexpr std::uint16_t kRunning = 1;
    static constexpr std::uint16_t kOneShot = 2;

    Timer* next_ = nullptr;
    std::uint32_t lastFire_ = 0;
    bool fired_ = false;
    std::uint16_t interval_;
    std::uint16_t flags_;
};

/// The time in the desktop's format: 12 or 24 hours, leading zero, separator and am/pm texts
/// from the system profile's "intl" section, read at the first call and kept. `second` < 0
/// leaves the seconds out. At most `size` - 1 characters are returned. A negative hour or
/// minute, or a size below 1, gives nullopt and makes the next call read the settings again.
std::optional<std::string> FormatTime(int hour, int minute, int second, int size = 20);

/// Today's date: the desktop's, unless State().PinnedToday holds one.
DayNumber Today();

class DClockGadget;

class DClockGadgetTimer : public Timer {
  public:
    DClockGadgetTimer(DClockGadget* clock, bool showSeconds);
    void Tick(std::uint32_t now) override;

  private:
    DClockGadget* clock_;
};

/// The clock gadget (number 32): the time of day, refreshed every second. Its fifth tick also
/// takes the start-up picture off the main window.
class DClockGadget : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kId = 32;

    explicit DClockGadget(bool showSeconds = true, QWidget* parent = nullptr);
    ~DClockGadget() override;

    /// Shows the current time of day.
    void UpdateTime();

  private:
    bool showSeconds_;
    std::unique_ptr<DClockGadgetTimer> timer_;
};

}  // namespace qm
