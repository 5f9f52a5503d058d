// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/chart_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPluginLoader>
#include <QVBoxLayout>

namespace qm {

namespace {

// Puts a chart, or words in its place, into a dialog. The first ChartArea made loads the plugin
// through LoadedMaker, and the outcome, good or bad, stays in one Module record for the whole
// program, so later areas neither load nor warn again. An area keeps the maker it got at
// construction and draws through it, so UseChartModule affects only areas made after the call.
struct Module {
    QString path;
    bool tried = false;
    ChartMaker* maker = nullptr;
};

Module& TheModule() {
    static Module module;
    return module;
}

// The module, loaded at its first use; null (and said once on stderr) when it cannot be.
ChartMaker* LoadedMaker() {
    Module& module = TheModule();
    if (!module.tried) {
        module.tried = true;
        if (module.path.isEmpty()) module.path = ChartModulePath();
        // The loader may go out of scope here: a QPluginLoader does not unload its library when
        // destroyed, so the maker stays valid.
        QPluginLoader loader(module.path);
        QObject* instance = loader.instance();
        // The cast goes by the interface's identifier and takes null, so a failed load and a
        // plugin with another identifier both end as a null maker.
        module.maker = qobject_cast<ChartMaker*>(instance);
        if (module.maker == nullptr)
            qWarning("quillmont: no charts from %s: %s", qPrintable(module.path),
                     qPrintable(instance != nullptr ? QStringLiteral("not a chart module of this version")
                                                    : loader.errorString()));
    }
    return module.maker;
}

}  // namespace

qreal ChartTime(DayNumber day) {
    constexpr DayNumber kEpoch = 2440588;  // 01/01/1970
    // Day 2440588 gives 0.5 * 86400000 = 43200000, noon of the first day; the day after gives
    // 129600000.
    return (static_cast<qreal>(day - kEpoch) + 0.5) * 86400000.0;
}

QString ChartModulePath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(QM_CHART_MODULE_FROM_PROGRAM));
}

void UseChartModule(const QString& path) {
    // Clearing tried makes the next area load again; an empty path then falls back to
    // ChartModulePath().
    TheModule() = Module{path, false, nullptr};
}

ChartArea::ChartArea(QWidget* parent) : QWidget(parent), maker_(LoadedMaker()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (maker_ != nullptr) {
        view_ = maker_->MakeChart(this);
    } else {
        auto* words = new QLabel(
            QStringLiteral("The chart could not be shown: the chart module %1 is missing or damaged. The figures are "
                           "not affected; reinstalling Quillmont brings the chart back.")
                .arg(QDir::toNativeSeparators(TheModule().path)),
            this);
        words->setWordWrap(true);
        words->setAlignment(Qt::AlignCenter);
        words->setFrameShape(QFrame::StyledPanel);
        view_ = words;
    }
    layout->addWidget(view_);
}

void ChartArea::Draw(const ChartData& data) {
    if (maker_ != nullptr) {
        maker_->Draw(view_, data);
        return;
    }
    // The words say why there is no chart; a screen reader still hears what it would show.
    view_->setAccessibleDescription(data.description);
}

}  // namespace qm
