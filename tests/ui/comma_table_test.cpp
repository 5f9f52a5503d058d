// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every number field of every dialog, found by walking the dialogs as the menu opens them: a
// number written with a decimal comma is refused with a message that quotes it, and the field
// keeps the text as typed, never read as another number ("4,5" as 45). A field added later is
// in the walk with nothing to list.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/engine/text_forms.h"
#include "dialog_driving.h"
#include "dialog_walk.h"
#include "ui/services/dialog_support.h"
#include "ui/services/spin_edit.h"
#include "ui/shell/application.h"
#include "ui/shell/main_frame.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// Number fields that are plain line edits rather than spin edits (found by their type): a
// field that holds an amount or a percent as the dialog's mode says, or a sum with no range
// for arrows to step through.
bool PlainNumberField(const QDialog& dialog, const QLineEdit& field) {
    const QString d = QString::fromLatin1(dialog.metaObject()->className());
    const QString f = field.objectName();
    return (d.endsWith(QLatin1String("Prefer")) && (f == QLatin1String("taxes") || f == QLatin1String("insurance"))) ||
           (d.endsWith(QLatin1String("MortgageRangeModify")) && f == QLatin1String("value"));
}

// Rejects any dialog opened over `dialog`, as a computed result would open one.
class CloseNested {
  public:
    explicit CloseNested(QDialog* dialog) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [dialog] {
            auto* nested = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (nested && nested != dialog) nested->reject();
        });
        timer_.start();
    }

  private:
    QTimer timer_;
};

QString FieldName(const QDialog& dialog, const QLineEdit& field) {
    const QVariant id = field.property("controlId");
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(dialog.metaObject()->className()),
                                       id.isValid() ? QString::number(id.toInt()) : field.objectName());
}

}  // namespace

class CommaTableTest : public QObject {
    Q_OBJECT

  private:
    // Types each text into each number field and grid number cell of `dialog`, commits it as
    // the dialog reads it and records what went wrong.
    void CheckDialog(QDialog& dialog, ScriptedMessages& messages, QStringList& problems, int& checked) {
        QPointer<QDialog> guard(&dialog);
        CloseNested nested(&dialog);
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            problems << QStringLiteral("%1: never active").arg(dialog.objectName());
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
            if (!guard) return;
            auto* spin = qobject_cast<TSpinEdit*>(field);
            if (!spin && !PlainNumberField(dialog, *field)) continue;
            // A field the dialog offers only in another mode cannot be typed into now.
            if (!field->isVisible() || !field->isEnabled() || field->isReadOnly()) continue;
            QPointer<QLineEdit> alive(field);
            const bool count = spin && spin->Format().isEmpty();
            const QStringList texts = count ? QStringList{QStringLiteral("4,5")}
                                            : QStringList{QStringLiteral("4,5"), QStringLiteral("1.234,56")};
            const QString original = field->text();
            for (const QString& typed : texts) {
                if (!guard || !alive) return;
                const QString name = FieldName(dialog, *field) + QStringLiteral(" \"%1\"").arg(typed);
                messages.shown.clear();
                Type(field, typed);
                // What the field took of it, within its length limit ("1.234,5"): still a comma.
                const QString held = field->text();
                // A field too short for it ("1.234," of a percent) never held a decimal comma.
                if (!HasDecimalComma(held.toStdString())) {
                    Type(field, original);
                    continue;
                }
                ++checked;
                QTest::keyClick(field, Qt::Key_Tab);
                // Then the button that works the fields out: Calculate or Update where the dialog
                // has one (its default may be All Done, which reads nothing), else Enter for the
                // default (OK), else Print.
                for (const int id : {ctl::kCalculate, ctl::kUpdate, 0, ctl::kPrint}) {
                    if (!messages.shown.empty() || !guard || !alive || !dialog.isVisible()) break;
                    if (id == 0) {
                        field->setFocus();
                        QTest::keyClick(field, Qt::Key_Return);
                        continue;
                    }
                    auto* button = qobject_cast<QPushButton*>(FindControl(&dialog, id));
                    if (button && button->isVisible() && button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
                }
                if (!guard || !alive || !dialog.isVisible()) {
                    problems << name + QStringLiteral(": the dialog closed, reading it");
                    return;
                }
                bool quoted = false;
                for (const MessageRecord& shown : messages.shown) quoted = quoted || shown.text.contains(held);
                if (!quoted)
                    problems << name + QStringLiteral(": no message quoting it (%1)")
                                           .arg(messages.shown.empty() ? QString() : messages.shown.front().text);
                if (field->text() != held) problems << name + QStringLiteral(": rewritten \"%1\"").arg(field->text());
                // Back to the dialog's own text for the next field.
                messages.shown.clear();
                Type(field, original);
                QTest::keyClick(field, Qt::Key_Tab);
            }
        }
        // The grids' number cells, in their first row: typed, then Enter.
        for (TVbxSpreadSheet* grid : dialog.findChildren<TVbxSpreadSheet*>()) {
            if (!guard) return;
            if (!grid->isVisible()) continue;
            QAbstractItemModel* model = grid->model();
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex cell = model->index(0, col);
                if (!(model->flags(cell) & Qt::ItemIsEditable)) continue;
                // A date column takes a date, not a number.
                if (model->headerData(col, Qt::Horizontal).toString().contains(QLatin1String("Date"))) continue;
                const QString original = cell.data().toString();
                for (const QString& typed : {QStringLiteral("4,5"), QStringLiteral("1.234,56")}) {
                    if (!guard) return;
                    const QString name = QStringLiteral("%1 grid column %2 \"%3\"")
                                             .arg(QString::fromLatin1(dialog.metaObject()->className()))
                                             .arg(col + 1)
                                             .arg(typed);
                    messages.shown.clear();
                    grid->setFocus();
                    grid->setCurrentIndex(cell);
                    // The first key opens the cell's editor, which takes the rest; a grid that
                    // opens none (the schedule's, edited in Modify Mortgage) reads nothing.
                    QTest::keyClicks(grid, typed.left(1));
                    QWidget* editor = QApplication::focusWidget();
                    if (!editor || editor == grid) break;
                    ++checked;
                    QTest::keyClicks(editor, typed.mid(1));
                    QTest::keyClick(editor, Qt::Key_Return);
                    if (!guard || !dialog.isVisible()) {
                        problems << name + QStringLiteral(": the dialog closed, reading it");
                        return;
                    }
                    bool quoted = false;
                    for (const MessageRecord& shown : messages.shown) quoted = quoted || shown.text.contains(typed);
                    if (!quoted) problems << name + QStringLiteral(": no message quoting it");
                    if (cell.data().toString() != original)
                        problems << name + QStringLiteral(": written \"%1\"").arg(cell.data().toString());
                    if (QWidget* open = QApplication::focusWidget(); open && open != grid)
                        QTest::keyClick(open, Qt::Key_Escape);
                }
            }
        }
    }

  private slots:
    void everyNumberFieldRefusesADecimalComma() {
        WalkedProgram program;
        ScratchDirectory& scratch = program.scratch;
        ScriptedMessages& messages = program.messages;
        qmApp& app = program.app;
        SDIDecFrame* frame = program.frame;
        QStringList problems;
        int checked = 0;
        WalkDialogs(app, [&](int, QDialog& dialog) { CheckDialog(dialog, messages, problems, checked); });
        WalkNestedDialogs(frame, scratch.Path("WHATIF.LOG"),
                          [&](QDialog& dialog) { CheckDialog(dialog, messages, problems, checked); });
        QVERIFY(checked > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(CommaTableTest)
#include "comma_table_test.moc"
