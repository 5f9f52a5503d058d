// The Mortgage Details (7001) and Cost of Mortgage (7019) dialogs: summaries of the current
// mortgage as the engine left it; Cost adds a pie of principal against interest.
#pragma once

#include <memory>

#include "ui/services/dialog_support.h"

namespace Ui {
class MortgageDetails;
class Cost;
}  // namespace Ui

namespace qm {

class TVbxGraph;

class MortgageDetails : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7001;

    explicit MortgageDetails(QWidget* parent);
    ~MortgageDetails() override;

  private:
    std::unique_ptr<Ui::MortgageDetails> ui_;
};

class Cost : public Dialog {
    Q_OBJECT
  public:
    static constexpr int kId = 7019;
    static constexpr int kGraphId = 4607;

    explicit Cost(QWidget* parent);
    ~Cost() override;

    TVbxGraph* Graph() const;

  private:
    std::unique_ptr<Ui::Cost> ui_;
};

}  // namespace qm
