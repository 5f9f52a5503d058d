// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears, read from the real accessibility bus (on_accessibility_bus.sh
// starts it, read_bus.py reads it): of every list of every dialog, the list's label as its name,
// its entry as its text, and a new entry chosen with the arrow keys sent as a change; and the
// status line that confirms a save. Qt's
// in-process interface says more than its bridge carries, so only the bus is trusted here.
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "dialog_walk.h"
#include "ui/services/dialog_support.h"
#include "ui/services/tooltips.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/shell/main_frame.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// A key typed into a window, as the window system delivers it. (QTest's own window overload
// hands its delay, -1, to the event's repeat count.)
void TypeKey(QWindow* window, Qt::Key key) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::processEvents();
}

const QString kReader = QStringLiteral(QM_BUS_READER);

// Runs the reader to its end while this program keeps answering the bus.
QStringList ReadBus(const QStringList& arguments, QString* error) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), QStringList{kReader} + arguments);
    const QDeadlineTimer deadline(60000);
    while (reader.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished();
        *error = QStringLiteral("the bus reader did not finish");
        return {};
    }
    if (reader.exitCode() != 0) *error = QString::fromUtf8(reader.readAllStandardError()).trimmed();
    return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A name or label without its closing ":".
QString Bare(QString label) {
    while (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char('.'))) label.chop(1);
    return label.trimmed();
}

// The label a list is read by, without its closing ":": the label that names it, or the title
// of the group it stands alone in.
QString LabelOf(const QComboBox* combo, const QDialog& dialog) {
    QString label;
    for (const QLabel* each : dialog.findChildren<QLabel*>())
        if (each->buddy() == combo) label = SpokenText(each->text());
    for (const QWidget* w = combo->parentWidget(); w && w != &dialog && label.isEmpty(); w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) label = SpokenText(group->title());
    return Bare(label);
}

}  // namespace

class ScreenReaderOnBusTest : public QObject {
    Q_OBJECT

    QProcess listener_;
    QStringList heard_;

    // Waits for the listener to report `line`, taking every line it reported up to it.
    bool Heard(const QString& line) {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            while (listener_.canReadLine()) {
                const QString got = QString::fromUtf8(listener_.readLine()).chopped(1);
                heard_ << got;
                if (got == line) return true;
            }
            if (listener_.state() == QProcess::NotRunning) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return false;
    }

    QStringList Check(const QString& where, QDialog& dialog) {
        QStringList problems;
        QList<QComboBox*> combos;
        for (QComboBox* combo : dialog.findChildren<QComboBox*>())
            if (combo->isVisibleTo(&dialog)) combos << combo;
        if (combos.isEmpty()) return {};
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog)) return {where + QStringLiteral(": never became active")};
        QString error;
        const QStringList lines = ReadBus(
            {QStringLiteral("combos"), QString::number(QCoreApplication::applicationPid()), dialog.windowTitle()},
            &error);
        if (!error.isEmpty()) return {where + QStringLiteral(": ") + error};
        QStringList expected;
        for (const QComboBox* combo : combos) {
            const QString label = LabelOf(combo, dialog);
            const QString name = combo->accessibleName();
            if (label.isEmpty() || !Bare(name).endsWith(label))
                problems << QStringLiteral("%1: list \"%2\" is not named by its label \"%3\" but \"%4\"")
                                .arg(where, combo->objectName(), label, name);
            expected << QStringLiteral("combo\t%1\t%2\t").arg(name, combo->currentText());
        }
        QStringList got = lines;
        got.sort();
        expected.sort();
        if (got != expected)
            problems << QStringLiteral("%1: the bus has\n    %2\n  in place of\n    %3")
                            .arg(where, got.join(QStringLiteral("\n    ")), expected.join(QStringLiteral("\n    ")));
        // A new entry chosen by the keyboard is heard.
        for (QComboBox* combo : combos) {
            if (!combo->isEnabled() || combo->count() < 2) continue;
            const int before = combo->currentIndex();
            combo->setFocus(Qt::TabFocusReason);
            if (!QTest::qWaitFor([combo] { return combo->hasFocus(); })) {
                problems << QStringLiteral("%1: list \"%2\" does not take the focus (%3 has it)")
                                .arg(where, combo->accessibleName(),
                                     QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                 : "nothing");
                continue;
            }
            TypeKey(dialog.windowHandle(), before + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            if (!QTest::qWaitFor([combo, before] { return combo->currentIndex() != before; })) {
                const QWidget* active = QApplication::activeWindow();
                problems << QStringLiteral("%1: the arrow keys do not move list \"%2\" (active: %3, focus: %4)")
                                .arg(where, combo->accessibleName(),
                                     active ? active->windowTitle() : QStringLiteral("no window"),
                                     QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                 : QStringLiteral("nothing"));
                continue;
            }
            const QString line = QStringLiteral("changed\t%1\t%2").arg(combo->accessibleName(), combo->currentText());
            if (!Heard(line))
                problems << QStringLiteral("%1: no change of \"%2\" heard on the bus (heard: %3)")
                                .arg(where, line, heard_.join(QStringLiteral("; ")));
        }
        return problems;
    }

  private slots:
    void initTestCase() {
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") ||
            !qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QSKIP("runs on the accessibility bus: start it through on_accessibility_bus.sh");
        listener_.start(QStringLiteral("/usr/bin/python3"),
                        {kReader, QStringLiteral("listen"), QString::number(QCoreApplication::applicationPid())});
        QVERIFY2(Heard(QStringLiteral("ready")), qPrintable(QString::fromUtf8(listener_.readAllStandardError())));
    }

    void cleanupTestCase() {
        if (listener_.state() == QProcess::NotRunning) return;
        listener_.closeWriteChannel();
        if (!listener_.waitForFinished(10000)) listener_.kill();
    }

    void everyListIsReadByItsLabelAndItsEntry() {
        WalkedProgram program;
        ScratchDirectory& scratch = program.scratch;
        qmApp& app = program.app;
        SDIDecFrame* frame = program.frame;
        QStringList problems;
        int lists = 0;
        auto visit = [&](const QString& where, QDialog& dialog) {
            lists += static_cast<int>(dialog.findChildren<QComboBox*>().size());
            problems << Check(where, dialog);
        };
        WalkDialogs(app, [&](int command, QDialog& dialog) {
            visit(QStringLiteral("command %1 \"%2\"").arg(command).arg(dialog.windowTitle()), dialog);
        });
        WalkNestedDialogs(frame, scratch.Path("WHATIF.LOG"),
                          [&](QDialog& dialog) { visit(QStringLiteral("\"%1\"").arg(dialog.windowTitle()), dialog); });
        QVERIFY(lists > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void aSaveIsConfirmedAloud() {
        WalkedProgram program;
        ScratchDirectory& scratch = program.scratch;
        ScriptedFiles& files = program.files;
        qmApp& app = program.app;
        SDIDecFrame* frame = program.frame;
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        files.answers.push_back(QString::fromStdString(scratch.Path("HOUSE.MOR")));
        app.Commands()->Action(cmd::kSaveMortgageAs)->trigger();
        QCOMPARE(frame->StatusBar()->Confirmation(), QStringLiteral("Saved HOUSE.MOR"));
        QVERIFY2(Heard(QStringLiteral("shown\tSaved HOUSE.MOR")), qPrintable(heard_.join(QStringLiteral("; "))));
        // Saved again without a change: nothing is written, and the user hears so.
        app.Commands()->Action(cmd::kSaveMortgage)->trigger();
        QCOMPARE(frame->StatusBar()->Confirmation(), QStringLiteral("HOUSE.MOR has no changes to save"));
        QVERIFY2(Heard(QStringLiteral("shown\tHOUSE.MOR has no changes to save")),
                 qPrintable(heard_.filter(QStringLiteral("shown")).join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(ScreenReaderOnBusTest)
#include "screen_reader_on_bus.moc"
