// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up as main() runs it, with the mortgage file named on the command line,
// ending as soon as the main window's first frame is painted; startup_bench times it as a
// process.
// With a dialog named after the file ("schedule" or "yearly"), it then opens that dialog for
// the first time in the process and writes how many microseconds it took to its first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "first_paint.h"
#include "ui/reports/amortization_table_dialog.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui/services/artwork.h"
#include "ui/services/font_configuration.h"
#include "ui/services/state.h"
#include "ui/shell/application.h"

int main(int argc, char** argv) {
    const qm::FontConfigurationAhead fonts;
    QApplication app(argc, argv);
    QApplication::setWindowIcon(qm::AppIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    // The start-up picture and glyphs, drawn by an earlier start for the same sizes.
    qm::SetArtCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                             QStringLiteral("/quillmont"));
    qm::qmApp shell;
    qm::SDIDecFrame* frame = shell.InitMainWindow(argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt);
    // The first frame: the main window's paint event, its children painted in the same pass.
    if (!qm::bench::ShowAndWaitForPaint(*frame)) return 1;
    if (argc > 2) {
        QCoreApplication::processEvents();
        QElapsedTimer opened;
        opened.start();
        std::unique_ptr<QWidget> dialog;
        if (std::strcmp(argv[2], "schedule") == 0)
            dialog = std::make_unique<qm::AmortizationTable>(qm::CurrentMortgage(), frame);
        else if (std::strcmp(argv[2], "yearly") == 0)
            dialog = std::make_unique<qm::YearlyPI>(qm::CurrentMortgage(), frame);
        if (!dialog || !qm::bench::ShowAndWaitForPaint(*dialog)) return 1;
        std::printf("%lld\n", static_cast<long long>(opened.nsecsElapsed() / 1000));
    }
    // What a user waits for ends with the first frame: tearing the program down is not part
    // of its start.
    std::fflush(stdout);
    std::_Exit(0);
}
