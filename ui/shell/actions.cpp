// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "resources/strings.h"
#include "ui/services/artwork.h"
#include "ui/services/tooltips.h"

namespace qm {

// Turns two fixed tables into the menus and the tool bar, with one QAction for each command
// number. Build goes through the menu table first and creates the actions, then through the tool
// bar table, which finds them by number, so a number in the tool bar must also be in the menu
// table. Every action reports back through the one Triggered signal. Whether a command is
// available comes from the enabler functions, asked when they are set, when a popup is about to
// open and whenever UpdateEnabled is called.
const std::vector<MenuEntry>& MenuTable() {
    // A popup row owns the rows after it up to the next popup, so the first row must be a popup:
    // Build adds to the menu made last. The flag at the end only gives the action an icon; the
    // place on the tool bar comes from ToolBarLayout, and the two must be kept in step.
    static const std::vector<MenuEntry> table = {
        {"&File", nullptr, 0, false},
        {nullptr, "&New Mortgage...", cmd::kNewMortgage, false},
        {nullptr, "&Open Mortgage...", cmd::kOpenMortgage, true},
        {nullptr, "&Save Mortgage...", cmd::kSaveMortgage, false},
        {nullptr, "Save Mortgage &As...", cmd::kSaveMortgageAs, false},
        {nullptr, "Expo&rt to Accounts...", cmd::kExportAccounts, true},
        {nullptr, "&Modify Mortgage...", cmd::kModifyMortgage, true},
        {nullptr, nullptr, 0, false},
        {nullptr, "&Preferences...", cmd::kPreferences, true},
        {nullptr, nullptr, 0, false},
        {nullptr, "E&xit\tAlt+F4", cmd::kExit, true},
        {"&Calculate", nullptr, 0, false},
        {nullptr, "&Remaining Balance...", cmd::kRemainingBalance, false},
        {nullptr, "&Equity vs Balance...", cmd::kEquity, false},
        {nullptr, "&Cost of Mortgage", cmd::kCost, true},
        {nullptr, "&PITI...", cmd::kPiti, false},
        {nullptr, "&Missing Variable...", cmd::kMissingVariable, true},
        {nullptr, "E&xtra Payments...", cmd::kExtraPayments, true},
        {nullptr, "&Adjustable Rate...", cmd::kAdjustableRate, true},
        {nullptr, "M&ortgage Refinance...", cmd::kRefinance, true},
        {nullptr, "Re&finance Cost...", cmd::kRefinanceCost, true},
        {nullptr, "&Interest Conversion...", cmd::kInterestConversion, true},
        {nullptr, "Mor&tgage Ratios...", cmd::kMortgageRatios, false},
        {"&Reports", nullptr, 0, false},
        {nullptr, "&Amortization Schedule...", cmd::kAmortizationSchedule, true},
        {nullptr, "&Mortgage Comparisons...", cmd::kMortgageComparisons, true},
        {nullptr, "Match &Statements...", cmd::kMatchStatements, true},
        {"&Tax Time", nullptr, 0, false},
        {nullptr, "Yearly &P and I...", cmd::kYearlyPI, true},
        {nullptr, "Yearly &Tax Savings...", cmd::kYearlyTaxSavings, true},
        {"&Help", nullptr, 0, false},
        {nullptr, "&Contents...", cmd::kHelpContents, true},
        {nullptr, "&Using help...", cmd::kHelpUsing, false},
        {nullptr, "Co&mmands...", cmd::kHelpCommands, false},
        {nullptr, nullptr, 0, false},
        {nullptr, "&About Quillmont...", cmd::kAbout, false},
    };
    return table;
}

const std::vector<int>& ToolBarLayout() {
    static const std::vector<int> layout = {
        cmd::kExit,
        0,
        cmd::kOpenMortgage,
        cmd::kModifyMortgage,
        cmd::kExportAccounts,
        cmd::kPreferences,
        0,
        cmd::kCost,
        cmd::kMissingVariable,
        cmd::kExtraPayments,
        cmd::kAdjustableRate,
        cmd::kRefinance,
        cmd::kRefinanceCost,
        cmd::kInterestConversion,
        cmd::kAmortizationSchedule,
        cmd::kYearlyPI,
        cmd::kMortgageComparisons,
        cmd::kMatchStatements,
        cmd::kYearlyTaxSavings,
        0,
        cmd::kHelpContents,
    };
    return layout;
}

namespace {

// The desktop's usual keys for the file commands, beside the menu's mnemonics; where the
// desktop defines none, the common ones.
QList<QKeySequence> Standard(QKeySequence::StandardKey key, QKeySequence fallback) {
    // The platform may bind several keys to one command, and all of them are kept. The fallback is
    // used only when the list is empty.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty()) keys << fallback;
    return keys;
}

QList<QKeySequence> StandardShortcuts(int id) {
    switch (id) {
        case cmd::kNewMortgage:
            return Standard(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
        case cmd::kOpenMortgage:
            return Standard(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
        case cmd::kSaveMortgage:
            return Standard(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
        case cmd::kSaveMortgageAs:
            return Standard(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        case cmd::kExit: {
            // Ctrl+Q first, so the menu shows it; Alt+F4 also works where the desktop leaves it.
            QList<QKeySequence> keys = Standard(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
            // Added only when absent, so the key is not listed twice. When the desktop has no quit
            // key, Standard has already supplied Ctrl+Q and nothing is added here.
            if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q))) keys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Q));
            keys << QKeySequence(Qt::ALT | Qt::Key_F4);
            return keys;
        }
        default:
            // An empty list leaves the command without a shortcut; its menu mnemonic still works.
            return {};
    }
}

}  // namespace

// The window is the parent of this table and of the actions, so all of them are deleted with it.
CommandTable::CommandTable(QWidget* window) : QObject(window), window_(window) {}

// Meant to run once for a window: a second call would add every menu and button again and replace
// the stored actions.
void CommandTable::Build(QMenuBar* menuBar, TTipControlBar* toolBar) {
    QMenu* menu = nullptr;
    for (const MenuEntry& entry : MenuTable()) {
        if (entry.popup) {
            menu = menuBar->addMenu(QString::fromLatin1(entry.popup));
            // Refreshes the states just before the user sees them. Shortcuts and tool bar buttons
            // do not pass through here, so code that changes what an enabler depends on must call
            // UpdateEnabled itself.
            connect(menu, &QMenu::aboutToShow, this, &CommandTable::UpdateEnabled);
            continue;
        }
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        // The item's text ends at a tab: what follows names a key, which the action's own
        // shortcuts show (and a screen reader would read the tab as part of the name).
        const QString text = QString::fromLatin1(entry.text);
        // For "E&xit\tAlt+F4" this keeps "E&xit".
        auto* action = new QAction(text.section(QLatin1Char('\t'), 0, 0), window_);
        const int id = entry.id;
        // An unknown number gives an empty hint instead of a failure. The length is passed along
        // because a string_view need not end in a zero byte.
        const QString hint = QString::fromUtf8(LoadString(id).value_or(std::string_view()).data(),
                                               qsizetype(LoadString(id).value_or(std::string_view()).size()));
        // The full string, with both parts, is what the tool bar's buttons read on hover, so it
        // has to be there before AddCommand runs below. The menu needs only the status part, set
        // on the next line.
        action->setData(hint);
        action->setStatusTip(SplitHint(hint).status);
        action->setProperty("controlId", id);
        action->setShortcuts(StandardShortcuts(id));
        action->setShortcutContext(Qt::WindowShortcut);
        // Keeps Qt from moving items such as About, Preferences and Exit into the application menu
        // on macOS because of their text.
        action->setMenuRole(QAction::NoRole);
        if (entry.toolBar) action->setIcon(CommandIcon(id));
        // The icon is meant for the tool bar; the same action in the menu shows text only.
        action->setIconVisibleInMenu(false);
        // The number is captured by value, as the local variable is gone by the time the command
        // is triggered.
        connect(action, &QAction::triggered, this, [this, id] { emit Triggered(id); });
        menu->addAction(action);
        actions_.insert(id, action);
    }
    // A second pass, since the tool bar's order differs from the menus' and every action must
    // exist by now.
    for (int id : ToolBarLayout()) {
        if (id == 0)
            toolBar->addSeparator();
        else
            toolBar->AddCommand(actions_.value(id));
    }
    // Applies enablers that were set before the actions existed.
    UpdateEnabled();
}

// Replaces an earlier enabler for the same command. The function must not be empty, as it is
// called at once when the action exists; before Build it is only stored.
void CommandTable::SetEnabler(int id, std::function<bool()> enabler) {
    enablers_.insert(id, std::move(enabler));
    // Calls the stored copy, because the parameter has been moved from.
    if (QAction* action = actions_.value(id)) action->setEnabled(enablers_.value(id)());
}

// A command without an enabler is not touched and keeps the enabled state a QAction starts with.
// Numbers that have no action are passed over.
void CommandTable::UpdateEnabled() {
    for (auto it = enablers_.cbegin(); it != enablers_.cend(); ++it)
        if (QAction* action = actions_.value(it.key())) action->setEnabled(it.value()());
}

}  // namespace qm
