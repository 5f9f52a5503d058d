// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide state: the mortgage in memory, its file, the preferences and the flags the
// shell shares between windows. Everything lives in one object so tests can reset it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "core/calculators/refinance.h"
#include "core/engine/calendar.h"
#include "core/engine/mortgage.h"
#include "core/files/preferences.h"
#include "core/files/profile.h"

class QWidget;

namespace qm {

/// How a report leaves the program; chosen in the output dialog.
enum class OutputMode { Printer, File, Clipboard };

/// The time-format settings read from the system profile the first time a time is formatted.
struct TimeFormatSettings {
    bool loaded = false;
    bool twelveHour = true;
    bool leadingZero = false;
    std::string separator = ":";
    std::string am = "am";
    std::string pm = "pm";
};

struct AppState {
    Mortgage CurrentMortgage;
    /// The preferences; their MortgageName and MortgagePath also name the current mortgage's
    /// file (see MortgageName() and MortgagePath()).
    Preferences Prefs;
    /// The preferences as the settings file held them when this program last read or wrote
    /// them: a save writes only what differs, so another instance's changes survive.
    Preferences PrefsInFile;
    bool MortgageLoaded = false;
    /// The current mortgage as it was last opened, saved or created; it counts as changed
    /// while its file text differs from this one's (see CurrentMortgageChanged).
    Mortgage UnchangedMortgage;
    /// The current mortgage's file as it was last read or written; a save first checks that
    /// the file is still that one. Empty while the mortgage belongs to no file read or written.
    std::optional<FileStamp> MortgageFileStamp;

    /// The calculators' choices kept for the run: the Solve For list of Missing Variable
    /// (0 Payment .. 3 Rate) and refinance's "Further reduce" check box.
    int WhatIfSolveFor = 0;
    bool FurtherReducePrincipal = false;
    /// The refinance worksheet as the user last filled it this run (from either dialog that
    /// opens it); Refinance Cost takes its closing costs and points from it.
    std::optional<RefinanceCosts> RefinanceWorksheet;
    /// Taxes and insurance per payment of the PITI estimate last calculated this run, which
    /// Export to Accounts offers as the escrow.
    std::optional<double> PitiEscrow;
    /// The date Today() gives in place of the desktop's; tests pin it.
    std::optional<DayNumber> PinnedToday;

    bool TaskActive = false;
    /// The destination last chosen in Output Contents; the next report opens with it.
    OutputMode Output = OutputMode::Printer;

    /// The directory that was current at start-up; QM.INI lives there.
    std::string StartDirectory;
    bool StartupPicturePending = true;
    bool HelpUsed = false;
    std::uint32_t ClockTickCount = 0;
    TimeFormatSettings TimeFormat;

    /// The main window, once built; message boxes and the progress box centre over it.
    QWidget* MainFrame = nullptr;
    QWidget* ClientWindow = nullptr;
};

/// The one instance.
AppState& State();

/// Puts the whole state back as it is before start-up: new mortgage, default preferences,
/// empty names, every flag at its initial value. For tests.
void ResetState();

/// The built-in defaults of New Mortgage: the new mortgage, empty file names, the built-in
/// preferences. Leaves MortgageLoaded and the window pointers alone.
void ResetToDefaults();

inline std::string& MortgageName() {
    return State().Prefs.MortgageName;
}
inline std::string& MortgagePath() {
    return State().Prefs.MortgagePath;
}
inline Mortgage& CurrentMortgage() {
    return State().CurrentMortgage;
}

/// "Quillmont - <No Mortgage Loaded>": the program's name and the main window's first title.
inline constexpr const char* kAppTitle = "Quillmont - <No Mortgage Loaded>";
inline constexpr const char* kProgramName = "Quillmont";
inline constexpr const char* kProgramVersion = "3.03";

/// Sets the main window's title, when there is one.
void SetMainTitle(const QString& title);

/// True when the current mortgage differs, in anything a save writes, from the mortgage as it
/// was last opened, saved or created.
bool CurrentMortgageChanged();

/// Sets the main window's title: "Quillmont - " and the file's full path once a file was read
/// or written under the current names, else kAppTitle; kChangedMark follows while the
/// mortgage has changes that are not saved.
void UpdateMainTitle();

/// After an open, a save or New: the current mortgage as it stands no longer counts as
/// changed, and the title says so. (A change needs no mark: changes are found by comparing the
/// mortgage with the one last opened, saved or created, so a change taken back counts as none.)
void MarkMortgageUnchanged();
inline constexpr const char* kChangedMark = " *";

/// The settings file of the preferences (in the start directory).
std::string PreferencesFilePath();

/// The what-if log (in the start directory, beside the settings file).
std::string WhatIfLogPath();

}  // namespace qm
