// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/spin_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/engine/text_forms.h"
#include "ui/services/system_profile.h"

namespace qm {

namespace {

// Dynamic property on the field itself; its presence also tells KeepTypingLimit that the
// textEdited handler is already connected.
constexpr const char* kTypingLimitProperty = "typingLimit";

// The limit in force: the typing limit, or the text's length when the text is longer.
void FitLimit(QLineEdit* field, qsizetype length) {
    // With a typing limit of 10 and a written text of 14 characters, maxLength is 14; after the
    // user deletes two it becomes 12, and it stops shrinking at 10.
    field->setMaxLength(static_cast<int>(std::max<qsizetype>(TypingLimit(field), length)));
}

// From the first write on, the field keeps its typing limit apart from maxLength; after each
// edit of the user's the limit is fitted again, so deleting from a long text lets it shrink
// back to the typing limit while typing can never lengthen it.
void KeepTypingLimit(QLineEdit* field) {
    // Without this return each write would connect one more handler, and a maxLength already
    // widened by FitLimit would be recorded as the typing limit.
    if (field->property(kTypingLimitProperty).isValid()) return;
    field->setProperty(kTypingLimitProperty, field->maxLength());
    QObject::connect(field, &QLineEdit::textEdited, field, [field] { FitLimit(field, field->text().size()); });
}

}  // namespace

int TypingLimit(const QLineEdit* field) {
    const QVariant limit = field->property(kTypingLimitProperty);
    return limit.isValid() ? limit.toInt() : field->maxLength();
}

void SetFieldText(QLineEdit* field, const QString& text) {
    // Must come before FitLimit, which changes the maxLength that this call records.
    KeepTypingLimit(field);
    FitLimit(field, text.size());
    field->setText(text);
}

void SetTypingLimit(QLineEdit* field, int limit) {
    // Has to run before the property is written: a property already set would make it return
    // without connecting the handler.
    KeepTypingLimit(field);
    field->setProperty(kTypingLimitProperty, limit);
    FitLimit(field, field->text().size());
}

TSpinner::TSpinner(TSpinEdit* edit) : QWidget(edit), edit_(edit) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    delay_.setSingleShot(true);
    // Holding an arrow runs two timers: delay_ fires once and starts repeat_, which first steps
    // one interval later. With the default settings that is 256 + 35 = 291 ms after the press.
    connect(&delay_, &QTimer::timeout, this, [this] { repeat_.start(RepeatInterval()); });
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // The timer keeps running while the pointer is off the pressed arrow, so stepping resumes
        // when the pointer comes back.
        if (pressedLook_) StepOnce();
    });
}

int TSpinner::RepeatDelay() {
    return 3 * SystemProfileInt("Windows", "KeyboardDelay", 2) + 250;
}

int TSpinner::RepeatInterval() {
    // The default speed gives 500 - 15 * 31 = 35 ms. A speed of 34 or more would give a negative
    // interval, hence the floor of 1.
    return std::max(1, 500 - 15 * SystemProfileInt("Windows", "KeyboardSpeed", 31));
}

void TSpinner::SetArrowsEnabled(bool up, bool down) {
    if (up == upEnabled_ && down == downEnabled_) return;
    upEnabled_ = up;
    downEnabled_ = down;
    update();
}

TSpinner::Arrow TSpinner::ArrowAt(QPoint pos) const {
    // The outer two pixels belong to no arrow. In a spinner 20 high, rows 2 to 9 are up and rows
    // 10 to 17 are down.
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (!inner.contains(pos)) return kNone;
    return pos.y() < height() / 2 ? kUp : kDown;
}

void TSpinner::StepOnce() {
    if (pressed_ == kUp)
        edit_->StepUp(pressStep_);
    else if (pressed_ == kDown)
        edit_->StepDown(pressStep_);
}

// A press does not step yet; it only arms the delay. The step comes from repeat_ or from the
// release.
void TSpinner::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Arrow arrow = ArrowAt(event->position().toPoint());
    if (arrow == kNone || (arrow == kUp && !upEnabled_) || (arrow == kDown && !downEnabled_) || !isEnabled()) return;
    pressed_ = arrow;
    pressedLook_ = true;
    // Fixed for the whole press, so letting go of Ctrl while holding the arrow does not change the
    // step.
    pressStep_ = edit_->StepFor(event->modifiers());
    edit_->setFocus(Qt::MouseFocusReason);
    delay_.start(RepeatDelay());
    update();
}

void TSpinner::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ == kNone) return;
    const bool over = ArrowAt(event->position().toPoint()) == pressed_;
    if (over != pressedLook_) {
        pressedLook_ = over;
        update();
    }
}

// A release over the pressed arrow always steps once, so a short click gives exactly one step and
// a hold gives one more at its end. Releasing elsewhere cancels the click.
void TSpinner::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ == kNone) return;
    delay_.stop();
    repeat_.stop();
    pressedLook_ = false;
    if (ArrowAt(event->position().toPoint()) == pressed_) StepOnce();
    // Cleared only after StepOnce, which reads it to choose the direction.
    pressed_ = kNone;
    update();
}

void TSpinner::DrawHalf(QPainter& painter, QRect r, bool up, bool enabled, bool pressed) const {
    const QPalette& pal = palette();
    painter.fillRect(r, pal.button());
    if (pressed) {
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
    } else {
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    // A triangle 7 wide and 3 high (scaled with the field), engraved when disabled.
    const qreal unit = std::max<qreal>(1.0, r.height() / 8.0);
    // The narrower dimension decides. A half 13 wide and 16 high has unit 2, but 13 / 9 = 1.44
    // caps the triangle at about 10 wide.
    const qreal w = 7 * std::min<qreal>(unit, r.width() / 9.0);
    const qreal h = w * 3.0 / 7.0 + 1.0;
    QPointF c = QRectF(r).center();
    if (pressed) c += QPointF(1, 1);
    QPainterPath tri;
    if (up) {
        tri.moveTo(c.x() - w / 2, c.y() + h / 2);
        tri.lineTo(c.x() + w / 2, c.y() + h / 2);
        tri.lineTo(c.x(), c.y() - h / 2);
    } else {
        tri.moveTo(c.x() - w / 2, c.y() - h / 2);
        tri.lineTo(c.x() + w / 2, c.y() - h / 2);
        tri.lineTo(c.x(), c.y() + h / 2);
    }
    tri.closeSubpath();
    // Only the triangle is smoothed; the straight edges above are drawn without antialiasing to
    // stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (enabled) {
        painter.fillPath(tri, pal.color(QPalette::ButtonText));
    } else {
        // The light copy goes first, one pixel down and right, so that the mid-tone triangle
        // covers all but its rim.
        painter.fillPath(tri.translated(1, 1), pal.color(QPalette::Light));
        painter.fillPath(tri, pal.color(QPalette::Mid));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void TSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    // Sunken frame around the two halves.
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const int half = inner.height() / 2;
    const QRect top(inner.left(), inner.top(), inner.width(), half);
    // The lower half takes the odd row: an inner height of 17 splits into 8 and 9. The boundary
    // falls on height() / 2, the same row at which ArrowAt switches.
    const QRect bottom(inner.left(), inner.top() + half, inner.width(), inner.height() - half);
    const bool enabled = isEnabled();
    DrawHalf(painter, top, true, enabled && upEnabled_, pressed_ == kUp && pressedLook_);
    DrawHalf(painter, bottom, false, enabled && downEnabled_, pressed_ == kDown && pressedLook_);
}

TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent), spinner_(new TSpinner(this)) {
    setMaxLength(255);
    // Keeps the text from running under the spinner, which lies inside the edit.
    setTextMargins(0, 0, TSpinner::kWidth, 0);
}

// Reads the digits after a leading dot as the number of decimals; no digits count as 0, giving a
// step of 1. It replaces any step set earlier, so SetStep belongs after it, and SetStep leaves the
// big step as it is. The text shown is not reformatted until the next SetValue.
void TSpinEdit::SetFormat(const QString& format) {
    format_ = format;
    decimals_ = 0;
    if (format.startsWith(QLatin1Char('.'))) {
        qsizetype i = 1;
        while (i < format.size() && format.at(i).isDigit()) ++i;
        decimals_ = format.mid(1, i - 1).toInt();
        step_ = std::pow(10.0, -decimals_);
    } else {
        step_ = 1.0;
    }
    bigStep_ = 5.0 * step_;
}

QString TSpinEdit::DisplayText(double value) const {
    if (format_.startsWith(QLatin1Char('.'))) {
        qsizetype i = 1;
        while (i < format_.size() && format_.at(i).isDigit()) ++i;
        const QString text = QString::fromStdString(FormatFixed(value, decimals_)) + format_.mid(i);
        // A dollar sign hands the unrounded value to FormatMoney, and the decimals of the format
        // then affect only the step.
        if (text.contains(QLatin1Char('$'))) return QString::fromStdString(FormatMoney(value));
        return text;
    }
    // Truncated toward zero to a 32-bit integer, as a count is shown.
    const double limited = std::clamp(value, double(std::numeric_limits<std::int32_t>::min()),
                                      double(std::numeric_limits<std::int32_t>::max()));
    // The clamp comes first because converting a double outside the 32-bit range is undefined. The
    // whole format is the suffix here: 12.9 with " yrs" shows "12 yrs".
    return QString::number(static_cast<std::int32_t>(limited)) + format_;
}

// The text is the only store of the value, so digits the format drops are gone for later steps:
// 12.9 shown as "12" reads back as 12.
double TSpinEdit::GetValue() const {
    return ReadNumberField(text().toStdString());
}

void TSpinEdit::SetValue(double value, bool selectAll, bool notify) {
    SetFieldText(this, DisplayText(value));
    if (selectAll) this->selectAll();
    UpdateArrows();
    // setText does not emit textEdited, so it is emitted here, after the text and arrows are up to
    // date for the listeners.
    if (notify) emit textEdited(text());
}

double TSpinEdit::StepFor(Qt::KeyboardModifiers modifiers) const {
    // Tested before Ctrl alone, which would match too. The step is the maximum itself, and the
    // range field cuts the result to its limit: in 0 to 100, from 40, it lands on 100 or 0.
    if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::ShiftModifier)) return Maximum();
    if (modifiers & Qt::ControlModifier) return bigStep_;
    return step_;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    // An Alt letter that no control of the window takes is not typed as the letter.
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) &&
        !event->text().isEmpty() && event->text().at(0).isPrint()) {
        // Ignoring the event passes it on to the parent widget. Ctrl+Alt is let through because
        // AltGr characters can arrive with both modifiers.
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const double step = StepFor(event->modifiers());
        if (event->key() == Qt::Key_Up)
            StepUp(step);
        else
            StepDown(step);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // The base class has changed the text by now, so the arrows are judged by the new value.
    UpdateArrows();
}

void TSpinEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    UpdateArrows();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup menu or a window switch is not leaving the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        // Runs before deselect because it may rewrite the text through SetValue, which selects it
        // all.
        CheckValue();
        // Only the field with the focus shows its text selected.
        deselect();
    }
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // Right-aligned inside the frame: a field 80 wide with a frame of 2 puts the spinner at x =
    // 63, ending before 78.
    spinner_->setGeometry(width() - TSpinner::kWidth - frame, frame, TSpinner::kWidth, height() - 2 * frame);
}

void TSpinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        spinner_->setEnabled(isEnabled());
        UpdateArrows();
        // Needed separately, since SetArrowsEnabled repaints only when one of its flags changes.
        spinner_->update();
    }
}

TRangeSpinEdit::TRangeSpinEdit(QWidget* parent) : TSpinEdit(parent) {
    // Called here and not in the TSpinEdit constructor, where UpdateArrows is still pure virtual.
    UpdateArrows();
}

void TRangeSpinEdit::SetRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void TRangeSpinEdit::StepUp(double step) {
    const double v = GetValue();
    // A typed value already at or above the maximum is left as it is; CheckValue brings it into
    // range when the field is left.
    if (!(v < maximum_)) {
        UpdateArrows();
        return;
    }
    // The last step is shortened to end on the limit: 99.5 plus 1 gives 100 when the maximum is
    // 100.
    SetValue(std::min(v + step, maximum_));
}

void TRangeSpinEdit::StepDown(double step) {
    const double v = GetValue();
    if (!(v > minimum_)) {
        UpdateArrows();
        return;
    }
    SetValue(std::max(v - step, minimum_));
}

void TRangeSpinEdit::UpdateArrows() {
    const double v = GetValue();
    // The same strict comparisons as in StepUp and StepDown, so an arrow is greyed exactly when
    // its step would change nothing.
    Spinner()->SetArrowsEnabled(isEnabled() && v < maximum_, isEnabled() && v > minimum_);
}

void TRangeSpinEdit::CheckValue() {
    // A number with a decimal comma ("4,5") stays as typed for the dialog to refuse with its
    // own message: rewritten, it would become another number (45).
    if (HasDecimalComma(text().toStdString())) return;
    // Blank text is exempt from this test and goes on to be replaced by a number within the range.
    if (plainOnly_ && !text().trimmed().isEmpty() && CheckNumberText(text().toStdString()) != NumberTextFault::None)
        return;
    // Rewrites the text in the display format even when the value was in range, and so reports an
    // edit too. std::clamp requires minimum_ not to exceed maximum_.
    SetValue(std::clamp(GetValue(), minimum_, maximum_));
}

}  // namespace qm
