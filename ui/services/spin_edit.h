// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numeric edit fields with a pair of arrows: TSpinner is the arrow control, TSpinEdit the edit
// that owns one and handles the Up and Down keys, TRangeSpinEdit the field for a number within
// a range that every numeric field of the dialogs uses.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace qm {

/// Writes a result into a field whole. A field's length limit restricts what the user types,
/// never what the program writes (QLineEdit::setText would cut the text to the limit): the
/// limit widens to hold `text` and closes back to its typing size as the user shortens it.
void SetFieldText(QLineEdit* field, const QString& text);

/// Sets the most characters the user may type into `field`; the text already there is kept.
void SetTypingLimit(QLineEdit* field, int limit);

/// The typing limit of `field` (its maxLength until a limit was set or a longer text written).
int TypingLimit(const QLineEdit* field);

class TSpinEdit;

class TSpinner : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 15;

    explicit TSpinner(TSpinEdit* edit);

    bool UpEnabled() const { return upEnabled_; }
    bool DownEnabled() const { return downEnabled_; }
    void SetArrowsEnabled(bool up, bool down);

    /// Milliseconds before holding an arrow starts repeating, and between repeats, from the
    /// system profile's keyboard delay (default 2) and speed (default 31).
    static int RepeatDelay();
    static int RepeatInterval();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum Arrow { kNone = -1, kDown = 0, kUp = 1 };
    Arrow ArrowAt(QPoint pos) const;
    void StepOnce();
    void DrawHalf(class QPainter& painter, QRect rect, bool up, bool enabled, bool pressed) const;

    TSpinEdit* edit_;
    bool upEnabled_ = true;
    bool downEnabled_ = true;
    Arrow pressed_ = kNone;
    bool pressedLook_ = false;
    double pressStep_ = 0.0;
    QTimer delay_;
    QTimer repeat_;
};

class TSpinEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    /// ".3%" shows 9.625 as "9.625%", ".2$" shows 80000 as "$80,000.00", "" shows 360 as
    /// "360". Sets the step to the format's unit (0.001, 0.01, 1) and the big step to 5 units.
    void SetFormat(const QString& format);
    QString Format() const { return format_; }
    void SetStep(double step) { step_ = step; }
    double Step() const { return step_; }
    double BigStep() const { return bigStep_; }

    /// The field's number: digits and "." of its text ("$1,200.50" gives 1200.5).
    double GetValue() const;

    /// Shows `value` in the display format; `notify` reports it as an edit of the user's.
    void SetValue(double value, bool selectAll = true, bool notify = true);

    /// The text of `value` in the display format.
    virtual QString DisplayText(double value) const;
    virtual void StepUp(double step) = 0;
    virtual void StepDown(double step) = 0;
    virtual void UpdateArrows() = 0;
    virtual void CheckValue() = 0;

    TSpinner* Spinner() const { return spinner_; }

    /// The step an arrow or arrow key takes with these modifiers: the big step with Ctrl, the
    /// whole range with Ctrl+Shift.
    double StepFor(Qt::KeyboardModifiers modifiers) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    virtual double Maximum() const = 0;

  private:
    TSpinner* spinner_;
    QString format_;
    int decimals_ = 0;
    double step_ = 1.0;
    double bigStep_ = 5.0;
};

class TRangeSpinEdit : public TSpinEdit {
    Q_OBJECT
  public:
    explicit TRangeSpinEdit(QWidget* parent = nullptr);

    /// Sets the limits; the current value becomes the minimum.
    void SetRange(double minimum, double maximum);
    double Maximum() const override { return maximum_; }

    void StepUp(double step) override;
    void StepDown(double step) override;
    void UpdateArrows() override;
    void CheckValue() override;
    /// The newer calculators' reading: a text that is not a plain number (CheckNumberText: a
    /// minus sign, "1e3") stays as typed when the field is left, for the dialog to refuse.
    void SetPlainNumbersOnly(bool on) { plainOnly_ = on; }

  private:
    double minimum_ = 0.0;
    double maximum_ = 100.0;
    bool plainOnly_ = false;
};

}  // namespace qm
