// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a 640x480 screen: every dialog of the command table, and those they open,
// lies wholly on the screen's available area with its window frame, so that each of its
// buttons and its hint line can be reached.
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QtTest>

#include "dialog_walk.h"
#include "ui/services/dialog_size.h"
#include "ui/shell/application.h"
#include "ui/shell/main_frame.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Where the dialog, frame included, leaves the screen's available area; empty when it does not.
QString OffTheScreen(const QDialog& dialog) {
    const QRect area = dialog.screen()->availableGeometry();
    const QMargins frame = WindowFrameMargins(&dialog);
    const QRect whole = dialog.geometry().marginsAdded(frame);
    if (area.contains(whole)) return {};
    return QStringLiteral("%1 (%2): %3,%4 %5x%6 with its frame, the screen %7x%8")
        .arg(dialog.property("dialogId").toInt())
        .arg(dialog.windowTitle())
        .arg(whole.x())
        .arg(whole.y())
        .arg(whole.width())
        .arg(whole.height())
        .arg(area.width())
        .arg(area.height());
}

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(640, 480)); }

    void everyDialogFitsTheScreen() {
        WalkedProgram program;
        ScratchDirectory& scratch = program.scratch;
        qmApp& app = program.app;
        SDIDecFrame* frame = program.frame;
        QStringList problems;
        int seen = 0;
        const auto check = [&](QDialog& dialog) {
            ++seen;
            if (!QTest::qWaitForWindowExposed(&dialog))
                problems << QStringLiteral("%1: never shown").arg(dialog.property("dialogId").toInt());
            if (const QString problem = OffTheScreen(dialog); !problem.isEmpty()) problems << problem;
        };
        WalkDialogs(app, [&](int, QDialog& dialog) { check(dialog); });
        WalkNestedDialogs(frame, scratch.Path("WHATIF.LOG"), check);
        QVERIFY(seen > 10);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QM_TEST_DATA "/screen_640x480.json");
    QApplication app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "small_screen_test.moc"
