// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every dialog shares: centring over its parent, the hint line (control 9000) that
// shows the string of the focused control's number, F1 and the Help button by the dialog's
// topic, and the shared button texts. Dialogs derive from qm::Dialog and carry no hint code.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "core/reports/figures.h"

class QAbstractButton;
class QStyle;
class QGridLayout;
class QLabel;

namespace qm {

/// Numbers of the shared controls.
namespace ctl {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kPrint = 114;
inline constexpr int kBrowse = 115;
inline constexpr int kSave = 117;
inline constexpr int kUpdate = 118;
inline constexpr int kCalculate = 119;
inline constexpr int kAllDone = 120;
inline constexpr int kRanges = 121;
inline constexpr int kMoreInfo = 186;
inline constexpr int kMoreDetails = 187;
inline constexpr int kReload = 188;
inline constexpr int kHelp = 998;
inline constexpr int kHintLine = 9000;
}  // namespace ctl

/// The number a widget carries in its "controlId" property; 0 when it has none.
int ControlId(const QWidget* widget);
void SetControlId(QWidget* widget, int id);

/// The child of `root` with that number, or nullptr.
QWidget* FindControl(const QWidget* root, int id);

/// Writes each figure's text into the control of `root` with its number (a label, a line edit
/// or a spin edit's text); a figure whose control the dialog lacks is skipped.
void ShowFigures(QWidget* root, const Figures& figures);

/// Where a dialog of outer `size` goes: centred over the outer frame of `parent` when there is
/// one and the result lies wholly on `screen`, else centred on the screen.
QPoint CenterPosition(std::optional<QRect> parent, QSize size, QRect screen);

/// Moves the dialog to CenterPosition over its parent window and refreshes its hint line.
void CenterDialog(QWidget* dialog);

/// The hint line text for a control number: its string, or blanks when it has none.
QString HintText(int controlId);

/// Installs the focus tracking and the F1 key handling once per application.
void InstallDialogHooks();

/// Writes the hint of `window`'s focused control into its line 9000 (when it has one).
void RefreshHint(QWidget* window);

/// Whether a screen reader and the Tab key should treat `widget` as one of a dialog's
/// controls: it takes focus by Tab and is not the inner part of another control (the edit of
/// a spin edit or a combo box, a focus proxy).
bool IsTabControl(const QWidget* widget);

/// A label's text as a screen reader says it: without mnemonic "&"s or markup.
QString SpokenText(const QString& labelText);

/// Gives every control of `root` that has no accessible name of its own the text of its
/// label (the QLabel whose buddy it is) or, without one, its hint line text; the hint also
/// becomes the description of a control that has none. Buttons keep the name of their text;
/// a grid or text area with neither label nor hint takes the title of its group box or of its
/// dialog.
void NameControls(QWidget* root);

/// Names the figures of `column` of a table of figures (captions in column 0, each figure under
/// its column's heading) by their caption, the heading and the figure ("Payoff date, With the extra:
/// 03/01/2013"), so a screen reader tells them from the first column's. Called again whenever
/// the figures change; an empty figure keeps no name.
void NameColumnFigures(QGridLayout* table, int column);

/// The letter that Alt with it reaches in a control's text (the one after a single "&"), in
/// lower case; null when there is none.
QChar MnemonicLetter(const QString& text);

/// Gives each push button of `root` whose letter a field, a group, another button or a check
/// box also uses the first free letter of its text, so that its letter presses it instead of
/// moving the focus between the controls that share it. Fields and groups keep their letters.
void AssignButtonLetters(QWidget* root);

/// Text and icon of a shared button, by its number.
void StyleSharedButton(QAbstractButton* button, int id);

/// Looks up the shared buttons' icons for `style` ahead of the first dialog that shows them.
void LookUpSharedButtonIcons(QStyle* style);

class Dialog : public QDialog {
    Q_OBJECT
  public:
    /// `dialogId` is the dialog's resource number; it decides the help topics.
    Dialog(int dialogId, QWidget* parent);

    int DialogId() const { return dialogId_; }

  protected:
    /// Call after setupUi: gives shared buttons their texts and icons and connects Help (998).
    /// The accessible names of the controls are set when the dialog is first shown.
    void SetUpConventions();
    void showEvent(QShowEvent* event) override;

  private:
    int dialogId_;
    bool centred_ = false;
    bool fixedSize_ = false;
};

}  // namespace qm
