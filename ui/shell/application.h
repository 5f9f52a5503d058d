// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: starts the program, runs the commands of the main window, handles
// the main window's help keys (F1, Shift+F1 and Esc) and decides whether it may close.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/files/profile.h"
#include "ui/shell/main_frame.h"

class QWidget;

namespace qm {

class CommandTable;
class RecentFilesMenu;
class TToolTip;

/// Runs one command's dialog modally over `parent`.
using DialogCommand = std::function<void(QWidget* parent)>;

/// Where the main window goes on a screen of `screen` pixels: 4/5 of its width (at least
/// 626 while the screen allows) and 3/5 of its height, centred; then each of "Left", "Top",
/// "Width" and "Height" in section "MAIN WINDOW" of `settings` that is not 32767 replaces its
/// computed value.
Placement ComputePlacement(QSize screen, const Profile* settings);

/// The settings file of the window placement: "QM.INI" in the current directory.
inline constexpr const char* kPlacementFile = "QM.INI";
inline constexpr const char* kPlacementSection = "MAIN WINDOW";

class qmApp : public QObject {
    Q_OBJECT
  public:
    qmApp();
    ~qmApp() override;

    /// Builds the main window and loads the preferences and the default mortgage, or in its
    /// place `startupFile` (as Open reads it, with its messages); the caller shows the window.
    /// The file's name is the file system's bytes, which need not be valid UTF-8.
    SDIDecFrame* InitMainWindow(const std::optional<std::string>& startupFile = std::nullopt);

    CommandTable* Commands() const { return commands_; }
    RecentFilesMenu* RecentFiles() const { return recent_; }
    TToolTip* ToolTip() const { return tip_.get(); }
    bool ContextHelpActive() const { return contextHelp_; }

    /// Runs a command as the menu would (or shows its help in context-help mode).
    void RunCommand(int id);

    /// The close check: tells help to quit when it was used and writes the window placement.
    bool CanClose();

    /// Makes `command` open a dialog; commands without one stay disabled. An empty function
    /// takes the dialog away again.
    static void RegisterDialog(int command, DialogCommand open);
    static bool HasDialog(int command);
    /// The commands that open a dialog, in number order.
    static QList<int> DialogCommands();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void EnterContextHelp();
    void LeaveContextHelp();
    void LoadStartupMortgage(const std::optional<std::string>& startupFile);
    void PrepareForDialogs();
    void OpenRecent(const std::string& path);

    std::unique_ptr<TToolTip> tip_;
    std::unique_ptr<SDIDecFrame> frame_;
    CommandTable* commands_ = nullptr;
    RecentFilesMenu* recent_ = nullptr;
    bool contextHelp_ = false;
    bool f1Down_ = false;
};

}  // namespace qm
