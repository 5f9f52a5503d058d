// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs open showing their default contents whole on a screen with room: every cell of a
// small grid inside the view, every text inside its column, no list line or hint cut.
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "report_test_support.h"
#include "ui/calculators/break_even_dialog.h"
#include "ui/calculators/extra_payments_dialog.h"
#include "ui/calculators/refinance_dialog.h"
#include "ui/calculators/what_if_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/reports/statement_match_dialog.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Opens calculator and report dialogs modally and measures, while each is on screen, whether
// cells, texts, list lines, hints and chooser columns fit. The helpers build the loans and return
// offending cells as string lists, so a failed comparison with an empty list names what was cut.
// Each test makes its ScratchDirectory before its dialog and hands RunModal a lambda that does the
// measuring. Results compared after closing are copied into locals outside that lambda.
Mortgage NewMortgage(double principal = 80000.0) {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = principal;
    ComputeSchedule(m);
    return m;
}

// The cells of `grid` the view does not show whole, as "row,col"; `rows` limits the rows looked at.
QStringList HiddenCells(const TVbxSpreadSheet* grid, int rows) {
    // Rows and columns are reported from 1, so model index (0, 0) becomes "1,1", the numbering
    // Cell() takes, where 0 is a heading.
    QStringList hidden;
    const QRect view = grid->viewport()->rect();
    // The smaller count keeps a caller's limit from asking for rows the model lacks. A partly
    // visible cell counts as hidden, since contains() wants its whole rectangle inside the view.
    for (int r = 0; r < std::min(rows, grid->Model()->rowCount()); ++r)
        for (int c = 0; c < grid->Model()->columnCount(); ++c)
            if (!view.contains(grid->visualRect(grid->Model()->index(r, c))))
                hidden << QStringLiteral("%1,%2").arg(r + 1).arg(c + 1);
    return hidden;
}

// The cells whose text is wider than their column, as "row,col: text".
QStringList CutTexts(const TVbxSpreadSheet* grid) {
    QStringList cut;
    const QFontMetrics metrics = grid->fontMetrics();
    for (int r = 0; r < grid->Model()->rowCount(); ++r)
        for (int c = 0; c < grid->Model()->columnCount(); ++c) {
            // Spaces around the text are trimmed so that padding does not count as width; a text
            // exactly as wide as its column passes.
            const QString text = grid->Model()->index(r, c).data().toString().trimmed();
            if (metrics.horizontalAdvance(text) > grid->columnWidth(c))
                cut << QStringLiteral("%1,%2: %3").arg(r + 1).arg(c + 1).arg(text);
        }
    return cut;
}

// Builds a monthly loan of 360 payments, 30 years, in which the principal alone varies, so two
// calls differ in nothing but the amount.
RefinanceLoan Loan(double principal) {
    RefinanceLoan loan;
    loan.Principal = principal;
    loan.RatePercent = 9.5;
    loan.PaymentsPerYear = 12;
    loan.NumberPayments = 360;
    loan.StartDate = DateToDayNumber(1995, 2, 1);
    return loan;
}

}  // namespace

class DefaultSizeTest : public QObject {
    Q_OBJECT
  private slots:
    void compareShowsItsWholeGrid() {
        ScratchDirectory scratch;
        MortgageCompare dialog(NewMortgage(), nullptr);
        RunModal(dialog, [&] {
            // The row count is checked first because HiddenCells() stops at the rows that exist: a
            // grid of 5 rows would otherwise pass with a limit of 11.
            QCOMPARE(dialog.Grid()->Model()->rowCount(), 11);
            QCOMPARE(HiddenCells(dialog.Grid(), 11), QStringList());
            QVERIFY(FitsSmallestScreen(dialog));
        });
    }

    // The widest column and every text in it show beside the scroll bar.
    void yearlyGridShowsItsWidestTexts() {
        ScratchDirectory scratch;
        YearlyPI dialog(NewMortgage(250000000.0), nullptr);
        RunModal(dialog, [&] {
            QCOMPARE(CutTexts(dialog.Grid()), QStringList());
            // One row is enough to test the width: a column has the same left and right edges in
            // every row, and lower rows may need scrolling down.
            QCOMPARE(HiddenCells(dialog.Grid(), 1), QStringList());
            QVERIFY(FitsSmallestScreen(dialog));
        });
    }

    void breakEvenLinesNeedNoScrollingAcross() {
        ScratchDirectory scratch;
        DisplayRefinance dialog(Loan(10000000.0), Loan(12000000.0), false, nullptr);
        RunModal(dialog, [&] {
            for (QListView* list : {dialog.CurrentList(), dialog.NewList()}) {
                QStringList lines;
                for (int row = 0; row < list->model()->rowCount(); ++row)
                    lines << list->model()->index(row, 0).data().toString();
                // An amount beginning "$10," must be present, or a list with short lines or none
                // would pass the scroll bar check without proving anything.
                QVERIFY(lines.join('\n').contains(QStringLiteral("$10,")));
                QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
            }
            QVERIFY(FitsSmallestScreen(dialog));
        });
    }

    // Every control's hint shows whole on the hint line, a grid's note on leaving it included.
    void hintsAreWhole_data() {
        // Rows carry a factory instead of a dialog, because QtTest fills the whole table before
        // the first row runs; each dialog is then built after that row's ScratchDirectory.
        QTest::addColumn<std::function<std::unique_ptr<QDialog>()>>("make");
        using Make = std::function<std::unique_ptr<QDialog>()>;
        // hintsAreWhole() compares this row's name to decide on an extra check, so the two strings
        // must stay equal.
        QTest::newRow("Missing Variable")
            << Make([] { return std::make_unique<WhatIf>(NewMortgage(), SolveFor::Term, kWhatIfLogName, nullptr); });
        QTest::newRow("Refinance") << Make([] { return std::make_unique<Refinance>(NewMortgage(), false, nullptr); });
        QTest::newRow("Extra Payments") << Make([] { return std::make_unique<ExtraPayments>(NewMortgage(), nullptr); });
        QTest::newRow("Match Statements")
            << Make([] { return std::make_unique<StatementMatchDialog>(NewMortgage(), nullptr); });
    }

    void hintsAreWhole() {
        QFETCH(std::function<std::unique_ptr<QDialog>()>, make);
        ScratchDirectory scratch;
        const std::unique_ptr<QDialog> dialog = make();
        QStringList cut;
        bool sawPaymentsHint = false;
        RunModal(*dialog, [&] {
            auto* hint = qobject_cast<QLabel*>(FindControl(dialog.get(), ctl::kHintLine));
            QVERIFY(hint);
            for (QWidget* control : dialog->findChildren<QWidget*>()) {
                if (ControlId(control) == 0 || ControlId(control) == ctl::kHintLine) continue;
                if (!control->isVisibleTo(dialog.get()) || control->focusPolicy() == Qt::NoFocus) continue;
                control->setFocus();
                // Focus decides the hint text, so pending events are handled before the text is
                // read and measured.
                QApplication::processEvents();
                if (hint->text().contains(QStringLiteral("depends on selections"))) sawPaymentsHint = true;
                if (hint->fontMetrics().horizontalAdvance(hint->text().trimmed()) > hint->contentsRect().width())
                    cut << hint->text();
            }
            QVERIFY(FitsSmallestScreen(*dialog));
        });
        QCOMPARE(cut, QStringList());
        // An empty list of cut hints proves little if the long payments note did not appear, so
        // this row also requires that it was seen.
        if (QByteArray(QTest::currentDataTag()) == "Missing Variable") QVERIFY(sawPaymentsHint);
    }

    // The Browse chooser opens wide enough for its list's columns (name, size, type, date).
    void browseChooserShowsItsColumns() {
        ScratchDirectory scratch;
        Mortgage m = NewMortgage();
        Refinance dialog(m, false, nullptr);
        QString columns;
        RunModal(dialog, [&] {
            auto* box = qobject_cast<QCheckBox*>(FindControl(&dialog, kCurrentSideControls.browseCheck));
            QVERIFY(box);
            box->click();
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                const auto cutColumns = [chooser] {
                    auto* list = chooser->findChild<QTreeView*>();
                    // A missing or hidden list gives a marker text, since an empty string would
                    // mean that no column is cut.
                    if (!list || !list->isVisible()) return QStringLiteral("<no detail list>");
                    QHeaderView* header = list->header();
                    QStringList cut;
                    // A column is cut when its right edge passes the viewport or it is narrower
                    // than its size hint: at position 500 with width 120 it ends at 620, too far
                    // for a viewport of 600.
                    for (int i = 0; i < header->count(); ++i)
                        if (!header->isSectionHidden(i) &&
                            (header->sectionViewportPosition(i) + header->sectionSize(i) > list->viewport()->width() ||
                             header->sectionSize(i) < header->sectionSizeHint(i)))
                            cut << header->model()->headerData(i, Qt::Horizontal).toString();
                    return cut.join(QLatin1Char(','));
                };
                // The chooser settles its layout after it opens.
                static_cast<void>(QTest::qWaitFor([&] { return cutColumns().isEmpty(); }, 2000));
                // The wait may end after 2000 ms with columns still cut; measuring once more
                // records their names for the final comparison.
                columns = cutColumns();
                chooser->reject();
            });
            Click(&dialog, ctl::kBrowse);
        });
        QCOMPARE(columns, QString());
    }
};

QTEST_MAIN(DefaultSizeTest)
#include "default_size_test.moc"
