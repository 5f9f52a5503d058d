// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every chart in a light and a dark palette, saved as pictures to look at and checked for
// what is easy to miss when looking: the title, legend and labels whole and apart from one
// another, and the colours those of the palette, whatever the fonts.
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QXYSeries>
#include <QtTest>

#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "ui/calculators/adjustable_rate_dialog.h"
#include "ui/calculators/extra_payments_dialog.h"
#include "ui/calculators/refinance_cost_dialog.h"
#include "ui/reports/balance_equity_dialog.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Sets the roles for all colour groups at once, so an inactive or disabled widget gets the same
// colours. The tests then don't depend on the desktop's own theme.
QPalette LightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, QColor(239, 239, 239));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Base and Text are far apart, with a contrast of about 13 to 1, and no role is pure black.
// Highlight differs clearly from Base, which the focus test needs to tell a frame from the
// background.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(52, 52, 56));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is made
// linear first, then weighted, with green counting most.
double Luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The program's texts on a chart (title, legend, labels of points), by role.
QList<QGraphicsSimpleTextItem*> Texts(QChartView* view, const QString& role = QString()) {
    QList<QGraphicsSimpleTextItem*> texts;
    // Key 0 of an item's data holds its role. Items without one, such as those Qt Charts draws
    // itself, are left out even when no role is asked for, and so are hidden texts.
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            text != nullptr && text->isVisible() &&
            (role.isEmpty() ? !item->data(0).toString().isEmpty() : item->data(0).toString() == role))
            texts << text;
    return texts;
}

QStringList TextsOf(QChartView* view, const QString& role) {
    QStringList words;
    for (QGraphicsSimpleTextItem* text : Texts(view, role)) words << text->text();
    // The scene returns items in stacking order, which says nothing about reading order. Sorted,
    // the words can be compared as a list or by index.
    words.sort();
    return words;
}

// The chart's texts whole, inside the view and apart; its colours the palette's.
void CheckChart(QChartView* view, const QString& what) {
    // A failure here returns from this function only; the caller goes on with its next step.
    QVERIFY2(view != nullptr && view->chart() != nullptr, qPrintable(what));
    // The expected colours come from the view's own palette, so this function checks that chart
    // and view agree, not that the view has the palette the test has set.
    const QPalette palette = view->palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    QChart* chart = view->chart();
    QCOMPARE(chart->backgroundBrush().color(), base);
    // A chart without axes, such as a pie, passes this loop and the next with nothing to check.
    for (QAbstractAxis* axis : chart->axes()) {
        QCOMPARE(axis->labelsBrush().color(), text);
        QCOMPARE(axis->titleBrush().color(), text);
    }
    // Ticks of a date axis at the starts of years (of months in a short range), two at least.
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
        if (auto* dates = qobject_cast<QCategoryAxis*>(axis); dates && dates->property("qmDateRange").isValid()) {
            const QStringList ticks = dates->categoriesLabels();
            QVERIFY2(ticks.size() >= 2, qPrintable(what + ": " + ticks.join(u',')));
            for (const QString& tick : ticks) {
                // A tick's end value is milliseconds since the epoch. It is read as UTC, as a
                // local time zone would move midnight to another hour or even another day.
                const QDateTime at =
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(dates->endValue(tick)), Qt::UTC);
                QVERIFY2(at.time() == QTime(0, 0) && at.date().day() == 1, qPrintable(what + ": " + tick));
                // A tick in January shows the year alone, as "2031"; in any other month it shows
                // both, as "06/2024".
                QCOMPARE(tick, at.date().month() == 1 ? QString::number(at.date().year())
                                                      : at.date().toString(QStringLiteral("MM/yyyy")));
            }
        }
    // Lines in the palette's inks stand out of the background.
    for (QAbstractSeries* s : chart->series())
        if (auto* series = qobject_cast<QXYSeries*>(s); series && series->property("qmInk").isValid())
            QVERIFY2(Contrast(series->color(), base) >= 2.5, qPrintable(what + ": " + series->name()));

    const QRect inside = view->viewport()->rect();
    // Holds the rectangles of the texts already checked. Each new text is compared with those
    // before it, so every pair is met once.
    QList<QPair<QRect, QString>> taken;
    for (QGraphicsSimpleTextItem* item : Texts(view)) {
        const QString name = what + ": " + item->text();
        QCOMPARE(item->brush().color(), text);
        // Stricter than the 2.5 asked of the lines above, since small letters need more contrast
        // than a stroke.
        QVERIFY2(Contrast(item->brush().color(), base) >= 4.5, qPrintable(name));
        // An ellipsis means that the text was shortened to fit.
        QVERIFY2(!item->text().contains(QChar(0x2026)), qPrintable(name));
        const QRectF box = item->sceneBoundingRect();
        // The text is measured again in the item's own font, with half a pixel allowed for
        // rounding.
        QVERIFY2(box.width() + 0.5 >= QFontMetricsF(item->font()).horizontalAdvance(item->text()), qPrintable(name));
        // Turned into viewport pixels, so that it can be compared with the visible area whatever
        // the view's scale or scroll position.
        const QRect shown = view->mapFromScene(box).boundingRect();
        QVERIFY2(inside.contains(shown), qPrintable(name));
        // Shrunk by one pixel on each side, so texts that only touch at their edges don't count as
        // overlapping.
        for (const auto& [other, otherName] : taken)
            QVERIFY2(!other.intersects(shown.adjusted(1, 1, -1, -1)), qPrintable(name + " over " + otherName));
        taken.append({shown, item->text()});
    }
}

// The directory is created if needed, and an existing one is no failure. A name of "pie_dark_640"
// becomes "chart_pie_dark_640.png".
void Save(QWidget* widget, const QString& name) {
    QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR)));
    const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/chart_%1.png").arg(name);
    QVERIFY2(widget->grab().save(path), qPrintable(path));
}

// $250,000.00 at 7.250 % over 360 monthly payments from 06/01/2019.
Mortgage RefinancedLoan() {
    Mortgage m;
    SetNewMortgage(m);
    m.Principal = 250000.0;
    m.StartDate = DateToDayNumber(2019, 6, 1);
    m.LockedAverageInterestRate = 7.25;
    // The rate is set for each payment as well as in the locked average, so the two agree when the
    // schedule is computed.
    std::fill(m.RateByPayment.begin(), m.RateByPayment.end(), 7.25);
    ComputeSchedule(m);
    return m;
}

// Gives null when the dialog has no chart view, which CheckChart reports as a failure.
QChartView* ChartIn(QWidget* dialog) {
    return dialog->findChild<QChartView*>();
}

}  // namespace

// Each test sets the application's palette, opens the real dialogs and passes their charts to
// CheckChart while they are on screen. The palette belongs to the whole application, so it is
// saved once at the start and put back after every test and data row, including one that failed.
class ChartLookTest : public QObject {
    Q_OBJECT

  private:
    QPalette before_;

  private slots:
    void initTestCase() { before_ = QApplication::palette(); }
    void init() { ResetState(); }
    void cleanup() { QApplication::setPalette(before_); }

    // The horizons are crossed with the looks and sizes, so that the long and the short chart each
    // appear once in light, once in dark and once at either size, with four rows instead of eight.
    void everyChartInLightAndDark_data() {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QSize>("size");
        // Years the owner stays in Refinance Cost: 2 gives a chart of two years.
        QTest::addColumn<QString>("horizon");
        QTest::newRow("light 640x480") << QStringLiteral("light") << QSize(640, 480) << QStringLiteral("7");
        QTest::newRow("dark 640x480") << QStringLiteral("dark") << QSize(640, 480) << QStringLiteral("2");
        QTest::newRow("light 1024x768") << QStringLiteral("light") << QSize(1024, 768) << QStringLiteral("2");
        QTest::newRow("dark 1024x768") << QStringLiteral("dark") << QSize(1024, 768) << QStringLiteral("7");
    }
    void everyChartInLightAndDark() {
        QFETCH(QString, look);
        QFETCH(QSize, size);
        QFETCH(QString, horizon);
        // Set before any dialog is built, so the charts are drawn in these colours from the start.
        QApplication::setPalette(look == QLatin1String("dark") ? DarkPalette() : LightPalette());
        const QString tag = look + QStringLiteral("_%1").arg(size.width());
        const Mortgage m = ComputedNewMortgage();

        ExtraPayments extra(m, nullptr);
        extra.resize(size);
        QStringList legend;
        RunModal(extra, [&] {
            Type(&extra, ExtraPayments::kAmountEdit, QStringLiteral("100"));
            // Lets the chart take in the typed amount and lay itself out before it is measured.
            QCoreApplication::processEvents();
            CheckChart(ChartIn(&extra), QStringLiteral("Extra Payments"));
            // Copied out so that the comparisons below stand in the test itself, where a failure
            // ends it.
            legend = TextsOf(ChartIn(&extra), QStringLiteral("legend"));
            Save(&extra, QStringLiteral("extra_payments_") + tag);
        });
        QCOMPARE(legend.size(), 2);
        // The order is that of the sorted words, "As" before "With", not that of the legend on
        // screen.
        QVERIFY2(legend[0].startsWith(QLatin1String("As it is, paid off ")), qPrintable(legend[0]));
        QVERIFY2(legend[1].startsWith(QLatin1String("With the extra, paid off ")), qPrintable(legend[1]));

        // Both break-evens and the horizon carry labels; they stay apart. (Keeping the payment
        // has no cash break-even: the lower interest, not the payment, pays the costs back.)
        RefinanceCostDialog refinance(RefinancedLoan(), std::nullopt, DateToDayNumber(2024, 6, 15), nullptr);
        refinance.resize(size);
        QStringList labels, title;
        RunModal(refinance, [&] {
            Type(&refinance, refcost::kRate, QStringLiteral("6.25"));
            Click(&refinance, refcost::kTerm30);
            Type(&refinance, refcost::kClosingCosts, QStringLiteral("4500"));
            Type(&refinance, refcost::kPoints, QStringLiteral("0.5"));
            Type(&refinance, refcost::kHorizon, horizon);
            Click(&refinance, ctl::kCalculate);
            QTabBar* tabs = refinance.findChild<QTabWidget*>()->tabBar();
            // The chart is on the second tab. It is opened with a real click, since a page that
            // was never shown may not have its final layout.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QCoreApplication::processEvents();
            CheckChart(ChartIn(&refinance), QStringLiteral("Refinance Cost"));
            labels = TextsOf(ChartIn(&refinance), QStringLiteral("label"));
            title = TextsOf(ChartIn(&refinance), QStringLiteral("title"));
            Save(&refinance, QStringLiteral("refinance_cost_") + tag);
        });
        QCOMPARE(title, QStringList{QStringLiteral("Advantage of refinancing over time")});
        // Only these two labels are looked for, because the list holds the horizon's label too.
        QVERIFY2(
            labels.contains(QStringLiteral("Cash break-even")) && labels.contains(QStringLiteral("True break-even")),
            qPrintable(labels.join(u',')));

        AdjustableRateDialog adjustable(m, nullptr);
        adjustable.resize(size);
        RunModal(adjustable, [&] {
            Type(&adjustable, AdjustableRateDialog::kFirstChangeEdit, QStringLiteral("61"));
            Type(&adjustable, AdjustableRateDialog::kEveryEdit, QStringLiteral("12"));
            Type(&adjustable, AdjustableRateDialog::kMarginEdit, QStringLiteral("2.25"));
            QCoreApplication::processEvents();
            CheckChart(ChartIn(&adjustable), QStringLiteral("Adjustable Rate"));
            QCOMPARE(TextsOf(ChartIn(&adjustable), QStringLiteral("legend")).size(), 3);
            Save(&adjustable, QStringLiteral("adjustable_rate_") + tag);
        });

        // This dialog and the next are not resized, so they are checked at their own size in every
        // row; the width in their file names is just the row's tag.
        RemainingBalance pie(m, nullptr);
        RunModal(pie, [&] {
            CheckChart(ChartIn(&pie), QStringLiteral("pie"));
            QCOMPARE(TextsOf(ChartIn(&pie), QStringLiteral("legend")),
                     (QStringList{QStringLiteral("Owed"), QStringLiteral("Paid off")}));
            Save(&pie, QStringLiteral("pie_") + tag);
        });

        YearlyPI bars(m, nullptr);
        RunModal(bars, [&] {
            CheckChart(ChartIn(&bars), QStringLiteral("bar graph"));
            QCOMPARE(TextsOf(ChartIn(&bars), QStringLiteral("legend")).size(), 1);
            Save(&bars, QStringLiteral("bars_") + tag);
        });
    }

    // A chart on screen follows a change of the desktop's palette; with the focus it is framed.
    void followsThePaletteAndShowsTheFocus() {
        // The dialog has to start out light, or the change to dark below would prove nothing.
        QApplication::setPalette(LightPalette());
        ExtraPayments extra(ComputedNewMortgage(), nullptr);
        QColor framed, unframed, darkBackground;
        RunModal(extra, [&] {
            QChartView* view = ChartIn(&extra);
            QApplication::setPalette(DarkPalette());
            // The palette change reaches the widgets through events, which have to be handled
            // before the chart is checked.
            QCoreApplication::processEvents();
            CheckChart(view, QStringLiteral("Extra Payments turned dark"));
            darkBackground = view->chart()->backgroundBrush().color();
            view->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // The focus frame runs along the edge of the viewport, so a pixel next to the corner
            // is enough to show it.
            framed = view->viewport()->grab().toImage().pixelColor(1, 1);
            // The focus goes to another field of the same dialog, which leaves the window active
            // and changes nothing but the chart's focus.
            FindControl(&extra, ExtraPayments::kAmountEdit)->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QVERIFY(!view->hasFocus());
            unframed = view->viewport()->grab().toImage().pixelColor(1, 1);
        });
        // Compared with the dark palette itself. CheckChart uses the view's own palette and would
        // accept a view that had stayed light.
        QCOMPARE(darkBackground, DarkPalette().color(QPalette::Base));
        QCOMPARE(framed, DarkPalette().color(QPalette::Highlight));
        QVERIFY(unframed != DarkPalette().color(QPalette::Highlight));
    }
};

QTEST_MAIN(ChartLookTest)
#include "chart_look_test.moc"
