// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

bool CurrentMortgageChanged() {
    return MortgageFileText(State().CurrentMortgage) != State().UnchangedMortgageText;
}

void UpdateMainTitle() {
    const AppState& s = State();
    QString title = s.MortgageLoaded && !s.Prefs.MortgageName.empty()
                        ? QStringLiteral("Quillmont - ") +
                              QString::fromStdString(FullMortgagePath(s.Prefs.MortgagePath, s.Prefs.MortgageName))
                        : QString::fromLatin1(kAppTitle);
    if (CurrentMortgageChanged()) title += QString::fromLatin1(kChangedMark);
    SetMainTitle(title);
}

void MarkMortgageChanged(bool changed) {
    if (!changed) State().UnchangedMortgageText = MortgageFileText(State().CurrentMortgage);
    UpdateMainTitle();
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
