// Driving the calculator dialogs as a user does: typing into fields, choosing from lists with
// the keyboard, running a dialog through exec() with a script.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/services/dialog_support.h"

namespace qm::testing_support {

inline QLineEdit* Edit(QWidget* dialog, int id) {
    return qobject_cast<QLineEdit*>(FindControl(dialog, id));
}

inline QString Field(QWidget* dialog, int id) {
    QWidget* control = FindControl(dialog, id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return QStringLiteral("<missing %1>").arg(id);
}

/// Replaces a field's text by typing, leaving the focus in it.
inline void Type(QWidget* dialog, int id, const QString& text) {
    QLineEdit* edit = Edit(dialog, id);
    QVERIFY2(edit, qPrintable(QString::number(id)));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

/// Picks the list's entry `text` by clicking it in the opened list.
inline void Choose(QWidget* dialog, int id, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(FindControl(dialog, id));
    QVERIFY(combo);
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setFocus();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(combo->currentText(), text);
}

inline void Click(QWidget* dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id));
    QVERIFY2(button, qPrintable(QString::number(id)));
    QVERIFY2(button->isEnabled(), qPrintable(QString::number(id)));
    QTest::mouseClick(button, Qt::LeftButton);
}

inline bool Enabled(QWidget* dialog, int id) {
    QWidget* control = FindControl(dialog, id);
    return control && control->isEnabled();
}

/// Runs `dialog` modally; `script` acts on it once it is shown, then it is closed unless the
/// script closed it.
inline int RunModal(QDialog& dialog, const std::function<void()>& script) {
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        script();
        if (dialog.isVisible()) dialog.done(QDialog::Accepted);
    });
    return dialog.exec();
}

inline void SaveShot(QWidget& widget, const QString& name) {
    QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR)));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
    const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/%1.png").arg(name);
    QVERIFY2(widget.grab().save(path), qPrintable(path));
    // Dialogs fit the smallest screen the program supports.
    QVERIFY2(widget.frameGeometry().width() <= 640, qPrintable(name));
    QVERIFY2(widget.frameGeometry().height() <= 480, qPrintable(name));
}

}  // namespace qm::testing_support
