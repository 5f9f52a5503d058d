// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/clock.h"

#include <QtTest>
#include <vector>

#include "ui/services/state.h"
#include "ui/services/system_profile.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Counts its ticks; a one-shot one deletes itself in the base Tick.
class CountingTimer : public Timer {
  public:
    CountingTimer(std::uint16_t interval, bool oneShot, std::vector<int>& log, int name)
        : Timer(interval, oneShot), log_(log), name_(name) {}
    void Tick(std::uint32_t now) override {
        // Logged before the base call, because a one-shot timer is deleted in there and its
        // members must not be touched afterwards.
        log_.push_back(name_);
        Timer::Tick(now);
    }

  private:
    // A reference, so the vector has to outlive the timer.
    std::vector<int>& log_;
    int name_;
};

}  // namespace

// The timer tests pass made-up times to Timer::TheTimerProc instead of waiting, so their results
// do not depend on how fast they run. FormatTime keeps the settings it has read, so each test and
// each data row has to start from a reset state.
class ClockTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { ResetState(); }
    void cleanup() {
        SetSystemProfileOverride(std::nullopt);
        ResetState();
    }

    void formatTime_data() {
        QTest::addColumn<QString>("intl");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        const QString twelve = "[intl]\niTime=0\niTLZero=0\nsTime=:\ns1159=AM\ns2359=PM\n";
        const QString day = "[intl]\niTime=1\niTLZero=1\n";
        QTest::newRow("afternoon") << twelve << 14 << 5 << 9 << "2:05:09PM";
        QTest::newRow("noon") << twelve << 12 << 0 << 0 << "12:00:00PM";
        QTest::newRow("morning") << twelve << 9 << 30 << 0 << "9:30:00AM";
        QTest::newRow("after midnight stays 0") << twelve << 0 << 15 << 0 << "0:15:00AM";
        // A second of -1 leaves out the seconds and the separator before them.
        QTest::newRow("no seconds") << twelve << 14 << 5 << -1 << "2:05PM";
        QTest::newRow("24 hours, leading zero") << day << 9 << 30 << 0 << "09:30:00";
        QTest::newRow("24 hours, late") << day << 23 << 59 << 59 << "23:59:59";
        QTest::newRow("no intl section") << "" << 14 << 5 << 9 << "2:05:09pm";
        // The separator is cut to two characters and the suffix to four: ::- gives :: and p.m.x
        // gives p.m., while hour 13 becomes 1.
        QTest::newRow("long texts are cut") << "[intl]\nsTime=::-\ns2359=p.m.x\n" << 13 << 1 << 2 << "1::01::02p.m.";
        // An empty iTime differs from a missing one: the row without a section gets 12 hours, this
        // one 24.
        QTest::newRow("empty iTime means 24 hours") << "[intl]\niTime=\n" << 13 << 1 << -1 << "13:01";
    }
    void formatTime() {
        QFETCH(QString, intl);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        SetSystemProfileOverride(Profile::Parse(intl.toStdString()));
        QCOMPARE(QString::fromStdString(FormatTime(hour, minute, second).value_or("none")), QM_DATA(QString, text));
    }

    void settingsAreKeptUntilAnInvalidCall() {
        SetSystemProfileOverride(Profile::Parse("[intl]\niTime=1\n"));
        QCOMPARE(FormatTime(14, 0, -1).value_or(""), "14:00");
        SetSystemProfileOverride(Profile::Parse("[intl]\niTime=0\n"));
        QCOMPARE(FormatTime(14, 0, -1).value_or(""), "14:00");  // read once, kept
        // An hour of -1 gives no value and also drops the kept settings, so the next call sees
        // iTime=0.
        QVERIFY(!FormatTime(-1, 0, -1));
        QCOMPARE(FormatTime(14, 0, -1).value_or(""), "2:00pm");  // read again
        // A size of 0 is invalid as well. The next call then cuts 2:05:09pm to four characters,
        // since its size is 5.
        QVERIFY(!FormatTime(1, 2, 3, 0));
        QCOMPARE(FormatTime(14, 5, 9, 5).value_or(""), "2:05");  // at most size - 1 characters
    }

    void timerThatDeletesItselfDoesNotBreakTheWalk() {
        std::vector<int> log;
        const int before = Timer::LiveCount();
        // The walk visits the newest timer first, so creating 3, 2, 1 logs 1, 2, 3. The one-shot
        // sits in the middle, so the walk has to get past a deleted timer to reach the oldest.
        auto* last = new CountingTimer(100, false, log, 3);
        new CountingTimer(100, true, log, 2);  // deletes itself at its first tick
        auto* first = new CountingTimer(100, false, log, 1);
        QCOMPARE(Timer::LiveCount(), before + 3);
        Timer::TheTimerProc(1000);
        QCOMPARE(log, (std::vector<int>{1, 2, 3}));
        QCOMPARE(Timer::LiveCount(), before + 2);
        log.clear();
        Timer::TheTimerProc(1050);  // not due yet
        QVERIFY(log.empty());
        // Exactly one interval after the tick at 1000 counts as due.
        Timer::TheTimerProc(1100);
        QCOMPARE(log, (std::vector<int>{1, 3}));
        // Repeating timers stay alive until they are deleted, here while log still exists.
        delete first;
        delete last;
        QCOMPARE(Timer::LiveCount(), before);
    }

    void clockTakesThePictureAwayAtTheFifthTick() {
        QWidget client;
        State().ClientWindow = &client;
        DClockGadget clock;
        QVERIFY(!clock.text().isEmpty());
        const std::uint32_t start = 5000000;
        // Passes 0 to 3 are ticks one to four, and the picture must survive them; the fifth comes
        // at start + 4000.
        for (std::uint32_t tick = 0; tick < 4; ++tick) {
            Timer::TheTimerProc(start + tick * 1000);
            QVERIFY(State().StartupPicturePending);
        }
        Timer::TheTimerProc(start + 4000);
        QVERIFY(!State().StartupPicturePending);
        QCOMPARE(State().ClockTickCount, 5u);
        Timer::TheTimerProc(start + 4500);  // within the second: no tick
        QCOMPARE(State().ClockTickCount, 5u);
        // client is a local, so State must not keep pointing to it.
        State().ClientWindow = nullptr;
    }

    // The description a screen reader may speak is the time to the minute, so it changes once
    // a minute, while the clock shows the seconds.
    void clockDescriptionChangesOncePerMinute() {
        DClockGadget clock(true);
        const QTime before = QTime::currentTime();
        clock.UpdateTime();
        const QTime after = QTime::currentTime();
        QStringList minutes;
        // The minute can turn during UpdateTime, so the times before and after it are both
        // accepted: from 10:59:59 to 11:00:00, either 10:59 or 11:00 is right.
        for (const QTime& time : {before, after})
            minutes << QString::fromStdString(FormatTime(time.hour(), time.minute(), -1).value_or(""));
        QVERIFY2(minutes.contains(clock.accessibleDescription()), qPrintable(clock.accessibleDescription()));
        QVERIFY(clock.text() != clock.accessibleDescription());
    }
};

QTEST_MAIN(ClockTest)
#include "clock_test.moc"
