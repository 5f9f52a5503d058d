// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every dialog of the command table as the menu would and hands each open dialog to a
// visitor, so a test covers the dialogs that exist today and those added later alike; and the
// dialogs that other dialogs open, listed by hand.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/calculators/refinance.h"
#include "core/files/statement_lines.h"
#include "core/reports/tax_savings.h"
#include "ui/calculators/break_even_dialog.h"
#include "ui/calculators/piti_dialog.h"
#include "ui/calculators/refinance_worksheet_dialog.h"
#include "ui/calculators/what_if_viewer_dialog.h"
#include "ui/editing/range_modify_dialog.h"
#include "ui/output/file_export.h"
#include "ui/output/output_dialog.h"
#include "ui/reports/amortization_table_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/reports/statement_match_dialog.h"
#include "ui/reports/tax_savings_dialog.h"
#include "ui/services/state.h"
#include "ui/shell/about_more_dialog.h"
#include "ui/shell/application.h"
#include "ui/shell/main_frame.h"
#include "ui/widgets/grid.h"
#include "ui_test_support.h"

namespace qm::testing_support {

/// The program over a scratch folder and the scripted seams, its main window shown: where a
/// walk through every dialog starts.
struct WalkedProgram {
    ScratchDirectory scratch;
    ScriptedMessages messages;
    ScriptedFiles files;
    RecordingHelp help;
    qmApp app;
    SDIDecFrame* frame;
    WalkedProgram() : frame(app.InitMainWindow()) { frame->show(); }
};

/// Runs `dialog` modally and calls `visit` from inside its exec(), then closes it.
inline void ExecAndVisit(QDialog& dialog, const std::function<void(QDialog&)>& visit) {
    QPointer<QDialog> guard(&dialog);
    QTimer::singleShot(0, &dialog, [guard, &visit] {
        if (!guard) return;
        visit(*guard);
        if (guard) guard->reject();
    });
    dialog.exec();
}

/// For each command of qmApp::DialogCommands(): runs it through `app` and, once its dialog is
/// open (inside its exec()), calls `visit(command, dialog)`, then closes the dialog with
/// reject(). Returns the commands that opened no dialog (those that only showed a message,
/// say).
inline QList<int> WalkDialogs(qmApp& app, const std::function<void(int, QDialog&)>& visit) {
    QList<int> withoutDialog;
    for (int command : qmApp::DialogCommands()) {
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        bool visited = false;
        // Polls from inside the dialog's own event loop until it is up.
        auto* poll = new QTimer(&app);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (!dialog || !dialog->isVisible() || before.contains(dialog)) continue;
                poll->stop();
                visited = true;
                QPointer<QDialog> guard(dialog);
                visit(command, *dialog);
                if (guard) guard->reject();
                return;
            }
        });
        poll->start();
        app.RunCommand(command);
        QCoreApplication::processEvents();
        poll->stop();
        delete poll;
        if (!visited) withoutDialog << command;
    }
    return withoutDialog;
}

/// The dialogs that other dialogs open (not in the command table), over the current mortgage
/// and preferences, each run modally with `visit` called from inside it. `logPath` is where a
/// what-if log is written for the log viewer.
inline void WalkNestedDialogs(QWidget* parent, const std::string& logPath, const std::function<void(QDialog&)>& visit) {
    const Mortgage& mortgage = CurrentMortgage();
    {
        AmortizationTable schedule(mortgage, parent);
        OutputPCF output(*schedule.Grid(), mortgage, State().Output, parent);
        ExecAndVisit(output, visit);
    }
    RefinanceLoan next = LoanFromMortgage(mortgage);
    next.RatePercent -= 1.5;
    PITI piti(mortgage, parent);
    std::ofstream(logPath, std::ios::binary) << "A what-if line\r\n";
    std::vector<std::unique_ptr<QDialog>> nested;
    nested.push_back(std::make_unique<ExportToFile>(parent, std::vector<std::string>{"a line"}, 1, 1));
    nested.push_back(std::make_unique<AboutMore>(parent));
    nested.push_back(std::make_unique<MortgageDetails>(mortgage, parent));
    nested.push_back(std::make_unique<MortgageRangeModify>(mortgage, parent));
    nested.push_back(std::make_unique<PITIInfo>(piti.Values(), parent));
    nested.push_back(std::make_unique<DisplayRefinance>(LoanFromMortgage(mortgage), next, false, parent));
    nested.push_back(std::make_unique<RefinanceWorksheet>(mortgage.Principal, parent));
    nested.push_back(std::make_unique<WhatIfViewer>(logPath, parent));
    nested.push_back(std::make_unique<YearlyTaxSavingsByPayment>(mortgage, BracketsOf(State().Prefs), parent));
    // Match Statements with lines, so its explanations and Apply are there too.
    Mortgage withLines = mortgage;
    withLines.Statements = ParseStatementText("02/01/1996,79506.73\n02/01/1997,78419.20\n02/01/1998,77769.03").lines;
    nested.push_back(std::make_unique<StatementMatchDialog>(withLines, parent));
    for (const auto& each : nested) ExecAndVisit(*each, visit);
}

}  // namespace qm::testing_support
