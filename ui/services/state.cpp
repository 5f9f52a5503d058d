#include "ui/services/state.h"

#include <QWidget>

#include "core/calculators/what_if.h"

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
}

void SetMainTitle(const QString& title) {
    if (State().MainFrame) State().MainFrame->setWindowTitle(title);
}

void MarkMortgageChanged(bool changed) {
    if (!State().MainFrame) return;
    QString title = State().MainFrame->windowTitle();
    const QString mark = QString::fromLatin1(kChangedMark);
    if (title.endsWith(mark)) title.chop(mark.size());
    State().MainFrame->setWindowTitle(changed ? title + mark : title);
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
