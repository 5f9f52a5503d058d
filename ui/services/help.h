// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Help by topic number, behind an interface so tests can read which topic was asked for.
#pragma once

class QWidget;

namespace qm {

/// Help topics of the main window's commands and of the dialogs.
inline constexpr int kCommandsTopic = 12010;

class HelpSystem {
  public:
    virtual ~HelpSystem() = default;
    /// Each returns true when help was shown.
    virtual bool ShowTopic(QWidget* owner, int topic) = 0;
    virtual bool ShowContents(QWidget* owner) = 0;
    virtual bool ShowHelpOnHelp(QWidget* owner) = 0;
    /// The program no longer needs help: close the viewer.
    virtual void Quit() = 0;
};

/// The help in use: the program's help viewer unless a test installed another.
HelpSystem& Help();

/// Installs `help` (not owned); nullptr goes back to the help viewer.
void SetHelpSystem(HelpSystem* help);

/// Closes the program's own help window, if it is open.
void CloseHelpViewer();

/// The help topic of a dialog for its Help button and for F1; 0 when it has none.
int DialogHelpTopic(int dialogId);
int DialogF1Topic(int dialogId);

}  // namespace qm
