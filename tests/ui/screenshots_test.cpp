// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window and every dialog to PNG files in the build folder, so the whole
// program can be looked at without a display.
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include "core/engine/amortization.h"
#include "core/files/statement_lines.h"
#include "ui/calculators/refinance_cost_dialog.h"
#include "ui/files/preferences_dialog.h"
#include "ui/reports/statement_match_dialog.h"
#include "ui/services/artwork.h"
#include "ui/services/help_viewer.h"
#include "ui/services/state.h"
#include "ui/services/status_display.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/about_more_dialog.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

// Drives the real windows one after another and turns each into a picture and a size check. A slot
// builds its windows under its own ScratchDirectory and qmApp, brings them to the state worth
// seeing and hands them to Save, which shows, grabs, stores and measures. The glyph sheet bypasses
// Save, since it is painted directly without a window. initTestCase has to run first, because
// saving a picture does not create the folder.
class ScreenshotsTest : public QObject {
    Q_OBJECT

  private:
    // Dialogs fit the smallest screen the program supports; other windows fit their screen.
    static void Save(QWidget& widget, const QString& name, QSize limit = QSize(640, 480)) {
        // A plain show leaves control here, where a modal exec would block. The checks below
        // return from Save alone, so after a failure the calling slot goes on to its next window.
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCoreApplication::processEvents();
        const QPixmap picture = widget.grab();
        QVERIFY(!picture.isNull());
        const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/%1.png").arg(name);
        QVERIFY2(picture.save(path), qPrintable(path));
        // Checked after saving, so a window that is too large still leaves its picture. The frame
        // geometry counts the window's borders and title bar too.
        QVERIFY2(widget.frameGeometry().width() <= limit.width(), qPrintable(name));
        QVERIFY2(widget.frameGeometry().height() <= limit.height(), qPrintable(name));
    }

  private slots:
    void initTestCase() { QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR))); }

    void mainWindow() {
        ScratchDirectory scratch;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        Save(*frame, QStringLiteral("main_window"), frame->screen()->geometry().size());
        const auto menus = frame->menuBar()->actions();
        for (int i = 0; i < menus.size(); ++i) {
            QMenu* menu = menus[i]->menu();
            // popup returns at once, where exec would wait for a choice. The pictures are numbered
            // from 1 in menu bar order.
            menu->popup(frame->mapToGlobal(QPoint(0, 0)));
            Save(*menu, QStringLiteral("menu_%1").arg(i + 1));
            menu->hide();
        }
        // Clearing the flag by hand gives the look after start-up without waiting for the clock's
        // fifth tick, and repaint draws it at once.
        State().StartupPicturePending = false;
        frame->Client()->repaint();
        Save(*frame, QStringLiteral("main_window_after_start"), frame->screen()->geometry().size());
    }

    // Every tool-bar glyph and the program's icon, large, to judge them at any scale.
    void glyphs() {
        QList<int> ids{kAppIconId};
        for (int id : ToolBarLayout())
            if (id) ids << id;
        QPixmap sheet(ids.size() * 72, 72);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < ids.size(); ++i) {
            const QIcon icon = ids[i] == kAppIconId ? AppIcon() : CommandIcon(ids[i]);
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(ids[i])));
            // Cells are 72 pixels wide: a 64-pixel icon with 4 pixels on each side, so the third
            // one starts at 2 * 72 + 4 = 148.
            icon.paint(&painter, QRect(i * 72 + 4, 4, 64, 64));
        }
        painter.end();
        QVERIFY(sheet.save(QStringLiteral(QM_SCREENSHOT_DIR "/glyphs.png")));
    }

    // Each group of windows lives in its own block, so it is destroyed before the next one opens
    // and before app and scratch go.
    void dialogs() {
        ScratchDirectory scratch;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        {
            Prefer dialog(State().Prefs, PreferencesFilePath(), frame);
            Save(dialog, QStringLiteral("7027_preferences"));
        }
        {
            qmAboutDlg dialog(frame);
            Save(dialog, QStringLiteral("22000_about"));
            AboutMore more(&dialog);
            Save(more, QStringLiteral("7000_about_more"));
        }
        {
            // With statements that drift, so the grid, the drifts and the explanations show.
            Mortgage mortgage = CurrentMortgage();
            mortgage.Statements =
                ParseStatementText("02/01/1996,79506.73\n02/01/1997,78419.20\n02/01/1998,77769.03").lines;
            StatementMatchDialog dialog(mortgage, frame);
            Save(dialog, QStringLiteral("26401_statement_match"));
        }
        {
            StatusDisplay::SetShowDelay(0);
            StatusDisplay display(frame);
            display.Create();
            // Has to follow Create, since a percentage given earlier is ignored.
            display.SetPercent(45);
            Save(display, QStringLiteral("7008_working"));
            // The delay is static and would otherwise stay 0 for later displays. A failed check in
            // Save does not skip this line.
            StatusDisplay::SetShowDelay(StatusDisplay::kDefaultShowDelay);
        }
        {
            // The built-in mortgage refinanced after five years, on both of its pages.
            RefinanceCostDialog dialog(CurrentMortgage(), std::nullopt, DateToDayNumber(2000, 2, 1), frame);
            Save(dialog, QStringLiteral("26200_refinance_cost"));
            dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
            Save(dialog, QStringLiteral("26200_refinance_cost_graph"));
        }
        {
            HelpViewer viewer;
            viewer.ShowContents();
            Save(viewer, QStringLiteral("help_contents"), viewer.screen()->geometry().size());
            viewer.ShowTopic(12030);
            Save(viewer, QStringLiteral("help_12030"), viewer.screen()->geometry().size());
        }
    }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
