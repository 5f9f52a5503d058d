// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged install without a usable chart module: every dialog with a chart still opens and
// works, and the chart's place says in words that the chart could not be shown.
#include <QAccessible>
#include <QLabel>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "core/calculators/refinance_cost.h"
#include "dialog_driving.h"
#include "ui/calculators/extra_payments_dialog.h"
#include "ui/calculators/refinance_cost_dialog.h"
#include "ui/charts/chart_area.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui/services/state.h"
#include "ui/widgets/graph.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// The words in a chart's place, or a note that a chart was drawn after all.
QString WordsIn(QWidget* place) {
    auto* words = qobject_cast<QLabel*>(place);
    return words != nullptr ? words->text() : QStringLiteral("(a chart)");
}

}  // namespace

class ChartModuleMissingTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { ResetState(); }

    void graphDialogOpensWithWordsInPlaceOfTheChart_data() {
        QTest::addColumn<QString>("module");
        QTest::newRow("no file") << QStringLiteral("/nonexistent/quillmont/qm_charts.so");
        QTest::newRow("not a library") << QStringLiteral("garbage");
        // A plugin of Qt's own, loaded as a chart module of another version would be.
        QTest::newRow("another plugin") << QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                               QStringLiteral("/platforms/libqoffscreen.so");
    }
    void graphDialogOpensWithWordsInPlaceOfTheChart() {
        QFETCH(QString, module);
        QTemporaryDir dir;
        if (module == QLatin1String("garbage")) {
            module = dir.filePath(QStringLiteral("qm_charts.so"));
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a shared object\n");
        }
        UseChartModule(module);
        const Mortgage mortgage = ComputedNewMortgage();
        YearlyPI yearly(mortgage, nullptr);
        QString words, description, firstYear;
        RunModal(yearly, [&] {
            words = WordsIn(yearly.Graph()->View());
            description = QAccessible::queryAccessibleInterface(yearly.Graph()->View())->text(QAccessible::Description);
            firstYear = QString::fromStdString(yearly.Grid()->CellText(1, 1));
            if (QTest::currentDataTag() == QLatin1String("no file"))
                SaveShot(yearly, QStringLiteral("1110_yearly_pi_without_charts"));
        });
        QVERIFY2(words.startsWith(QStringLiteral("The chart could not be shown")), qPrintable(words));
        // The figures are all there, and a screen reader still hears the graph's values.
        QCOMPARE(firstYear, QString::number(mortgage.FirstYear));
        QVERIFY(!yearly.Graph()->Values().empty());
        QCOMPARE(description, yearly.Graph()->Description());
    }

    void calculatorsWorkOnWithoutTheirCharts() {
        UseChartModule(QStringLiteral("/nonexistent/quillmont/qm_charts.so"));
        ExtraPayments extra(ComputedNewMortgage(), nullptr);
        QString extraWords, payoff, extraDescription;
        RunModal(extra, [&] {
            Type(&extra, ExtraPayments::kAmountEdit, QStringLiteral("100"));
            payoff = ControlText(&extra, extra::kWithPayment + extra::kRowPayoffDate);
            extraWords = WordsIn(extra.Chart());
            extraDescription = extra.Chart()->accessibleDescription();
        });
        QCOMPARE(payoff, QStringLiteral("03/01/2013"));
        QVERIFY2(extraWords.startsWith(QStringLiteral("The chart could not be shown")), qPrintable(extraWords));
        QVERIFY2(extraDescription.contains(QStringLiteral("03/01/2013")), qPrintable(extraDescription));

        RefinanceCostDialog refinance(ComputedNewMortgage(), std::nullopt, CurrentMortgage().StartDate + 3000, nullptr);
        QString refinanceWords, answer;
        RunModal(refinance, [&] {
            Click(&refinance, ctl::kCalculate);
            answer = ControlText(&refinance, refcost::kAnswer);
            refinanceWords = WordsIn(refinance.findChild<ChartArea*>()->View());
        });
        QVERIFY2(answer.startsWith(QStringLiteral("Refinancing")), qPrintable(answer));
        QVERIFY2(refinanceWords.startsWith(QStringLiteral("The chart could not be shown")), qPrintable(refinanceWords));
    }
};

QTEST_MAIN(ChartModuleMissingTest)
#include "chart_module_missing_test.moc"
