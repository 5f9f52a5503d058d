// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands on the current mortgage: Open, Save, Save As, New, and the start-up read
// of the default mortgage. They report every outcome to the user and keep the main window's
// title in step with the file.
#pragma once

#include <QString>
#include <string>

#include "core/files/mortgage_file.h"

class QWidget;

namespace qm {

/// Before a changed mortgage is dropped (Exit, Open, a recent file): asks whether to save it.
/// Yes saves it (through Save As when it has no file yet), No drops the changes. Returns
/// false when the caller must stay: Cancel, or a save that was cancelled or failed.
bool AskToSaveChanges(QWidget* parent);

/// Reads the current mortgage from `directory`/`fileName` (the engine is not run). On success
/// sets the title and MortgageLoaded. A bad start date shows "Invalid Date in Mortgage File!";
/// a file that cannot be read or holds no mortgage shows "Couldn't Open!" and changes nothing.
/// A missing file is silent. Returns true on success.
bool ReadMortgageFileUi(QWidget* owner, const std::string& directory, const std::string& fileName);

/// Asks to save a changed mortgage, then the File Open chooser, then read and compute. A file
/// that cannot be read or holds no mortgage keeps the current mortgage and its names. Returns
/// true when a file was chosen.
bool OpenMortgage(QWidget* parent);

/// What Open does with the file it was given (the engine is not run): reads `path` (the file
/// system's bytes) as the current mortgage and lists it among the recent files in place of
/// `listedAs`, or reports why it cannot and keeps the current mortgage and its names (a bad
/// start date keeps what was read before it, under the file's names).
ReadOutcome OpenMortgageFile(QWidget* parent, const std::string& path, const std::string& listedAs = {});

/// Opens an entry of the recent-files list as Open would (asking to save a changed mortgage
/// first), listing it again as an absolute path; an entry whose file has gone is taken off the
/// list after Open's message.
void OpenRecentMortgage(QWidget* parent, const std::string& entry);

/// The File Save As chooser (which asks before it replaces a file), then write; the names and
/// the title change only when the write succeeded. Returns true when a file was chosen.
bool SaveMortgageAs(QWidget* parent);

/// Writes under the current names; without a file name nothing happens. Returns true when
/// the mortgage was written.
bool SaveMortgage(QWidget* parent);

/// The New Mortgage command with its two questions.
void NewMortgage(QWidget* parent);

/// Runs the engine on the current mortgage under the wait cursor.
void ComputeCurrentSchedule();

}  // namespace qm
