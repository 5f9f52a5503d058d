// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command table: menu 100 with its five popups, the tool bar's buttons, the standard
// shortcuts, and the enabling of commands. Every command is a QAction keyed by its number;
// triggering one hands its number to the application.
#pragma once

#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace qm {

class TTipControlBar;

namespace cmd {
inline constexpr int kNewMortgage = 25020;
inline constexpr int kOpenMortgage = 25021;
inline constexpr int kSaveMortgage = 25022;
inline constexpr int kSaveMortgageAs = 25023;
inline constexpr int kModifyMortgage = 25024;
inline constexpr int kPreferences = 24350;
inline constexpr int kExit = 24310;
inline constexpr int kRemainingBalance = 25000;
inline constexpr int kEquity = 25001;
inline constexpr int kCost = 25002;
inline constexpr int kPiti = 25003;
inline constexpr int kMissingVariable = 25004;
inline constexpr int kExtraPayments = 26000;
inline constexpr int kAdjustableRate = 26700;
inline constexpr int kRefinance = 25005;
inline constexpr int kRefinanceCost = 26200;
inline constexpr int kInterestConversion = 25007;
inline constexpr int kMortgageRatios = 7087;
inline constexpr int kAmortizationSchedule = 24335;
inline constexpr int kMortgageComparisons = 24336;
inline constexpr int kMatchStatements = 26400;
inline constexpr int kExportAccounts = 26800;
inline constexpr int kYearlyPI = 24337;
inline constexpr int kYearlyTaxSavings = 24338;
inline constexpr int kHelpContents = 24381;
inline constexpr int kHelpUsing = 24382;
inline constexpr int kHelpCommands = 24339;
inline constexpr int kAbout = 24389;
}  // namespace cmd

/// One entry of menu 100: a popup title (popup != nullptr and id 0), a separator (both
/// empty), or a command.
struct MenuEntry {
    const char* popup;
    const char* text;
    int id;
    bool toolBar;
};

/// Menu 100 in order.
const std::vector<MenuEntry>& MenuTable();

/// The tool bar, left to right; 0 stands for a separator.
const std::vector<int>& ToolBarLayout();

class CommandTable : public QObject {
    Q_OBJECT
  public:
    explicit CommandTable(QWidget* window);

    /// Fills the menu bar and the tool bar.
    void Build(QMenuBar* menuBar, TTipControlBar* toolBar);

    QAction* Action(int id) const { return actions_.value(id); }
    QList<int> Ids() const { return actions_.keys(); }

    /// Decides whether a command is available (true when no enabler is set).
    void SetEnabler(int id, std::function<bool()> enabler);

    /// Re-evaluates every enabler.
    void UpdateEnabled();

  signals:
    void Triggered(int id);

  private:
    QWidget* window_;
    QHash<int, QAction*> actions_;
    QHash<int, std::function<bool()>> enablers_;
};

}  // namespace qm
