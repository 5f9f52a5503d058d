// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of every dialog is something a screen reader can name and the keyboard can
// reach: a test over the whole command table, so a new dialog is checked as soon as it is
// registered.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "core/engine/amortization.h"
#include "core/reports/balance_equity.h"
#include "dialog_driving.h"
#include "dialog_walk.h"
#include "ui/calculators/rate_conversion_dialog.h"
#include "ui/calculators/ratios_dialog.h"
#include "ui/calculators/refinance_dialog.h"
#include "ui/editing/modify_mortgage_dialog.h"
#include "ui/reports/balance_equity_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/reports/tax_savings_dialog.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui/services/clock.h"
#include "ui/services/dialog_support.h"
#include "ui/services/help_viewer.h"
#include "ui/services/state.h"
#include "ui/services/tooltips.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/actions.h"
#include "ui/shell/application.h"
#include "ui/shell/main_frame.h"
#include "ui/widgets/graph.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Drives the real dialogs and windows with key presses and reads them back through Qt's
// accessibility interfaces. Check is the core: it takes a shown dialog, gathers its working
// controls with Inputs, its Alt letters with Lettered and its focus order with TabChain, and
// returns its findings as text instead of failing, so that one run can report on all dialogs
// walked. The other tests open a single dialog or window, often through a Factory from a data row.
// They mostly read names and values into locals while the dialog is open and compare them after it
// has closed.
QString Describe(const QWidget* widget) {
    QString text =
        QStringLiteral("%1 '%2'").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
    // ControlId gives 0 for a widget without an id, and the number is then left out of the text.
    if (const int id = ControlId(widget)) text += QStringLiteral(" (control %1)").arg(id);
    return text;
}

QString DialogName(int command, const QDialog& dialog) {
    // Nested dialogs belong to no command and are listed as command 0. A dialog without the
    // dialogId property shows as dialog 0, because an unset property converts to 0.
    return QStringLiteral("command %1, dialog %2 \"%3\"")
        .arg(command)
        .arg(dialog.property("dialogId").toInt())
        .arg(dialog.windowTitle());
}

// The controls a user can work: enabled, shown, and taking focus by Tab.
QList<QWidget*> Inputs(const QDialog& dialog) {
    // isVisibleTo asks whether a widget would show once the dialog does, so the answer does not
    // depend on the dialog being on screen. findChildren goes down through group boxes and other
    // containers, so nested controls are found too.
    QList<QWidget*> inputs;
    const auto widgets = dialog.findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        if (IsTabControl(widget) && widget->isEnabled() && widget->isVisibleTo(&dialog)) inputs << widget;
    return inputs;
}

// The focus chain that Tab (or Shift+Tab) walks from the focused control, once round.
QList<QWidget*> TabChain(QDialog& dialog, bool backwards) {
    // The chain starts with the control that has the focus and lists each further one once: if Tab
    // goes from s to a, b, c and back to s, the result is [s, a, b, c]. A dialog without a focused
    // control gives an empty chain.
    QList<QWidget*> chain;
    QWidget* start = dialog.focusWidget();
    if (!start) return chain;
    chain << start;
    const Qt::KeyboardModifiers shift = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    // The limit only ends a walk that none of the breaks below has stopped; 200 steps are the most
    // it takes.
    for (int step = 0; step < 200; ++step) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab, shift);
        // A control that keeps Tab for itself (an editable grid, a text area) leaves with
        // Ctrl+Tab, as on any desktop.
        if (QApplication::focusWidget() == before) QTest::keyClick(before, Qt::Key_Tab, shift | Qt::ControlModifier);
        QWidget* now = QApplication::focusWidget();
        // Coming back to the start is the normal end. Losing the focus, or moving it into another
        // window, also ends the walk, and that control is not added.
        if (!now || now == start || now->window() != &dialog) break;
        // With the focus going s, a, b, a the chain stays [s, a, b]. Controls beyond the loop are
        // then missing from it, and Check reports them as not reached.
        if (chain.contains(now)) break;  // a loop that does not come back: a trap
        chain << now;
    }
    return chain;
}

// For a field with a label the widget kept here is the label, not the field, so a message about a
// shared letter names the label that carries it.
struct LetteredControl {
    QWidget* widget;
    QChar letter;
};

// Every control that an Alt letter reaches: buttons and check boxes by their text, labels for
// their field, group boxes by their title.
QList<LetteredControl> Lettered(const QDialog& dialog) {
    QList<LetteredControl> lettered;
    // Hidden widgets are left out, but disabled ones stay in, unlike in Inputs: their letter is
    // still printed in the dialog. A null letter means that the text has no mnemonic.
    auto add = [&](QWidget* widget, const QString& text) {
        if (!widget->isVisibleTo(&dialog)) return;
        if (const QChar letter = MnemonicLetter(text); !letter.isNull()) lettered.push_back({widget, letter});
    };
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) add(button, button->text());
    // A label without a buddy has no field to pass the focus to, so a letter in its text does not
    // count.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy()) add(label, label->text());
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) add(group, group->title());
    return lettered;
}

// Returns one line for each problem and an empty list for a dialog that passes. The dialog must be
// shown already, and its focus is moved about while the check runs.
QStringList Check(int command, QDialog& dialog) {
    QStringList problems;
    const QString where = DialogName(command, dialog);
    dialog.activateWindow();
    // Key presses and focusWidget depend on the active window. Without activation the Tab walks
    // would say nothing about the dialog, so this one problem is returned alone.
    if (!QTest::qWaitForWindowActive(&dialog)) return {where + ": never became active"};
    const QList<QWidget*> inputs = Inputs(dialog);
    for (QWidget* widget : inputs) {
        // The name is asked of the accessible interface, not of accessibleName(), because a button
        // is named by its text even when no accessible name has been set.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty()) problems << where + ": " + Describe(widget) + " has no accessible name";
    }
    // A screen reader tells every control apart by its name.
    QHash<QString, QWidget*> named;
    for (QWidget* widget : inputs) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        // Nameless controls were reported in the loop above. Without this skip, two of them would
        // also be reported as sharing the name "".
        if (name.isEmpty()) continue;
        // value() gives a null pointer for a name not seen before. The first holder of a name
        // stays in the hash, so a third control of that name is compared with the first one again.
        if (QWidget* other = named.value(name))
            problems << where + ": " + Describe(widget) + " and " + Describe(other) + " are both called \"" + name +
                            "\"";
        else
            named.insert(name, widget);
    }
    // A button's letter presses it only when no other control of the dialog has that letter.
    const QList<LetteredControl> lettered = Lettered(dialog);
    // Only push buttons are examined here, but against every lettered control. Two buttons with
    // one letter are therefore reported twice, once from each side, while two labels that share a
    // letter are accepted.
    for (const LetteredControl& button : lettered) {
        if (!qobject_cast<QPushButton*>(button.widget)) continue;
        for (const LetteredControl& other : lettered)
            if (other.widget != button.widget && other.letter == button.letter)
                problems << where + ": button " + Describe(button.widget) + " shares Alt+" + button.letter.toUpper() +
                                " with " + Describe(other.widget);
    }
    const QList<QWidget*> forwards = TabChain(dialog, false);
    // Of a group of radio buttons Tab reaches the chosen one and the arrow keys the others.
    auto reached = [&](QWidget* widget) {
        // With radio buttons A, B and C in one group box and B chosen, Tab stops at B alone. A and
        // C still count as reached, because B is in the chain and has the same parent. A radio
        // button that is not autoExclusive gets no such allowance.
        if (forwards.contains(widget)) return true;
        const auto* radio = qobject_cast<QRadioButton*>(widget);
        if (!radio || !radio->autoExclusive()) return false;
        for (QWidget* other : forwards)
            if (qobject_cast<QRadioButton*>(other) && other->parentWidget() == widget->parentWidget()) return true;
        return false;
    };
    for (QWidget* widget : inputs)
        if (!reached(widget)) problems << where + ": " + Describe(widget) + " is not reached by Tab";
    // Shift+Tab walks the same chain the other way: [s, c, b, a] for [s, a, b, c].
    QList<QWidget*> backwards = TabChain(dialog, true);
    // The start is first in both chains, so only the part after it is reversed. The test for empty
    // is needed because begin() + 1 does not exist in an empty list.
    if (!backwards.isEmpty()) std::reverse(backwards.begin() + 1, backwards.end());
    // The forward walk normally ends on the control it began with, so both chains share their
    // first entry. If it ended elsewhere, the second walk begins there and the comparison shows
    // the difference.
    if (backwards != forwards) problems << where + ": Shift+Tab does not retrace Tab";
    return problems;
}

using Factory = std::function<std::unique_ptr<QDialog>(const Mortgage&)>;

// Serves dialogs whose constructor takes the mortgage and a parent. Those that need further
// arguments have a function or lambda of their own.
template <class D>
Factory Make() {
    return [](const Mortgage& m) { return std::make_unique<D>(m, nullptr); };
}
std::unique_ptr<QDialog> MakeRefinance(const Mortgage& m) {
    return std::make_unique<Refinance>(m, false, nullptr);
}
std::unique_ptr<QDialog> MakeBreakEven(const Mortgage& m) {
    RefinanceLoan next = LoanFromMortgage(m);
    // The new loan is the old one at a rate 1.5 points lower: 8 % would become 6.5 %. The dialog
    // thus has two different loans to set side by side.
    next.RatePercent -= 1.5;
    return std::make_unique<DisplayRefinance>(LoanFromMortgage(m), next, false, nullptr);
}

QString AccessibleText(QObject* object, QAccessible::Text text) {
    // An object without an interface gives a marker text, so a comparison fails with something
    // readable instead of following a null pointer.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(text) : QStringLiteral("<no interface>");
}

}  // namespace

// Lets a Factory be the type of a test data column. The macro specializes a Qt template and has to
// stand at global scope, which is why it follows the end of the unnamed namespace.
Q_DECLARE_METATYPE(Factory)

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void spokenLabelText_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("spoken");
        // A single ampersand marks the mnemonic and is dropped, while a doubled one stands for one
        // real ampersand: "P&&I &Total" is spoken "P&I Total". Tags are removed as well.
        QTest::newRow("mnemonic") << "&Principal:"
                                  << "Principal:";
        QTest::newRow("doubled ampersand") << "P&&I &Total"
                                           << "P&I Total";
        QTest::newRow("markup") << "<b>&Rate</b> %"
                                << "Rate %";
    }
    void spokenLabelText() {
        QFETCH(QString, label);
        QCOMPARE(SpokenText(label), QM_DATA(QString, spoken));
    }

    // A small dialog with one control of each kind of naming, shown as every dialog is.
    void namesComeFromTheLabelElseTheHint() {
        Dialog dialog(7027, nullptr);
        dialog.setWindowTitle(QStringLiteral("Fixture"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(QStringLiteral("&Principal:"), &dialog);
        auto* labelled = new QLineEdit(&dialog);
        label->setBuddy(labelled);
        // Both fields get the same control id and so the same hint. The labelled one must use it
        // as its description, the other, having no label, as its name.
        SetControlId(labelled, 7031);
        auto* hinted = new QLineEdit(&dialog);
        SetControlId(hinted, 7031);
        auto* named = new QLineEdit(&dialog);
        named->setAccessibleName(QStringLiteral("Set by its dialog"));
        auto* button = new QPushButton(QStringLiteral("&Calculate"), &dialog);
        auto* group = new QGroupBox(QStringLiteral("&Schedule"), &dialog);
        // The grid has neither a label nor a control id, so the title of the group box around it
        // is the only name it can take.
        auto* grid = new QTableView(group);
        (new QVBoxLayout(group))->addWidget(grid);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(labelled), static_cast<QWidget*>(hinted),
                           static_cast<QWidget*>(named), static_cast<QWidget*>(button), static_cast<QWidget*>(group)})
            layout->addWidget(w);
        // The names are read after show(), when the dialog is in the state a user meets.
        dialog.show();
        const QString hint = HintText(7031).trimmed();
        // An empty hint would let the comparisons below pass for fields that had been given no
        // text at all.
        QVERIFY(!hint.isEmpty());
        QCOMPARE(labelled->accessibleName(), QStringLiteral("Principal:"));
        QCOMPARE(labelled->accessibleDescription(), hint);
        QCOMPARE(hinted->accessibleName(), hint);
        QCOMPARE(named->accessibleName(), QStringLiteral("Set by its dialog"));
        QCOMPARE(button->accessibleName(), QString());  // it says its text
        // With no accessible name set, Qt's own interface for the button answers with its text,
        // without the ampersand.
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("Calculate"));
        QCOMPARE(grid->accessibleName(), QStringLiteral("Schedule"));
    }

    // Controls that would sound alike carry what tells them apart; a list is named by its
    // label, not by its entry.
    void namesTellControlsApart_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("name");
        // A row's values must have exactly the column's type, so the plain functions are wrapped
        // in Factory here. Make already returns one.
        QTest::newRow("Refinance current amount")
            << Factory(MakeRefinance) << 7031 << "Current Mortgage: Amount Borrowed";
        // The two loans of this dialog have fields with the same caption. Only the group in front
        // of the colon tells this one from the row above.
        QTest::newRow("Refinance new amount") << Factory(MakeRefinance) << 7108 << "New Mortgage: Amount Borrowed";
        QTest::newRow("Refinance new payments") << Factory(MakeRefinance) << 7105 << "New Mortgage: Number of Payments";
        QTest::newRow("Break Even new Print") << Factory(MakeBreakEven) << 7119 << "New Mortgage: Print";
        QTest::newRow("PITI taxes %") << Make<PITI>() << 7043 << "Taxes: %";
        QTest::newRow("PITI insurance $/yr") << Make<PITI>() << 7047 << "Insurance: $/yr";
        QTest::newRow("Ratios debt PITI button")
            << Make<MortgageRatios>() << 7135 << "Monthly Debt Ratio Information: Monthly PITI >>";
        QTest::newRow("Comparisons rate steps") << Make<MortgageCompare>() << 7029 << "Interest Rate: Number of Steps";
        QTest::newRow("Rate Conversion from list")
            << Make<InterestRateConversion>() << 7012 << "Current Rate: Compounded";
        QTest::newRow("Rate Conversion to list")
            << Make<InterestRateConversion>() << 7014 << "Converted Rate: Compounded";
    }
    void namesTellControlsApart() {
        QFETCH(Factory, make);
        QFETCH(int, control);
        const Mortgage mortgage = ComputedNewMortgage();
        std::unique_ptr<QDialog> dialog = make(mortgage);
        // The texts are copied out while the dialog is open and compared once it has closed. The
        // expected name is read with QM_DATA, since the local variable already uses the column's
        // name.
        QString name;
        QString value;
        QString entry;
        RunModal(*dialog, [&](QDialog& d) {
            QWidget* widget = FindControl(&d, control);
            QVERIFY(widget);
            name = AccessibleText(widget, QAccessible::Name);
            // Only combo boxes fill these two. For other controls both stay empty, and the later
            // comparison of value and entry holds without saying anything.
            if (auto* list = qobject_cast<QComboBox*>(widget)) {
                value = AccessibleText(widget, QAccessible::Value);
                entry = list->currentText();
            }
        });
        QCOMPARE(name, QM_DATA(QString, name));
        QCOMPARE(value, entry);  // a list's entry is its value
    }

    // A figure is read with its caption: the caption labels it.
    void figuresAreLabelledByTheirCaption() {
        const Mortgage mortgage = ComputedNewMortgage();
        MortgageDetails details(mortgage, nullptr);
        QStringList captions;
        RunModal(details, [&] {
            QAccessibleInterface* figure = QAccessible::queryAccessibleInterface(FindControl(&details, 7028));
            QVERIFY(figure);
            // relations() gives pairs of an interface and its relation to the figure. The whole
            // list is compared below, so a missing caption fails and so does a second one.
            for (const auto& [other, relation] : figure->relations(QAccessible::Label))
                captions << other->text(QAccessible::Name);
        });
        QCOMPARE(captions, QStringList{QStringLiteral("Base Payment")});
    }

    void pictureHasATextAlternative() {
        qmAboutDlg about(nullptr);
        // A QVERIFY inside the lambda leaves only the lambda, and the test goes on after RunModal.
        // Starting from NoRole keeps an early exit from looking like a picture that was found.
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        RunModal(about, [&] {
            QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(about.findChild<QWidget*>("picture"));
            QVERIFY(picture);
            role = picture->role();
            name = picture->text(QAccessible::Name);
        });
        QCOMPARE(role, QAccessible::Graphic);
        QVERIFY(name.contains(QLatin1String("Quillmont")));
    }

    // The pie says its values, carries "%" on its labels, names its colours in a legend and
    // draws a full pie without a line for the empty slice.
    void pieSaysItsValues() {
        const Mortgage mortgage = ComputedNewMortgage();
        RemainingBalance balance(mortgage, nullptr);
        QString description;
        QStringList labels;
        QStringList legend;
        RunModal(balance, [&] {
            auto* graph = balance.findChild<TVbxGraph*>();
            QVERIFY(graph);
            description = AccessibleText(graph->View(), QAccessible::Description);
            auto* view = qobject_cast<QChartView*>(graph->View());
            QVERIFY(view);
            // value(0) gives null for a chart without series, and the cast gives null for a series
            // that is not a pie. The check after it covers both.
            auto* series = qobject_cast<QPieSeries*>(view->chart()->series().value(0));
            QVERIFY(series);
            for (QPieSlice* slice : series->slices()) labels << slice->label();
            // The legend is the program's own: its texts are the items marked "legend", left to right.
            QList<QGraphicsItem*> items = view->scene()->items();
            // A scene lists its items by stacking, not by place, so they are sorted by x before
            // the legend is read.
            std::sort(items.begin(), items.end(), [](QGraphicsItem* a, QGraphicsItem* b) { return a->x() < b->x(); });
            for (QGraphicsItem* item : items)
                if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
                    text != nullptr && text->isVisible() && item->data(0).toString() == QLatin1String("legend"))
                    legend << text->text();
        });
        // The expected shares come from the core calculation rather than from fixed numbers, so
        // the test compares what the dialog says with what the program computes.
        const PieSlices pie = BalancePie(mortgage, 1);
        // Two decimals are written and then trailing zeros dropped, with the point if nothing
        // follows it: 12.50 becomes "12.5" and 100.00 becomes "100". The zeros of 100 itself stay,
        // because the match must run to the end of the text.
        auto text = [](double v) { return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$")); };
        QCOMPARE(description, QStringLiteral("Paid off %1 %, owed %2 %").arg(text(pie.first), text(pie.second)));
        QCOMPARE(labels, (QStringList{text(pie.first) + " %", text(pie.second) + " %"}));
        QCOMPARE(legend, (QStringList{"Paid off", "Owed"}));
    }
    void barGraphSaysItsValues() {
        const Mortgage mortgage = ComputedNewMortgage();
        YearlyPI yearly(mortgage, nullptr);
        QString description;
        std::vector<double> values;
        RunModal(yearly, [&] {
            description = AccessibleText(yearly.Graph()->View(), QAccessible::Description);
            values = yearly.Graph()->Values();
        });
        // front() below needs at least one value.
        QVERIFY(!values.empty());
        const QString first = QString::number(values.front(), 'f', 2).remove(QRegularExpression("\\.?0+$"));
        // The description opens with the first year and its value, for example "Percent to
        // Principal: 1995 12.5 %, ". The comma at the end also requires a second bar.
        QVERIFY2(description.startsWith(
                     QStringLiteral("Percent to Principal: %1 %2 %, ").arg(mortgage.FirstYear).arg(first)),
                 qPrintable(description));
        // Each value is followed by " %", so counting these shows that no bar is left out of the
        // description.
        QCOMPARE(description.count(QLatin1String(" %")), static_cast<qsizetype>(values.size()));
    }
    void fullPieHasNoRadiusLine() {
        TVbxGraph graph;
        // The names belong to the values in the same order: 100 to Principal and 0 to Interest.
        // The second name is expected in lower case, as it continues the sentence.
        graph.SetPointNames({QStringLiteral("Principal"), QStringLiteral("Interest")});
        graph.SetProp(GraphProp::QuickData, "100\t0\r\n");
        graph.SetProp(GraphProp::DrawMode, 2);
        auto* view = qobject_cast<QChartView*>(graph.View());
        QVERIFY(view);
        auto* series = qobject_cast<QPieSeries*>(view->chart()->series().value(0));
        QVERIFY(series);
        for (QPieSlice* slice : series->slices()) {
            // A slice outline would show as a line from the centre to the rim where the empty
            // slice lies, so neither slice may have a pen.
            QCOMPARE(slice->pen().style(), Qt::NoPen);
            QCOMPARE(slice->labelPosition(), QPieSlice::LabelOutside);
        }
        QCOMPARE(graph.Description(), QStringLiteral("Principal 100 %, interest 0 %"));
    }

    // The help page is a document with its text and its links; Tab moves the reader to a link.
    void helpPageIsADocumentWithLinks() {
        HelpViewer viewer;
        viewer.ShowContents();
        // The window must be active before Tab is pressed, or the focus checks at the end would
        // have nothing to find.
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        auto* browser = viewer.findChild<QTextBrowser*>();
        QVERIFY(browser);
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(browser);
        QCOMPARE(page->role(), QAccessible::Document);
        QCOMPARE(page->text(QAccessible::Name), browser->documentTitle());
        QAccessibleTextInterface* text = page->textInterface();
        QVERIFY(text);
        // Line and paragraph breaks may be different characters in the two texts. simplified()
        // turns every run of white space into one space on both sides.
        QCOMPARE(text->text(0, text->characterCount()).simplified(), browser->toPlainText().simplified());
        QVERIFY(page->childCount() > 0);
        QCOMPARE(page->child(0)->role(), QAccessible::Link);
        browser->setFocus();
        QTest::keyClick(browser, Qt::Key_Tab);
        QAccessibleInterface* focused = page->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->role(), QAccessible::Link);
        // Tab makes the browser select the link's text, so the selection tells independently which
        // link has the focus.
        QCOMPARE(focused->text(QAccessible::Name), browser->textCursor().selectedText().simplified());
        QVERIFY(focused->state().focused);
    }

    // A grid that keeps Tab (it has cells to edit) says in the hint line how to leave it; a
    // grid that Tab passes by does not.
    void gridHintSaysHowToLeave_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<bool>("keepsTab");
        QTest::newRow("Modify Mortgage") << Factory([](const Mortgage& m) {
            return std::unique_ptr<QDialog>(std::make_unique<ModifyMortgage>(m, false, nullptr));
        }) << true;
        QTest::newRow("Yearly Tax Savings") << Factory([](const Mortgage& m) {
            return std::unique_ptr<QDialog>(std::make_unique<YearlyTaxSavings>(m, BracketsOf(State().Prefs), nullptr));
        }) << true;
        QTest::newRow("Tax Adjusted Payments") << Factory([](const Mortgage& m) {
            return std::unique_ptr<QDialog>(
                std::make_unique<YearlyTaxSavingsByPayment>(m, BracketsOf(State().Prefs), nullptr));
        }) << true;
        QTest::newRow("Mortgage Comparisons (computed)") << Make<MortgageCompare>() << false;
    }
    void gridHintSaysHowToLeave() {
        QFETCH(Factory, make);
        // The state is reset before the dialog is made, because two of the factories read the tax
        // brackets from its preferences.
        ResetState();
        const Mortgage mortgage = ComputedNewMortgage();
        std::unique_ptr<QDialog> dialog = make(mortgage);
        QString hint;
        bool keeps = false;
        RunModal(*dialog, [&](QDialog& d) {
            auto* grid = d.findChild<TVbxSpreadSheet*>();
            QVERIFY(grid);
            keeps = grid->KeepsTab();
            // The grid gets the focus as if by Tab, and pending events are handled before the hint
            // line is read, so that the hint can follow the focus.
            grid->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            hint = qobject_cast<QLabel*>(FindControl(&d, ctl::kHintLine))->text();
        });
        QCOMPARE(keeps, QM_DATA(bool, keepsTab));
        // Comparing with keeps tests both directions: the sentence must be there for a grid that
        // holds Tab and must be absent for one that does not.
        QCOMPARE(hint.endsWith(QLatin1String("Ctrl+Tab leaves the grid.")), keeps);
    }

    // The editor of a payment's cell says which cell it edits.
    void cellEditorIsNamedByColumnAndRow() {
        const Mortgage mortgage = ComputedNewMortgage();
        ModifyMortgage dialog(mortgage, false, nullptr);
        QString editorName;
        QString expected;
        RunModal(dialog, [&] {
            TVbxSpreadSheet* grid = dialog.Grid();
            grid->setFocus(Qt::TabFocusReason);
            // Model indexes count from 0, so index(4, 1) is the fifth row and the second column,
            // spoken as "Rate%, row 5".
            grid->setCurrentIndex(grid->model()->index(4, 1));
            // F2 opens the cell's editor, which takes the focus. The focus widget read next is
            // therefore the editor and not the grid.
            QTest::keyClick(grid, Qt::Key_F2);
            QCoreApplication::processEvents();
            editorName = AccessibleText(QApplication::focusWidget(), QAccessible::Name);
            expected = grid->model()->headerData(1, Qt::Horizontal).toString().simplified() + ", row " +
                       grid->model()->headerData(4, Qt::Vertical).toString().simplified();
        });
        QCOMPARE(editorName, expected);
        // Fixes the text itself as well. Otherwise empty headers could agree with an editor name
        // that is just as empty.
        QCOMPARE(expected, QStringLiteral("Rate%, row 5"));
    }

    // The main window: Exit is "Exit" with Ctrl+Q, each tool-bar button is named by its
    // tooltip, and the clock keeps its name while its time changes.
    void mainWindowNames() {
        ScratchDirectory scratch;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        QAction* exit = nullptr;
        // Exit is looked up by its command id, so a changed text or shortcut shows up in the
        // comparisons below and not as a missing action.
        for (QAction* action : frame->findChildren<QAction*>())
            if (action->property("controlId").toInt() == cmd::kExit) exit = action;
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        QCOMPARE(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(exit->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_F4)));
        auto* bar = frame->findChild<QToolBar*>(QStringLiteral("toolBar"));
        QVERIFY(bar);
        int buttons = 0;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) continue;
            ++buttons;
            // The tip as it is shown: "Yearly P&&I" shows (and is said) "Yearly P&I".
            QCOMPARE(AccessibleText(bar->widgetForAction(action), QAccessible::Name),
                     SpokenText(SplitHint(action->data().toString()).tip));
        }
        // Without this, a tool bar with no buttons would pass, as the loop would have compared
        // nothing.
        QVERIFY(buttons > 0);
        auto* clock = frame->findChild<DClockGadget*>();
        QVERIFY(clock);
        QCOMPARE(AccessibleText(clock, QAccessible::Name), QStringLiteral("Clock"));
        // The update is forced instead of waiting for the clock to tick, and the name is then read
        // again.
        clock->UpdateTime();
        QCOMPARE(AccessibleText(clock, QAccessible::Name), QStringLiteral("Clock"));
        // The time shown, to the minute ("21:05:38" is described "21:05"): it changes once a minute.
        QCOMPARE(AccessibleText(clock, QAccessible::Description),
                 clock->text().remove(QRegularExpression(QStringLiteral(":\\d\\d(?=\\D*$)"))));
    }

    void everyDialogControlIsNamedAndReachedByTab() {
        ScratchDirectory scratch;
        // The scripted messages, files and help are declared before the application, so they are
        // destroyed after it and outlive whatever it still does while closing.
        ScriptedMessages messages;
        ScriptedFiles files;
        RecordingHelp help;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        QStringList problems;
        QStringList walked;
        // The walk calls Check on each dialog while it is open and returns the commands for which
        // none appeared.
        const QList<int> silent = WalkDialogs(app, [&](int command, QDialog& dialog) {
            walked << DialogName(command, dialog);
            problems << Check(command, dialog);
        });
        for (int command : silent)
            if (messages.shown.empty()) problems << QStringLiteral("command %1 opened no dialog").arg(command);
        // Dialogs that are opened from inside other dialogs have no command of their own, so they
        // are walked separately and checked with command 0.
        WalkNestedDialogs(frame, scratch.Path("WHATIF.LOG"), [&](QDialog& dialog) {
            walked << DialogName(0, dialog);
            problems << Check(0, dialog);
        });
        qInfo().noquote() << "walked:\n  " + walked.join(QStringLiteral("\n  "));
        // An empty walk would leave no problems either, so at least one dialog must have been
        // visited.
        QVERIFY(!walked.isEmpty());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
