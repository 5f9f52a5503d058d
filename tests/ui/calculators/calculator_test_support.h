// Running the calculator dialogs the way a user does: modally, with keys and clicks from a
// driver that starts once the dialog's loop runs.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <type_traits>

#include "ui/services/dialog_support.h"

namespace qm::testing_support {

/// The visible top-level dialog of type D, or nullptr.
template <class D>
D* OpenDialog() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (auto* dialog = qobject_cast<D*>(window); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

/// Once a dialog of type D has opened (from whatever the caller does next), hands it to
/// `drive`; whatever the driver leaves open is closed, so a failed check cannot hang the test.
template <class D>
void WhenOpen(std::function<void(D&)> drive) {
    QTimer::singleShot(0, [drive] {
        QPointer<D> dialog = OpenDialog<D>();
        if (!dialog) {
            QFAIL("the expected dialog did not open");
            return;
        }
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        drive(*dialog);
        if (dialog && dialog->isVisible()) dialog->reject();
    });
}

/// Runs `dialog` modally while `drive` works it; returns exec()'s result.
template <class D>
int RunModal(D& dialog, std::type_identity_t<std::function<void(D&)>> drive) {
    WhenOpen<D>(std::move(drive));
    return dialog.exec();
}

inline QString ControlText(const QWidget* root, int id) {
    QWidget* control = FindControl(root, id);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    return QStringLiteral("<no control %1>").arg(id);
}

inline QLineEdit* EditOf(const QWidget* root, int id) {
    return qobject_cast<QLineEdit*>(FindControl(root, id));
}

inline void Click(const QWidget* root, int id) {
    auto* button = qobject_cast<QAbstractButton*>(FindControl(root, id));
    QVERIFY2(button, qPrintable(QStringLiteral("no button %1").arg(id)));
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Puts the focus in the field, selects its text and types over it.
inline void TypeInto(const QWidget* root, int id, const QString& text) {
    QLineEdit* edit = EditOf(root, id);
    QVERIFY2(edit, qPrintable(QStringLiteral("no edit %1").arg(id)));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

/// Renders a dialog to QM_SCREENSHOT_DIR/<name>.png; dialogs fit the smallest screen.
inline void SaveScreenshot(QWidget& widget, const QString& name) {
    QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR)));
    QCoreApplication::processEvents();
    const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/%1.png").arg(name);
    QVERIFY2(widget.grab().save(path), qPrintable(path));
    QVERIFY2(widget.frameGeometry().width() <= 640 && widget.frameGeometry().height() <= 480, qPrintable(name));
}

}  // namespace qm::testing_support
