// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/application.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <climits>
#include <csignal>

#include "core/calculators/piti.h"
#include "core/engine/text_forms.h"
#include "core/files/books_settings.h"
#include "core/files/preferences.h"
#include "ui/calculators/adjustable_rate_dialog.h"
#include "ui/calculators/extra_payments_dialog.h"
#include "ui/calculators/piti_dialog.h"
#include "ui/calculators/rate_conversion_dialog.h"
#include "ui/calculators/ratios_dialog.h"
#include "ui/calculators/refinance_cost_dialog.h"
#include "ui/calculators/refinance_dialog.h"
#include "ui/calculators/what_if_dialog.h"
#include "ui/editing/modify_mortgage_dialog.h"
#include "ui/files/preferences_dialog.h"
#include "ui/output/accounts_export_dialog.h"
#include "ui/reports/amortization_table_dialog.h"
#include "ui/reports/balance_equity_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/reports/mortgage_compare_dialog.h"
#include "ui/reports/statement_match_dialog.h"
#include "ui/reports/tax_savings_dialog.h"
#include "ui/reports/yearly_pi_dialog.h"
#include "ui/services/artwork.h"
#include "ui/services/clock.h"
#include "ui/services/dialog_size.h"
#include "ui/services/dialog_support.h"
#include "ui/services/help.h"
#include "ui/services/help_viewer.h"
#include "ui/services/message_box.h"
#include "ui/services/state.h"
#include "ui/services/tooltips.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/actions.h"
#include "ui/shell/mortgage_commands.h"
#include "ui/shell/recent_files_menu.h"

namespace qm {

namespace {

// Sets up the main window, turns command numbers into actions and filters the application's key
// events. InitMainWindow builds the frame, the command table and the recent-files menu, places the
// window, then loads preferences and a mortgage. From then on CommandTable::Triggered brings each
// number to RunCommand, which acts itself or calls the matching function from the Dialogs() map.
// The dialogs share CurrentMortgage() and State(), so what one leaves there is what the next
// starts from. The filter keeps contextHelp_ and f1Down_, which make RunCommand and OpenRecent
// show help instead of acting.
constexpr int kMissing = 32767;

// The tool bar's extension button (shown only when the tool bar does not fit) with the style's
// icon read when it is first drawn: Qt reads it as it makes every tool bar, and reading an icon
// file asks each image-format plugin whether it reads it, so every one of them (and libjpeg)
// would load at start for a button hardly ever seen.
class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(QStyle::StandardPixmap which) : which_(which) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Real().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredIconEngine(which_); }

  private:
    QIcon& Real();

    QStyle::StandardPixmap which_;
    QIcon real_;
};

class StartupStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIconEngine(which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

QIcon& DeferredIconEngine::Real() {
    if (real_.isNull()) {
        const QStyle* style = QApplication::style();
        if (const auto* startup = dynamic_cast<const StartupStyle*>(style)) style = startup->baseStyle();
        real_ = style->standardIcon(which_);
    }
    return real_;
}

// Each command's dialog: opened over `parent` on the current mortgage, and what it hands
// back kept. RunCommand retitles the main window after every one.

void OpenPreferences(QWidget* parent) {
    Prefer dialog(State().Prefs, PreferencesFilePath(), parent);
    dialog.SetInFile(State().PrefsInFile);
    dialog.exec();
    State().Prefs = dialog.Result();
    State().PrefsInFile = dialog.InFile();
}

void OpenAbout(QWidget* parent) {
    qmAboutDlg dialog(parent);
    dialog.exec();
}

// A report or calculator that reads the current mortgage and changes nothing.
template <class D>
void ShowOnCurrentMortgage(QWidget* parent) {
    D dialog(CurrentMortgage(), parent);
    dialog.exec();
}

// Puts a dialog's changed mortgage in place of the current one, its schedule computed.
void TakeMortgage(const Mortgage& changed) {
    CopyMortgage(changed, CurrentMortgage());
    ComputeCurrentSchedule();
}

void OpenMatchStatements(QWidget* parent) {
    // OK keeps the lines with the mortgage, Apply also the change it confirmed; both are in
    // what a save writes, so the mortgage then counts as changed.
    StatementMatchDialog dialog(CurrentMortgage(), parent);
    if (dialog.exec() == QDialog::Accepted) TakeMortgage(dialog.Result());
}

void OpenYearlyTaxSavings(QWidget* parent) {
    YearlyTaxSavings dialog(CurrentMortgage(), BracketsOf(State().Prefs), parent);
    dialog.exec();
}

void OpenMissingVariable(QWidget* parent) {
    WhatIf dialog(CurrentMortgage(), static_cast<SolveFor>(State().WhatIfSolveFor), WhatIfLogPath(), parent);
    dialog.exec();
    State().WhatIfSolveFor = static_cast<int>(dialog.Choice());
}

void OpenExtraPayments(QWidget* parent) {
    ExtraPayments dialog(CurrentMortgage(), parent);
    if (dialog.exec() == QDialog::Accepted) TakeMortgage(dialog.AppliedMortgage());
}

void OpenAdjustableRate(QWidget* parent) {
    AdjustableRateDialog dialog(CurrentMortgage(), parent);
    if (dialog.exec() == QDialog::Accepted) TakeMortgage(dialog.Result());
}

void OpenRefinance(QWidget* parent) {
    Refinance dialog(CurrentMortgage(), State().FurtherReducePrincipal, parent);
    dialog.exec();
    State().FurtherReducePrincipal = dialog.FurtherReducePrincipal();
    if (dialog.WorksheetCosts()) State().RefinanceWorksheet = dialog.WorksheetCosts();
}

void OpenRefinanceCost(QWidget* parent) {
    RefinanceCostDialog dialog(CurrentMortgage(), State().RefinanceWorksheet, Today(), parent);
    dialog.exec();
    State().RefinanceWorksheet = dialog.Worksheet();
}

void OpenPiti(QWidget* parent) {
    PITI dialog(CurrentMortgage(), parent);
    dialog.exec();
    if (dialog.Values().TotalPiti > 0.0) State().PitiEscrow = PitiEscrowPerPayment(dialog.Values());
}

void OpenExportAccounts(QWidget* parent) {
    // Without a PITI estimate this run, the calculator's own first estimate.
    const double escrow = State().PitiEscrow.value_or(PitiEscrowPerPayment(PitiFromMortgage(CurrentMortgage())));
    const BooksSettings remembered = ReadBooksSettings(PreferencesFilePath());
    AccountsExport dialog(CurrentMortgage(), remembered, Today(), escrow, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.Settings() == remembered) return;
    const WriteResult saved = SaveBooksSettings(PreferencesFilePath(), dialog.Settings());
    if (!saved)
        ShowMessage(parent,
                    QStringLiteral("The payments were exported, but the names could not be kept in %1.\n\n%2")
                        .arg(QString::fromStdString(PreferencesFilePath()), QString::fromStdString(saved.error)),
                    QStringLiteral("Export to Accounts"), MsgIcon::Exclamation);
}

void OpenModifyMortgage(QWidget* parent) {
    ModifyMortgage dialog(CurrentMortgage(), !MortgageName().empty(), parent);
    if (dialog.exec() != QDialog::Accepted) return;
    TakeMortgage(dialog.Result());
    if (dialog.SaveRequested()) SaveMortgage(parent);
}

QMap<int, DialogCommand>& Dialogs() {
    static QMap<int, DialogCommand> dialogs = {
        {cmd::kPreferences, OpenPreferences},
        {cmd::kAbout, OpenAbout},
        {cmd::kAmortizationSchedule, ShowOnCurrentMortgage<AmortizationTable>},
        {cmd::kCost, ShowOnCurrentMortgage<Cost>},
        {cmd::kRemainingBalance, ShowOnCurrentMortgage<RemainingBalance>},
        {cmd::kEquity, ShowOnCurrentMortgage<Equity>},
        {cmd::kMortgageComparisons, ShowOnCurrentMortgage<MortgageCompare>},
        {cmd::kMatchStatements, OpenMatchStatements},
        {cmd::kYearlyPI, ShowOnCurrentMortgage<YearlyPI>},
        {cmd::kYearlyTaxSavings, OpenYearlyTaxSavings},
        {cmd::kMissingVariable, OpenMissingVariable},
        {cmd::kExtraPayments, OpenExtraPayments},
        {cmd::kAdjustableRate, OpenAdjustableRate},
        {cmd::kRefinance, OpenRefinance},
        {cmd::kRefinanceCost, OpenRefinanceCost},
        {cmd::kModifyMortgage, OpenModifyMortgage},
        {cmd::kPiti, OpenPiti},
        {cmd::kExportAccounts, OpenExportAccounts},
        {cmd::kMortgageRatios, ShowOnCurrentMortgage<MortgageRatios>},
        {cmd::kInterestConversion, ShowOnCurrentMortgage<InterestRateConversion>},
    };
    return dialogs;
}

// Commands that act without a dialog class of their own.
bool IsBuiltIn(int id) {
    // These numbers have no entry in Dialogs(), so InitMainWindow must skip them when it sets the
    // HasDialog enablers, or they would be disabled. A command added as its own case in RunCommand
    // needs its number here too.
    switch (id) {
        case cmd::kNewMortgage:
        case cmd::kOpenMortgage:
        case cmd::kSaveMortgage:
        case cmd::kSaveMortgageAs:
        case cmd::kExit:
        case cmd::kHelpContents:
        case cmd::kHelpUsing:
        case cmd::kHelpCommands:
            return true;
        default:
            return false;
    }
}

// A placement of which no part of the top edge lies on any screen would leave the program
// out of reach (a screen that is gone, say).
// Computed in 64 bits: stored values may lie anywhere in the int range. A window whose right
// or bottom edge lies beyond that range cannot be placed at all.
bool Reachable(const Placement& p) {
    const long long left = p.left;
    const long long top = p.top;
    // A stored width or height of zero or less counts as one pixel, so the edges never come out
    // reversed.
    const long long right = left + std::max(p.width, 1);  // exclusive
    const long long bottom = top + std::max(p.height, 1);
    // The last pixel is right - 1. With left = 2147483637 and width = 100 it would be 2147483736,
    // past INT_MAX, so the placement is refused.
    if (right - 1 > INT_MAX || bottom - 1 > INT_MAX) return false;
    // Only the top 24 pixels count, as the part by which a window can be dragged. On a screen
    // starting at y = 0, top = -10 passes (the band ends at 14), while top = -30 fails (it ends at
    // -6), however much of the body shows.
    const long long topBandBottom = top + 24;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        const long long gx = g.x();
        const long long gy = g.y();
        if (left < gx + g.width() && right > gx && top < gy + g.height() && topBandBottom > gy) return true;
    }
    // Without any screen there is nothing to test against, so the placement is accepted; otherwise
    // no screen matched and it is refused.
    return screens.isEmpty();
}

}  // namespace

Placement ComputePlacement(QSize screen, const Profile* settings) {
    const int cx = screen.width();
    const int cy = screen.height();
    Placement p;
    // A 1920 x 1080 screen gives 1536 x 648 at (192, 216). On 640 x 480 the width 512 is raised to
    // 626, giving 626 x 288 at (7, 96). The limit to the screen's width comes after the minimum,
    // so a screen 600 wide gets 600, not 626.
    p.width = cx * 4 / 5;
    if (p.width < 626) p.width = 626;
    if (p.width > cx) p.width = cx;
    p.height = cy * 3 / 5;
    p.left = (cx - p.width) / 2;
    p.top = (cy - p.height) / 2;
    if (!settings) return p;
    // Leaves the value alone when the key is absent or holds 32767. Each key is taken by itself
    // and nothing is centred again: with only Width=800 stored on a screen 1920 wide, the left
    // edge stays at 192.
    auto read = [&](const char* key, int& value) {
        const std::optional<std::string> text = settings->Get(kPlacementSection, key);
        const long stored = text ? TextToInteger(*text) : kMissing;
        // A long can be wider than an int, so the number is clamped before the cast rather than
        // cut to its low bits.
        if (stored != kMissing) value = static_cast<int>(std::clamp<long>(stored, INT_MIN, INT_MAX));
    };
    read("Left", p.left);
    read("Top", p.top);
    read("Width", p.width);
    read("Height", p.height);
    return p;
}

// An existing entry for the same number is replaced. Numbers that RunCommand handles in its own
// cases never reach this map, so registering one of them does not change what it does.
void qmApp::RegisterDialog(int command, DialogCommand open) {
    // An empty command takes the dialog away again (the command is then disabled).
    if (!open)
        Dialogs().remove(command);
    else
        Dialogs().insert(command, std::move(open));
}
bool qmApp::HasDialog(int command) {
    return Dialogs().contains(command);
}
QList<int> qmApp::DialogCommands() {
    return Dialogs().keys();
}

qmApp::qmApp() : tip_(std::make_unique<TToolTip>()) {
    // Under a file-size limit a write past it would end the program and lose the user's
    // changes; ignored, the write fails with EFBIG and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Qt's raster engine splits a large fill (the start-up picture, the glyphs, a gradient)
    // over its global thread pool, one thread a core by default: on an idle machine two finish
    // as soon, and on a busy one the others only wait for cores and burn CPU no pixel needs.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(2, QThread::idealThreadCount()));
    State().HelpUsed = false;
    ResetToDefaults();
}

qmApp::~qmApp() {
    // qApp is null when the application object is already gone. The body runs before frame_ is
    // destroyed, so the shared pointers to the frame and its client are cleared while both still
    // exist.
    if (qApp) qApp->removeEventFilter(this);
    CloseHelpViewer();
    State().MainFrame = nullptr;
    State().ClientWindow = nullptr;
}

SDIDecFrame* qmApp::InitMainWindow(const std::optional<std::string>& startupFile) {
    if (!dynamic_cast<StartupStyle*>(QApplication::style())) QApplication::setStyle(new StartupStyle);
    frame_ = std::make_unique<SDIDecFrame>(tip_.get());
    SDIDecFrame* frame = frame_.get();
    State().MainFrame = frame;
    State().ClientWindow = frame->Client();

    commands_ = new CommandTable(frame);
    commands_->Build(frame->menuBar(), frame->ToolBar());
    for (int id : commands_->Ids()) {
        if (IsBuiltIn(id)) continue;
        commands_->SetEnabler(id, [id] { return HasDialog(id); });
    }
    commands_->SetEnabler(cmd::kSaveMortgage, [] { return State().MortgageLoaded; });
    connect(commands_, &CommandTable::Triggered, this, &qmApp::RunCommand);
    QAction* exit = commands_->Action(cmd::kExit);
    for (QObject* object : exit->associatedObjects())
        if (auto* fileMenu = qobject_cast<QMenu*>(object)) recent_ = new RecentFilesMenu(fileMenu, exit, commands_);
    if (recent_) connect(recent_, &RecentFilesMenu::OpenRequested, this, &qmApp::OpenRecent);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(640, 480);
    const std::optional<Profile> settings = Profile::Load(kPlacementFile);
    Placement placement = ComputePlacement(screenSize, settings ? &*settings : nullptr);
    if (!Reachable(placement)) placement = ComputePlacement(screenSize, nullptr);
    // The whole frame is held to the screen's available area: a stored place or size beyond
    // it would put the window's edge and status bar out of reach (and a huge size would cost
    // its window's memory at every start). What is shown is what is written back.
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), screenSize);
    const QRect held = HoldFrameInArea(QRect(placement.left, placement.top, placement.width, placement.height),
                                       WindowFrameMargins(frame), area);
    placement = {held.x(), held.y(), held.width(), held.height()};
    frame->ApplyPlacement(placement);
    frame->SetCloseCheck([this] { return CanClose(); });
    // The start-up picture and the tool bar's glyphs are the slowest part of the first paint:
    // a worker draws them, at the sizes the laid-out window will show, while the rest is set up.
    if (State().StartupPicturePending && frame->layout()) {
        frame->layout()->activate();
        std::vector<std::pair<int, QIcon::Mode>> glyphs;
        for (int id : ToolBarLayout()) {
            const QAction* action = id != 0 ? commands_->Action(id) : nullptr;
            if (!action) continue;
            glyphs.emplace_back(id, QIcon::Normal);
            if (!action->isEnabled()) glyphs.emplace_back(id, QIcon::Disabled);
        }
        DrawArtAhead(frame->Client()->size(), frame->devicePixelRatioF(), glyphs, frame->ToolBar()->iconSize());
    }

    InstallDialogHooks();
    qApp->installEventFilter(this);
    connect(frame, &SDIDecFrame::FirstFramePainted, this, &qmApp::PrepareForDialogs);

    ResetToDefaults();
    State().StartDirectory = QDir::currentPath().toStdString();
    LoadStartupMortgage(startupFile);
    ComputeCurrentSchedule();
    MarkMortgageUnchanged();
    commands_->UpdateEnabled();
    if (recent_) recent_->Rebuild();
    return frame;
}

void qmApp::PrepareForDialogs() {
    // What the first dialog of a run would otherwise pay for on opening, done while the user
    // looks at the new window: the icon theme's look-ups, and the figures' glyphs drawn once
    // into the font's cache.
    LookUpSharedButtonIcons(QApplication::style());
    QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(QApplication::font());
    painter.drawText(QPointF(0, 4), QStringLiteral("0123456789$,.%/-()"));
}

void qmApp::LoadStartupMortgage(const std::optional<std::string>& startupFile) {
    const bool preferences = LoadPreferences(PreferencesFilePath(), State().Prefs, QDir::currentPath().toStdString());
    // Remembers the preferences as loaded, before anything can alter them. They are loaded even
    // when a start-up file is given; that file only takes the place of the default mortgage. With
    // neither a file nor loaded preferences, the values from ResetToDefaults stay.
    State().PrefsInFile = State().Prefs;
    if (startupFile)
        OpenMortgageFile(frame_.get(), *startupFile);
    else if (preferences)
        ReadMortgageFileUi(frame_.get(), MortgagePath(), MortgageName());
}

void qmApp::RunCommand(int id) {
    SDIDecFrame* frame = frame_.get();
    // Shift+F1 mode ends with the one command it explains. f1Down_ is not cleared here, so while
    // F1 stays held each further command shows its topic as well.
    if (contextHelp_ || f1Down_) {
        LeaveContextHelp();
        Help().ShowTopic(frame, id);
        return;
    }
    switch (id) {
        case cmd::kNewMortgage:
            NewMortgage(frame);
            break;
        case cmd::kOpenMortgage:
            OpenMortgage(frame);
            break;
        case cmd::kSaveMortgage:
            SaveMortgage(frame);
            break;
        case cmd::kSaveMortgageAs:
            SaveMortgageAs(frame);
            break;
        case cmd::kExit:
            // Goes through the frame's closeEvent and so through CanClose, which may still refuse.
            frame->close();
            break;
        case cmd::kHelpContents:
            State().HelpUsed = Help().ShowContents(frame);
            break;
        case cmd::kHelpUsing:
            State().HelpUsed = Help().ShowHelpOnHelp(frame);
            break;
        case cmd::kHelpCommands:
            State().HelpUsed = Help().ShowTopic(frame, kCommandsTopic);
            break;
        default:
            // A number without an entry does nothing.
            if (const auto it = Dialogs().constFind(id); it != Dialogs().constEnd()) (*it)(frame);
            break;
    }
    // Any command may have changed the mortgage or its file.
    UpdateMainTitle();
    if (commands_) commands_->UpdateEnabled();
    if (recent_) recent_->Rebuild();
}

void qmApp::OpenRecent(const std::string& path) {
    if (contextHelp_ || f1Down_) {
        LeaveContextHelp();
        // A recent file has no command number of its own, so help shows the topic of Open.
        Help().ShowTopic(frame_.get(), cmd::kOpenMortgage);
        return;
    }
    OpenRecentMortgage(frame_.get(), path);
    UpdateMainTitle();
    if (commands_) commands_->UpdateEnabled();
    if (recent_) recent_->Rebuild();
}

bool qmApp::CanClose() {
    // Asked first: when the user cancels, help keeps running and no placement is written.
    if (!AskToSaveChanges(frame_.get())) return false;
    if (State().HelpUsed) Help().Quit();
    const Placement p = frame_->CurrentPlacement();
    // Losing the window placement is not worth stopping the user at the door. A settings file
    // that exists but could not be read is left as it is rather than replaced.
    (void)UpdateProfileFile(kPlacementFile, [&](Profile& profile) {
        // Section and keys must match those ComputePlacement reads.
        profile.Set(kPlacementSection, "Left", std::to_string(p.left));
        profile.Set(kPlacementSection, "Top", std::to_string(p.top));
        profile.Set(kPlacementSection, "Width", std::to_string(p.width));
        profile.Set(kPlacementSection, "Height", std::to_string(p.height));
    });
    return true;
}

void qmApp::EnterContextHelp() {
    // Override cursors form a stack. This check keeps to one push per mode, so that the single
    // restore in LeaveContextHelp brings the normal cursor back even after Shift+F1 was pressed
    // twice.
    if (contextHelp_) return;
    contextHelp_ = true;
    QGuiApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void qmApp::LeaveContextHelp() {
    if (!contextHelp_) return;
    contextHelp_ = false;
    QGuiApplication::restoreOverrideCursor();
}

bool qmApp::eventFilter(QObject* watched, QEvent* event) {
    // F1 counts as held only while the main window keeps the keyboard.
    if ((event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) ||
        (event->type() == QEvent::WindowDeactivate && watched == frame_.get()))
        f1Down_ = false;
    if (!frame_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys typed in a dialog belong to another window and pass through untouched.
    if (!widget || widget->window() != frame_.get()) return QObject::eventFilter(watched, event);
    // Only the first delivery of a key counts, not its propagation to the parents.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != frame_.get()) return QObject::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) f1Down_ = false;
        return QObject::eventFilter(watched, event);
    }
    if (key->key() == Qt::Key_F1) {
        if (key->modifiers() & Qt::ShiftModifier) {
            EnterContextHelp();
        } else {
            // A held key repeats, but the contents open only for the first press. f1Down_ then
            // turns commands chosen during the hold into help requests.
            if (!key->isAutoRepeat()) Help().ShowContents(frame_.get());
            f1Down_ = true;
        }
        return true;
    }
    // Esc is consumed only to leave context help; otherwise it goes on to the focused widget.
    if (key->key() == Qt::Key_Escape && contextHelp_) {
        LeaveContextHelp();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm
