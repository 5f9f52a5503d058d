// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/clock.h"

#include <QDate>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>

#include "ui/services/state.h"
#include "ui/services/system_profile.h"

namespace qm {

namespace {

// Keeps software timers on one linked list, driven by a single Qt timer that exists only while the
// list has members, and builds the status bar clock on top. Each pass of the Qt timer walks the
// list and ticks what is due; the clock's timer then has its label fetch and format the time. The
// list head, the count and the Qt timer are shared without locks, so timers belong on one thread.
// Time format settings are cached in the program state.
Timer*& Head() {
    static Timer* head = nullptr;
    return head;
}

int& Count() {
    static int count = 0;
    return count;
}

// The one system timer behind every Timer. Its period is the tick rate the timers can rely
// on; a Timer asks for a multiple of it.
QTimer*& SystemTimer() {
    static QTimer* timer = nullptr;
    return timer;
}

// Due times are checked only once a pass, so an interval is rounded up to a later pass: with
// passes 50 ms apart, a 120 ms timer fires about every 150 ms.
constexpr int kSystemTimerMs = 50;

void StartSystemTimer() {
    if (!SystemTimer()) {
        SystemTimer() = new QTimer;
        QObject::connect(SystemTimer(), &QTimer::timeout, [] { Timer::TheTimerProc(Timer::TickCount()); });
    }
    SystemTimer()->start(kSystemTimerMs);
}

void StopSystemTimer() {
    delete SystemTimer();
    SystemTimer() = nullptr;
}

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

}  // namespace

Timer::Timer(std::uint16_t intervalMs, bool oneShot)
    : next_(Head()), interval_(intervalMs), flags_(static_cast<std::uint16_t>(kRunning | (oneShot ? kOneShot : 0))) {
    Head() = this;
    // New timers go in at the head, and the first one alive starts the passes.
    if (++Count() == 1) StartSystemTimer();
}

Timer::~Timer() {
    // Walking the links rather than the timers lets the head and a middle entry be unlinked by the
    // same assignment.
    for (Timer** link = &Head(); *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    if (--Count() == 0) StopSystemTimer();
}

void Timer::Tick(std::uint32_t now) {
    lastFire_ = now;
    fired_ = true;
    // Needs a timer made with new and held by no other owner. Nothing may touch the object after
    // this.
    if (flags_ & kOneShot) delete this;
}

void Timer::TheTimerProc(std::uint32_t now) {
    // A timer that has never fired is due at the first pass, whatever its interval. One created
    // during the walk goes in before the current entry and so waits for the next pass.
    for (Timer* timer = Head(); timer;) {
        // A tick may delete the timer: note its successor first.
        Timer* next = timer->next_;
        // Elapsed time by subtraction, so the 32-bit wrap of the tick count does no harm.
        if (timer->Running() && (!timer->fired_ || now - timer->lastFire_ >= timer->interval_)) timer->Tick(now);
        timer = next;
    }
}

std::uint32_t Timer::TickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int Timer::LiveCount() {
    return Count();
}

std::optional<std::string> FormatTime(int hour, int minute, int second, int size) {
    TimeFormatSettings& settings = State().TimeFormat;
    const bool invalid = hour < 0 || minute < 0 || size < 1;
    // An invalid call also serves as a refresh: it drops the kept settings, reads them again just
    // below and still returns nullopt.
    if (invalid) settings.loaded = false;
    if (!settings.loaded) {
        settings.twelveHour = SystemProfileString("intl", "iTime", "0").substr(0, 1) == "0";
        settings.leadingZero = SystemProfileString("intl", "iTLZero", "0").substr(0, 1) == "1";
        settings.separator = Cut(SystemProfileString("intl", "sTime", ":"), 2);
        settings.am = Cut(SystemProfileString("intl", "s1159", "am"), 4);
        settings.pm = Cut(SystemProfileString("intl", "s2359", "pm"), 4);
        settings.loaded = true;
    }
    if (invalid) return std::nullopt;

    bool pm = false;
    if (settings.twelveHour && hour >= 12) {
        pm = true;
        // 13 becomes 1 while 12 stays 12. The leading zero is decided after this, so 13:05 can
        // come out as 01:05pm.
        if (hour > 12) hour -= 12;
    }
    std::string text = (settings.leadingZero && hour < 10) ? "0" : "";
    auto twoDigits = [](int n) {
        std::string digits = std::to_string(n);
        return digits.size() < 2 ? "0" + digits : digits;
    };
    text += std::to_string(hour) + settings.separator + twoDigits(minute);
    if (second >= 0) text += settings.separator + twoDigits(second);
    if (settings.twelveHour) text += pm ? settings.pm : settings.am;
    // One place of `size` is kept back, as for a terminator: a size of 20 allows 19 bytes.
    return Cut(std::move(text), static_cast<std::size_t>(size - 1));
}

// Without seconds a check every ten seconds is enough: a new minute shows at most about ten
// seconds late.
DClockGadgetTimer::DClockGadgetTimer(DClockGadget* clock, bool showSeconds)
    : Timer(showSeconds ? 1000 : 10000, false), clock_(clock) {}

void DClockGadgetTimer::Tick(std::uint32_t now) {
    clock_->UpdateTime();
    Timer::Tick(now);
    AppState& state = State();
    ++state.ClockTickCount;
    // The first tick comes at the first pass, so with seconds shown the fifth comes roughly four
    // seconds after the clock is made; without seconds it takes about forty.
    if (state.StartupPicturePending && state.ClockTickCount >= 5) {
        // Cleared first because repaint() paints before it returns.
        state.StartupPicturePending = false;
        if (state.ClientWindow) state.ClientWindow->repaint();
    }
}

DClockGadget::DClockGadget(bool showSeconds, QWidget* parent) : QLabel(parent), showSeconds_(showSeconds) {
    setObjectName(QStringLiteral("clock"));
    setProperty("controlId", kId);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    // A fixed name: a label is named by its text otherwise, and a screen reader would hear a
    // new name every second. The time is its description.
    setAccessibleName(QStringLiteral("Clock"));
    const int chars = showSeconds ? 10 : 7;
    // Takes the wider of an average-width estimate and a sample text, then adds the frame on both
    // sides and 8 pixels of air.
    setMinimumWidth(std::max(fontMetrics().averageCharWidth() * chars,
                             fontMetrics().horizontalAdvance(showSeconds ? QStringLiteral("00:00:00 PM")
                                                                         : QStringLiteral("00:00 PM"))) +
                    2 * frameWidth() + 8);
    State().ClockTickCount = 0;
    timer_ = std::make_unique<DClockGadgetTimer>(this, showSeconds);
    // Fills the label now rather than leaving it empty until the first pass.
    UpdateTime();
}

DClockGadget::~DClockGadget() = default;

void DClockGadget::UpdateTime() {
    const QTime now = QTime::currentTime();
    if (const auto text = FormatTime(now.hour(), now.minute(), showSeconds_ ? now.second() : -1, 20)) {
        setText(QString::fromStdString(*text));
    }
    // The time stays readable beside the fixed name, to the minute: a description changed
    // every second is news a screen reader may speak every second.
    if (const auto minute = FormatTime(now.hour(), now.minute(), -1, 20)) {
        const QString described = QString::fromStdString(*minute);
        if (described != accessibleDescription()) setAccessibleDescription(described);
    }
}

DayNumber Today() {
    if (State().PinnedToday) return *State().PinnedToday;
    const QDate today = QDate::currentDate();
    return DateToDayNumber(today.year(), today.month(), today.day());
}

}  // namespace qm
