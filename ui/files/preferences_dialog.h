// The General Program Preferences dialog (7027): edits a working copy of the preferences;
// All done and Save store it program-wide, Save and Reload also go to and from the settings
// file.
#pragma once

#include <memory>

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

    explicit Prefer(QWidget* parent);
    ~Prefer() override;

    /// The values the dialog shows and edits.
    const Preferences& Working() const { return working_; }

    /// True when two sets of preferences count as the same for All done: file names without
    /// regard to letter case, everything else exactly.
    static bool SameValues(const Preferences& a, const Preferences& b);

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowWorking();
    void ReadControls();
    void AllDone();
    void Save();
    void Reload();
    void Browse();
    void LockCancel();

    std::unique_ptr<Ui::Prefer> ui_;
    Preferences working_;
    bool cancelLocked_ = false;
};

}  // namespace qm
