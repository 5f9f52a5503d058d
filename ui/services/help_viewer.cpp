// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/help_viewer.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/services/accessible_widgets.h"
#include "ui/services/artwork.h"

// The pages live in the qm_ui library, which the linker would otherwise leave out.
static void InitHelpResources() {
    static const bool done = [] {
        // Q_INIT_RESOURCE declares an external function in the scope where it is used, so it has
        // to stand outside namespace qm. The static makes later calls free.
        Q_INIT_RESOURCE(quillmont);
        return true;
    }();
    (void)done;
}

namespace qm {

namespace {

// Building a QUrl only parses text, so these two can exist before the resources are registered.
const QUrl kContents(QStringLiteral("qrc:/help/contents.html"));
const QUrl kUsingHelp(QStringLiteral("qrc:/help/using_help.html"));

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Has to come before any qrc:/help page is loaded.
    InitHelpResources();
    setWindowTitle(QStringLiteral("Quillmont Help"));
    setWindowIcon(AppIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setWindowTitle(QStringLiteral("Help tool bar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    // Links between pages are followed in place, and web links are not handed to the desktop's
    // browser.
    browser_->setOpenExternalLinks(false);
    // A document whose links a screen reader reaches and announces, named by the page's title.
    ExposeLinks(browser_);
    layout->addWidget(bar);
    layout->addWidget(browser_);

    QAction* contents = bar->addAction(QStringLiteral("&Contents"), this, &HelpViewer::ShowContents);
    contents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    QAction* back = bar->addAction(QStringLiteral("&Back"), browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // A new window has no history. From here on the browser's backwardAvailable and
    // forwardAvailable signals, connected below, switch the two actions.
    back->setEnabled(false);
    QAction* forward = bar->addAction(QStringLiteral("&Forward"), browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    bar->addAction(QStringLiteral("&Using Help"), this, &HelpViewer::ShowHelpOnHelp);
    // The bar's overflow button, shown when the window is too narrow for the others.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More tools"));
    QAction* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    connect(close, &QAction::triggered, this, &QWidget::close);
    // The action is on no bar or menu, so it must be added to the window for its shortcuts to
    // work.
    addAction(close);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Runs after each page load, so links, Back and Forward update the title as well as Open. A
    // page titled "Printing" gives "Quillmont Help - Printing".
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        // A page titled like the window itself (the contents) does not repeat it.
        const QString base = QStringLiteral("Quillmont Help");
        const QString page = browser_->documentTitle();
        setWindowTitle(page.isEmpty() || page == base ? base : base + QStringLiteral(" - ") + page);
        QAccessibleEvent named(browser_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    });

    // A reading width of about 80 characters, never wider or taller than the screen.
    QSize size(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 36);
    // Each dimension is capped separately at nine tenths of the free screen area: 1000 by 800
    // allows at most 900 by 720. With no screen the size stays as computed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

QUrl HelpViewer::TopicUrl(int topic) {
    // This is static and may run before any viewer exists, so it registers the pages itself;
    // otherwise the file test below would find nothing.
    InitHelpResources();
    const QString path = QStringLiteral(":/help/%1.html").arg(topic);
    // The empty URL is the signal on which Open shows its substitute page.
    if (!QFile::exists(path)) return {};
    // QFile wants ":/help/12010.html" and QUrl "qrc:/help/12010.html" for the same page.
    return QUrl(QStringLiteral("qrc") + path);
}

void HelpViewer::ShowTopic(int topic) {
    Open(TopicUrl(topic), topic);
}
void HelpViewer::ShowContents() {
    Open(kContents, 0);
}
void HelpViewer::ShowHelpOnHelp() {
    Open(kUsingHelp, 0);
}

QUrl HelpViewer::CurrentPage() const {
    return browser_->source();
}

// `topic` is used only when `url` is empty, which is why the fixed pages pass 0.
void HelpViewer::Open(const QUrl& url, int topic) {
    if (url.isEmpty()) {
        browser_->setHtml(QStringLiteral("<html><head><title>Topic %1</title></head><body>"
                                         "<h2>No help yet</h2><p>There is no help page for topic %1 yet.</p>"
                                         "<p><a href=\"qrc:/help/contents.html\">Help contents</a></p>"
                                         "</body></html>")
                              .arg(topic));
        // setHtml does not emit sourceChanged, so the title of the page shown before has to be
        // cleared by hand.
        setWindowTitle(QStringLiteral("Quillmont Help"));
    } else {
        browser_->setSource(url);
    }
    show();
    // The window may already be open behind others, where show alone would not bring it forward.
    raise();
    activateWindow();
}

HelpViewer& HelpViewerSystem::Ensure() {
    if (!viewer_) {
        viewer_ = new HelpViewer;
        // Closing destroys the window, the QPointer then turns null, and the next request builds a
        // new one with an empty history.
        viewer_->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *viewer_;
}

bool HelpViewerSystem::ShowTopic(QWidget*, int topic) {
    // The owner is ignored: the viewer has no parent, so it outlives the dialog that asked for it.
    Ensure().ShowTopic(topic);
    // True even for a topic without a page, because Open then shows its substitute.
    return true;
}

bool HelpViewerSystem::ShowContents(QWidget*) {
    Ensure().ShowContents();
    return true;
}

bool HelpViewerSystem::ShowHelpOnHelp(QWidget*) {
    Ensure().ShowHelpOnHelp();
    return true;
}

void HelpViewerSystem::Quit() {
    // Deleting null does nothing, and the QPointer clears itself, so a later request can create a
    // viewer again.
    delete viewer_;
}

}  // namespace qm
