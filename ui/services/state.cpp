#include "ui/services/state.h"

#include <QWidget>

#include "core/calculators/what_if.h"
#include "core/files/mortgage_file.h"

namespace qm {

AppState& State() {
    static AppState state;
    return state;
}

void ResetToDefaults() {
    AppState& s = State();
    SetNewMortgage(s.CurrentMortgage);
    s.Prefs = Preferences{};
}

void ResetState() {
    AppState& s = State();
    s = AppState{};
    SetNewMortgage(s.CurrentMortgage);
    s.UnchangedMortgageText = MortgageFileText(s.CurrentMortgage);
}

void SetMainTitle(const QString& title) {
    if (State().MainFrame) State().MainFrame->setWindowTitle(title);
}

std::string PreferencesFilePath() {
    return SettingsPath(State().StartDirectory);
}

std::string WhatIfLogPath() {
    const std::string& directory = State().StartDirectory;
    if (directory.empty()) return kWhatIfLogName;
    return directory + (directory.back() == '/' ? "" : "/") + kWhatIfLogName;
}

}  // namespace qm
