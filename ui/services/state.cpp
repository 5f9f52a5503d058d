// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/state.h"

#include <QWidget>

#include "core/calculators/what_if.h"
#include "core/files/mortgage_file.h"

namespace qm {
namespace {

// Equal inputs write equal files. Writing both files is what costs (a few hundred
// microseconds at 1,300 payments, after every command), so the texts are compared only when
// some input differs: one may still differ below what the file keeps.
bool SameInputs(const Mortgage& a, const Mortgage& b) {
    return a.Principal == b.Principal && a.StartDate == b.StartDate && a.NumberPayments == b.NumberPayments &&
           a.PaymentsPerYear == b.PaymentsPerYear && a.LockedInterestRateActive == b.LockedInterestRateActive &&
           a.LockedAverageInterestRate == b.LockedAverageInterestRate && a.RateByPayment == b.RateByPayment &&
           a.ExtraPrincipalByPayment == b.ExtraPrincipalByPayment && a.Statements == b.Statements;
}

}  // namespace

AppState& State() {
    static AppState state;
    return state;
}

void ResetToDefaults() {
    AppState& s = State();
    SetNewMortgage(s.CurrentMortgage);
    s.Prefs = Preferences{};
    s.MortgageFileStamp.reset();
}

void ResetState() {
    AppState& s = State();
    s = AppState{};
    SetNewMortgage(s.CurrentMortgage);
    s.UnchangedMortgage = s.CurrentMortgage;
}

void SetMainTitle(const QString& title) {
    if (State().MainFrame) State().MainFrame->setWindowTitle(title);
}

bool CurrentMortgageChanged() {
    const AppState& s = State();
    if (SameInputs(s.CurrentMortgage, s.UnchangedMortgage)) return false;
    return MortgageFileText(s.CurrentMortgage) != MortgageFileText(s.UnchangedMortgage);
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

void MarkMortgageUnchanged() {
    CopyMortgage(State().CurrentMortgage, State().UnchangedMortgage);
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
