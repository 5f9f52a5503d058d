// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/spin_edit.h"

#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <clocale>

#include "ui/services/system_profile.h"
#include "ui_test_support.h"

using namespace qm;

// Checks the number field with its two arrows: how text and value turn into each other, how keys
// and clicks step, and what happens when the focus leaves. A format such as ".3%" decides how the
// value is written and how large the steps are, and the range limits stepping and leaving but not
// typing. The arrows show whether a step up or down is still possible. Locale and system profile
// are shared by the process, so the tests that change them set them back.
class SpinEditTest : public QObject {
    Q_OBJECT

  private:
    // The bracket field of the preferences: range 0.1 .. 99.999, ".3%", step 0.125.
    static void MakeBracket(TRangeSpinEdit& edit) {
        edit.SetRange(0.1, 99.999);
        edit.SetFormat(QStringLiteral(".3%"));
        // Must follow SetFormat, which sets a step of its own: ".3%" alone gives 0.001. The big
        // step stays at the 0.005 that came with the format.
        edit.SetStep(0.125);
    }

  private slots:
    void formatSetsStepsAndText_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("bigStep");
        // The step is one unit of the last decimal shown and the big step is five of them. Without
        // decimals that makes 1 and 5.
        QTest::newRow("percent") << ".3%" << 9.625 << "9.625%" << 0.001 << 0.005;
        QTest::newRow("money") << ".2$" << 80000.0 << "$80,000.00" << 0.01 << 0.05;
        // Shows that an empty format cuts the fraction off: rounding 360.9 would give 361.
        QTest::newRow("count truncates") << "" << 360.9 << "360" << 1.0 << 5.0;
    }
    void formatSetsStepsAndText() {
        QFETCH(QString, format);
        QFETCH(double, value);
        TRangeSpinEdit edit;
        // Wide enough that none of the values is touched by the limits.
        edit.SetRange(0, 1e9);
        edit.SetFormat(format);
        QCOMPARE(edit.DisplayText(value), QM_DATA(QString, text));
        QCOMPARE(edit.Step(), QM_DATA(double, step));
        QCOMPARE(edit.BigStep(), QM_DATA(double, bigStep));
    }

    void textIgnoresACommaDecimalLocale() {
        // This locale writes decimals with a comma, which would spoil number conversion through
        // the C library. Where it is not installed nothing can be checked, so the test is skipped.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) QSKIP("the de_DE.UTF-8 locale is not installed");
        // Qt keeps its own default locale apart from the C library's, so both are switched.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TRangeSpinEdit edit;
        edit.SetRange(100.0, 999999999.99);
        edit.SetFormat(QStringLiteral(".2$"));
        edit.SetStep(0.5);
        edit.setText(QStringLiteral("$80,000.25"));
        // The step goes from text to number and back: $80,000.25 plus 0.5 must give $80,000.75,
        // with the point kept as decimal sign and the comma as group sign.
        QTest::keyClick(&edit, Qt::Key_Up);
        QCOMPARE(edit.text(), QStringLiteral("$80,000.75"));
        QCOMPARE(edit.GetValue(), 80000.75);
        // Both settings belong to the whole process and would otherwise reach the tests that
        // follow.
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }

    void getValueKeepsDigitsAndPoint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // The currency sign and the group comma are dropped before the number is read. The same
        // rule turns "-12" into 12, and a text without digits into 0.
        QTest::newRow("money") << "$1,200.50" << 1200.5;
        QTest::newRow("rate") << "9.500%" << 9.5;
        QTest::newRow("minus is lost") << "-12" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
    }
    void getValueKeepsDigitsAndPoint() {
        QFETCH(QString, text);
        TRangeSpinEdit edit;
        edit.setText(text);
        QCOMPARE(edit.GetValue(), QM_DATA(double, value));
    }

    void keysStepWithinRange_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("upEnabled");
        QTest::addColumn<bool>("downEnabled");
        // 99.950 + 0.125 would be 100.075, so the value stops at the maximum and the up arrow goes
        // off.
        QTest::newRow("up held at max") << "99.950%" << int(Qt::Key_Up) << 0 << "99.999%" << false << true;
        // Steps count from the limit itself: 99.999 - 0.125 = 99.874. The next step up is possible
        // again, so both arrows are on.
        QTest::newRow("down from max") << "99.999%" << int(Qt::Key_Down) << 0 << "99.874%" << true << true;
        // Ctrl uses the big step from the format, here 0.005. Since MakeBracket raised only the
        // ordinary step to 0.125, the big one is the smaller of the two in this field.
        QTest::newRow("ctrl big step") << "9.500%" << int(Qt::Key_Up) << int(Qt::ControlModifier) << "9.505%" << true
                                       << true;
        // Ctrl and Shift together ignore the step and go to the end of the range.
        QTest::newRow("ctrl+shift down to min")
            << "50.000%" << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::ShiftModifier) << "0.100%" << true
            << false;
        QTest::newRow("ctrl+shift up to max")
            << "0.100%" << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier) << "99.999%" << false
            << true;
        QTest::newRow("down at min stays") << "0.100%" << int(Qt::Key_Down) << 0 << "0.100%" << true << false;
    }
    void keysStepWithinRange() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TRangeSpinEdit edit;
        MakeBracket(edit);
        edit.setText(start);
        // Made after setText, although that would not count anyway: Qt sends textEdited for edits
        // by the user, not for text set by the program. The field has to send it itself when a key
        // steps the value.
        QSignalSpy edited(&edit, &QLineEdit::textEdited);
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit.text(), QM_DATA(QString, result));
        // The arrows must already match the new value, without a separate call to UpdateArrows.
        QCOMPARE(edit.Spinner()->UpEnabled(), QM_DATA(bool, upEnabled));
        QCOMPARE(edit.Spinner()->DownEnabled(), QM_DATA(bool, downEnabled));
        // A real step reports itself as an edit, as typing would.
        QCOMPARE(edited.count(), edit.text() == start ? 0 : 1);
    }

    void moneyAndCountFieldsStep() {
        TRangeSpinEdit money;
        money.SetRange(100.0, 999999999.99);
        money.SetFormat(QStringLiteral(".2$"));
        money.SetStep(100.0);
        money.setText(QStringLiteral("$80,000.00"));
        QTest::keyClick(&money, Qt::Key_Up);
        QCOMPARE(money.text(), QStringLiteral("$80,100.00"));

        // Gets neither a format nor a step, so the defaults apply: no decimals and steps of 1.
        TRangeSpinEdit count;
        count.SetRange(1, 1300);
        count.setText(QStringLiteral("360"));
        QTest::keyClick(&count, Qt::Key_Down);
        QCOMPARE(count.text(), QStringLiteral("359"));
    }

    void arrowClicksStepOnRelease() {
        TRangeSpinEdit edit;
        MakeBracket(edit);
        // The spinner needs a real size, because the click positions below are worked out from its
        // height.
        edit.resize(120, 26);
        edit.show();
        edit.setText(QStringLiteral("99.950%"));
        // The text was set by the program, so the arrows are told to catch up with it before the
        // clicks.
        edit.UpdateArrows();
        TSpinner* spinner = edit.Spinner();
        // A quarter of the height lies in the middle of the upper arrow, three quarters in the
        // middle of the lower one.
        const QPoint up(spinner->width() / 2, spinner->height() / 4);
        const QPoint down(spinner->width() / 2, spinner->height() * 3 / 4);
        // Pressing alone must not change the text; the step comes with the release over the same
        // arrow.
        QTest::mousePress(spinner, Qt::LeftButton, {}, up);
        QCOMPARE(edit.text(), QStringLiteral("99.950%"));
        QTest::mouseRelease(spinner, Qt::LeftButton, {}, up);
        QCOMPARE(edit.text(), QStringLiteral("99.999%"));
        QVERIFY(!spinner->UpEnabled());
        // A disabled arrow ignores the click.
        QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
        QCOMPARE(edit.text(), QStringLiteral("99.999%"));
        QTest::mouseClick(spinner, Qt::LeftButton, {}, down);
        QCOMPARE(edit.text(), QStringLiteral("99.874%"));
    }

    void disabledFieldDisablesBothArrows() {
        TRangeSpinEdit edit;
        MakeBracket(edit);
        edit.resize(120, 26);
        edit.show();
        edit.SetValue(50.0, false, false);
        QVERIFY(edit.Spinner()->UpEnabled() && edit.Spinner()->DownEnabled());
        // 50 is well inside the range, so the arrows go off because of the disabled field and not
        // because of a limit.
        edit.setEnabled(false);
        QVERIFY(!edit.Spinner()->UpEnabled());
        QVERIFY(!edit.Spinner()->DownEnabled());
        TSpinner* spinner = edit.Spinner();
        QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, spinner->height() / 4));
        QCOMPARE(edit.text(), QStringLiteral("50.000%"));
    }

    void leavingTheFieldClampsIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above the range") << "150"
                                         << "99.999%";
        // A text without digits reads as 0, which is below the range, so the field falls back to
        // its minimum of 0.1.
        QTest::newRow("cleared") << ""
                                 << "0.100%";
        QTest::newRow("letters") << "abc"
                                 << "0.100%";
        QTest::newRow("within, reformatted") << "12.5"
                                             << "12.500%";
        // Left for the dialog to refuse: rewritten, it would read as 45.
        QTest::newRow("decimal comma") << "4,5"
                                       << "4,5";
        // Here the comma is dropped and the text reads as 12345, which is above the range, so the
        // maximum is shown.
        QTest::newRow("thousands comma") << "1,2345"
                                         << "99.999%";
    }
    void leavingTheFieldClampsIt() {
        QFETCH(QString, typed);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new TRangeSpinEdit(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        MakeBracket(*edit);
        window.show();
        window.activateWindow();
        // Focus changes reach the fields only in an active window, and the clamping depends on the
        // field losing focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // Emptied first so that the field holds just the typed characters; the "cleared" row types
        // nothing and goes on with an empty field.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);  // accepted while the focus stays
        // Tab moves the focus to the second field, and that departure sets off the check of the
        // range and the rewriting.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(other->hasFocus());
        QCOMPARE(edit->text(), QM_DATA(QString, shown));
        QVERIFY(!edit->hasSelectedText());  // only the focused field shows a selection
    }

    void repeatTimingComesFromTheSystemProfile_data() {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("interval");
        QTest::newRow("defaults") << "" << 256 << 35;
        // The numbers are the results expected from RepeatDelay and RepeatInterval, not the
        // settings: KeyboardDelay=0 still gives a delay of 250.
        QTest::newRow("set") << "KeyboardDelay=0\nKeyboardSpeed=20\n" << 250 << 200;
    }
    void repeatTimingComesFromTheSystemProfile() {
        QFETCH(QString, windows);
        // The second row changes the profile after the first has been used, so the timing has to
        // follow the profile now in force.
        SetSystemProfileOverride(Profile::Parse("[Windows]\n" + windows.toStdString()));
        QCOMPARE(TSpinner::RepeatDelay(), QM_DATA(int, delay));
        QCOMPARE(TSpinner::RepeatInterval(), QM_DATA(int, interval));
        SetSystemProfileOverride(std::nullopt);
    }
};

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
