// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Quillmont's main window and how the program hangs together.
//
// core/ (qm_core) holds the mortgage record and computes its schedule (core/engine), reads and
// writes .MOR files and the QM.INI settings (core/files), and holds what every report and
// calculator shows; none of it knows about Qt. Under ui/, the services own the program-wide
// state (state.h): the current mortgage, its file names, the preferences and
// the busy flag. qmApp (application.h) starts the program, builds this frame and turns every
// command of the command table (actions.h) into an action: New, Open and Save work on the
// state directly (mortgage_commands.h); every other command opens one modal dialog with the
// frame as parent. Dialogs derive from qm::Dialog (dialog_support.h), which centres them,
// fills their hint line from the string table and opens their help topic. A dialog reads the
// current mortgage as the engine left it; the few that change its inputs run the engine again
// before anything reads the schedule. Reports send their lines through the output dialog to
// the printer (printer.h), a file or the clipboard. Message boxes, file choosers, help and the
// printer sit behind seams that tests replace.
#pragma once

#include <QMainWindow>
#include <functional>

namespace qm {

class DClockGadget;
class TTipControlBar;
class TTipStatusBar;
class TToolTip;

/// The client area: the start-up picture until the clock takes it away, then plain.
class ClientWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ClientWindow(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A window position and size in screen pixels, as stored in section "MAIN WINDOW".
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

class SDIDecFrame : public QMainWindow {
    Q_OBJECT
  public:
    explicit SDIDecFrame(TToolTip* tip);

    ClientWindow* Client() const { return client_; }
    TTipControlBar* ToolBar() const { return toolBar_; }
    TTipStatusBar* StatusBar() const { return statusBar_; }

    /// Asked when the window is about to close; false keeps it open.
    void SetCloseCheck(std::function<bool()> check) { closeCheck_ = std::move(check); }

    /// The placement the frame has now (outer position, inner size).
    Placement CurrentPlacement() const;
    void ApplyPlacement(const Placement& placement);

  signals:
    /// The close check agreed and the window is closing.
    void Closed();
    /// Once, after the window's first frame is painted.
    void FirstFramePainted();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    ClientWindow* client_;
    TTipStatusBar* statusBar_;
    TTipControlBar* toolBar_;
    DClockGadget* clock_;
    std::function<bool()> closeCheck_;
    bool painted_ = false;
};

}  // namespace qm
