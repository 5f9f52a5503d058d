// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Running dialogs the way a user does: modally through exec(), with a driver that starts once
// the dialog's loop runs and works it with keys and clicks; reading and typing into controls by
// their number; rendering a dialog to PNG.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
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

/// Closes a dialog a driver left open: with reject() (as Esc does) or with `result`.
inline void CloseLeftOpen(QDialog& dialog, int result) {
    if (!dialog.isVisible()) return;
    if (result == QDialog::Rejected)
        dialog.reject();
    else
        dialog.done(result);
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
        if (dialog) CloseLeftOpen(*dialog, QDialog::Rejected);
    });
}

/// Runs `action` on the next modal dialog of type D once it is shown, however long it takes
/// to open (the caller then execs the dialog that opens it); the action closes it.
template <typename D>
void WhenModal(std::function<void(D*)> action) {
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

/// Runs `dialog` modally; `drive` (taking the dialog, or nothing) works it once it is active.
/// A dialog the driver leaves open is closed with `leftOpen` (Rejected: as Esc does). Returns
/// exec()'s result.
template <class D, class Drive>
int RunModal(D& dialog, Drive drive, int leftOpen = QDialog::Rejected) {
    QTimer::singleShot(0, &dialog, [&dialog, drive = std::move(drive), leftOpen]() mutable {
        const bool active = QTest::qWaitForWindowActive(&dialog);
        if (active) {
            if constexpr (std::is_invocable_v<Drive&, D&>)
                drive(dialog);
            else
                drive();
        }
        CloseLeftOpen(dialog, leftOpen);
        QVERIFY2(active, "the dialog did not become active");
    });
    return dialog.exec();
}

/// The text of a label, field or list, or a marker naming a missing control.
inline QString ControlText(const QWidget* root, int id) {
    QWidget* control = FindControl(root, id);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return QStringLiteral("<no control %1>").arg(id);
}

inline QLineEdit* EditOf(const QWidget* root, int id) {
    return qobject_cast<QLineEdit*>(FindControl(root, id));
}

inline QComboBox* ListOf(const QWidget* root, int id) {
    return qobject_cast<QComboBox*>(FindControl(root, id));
}

/// The push button numbered `id`; a missing one ends the test program.
inline QPushButton* Button(const QWidget* root, int id) {
    auto* button = qobject_cast<QPushButton*>(FindControl(root, id));
    if (button == nullptr) qFatal("button %d missing", id);
    return button;
}

inline bool Enabled(const QWidget* root, int id) {
    QWidget* control = FindControl(root, id);
    return control && control->isEnabled();
}

/// Clicks the button numbered `id` with the mouse; it must be there and enabled.
inline void Click(const QWidget* root, int id) {
    auto* button = qobject_cast<QAbstractButton*>(FindControl(root, id));
    QVERIFY2(button, qPrintable(QStringLiteral("no button %1").arg(id)));
    QVERIFY2(button->isEnabled(), qPrintable(QStringLiteral("button %1 disabled").arg(id)));
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Replaces a field's text by typing (select all, delete, type), leaving the focus in it.
inline void Type(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(field, text);
}

inline void Type(const QWidget* root, int id, const QString& text) {
    QWidget* field = FindControl(root, id);
    QVERIFY2(field, qPrintable(QStringLiteral("no field %1").arg(id)));
    Type(field, text);
}

/// Picks the list's entry `text` by clicking it in the opened list.
inline void Choose(const QWidget* root, int id, const QString& text) {
    QComboBox* combo = ListOf(root, id);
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

/// Moves a closed list to the entry `text` with the arrow keys.
inline void ChooseByKeys(const QWidget* root, int id, const QString& text) {
    QComboBox* list = ListOf(root, id);
    QVERIFY(list);
    const int target = list->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    list->setFocus();
    while (list->currentIndex() != target)
        QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

/// Whether a shown window fits the smallest screen the program supports, 640 x 480: as it is,
/// or shrunk to its minimum (a dialog may open larger where the screen has room for its
/// contents, its grids and lists scrolling on a small one).
inline bool FitsSmallestScreen(const QWidget& window) {
    const QSize decoration = window.frameGeometry().size() - window.size();
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize()) + decoration;
    return std::min(window.frameGeometry().width(), smallest.width()) <= 640 &&
           std::min(window.frameGeometry().height(), smallest.height()) <= 480;
}

enum class ScreenFit { Checked, Unchecked };

/// Renders a widget to QM_SCREENSHOT_DIR/<name>.png (showing it first if needed); dialogs fit
/// the smallest screen the program supports (640 x 480, with scroll bars where they have them)
/// unless told `ScreenFit::Unchecked`.
inline void SaveShot(QWidget& widget, const QString& name, ScreenFit fit = ScreenFit::Checked) {
    QVERIFY(QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR)));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
    const QString path = QStringLiteral(QM_SCREENSHOT_DIR "/%1.png").arg(name);
    QVERIFY2(widget.grab().save(path), qPrintable(path));
    if (fit == ScreenFit::Unchecked) return;
    QVERIFY2(FitsSmallestScreen(widget), qPrintable(name));
}

}  // namespace qm::testing_support
