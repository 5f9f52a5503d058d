// Program-wide state: the mortgage in memory, its file, the preferences and the flags the
// shell shares between windows. Everything lives in one object so tests can reset it.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "core/engine/mortgage.h"
#include "core/files/preferences.h"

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
    bool MortgageLoaded = false;
    /// The file text of the current mortgage as it was last opened, saved or created; the
    /// mortgage counts as changed while its text differs (see CurrentMortgageChanged()).
    std::string UnchangedMortgageText;

    /// The calculators' choices kept for the run: the Solve For list of Missing Variable
    /// (0 Payment .. 3 Rate) and refinance's "Further reduce" check box.
    int WhatIfSolveFor = 0;
    bool FurtherReducePrincipal = false;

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

/// The settings file of the preferences (in the start directory).
std::string PreferencesFilePath();

/// The what-if log (in the start directory, beside the settings file).
std::string WhatIfLogPath();

}  // namespace qm
