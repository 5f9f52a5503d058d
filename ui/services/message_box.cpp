// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/message_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace qm {

namespace {

// Shows modal message boxes and turns the button pressed into an Answer, unless a responder is
// installed, which then answers in place of the user. Validation messages and both field checks
// end in ShowMessage, so the responder receives those too. The field checks stop at the first
// refused field, so one call shows at most one message, and false means that no field was refused.
MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop:
            return QMessageBox::Critical;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void SetMessageResponder(MessageResponder responder) {
    Responder() = std::move(responder);
}

MsgIcon ToMsgIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return MsgIcon::Stop;
        case MessageIcon::Exclamation:
            return MsgIcon::Exclamation;
        case MessageIcon::Information:
            return MsgIcon::Information;
        case MessageIcon::Question:
            return MsgIcon::Question;
    }
    // Reached by a value outside the enumerators; without a default label the compiler can warn
    // when a new icon has no case.
    return MsgIcon::None;
}

Answer ShowMessage(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                   bool beep) {
    // Answers before any sound or widget is made; the record carries the beep flag, so a test can
    // still see that one was asked for.
    if (Responder()) return Responder()(MessageRecord{caption, text, icon, buttons, beep});
    if (beep) QApplication::beep();

    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::NoButton, owner);
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        // Same buttons as YesNo, but Enter answers No, for questions where a hasty key press must
        // not agree.
        case MsgButtons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MsgButtons::RetryCancel:
            box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Retry);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        default:
            break;
    }
    // Cancel arrives here, as does any result without a case above. A box with just Yes and No has
    // no Cancel to report, so its callers get No, while YesNoCancel gives Cancel.
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo ? Answer::No : Answer::Cancel;
}

Answer ShowValidation(QWidget* owner, const ValidationMessage& message) {
    return ShowMessage(owner, QString::fromStdString(message.text), QString::fromStdString(message.caption),
                       ToMsgIcon(message.icon), MsgButtons::Ok, true);
}

// Goes through the fields in the order given: if the second and third of three are refused, the
// second gets the focus and the message, and the third is not looked at. Each field pointer must
// be valid.
bool RefuseDecimalComma(QWidget* owner, const std::vector<FieldRefusal>& fields) {
    for (const FieldRefusal& f : fields) {
        const std::string typed = f.field->text().toStdString();
        if (!HasDecimalComma(typed)) continue;
        // Focus moves before the modal box opens, so that the user is back in the refused field
        // when it closes.
        f.field->setFocus();
        ShowValidation(owner, RefusedTextMessage(f.outOfRange, typed));
        return true;
    }
    return false;
}

// Works like RefuseDecimalComma, except that one call both judges the text and supplies the
// message; an empty result means the field passes.
bool RefuseNumberTexts(QWidget* owner, const std::vector<FieldRefusal>& fields) {
    for (const FieldRefusal& f : fields) {
        const auto message = RefuseNumberText(f.outOfRange, f.field->text().toStdString());
        if (!message) continue;
        f.field->setFocus();
        ShowValidation(owner, *message);
        return true;
    }
    return false;
}

}  // namespace qm
