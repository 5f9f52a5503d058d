// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/busy.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

#include "ui/services/state.h"
#include "ui/services/status_display.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

// Checks the progress display and the guard that lets one task run at a time. Both depend on
// process-wide settings: the display's show delay, and State, which holds the main window, the
// message loop preference and the active-task flag. init and cleanup therefore put a reset around
// each test and each data row.
class BusyTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        ResetState();
        // With no delay the display can be checked for visibility right after it is driven,
        // without waiting.
        StatusDisplay::SetShowDelay(0);
    }
    void cleanup() {
        StatusDisplay::SetShowDelay(StatusDisplay::kDefaultShowDelay);
        ResetState();
    }

    void progressShowsPercentagesOverTheMainWindow() {
        QWidget frame;
        frame.setGeometry(100, 100, 600, 400);
        frame.show();
        State().MainFrame = &frame;
        QDialog dialog;
        // The dialog is the display's parent but sits far from the frame: its centre is near (100,
        // 75), the frame's near (400, 300). A display centred on the dialog would miss the
        // two-pixel tolerance below, which only covers rounding.
        dialog.setGeometry(0, 0, 200, 150);
        StatusDisplay display(&dialog);
        display.Create();
        QStringList shown;
        for (int percent : {33, 66, 100}) {
            display.SetPercent(percent);
            shown << display.PercentText();
        }
        QCOMPARE(shown, (QStringList{"33%", "66%", "100%"}));
        QVERIFY(display.isVisible());
        QVERIFY((display.frameGeometry().center() - frame.frameGeometry().center()).manhattanLength() <= 2);
    }

    void percentBeforeCreateIsIgnored() {
        StatusDisplay display(nullptr);
        display.SetPercent(40);
        QCOMPARE(display.PercentText(), QStringLiteral("0%"));
        QVERIFY(!display.isVisible());
    }

    // A button press that arrives during a task: handled inside the task (and refused) when
    // messages are let through, handled after the task (and run) when they are not.
    void pressDuringTask_data() {
        QTest::addColumn<bool>("messageLoops");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("message loops on") << true << QStringList{"step", "refused", "step", "step", "end"};
        QTest::newRow("message loops off") << false << QStringList{"step", "step", "step", "end", "press ran"};
    }
    void pressDuringTask() {
        QFETCH(bool, messageLoops);
        ScriptedMessages messages;
        State().Prefs.UseMessageLoops = messageLoops ? 1 : 0;
        QDialog dialog;
        QStringList order;
        auto press = [&] {
            const TaskGuard guard(&dialog);
            order << (guard.Acquired() ? "press ran" : "refused");
        };
        {
            const TaskGuard task(&dialog);
            QVERIFY(task.Acquired());
            for (int i = 1; i <= 3; ++i) {
                order << "step";
                // Queued in the first step only. With message loops on, the first PumpMessages
                // delivers it while the task holds the guard, giving step, refused, step; with
                // them off it stays queued.
                if (i == 1) QTimer::singleShot(0, &dialog, press);
                PumpMessages();
            }
            order << "end";
        }
        QVERIFY(!State().TaskActive);
        // The outer guard has been released by now, so a press still queued acquires its own and
        // runs.
        QCoreApplication::processEvents();
        QCOMPARE(order, QM_DATA(QStringList, order));
    }
};

QTEST_MAIN(BusyTest)
#include "busy_test.moc"
