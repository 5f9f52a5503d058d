// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every message box of the program goes through ShowMessage, so tests can script the answers.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/engine/text_forms.h"

class QLineEdit;
class QWidget;

namespace qm {

enum class MsgIcon { None, Stop, Exclamation, Information, Question };
/// YesNoDefaultNo: Yes and No with No the default, for a question whose Yes loses something.
enum class MsgButtons { Ok, YesNo, YesNoCancel, RetryCancel, OkCancel, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No, Retry };

/// One box as it was asked for.
struct MessageRecord {
    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool beep = false;
};

/// Shows a modal box over `owner` (or over no window) and returns the button pressed. Closing
/// the box without a button gives Cancel, or No for a Yes/No box. Beeps first when asked.
Answer ShowMessage(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon,
                   MsgButtons buttons = MsgButtons::Ok, bool beep = false);

/// A validation message of the core, with its beep.
Answer ShowValidation(QWidget* owner, const ValidationMessage& message);

MsgIcon ToMsgIcon(MessageIcon icon);

/// A field and the message it gives for a value outside its range.
struct FieldRefusal {
    QLineEdit* field;
    ValidationMessage outOfRange;
};

/// Refuses the first field whose text has a decimal comma ("4,5": read, it would be another
/// number) with its own message naming the text (RefusedTextMessage), and gives it the focus.
/// True when one was refused.
bool RefuseDecimalComma(QWidget* owner, const std::vector<FieldRefusal>& fields);

/// The newer calculators' stricter reading: refuses the first field whose text is not a plain
/// number (RefuseNumberText: a minus sign, "1e3", a decimal comma), and gives it the focus.
bool RefuseNumberTexts(QWidget* owner, const std::vector<FieldRefusal>& fields);

/// Replaces the real boxes: every call is handed to `responder` instead. Pass an empty
/// function to go back to real boxes.
using MessageResponder = std::function<Answer(const MessageRecord&)>;
void SetMessageResponder(MessageResponder responder);

}  // namespace qm
