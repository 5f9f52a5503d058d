// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The General Program Preferences dialog (7027): edits a working copy of the preferences it
// was given and hands back the result; Save and Reload also go to and from the settings file.
#pragma once

#include <memory>
#include <string>

#include "core/files/preferences.h"
#include "ui/services/dialog_support.h"

namespace Ui {
class Prefer;
}

namespace qm {

class Prefer : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7027;

    /// Edits a copy of `current`; Save and Reload write and read `settingsPath`.
    Prefer(const Preferences& current, std::string settingsPath, QWidget* parent);
    ~Prefer() override;

    /// The values the dialog shows and edits.
    const Preferences& Working() const { return working_; }

    /// The preferences to keep once the dialog is closed: the working copy after All done,
    /// else the values last saved or reloaded (those it was given when neither happened).
    const Preferences& Result() const { return result() == Accepted ? working_ : stored_; }

    /// What the settings file held when the program last read or wrote it (the values given,
    /// unless told otherwise); Save writes only what differs from it, over the file as it is.
    void SetInFile(const Preferences& inFile) { inFile_ = inFile; }
    const Preferences& InFile() const { return inFile_; }

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowWorking();
    void ReadControls();
    // A field with a decimal comma refused with its message (true): nothing is read or saved.
    bool RefuseDecimalCommas();
    void AllDone();
    void Save();
    void Reload();
    void Browse();
    void LockCancel();

    std::unique_ptr<Ui::Prefer> ui_;
    std::string settingsPath_;
    Preferences stored_;  // what the program holds: as given, or as last saved or reloaded
    Preferences working_;
    Preferences inFile_;
    bool cancelLocked_ = false;
};

}  // namespace qm
