// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Alt letters as a keyboard user types them: a button's letter presses it at once (even where
// the dialog's fields use the same letter as the button's usual one), and a group's letter
// goes to the field its title names, whichever field of the group was visited last.
#include <QAbstractButton>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/calculators/refinance.h"
#include "core/engine/amortization.h"
#include "dialog_driving.h"
#include "ui/calculators/break_even_dialog.h"
#include "ui/calculators/piti_dialog.h"
#include "ui/calculators/refinance_dialog.h"
#include "ui/calculators/what_if_dialog.h"
#include "ui/editing/modify_mortgage_dialog.h"
#include "ui/services/dialog_support.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

using Factory = std::function<std::unique_ptr<QDialog>(const Mortgage&)>;

std::unique_ptr<QDialog> MakeModify(const Mortgage& m) {
    return std::make_unique<ModifyMortgage>(m, false, nullptr);
}
std::unique_ptr<QDialog> MakePiti(const Mortgage& m) {
    return std::make_unique<PITI>(m, nullptr);
}
std::unique_ptr<QDialog> MakeWhatIf(const Mortgage& m) {
    return std::make_unique<WhatIf>(m, SolveFor::Payment, "WHATIF.LOG", nullptr);  // no log is written
}
std::unique_ptr<QDialog> MakeRefinance(const Mortgage& m) {
    return std::make_unique<Refinance>(m, false, nullptr);
}
std::unique_ptr<QDialog> MakeBreakEven(const Mortgage& m) {
    RefinanceLoan next = LoanFromMortgage(m);
    next.RatePercent -= 1.5;
    return std::make_unique<DisplayRefinance>(LoanFromMortgage(m), next, false, nullptr);
}

// The numbered control that holds the keyboard focus (the spin edit, not its inner edit).
int FocusedControl() {
    for (QWidget* w = QApplication::focusWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const int id = ControlId(w)) return id;
    return 0;
}

// Closes whatever dialog opens over `owner` and notes that one did.
class NestedCloser : public QObject {
  public:
    explicit NestedCloser(QWidget* owner) : owner_(owner) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog != owner_) {
                opened = true;
                dialog->reject();
            }
        });
        timer_.start(5);
    }
    bool opened = false;

  private:
    QWidget* owner_;
    QTimer timer_;
};

}  // namespace

Q_DECLARE_METATYPE(Factory)

class AltLettersTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonLetterPressesAtOnce_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opensDialog");
        QTest::addColumn<bool>("closes");
        // Each of these buttons' usual letter is also a field's or a group's.
        QTest::newRow("Modify Mortgage Print (Principal)") << Factory(MakeModify) << ctl::kPrint << true << false;
        QTest::newRow("PITI Calculate (Current Tax/Ins)") << Factory(MakePiti) << ctl::kCalculate << true << false;
        QTest::newRow("Missing Variable All done (Amount)") << Factory(MakeWhatIf) << ctl::kAllDone << false << true;
        QTest::newRow("Refinance All done (both Amounts)") << Factory(MakeRefinance) << ctl::kAllDone << false << true;
        QTest::newRow("Break Even new list Print") << Factory(MakeBreakEven) << 7119 << true << false;
        QTest::newRow("Break Even current list Print") << Factory(MakeBreakEven) << 7118 << true << false;
    }
    void buttonLetterPressesAtOnce() {
        QFETCH(Factory, make);
        QFETCH(int, button);
        const Mortgage mortgage = ComputedNewMortgage();
        std::unique_ptr<QDialog> dialog = make(mortgage);
        bool opened = false;
        int clicksAtOnce = -1;
        QString text;
        const int result = RunModal(*dialog, [&](QDialog& d) {
            auto* target = qobject_cast<QAbstractButton*>(FindControl(&d, button));
            QVERIFY(target);
            text = target->text();
            const QChar letter = MnemonicLetter(text);
            QVERIFY2(!letter.isNull(), qPrintable(text));
            QSignalSpy clicked(target, &QAbstractButton::clicked);
            NestedCloser closer(&d);
            // No waiting after the key: the button has acted when the key is done.
            QTest::keySequence(d.focusWidget() ? d.focusWidget() : &d, QKeySequence::mnemonic(text));
            clicksAtOnce = static_cast<int>(clicked.count());
            opened = closer.opened;
        });
        QCOMPARE(clicksAtOnce, 1);
        QCOMPARE(opened, QM_DATA(bool, opensDialog));
        QCOMPARE(result == QDialog::Accepted, QM_DATA(bool, closes));
    }

    void groupLetterGoesToItsField_data() {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<int>("visited");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("field");
        QTest::newRow("Pa&yment from + Extra") << Factory(MakeWhatIf) << 7066 << "paymentGroup" << 7077;
        QTest::newRow("&Payments from Num Pymts") << Factory(MakeWhatIf) << 4601 << "paymentsGroup" << 4602;
        QTest::newRow("&Current Tax/Ins from Insurance") << Factory(MakePiti) << 7045 << "costGroup" << 7042;
    }
    void groupLetterGoesToItsField() {
        QFETCH(Factory, make);
        QFETCH(int, visited);
        QFETCH(QString, group);
        const Mortgage mortgage = ComputedNewMortgage();
        std::unique_ptr<QDialog> dialog = make(mortgage);
        int landed = 0;
        RunModal(*dialog, [&](QDialog& d) {
            auto* box = d.findChild<QGroupBox*>(group);
            QVERIFY(box);
            // Visit a field of the group, leave the group, then come back by its letter.
            FindControl(&d, visited)->setFocus(Qt::TabFocusReason);
            QCOMPARE(FocusedControl(), visited);
            FindControl(&d, ctl::kHelp)->setFocus(Qt::TabFocusReason);
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::mnemonic(box->title()));
            landed = FocusedControl();
        });
        QCOMPARE(landed, QM_DATA(int, field));
    }
};

QTEST_MAIN(AltLettersTest)
#include "alt_letters_test.moc"
