// Every control of every dialog is something a screen reader can name and the keyboard can
// reach: a test over the whole command table, so a new dialog is checked as soon as it is
// registered.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include "dialog_walk.h"
#include "ui/services/dialog_support.h"
#include "ui/services/state.h"
#include "ui/shell/application.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

QString Describe(const QWidget* widget) {
    QString text =
        QStringLiteral("%1 '%2'").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
    if (const int id = ControlId(widget)) text += QStringLiteral(" (control %1)").arg(id);
    return text;
}

QString DialogName(int command, const QDialog& dialog) {
    return QStringLiteral("command %1, dialog %2 \"%3\"")
        .arg(command)
        .arg(dialog.property("dialogId").toInt())
        .arg(dialog.windowTitle());
}

// The controls a user can work: enabled, shown, and taking focus by Tab.
QList<QWidget*> Inputs(const QDialog& dialog) {
    QList<QWidget*> inputs;
    const auto widgets = dialog.findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        if (IsTabControl(widget) && widget->isEnabled() && widget->isVisibleTo(&dialog)) inputs << widget;
    return inputs;
}

// The focus chain that Tab (or Shift+Tab) walks from the focused control, once round.
QList<QWidget*> TabChain(QDialog& dialog, bool backwards) {
    QList<QWidget*> chain;
    QWidget* start = dialog.focusWidget();
    if (!start) return chain;
    chain << start;
    const Qt::KeyboardModifiers shift = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    for (int step = 0; step < 200; ++step) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab, shift);
        // A control that keeps Tab for itself (an editable grid, a text area) leaves with
        // Ctrl+Tab, as on any desktop.
        if (QApplication::focusWidget() == before) QTest::keyClick(before, Qt::Key_Tab, shift | Qt::ControlModifier);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start || now->window() != &dialog) break;
        if (chain.contains(now)) break;  // a loop that does not come back: a trap
        chain << now;
    }
    return chain;
}

struct LetteredControl {
    QWidget* widget;
    QChar letter;
};

// Every control that an Alt letter reaches: buttons and check boxes by their text, labels for
// their field, group boxes by their title.
QList<LetteredControl> Lettered(const QDialog& dialog) {
    QList<LetteredControl> lettered;
    auto add = [&](QWidget* widget, const QString& text) {
        if (!widget->isVisibleTo(&dialog)) return;
        if (const QChar letter = MnemonicLetter(text); !letter.isNull()) lettered.push_back({widget, letter});
    };
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) add(button, button->text());
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy()) add(label, label->text());
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) add(group, group->title());
    return lettered;
}

QStringList Check(int command, QDialog& dialog) {
    QStringList problems;
    const QString where = DialogName(command, dialog);
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) return {where + ": never became active"};
    const QList<QWidget*> inputs = Inputs(dialog);
    for (QWidget* widget : inputs) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty()) problems << where + ": " + Describe(widget) + " has no accessible name";
    }
    // A screen reader tells every control apart by its name.
    QHash<QString, QWidget*> named;
    for (QWidget* widget : inputs) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty()) continue;
        if (QWidget* other = named.value(name))
            problems << where + ": " + Describe(widget) + " and " + Describe(other) + " are both called \"" + name +
                            "\"";
        else
            named.insert(name, widget);
    }
    // A button's letter presses it only when no other control of the dialog has that letter.
    const QList<LetteredControl> lettered = Lettered(dialog);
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
    if (!backwards.isEmpty()) std::reverse(backwards.begin() + 1, backwards.end());
    if (backwards != forwards) problems << where + ": Shift+Tab does not retrace Tab";
    return problems;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void spokenLabelText_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("spoken");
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
        SetControlId(labelled, 7031);
        auto* hinted = new QLineEdit(&dialog);
        SetControlId(hinted, 7031);
        auto* named = new QLineEdit(&dialog);
        named->setAccessibleName(QStringLiteral("Set by its dialog"));
        auto* button = new QPushButton(QStringLiteral("&Calculate"), &dialog);
        auto* group = new QGroupBox(QStringLiteral("&Schedule"), &dialog);
        auto* grid = new QTableView(group);
        (new QVBoxLayout(group))->addWidget(grid);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(labelled), static_cast<QWidget*>(hinted),
                           static_cast<QWidget*>(named), static_cast<QWidget*>(button), static_cast<QWidget*>(group)})
            layout->addWidget(w);
        dialog.show();
        const QString hint = HintText(7031).trimmed();
        QVERIFY(!hint.isEmpty());
        QCOMPARE(labelled->accessibleName(), QStringLiteral("Principal:"));
        QCOMPARE(labelled->accessibleDescription(), hint);
        QCOMPARE(hinted->accessibleName(), hint);
        QCOMPARE(named->accessibleName(), QStringLiteral("Set by its dialog"));
        QCOMPARE(button->accessibleName(), QString());  // it says its text
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("Calculate"));
        QCOMPARE(grid->accessibleName(), QStringLiteral("Schedule"));
    }

    void everyDialogControlIsNamedAndReachedByTab() {
        ScratchDirectory scratch;
        ScriptedMessages messages;
        ScriptedFiles files;
        RecordingHelp help;
        qmApp app;
        SDIDecFrame* frame = app.InitMainWindow();
        frame->show();
        QStringList problems;
        QStringList walked;
        const QList<int> silent = WalkDialogs(app, [&](int command, QDialog& dialog) {
            walked << DialogName(command, dialog);
            problems << Check(command, dialog);
        });
        for (int command : silent)
            if (messages.shown.empty()) problems << QStringLiteral("command %1 opened no dialog").arg(command);
        WalkNestedDialogs(frame, scratch.Path("WHATIF.LOG"), [&](QDialog& dialog) {
            walked << DialogName(0, dialog);
            problems << Check(0, dialog);
        });
        qInfo().noquote() << "walked:\n  " + walked.join(QStringLiteral("\n  "));
        QVERIFY(!walked.isEmpty());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
