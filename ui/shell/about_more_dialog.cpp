#include "ui/shell/about_more_dialog.h"

#include "ui/services/artwork.h"
#include "ui/services/state.h"
#include "ui_about_more_dialog.h"

namespace qm {

AboutMore::AboutMore(QWidget* parent) : Dialog(kId, parent), ui_(std::make_unique<Ui::AboutMore>()) {
    ui_->setupUi(this);
    ui_->icon->setPixmap(AppIcon().pixmap(QSize(48, 48), devicePixelRatioF()));
    SetUpConventions();
    setWindowTitle(QStringLiteral("%1 v%2").arg(QLatin1String(kProgramName), QLatin1String(kProgramVersion)));
    connect(ui_->allDone, &QPushButton::clicked, this, &QDialog::accept);
}

AboutMore::~AboutMore() = default;

}  // namespace qm
