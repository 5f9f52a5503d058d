// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program at a scale factor of 2, as on a high-density screen: the main window, the tool
// bar and every dialog of the command table render at twice the pixels (their pictures drawn
// afresh, not stretched), written beside the other screenshots as NAME@2x.png.
#include <QAction>
#include <QDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "dialog_walk.h"
#include "ui/services/state.h"
#include "ui/services/tooltips.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

constexpr qreal kScale = 2.0;

// A grab at the screen's density, saved; empty when it is not at twice the pixels.
QString SaveCrisp(QWidget& widget, const QString& name) {
    QCoreApplication::processEvents();
    const QPixmap picture = widget.grab();
    if (picture.devicePixelRatio() != kScale || picture.size() != widget.size() * kScale)
        return name + QStringLiteral(": grabbed at %1x, %2 x %3 pixels for %4 x %5")
                          .arg(picture.devicePixelRatio())
                          .arg(picture.width())
                          .arg(picture.height())
                          .arg(widget.width())
                          .arg(widget.height());
    const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/%1@2x.png").arg(name);
    return picture.save(path) ? QString() : name + QStringLiteral(": cannot write ") + path;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR)));
        QCOMPARE(qApp->devicePixelRatio(), kScale);
    }

    void mainWindowAndToolBar() {
        ScratchDirectory scratch;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        State().StartupPicturePending = false;
        frame->Client()->repaint();
        QCOMPARE(SaveCrisp(*frame, QStringLiteral("main_window")), QString());
        QCOMPARE(SaveCrisp(*frame->ToolBar(), QStringLiteral("tool_bar")), QString());
        // Each button's glyph is drawn at the density asked for, not a small bitmap enlarged.
        const auto buttons = frame->ToolBar()->findChildren<QToolButton*>();
        QVERIFY(!buttons.isEmpty());
        int glyphs = 0;
        for (const QToolButton* button : buttons) {
            if (!button->defaultAction() || !button->defaultAction()->property("controlId").isValid()) continue;
            ++glyphs;
            const QPixmap glyph = button->icon().pixmap(button->iconSize(), kScale);
            QCOMPARE(glyph.size(), button->iconSize() * kScale);
            QCOMPARE(glyph.devicePixelRatio(), kScale);
        }
        QVERIFY(glyphs >= 10);
    }

    void everyDialog() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        RecordingHelp help;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        QStringList problems;
        int saved = 0;
        WalkDialogs(app, [&](int command, QDialog& dialog) {
            const QString name =
                QStringLiteral("%1_%2").arg(dialog.property("dialogId").toInt()).arg(dialog.objectName().toLower());
            if (!QTest::qWaitForWindowExposed(&dialog)) problems << name + QStringLiteral(": never shown");
            const QString problem = SaveCrisp(dialog, name);
            if (!problem.isEmpty()) problems << QStringLiteral("command %1, ").arg(command) + problem;
            ++saved;
        });
        WalkNestedDialogs(frame, scratch.Path("WHATIF.LOG"), [&](QDialog& dialog) {
            const QString name =
                QStringLiteral("%1_%2").arg(dialog.property("dialogId").toInt()).arg(dialog.objectName().toLower());
            if (!QTest::qWaitForWindowExposed(&dialog)) problems << name + QStringLiteral(": never shown");
            const QString problem = SaveCrisp(dialog, name);
            if (!problem.isEmpty()) problems << problem;
            ++saved;
        });
        QVERIFY(saved > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "high_dpi_test.moc"
