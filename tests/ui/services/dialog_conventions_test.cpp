// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

#include "core/engine/amortization.h"
#include "ui/files/preferences_dialog.h"
#include "ui/reports/amortization_table_dialog.h"
#include "ui/reports/details_cost_dialog.h"
#include "ui/services/dialog_support.h"
#include "ui/services/help_viewer.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/about_more_dialog.h"
#include "ui/shell/actions.h"
#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

namespace {

// A dialog as later ones are built: numbered controls, a Help button and the hint line.
class SampleDialog : public Dialog {
  public:
    // The controls get their numbers and places first and SetUpConventions runs last, when
    // everything it may look up by number exists. The id is a parameter because
    // helpKeysOpenTheDialogsTopic uses the same dialog under several ids.
    SampleDialog(int id, QWidget* parent) : Dialog(id, parent) {
        auto* layout = new QVBoxLayout(this);
        principal = new QLineEdit(this);
        SetControlId(principal, 7031);
        // Has no control number on purpose: controlWithoutStringBlanksTheLine needs a field for
        // which no hint can be found.
        unnumbered = new QLineEdit(this);
        help = new QPushButton(this);
        SetControlId(help, ctl::kHelp);
        hint = new QLabel(this);
        SetControlId(hint, ctl::kHintLine);
        layout->addWidget(principal);
        layout->addWidget(unnumbered);
        layout->addWidget(help);
        layout->addWidget(hint);
        SetUpConventions();
    }
    // Plain pointers for the tests to reach; the controls are children of the dialog, which
    // deletes them.
    QLineEdit* principal;
    QLineEdit* unnumbered;
    QPushButton* help;
    QLabel* hint;
};

// The dialog must have a QLabel numbered ctl::kHintLine, because the result of the cast is used
// directly.
QString HintOf(const QWidget* dialog) {
    return qobject_cast<QLabel*>(FindControl(dialog, ctl::kHintLine))->text();
}

// Shows a dialog and waits until its window is active, since Qt gives keyboard focus only within
// the active window. A failed wait returns from this helper alone and the caller goes on, with the
// test already marked as failed.
void ShowActive(QWidget* dialog) {
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Lets queued events run, so that the hint of the first focused control is in place before a
    // test reads it.
    QCoreApplication::processEvents();
}

}  // namespace

// Checks what the program's dialogs have in common: the hint line, the help keys, the placing on
// the screen and where extra height goes, and also that help pages and menu letters are complete
// and distinct. Some tests drive SampleDialog, others the real dialogs. RecordingHelp notes the
// topics asked for, so a test can compare them without opening pages. The help tests read the
// pages from the :/help resources, so a page added there is checked without a change here.
class DialogConventionsTest : public QObject {
    Q_OBJECT

  private slots:
    void hintLineFollowsTheFocus() {
        ScratchDirectory scratch;
        Prefer dialog(Preferences{}, "QM.INI", nullptr);
        ShowActive(&dialog);
        // The first control's hint is there without a key press.
        QCOMPARE(HintOf(&dialog), QStringLiteral("Enter only the mortgage file's name (example - MyMort.MOR)"));
        // The key goes to whichever control has the focus, so each Tab starts from where the last
        // one ended and the hints come in tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(HintOf(&dialog), QStringLiteral("Enter the complete path to the mortgage file (example - C:\\QM)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(HintOf(&dialog), QStringLiteral("Select a default mortgage to automatically load from disk"));
    }

    void controlWithoutStringBlanksTheLine() {
        SampleDialog dialog(7019, nullptr);
        ShowActive(&dialog);
        QCOMPARE(HintOf(&dialog), QStringLiteral("Mortgage principal - between $100.00 and $999,999,999.99"));
        QTest::keyClick(dialog.principal, Qt::Key_Tab);
        QVERIFY(dialog.unnumbered->hasFocus());
        // The line is filled with 80 spaces, not emptied, so comparing it with an empty string
        // would fail.
        QCOMPARE(HintOf(&dialog), QString(80, QLatin1Char(' ')));
    }

    void helpKeysOpenTheDialogsTopic_data() {
        QTest::addColumn<int>("dialogId");
        QTest::addColumn<QList<int>>("f1Topics");
        QTest::addColumn<QList<int>>("buttonTopics");
        // F1 and the Help button have separate lists because they can differ: dialog 7112 opens
        // 12122 from its button but nothing from F1, and 7083 opens nothing from either.
        QTest::newRow("cost") << 7019 << QList<int>{12040} << QList<int>{12040};
        QTest::newRow("break even: button only") << 7112 << QList<int>{} << QList<int>{12122};
        QTest::newRow("unlisted dialog") << 7083 << QList<int>{} << QList<int>{};
    }
    void helpKeysOpenTheDialogsTopic() {
        QFETCH(int, dialogId);
        RecordingHelp help;
        SampleDialog dialog(dialogId, nullptr);
        ShowActive(&dialog);
        QTest::keyClick(dialog.principal, Qt::Key_F1);
        QCOMPARE(help.topics, QM_DATA(QList<int>, f1Topics));
        // Emptied so that the click is judged by itself and not together with the topic F1 may
        // have added.
        help.topics.clear();
        QTest::mouseClick(dialog.help, Qt::LeftButton);
        QCOMPARE(help.topics, QM_DATA(QList<int>, buttonTopics));
    }

    void preferencesAndAboutHelp() {
        ScratchDirectory scratch;
        RecordingHelp help;
        {
            // The inner block destroys this dialog before the About box appears, so the two do not
            // compete for the active window.
            Prefer dialog(Preferences{}, "QM.INI", nullptr);
            ShowActive(&dialog);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QCOMPARE(help.topics, QList<int>{12030});
        }
        help.topics.clear();
        qmAboutDlg about(nullptr);
        ShowActive(&about);
        // The About box may have no focused child; the key is then sent to the box itself. No
        // topic is expected, and the box has no Help button either.
        QTest::keyClick(about.focusWidget() ? about.focusWidget() : &about, Qt::Key_F1);
        QCOMPARE(help.topics, QList<int>{});
        QVERIFY(!FindControl(&about, ctl::kHelp));
        // The title is read without showing the dialog, so it must be set by the time construction
        // ends.
        AboutMore more(&about);
        QCOMPARE(more.windowTitle(), QStringLiteral("Quillmont v3.03"));
    }

    void everyCommandAndTheseDialogsHaveHelpPages() {
        QList<int> topics{kCommandsTopic, 12030};
        // Entries with an id of 0 stand for no command and are skipped. Each of the others needs a
        // page under its own number, so adding a menu command without one fails here and the
        // message gives the number.
        for (const MenuEntry& entry : MenuTable())
            if (entry.id) topics << entry.id;
        for (int topic : topics) QVERIFY2(!HelpViewer::TopicUrl(topic).isEmpty(), qPrintable(QString::number(topic)));

        HelpViewer viewer;
        viewer.ShowTopic(12030);
        QCOMPARE(viewer.CurrentPage(), QUrl(QStringLiteral("qrc:/help/12030.html")));
        QCOMPARE(viewer.findChild<QTextBrowser*>()->documentTitle(), QStringLiteral("General Program Preferences"));
        // A topic without a page gives a text that names the number, rather than an empty view or
        // the previous page.
        viewer.ShowTopic(4321);
        QVERIFY(
            viewer.findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("no help page for topic 4321")));
    }

    void helpShowsNoMarkupAndNoDoubledTitle() {
        HelpViewer viewer;
        // The contents page leaves the plain window title; any other title is added after " - ".
        // Showing the contents first makes sure the name is not written twice when a topic
        // follows.
        viewer.ShowContents();
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Quillmont Help"));
        viewer.ShowTopic(12030);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Quillmont Help - General Program Preferences"));
        const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!pages.isEmpty());
        for (const QString& page : pages) {
            QFile file(QStringLiteral(":/help/") + page);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTextDocument document;
            document.setHtml(QString::fromUtf8(file.readAll()));
            const QString text = document.toPlainText();
            // Tags the HTML reader understood are gone from the plain text, so one that is left
            // was written as text: "&lt;b&gt;" in a page comes out as "<b>" and fails. The pattern
            // finds bare lower-case tags only, not ones with attributes or digits.
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("</?[a-z]+>"))), qPrintable(page));
        }
    }

    // Every page is listed in the contents or in the Commands page the contents link to, so
    // a new page cannot be left out; and no link on any page points nowhere.
    void contentsListEveryPageAndNoLinkIsBroken() {
        const QDir dir(QStringLiteral(":/help"));
        const QStringList pages = dir.entryList({QStringLiteral("*.html")});
        // Captures the page name without its fragment: href="12030.html#top" gives 12030.html.
        // Targets with a colon, such as web addresses, and links within the same page that start
        // with # do not match and are left out of the check.
        const QRegularExpression link(QStringLiteral("href=\"([^\":#]+)(#[^\"]*)?\""));
        const auto linksOf = [&](const QString& page) {
            QStringList targets;
            QFile file(dir.filePath(page));
            if (!file.open(QIODevice::ReadOnly)) return targets;
            const QString html = QString::fromUtf8(file.readAll());
            for (auto it = link.globalMatch(html); it.hasNext();) targets << it.next().captured(1);
            return targets;
        };
        // Targets are compared as bare file names, which works because the pages all lie in one
        // directory.
        for (const QString& page : pages)
            for (const QString& target : linksOf(page))
                QVERIFY2(pages.contains(target), qPrintable(page + QStringLiteral(" -> ") + target));

        const QString contents = QStringLiteral("contents.html");
        const QString commands = QStringLiteral("%1.html").arg(kCommandsTopic);
        // Pages listed only on the Commands page count as listed below, and that holds only while
        // the contents link to it.
        QVERIFY(linksOf(contents).contains(commands));
        const QStringList listed = linksOf(contents) + linksOf(commands);
        QStringList unlisted;
        // The contents page need not list itself. A link from some other page is not enough: it
        // must come from one of the two lists.
        for (const QString& page : pages)
            if (page != contents && !listed.contains(page)) unlisted << page;
        QCOMPARE(unlisted, QStringList());
    }

    void menuAcceleratorsDifferWithinAMenu() {
        QMap<QString, QStringList> letters;  // by menu
        QString menu;
        for (const MenuEntry& entry : MenuTable()) {
            // An entry with a popup title opens a new menu, and the entries after it belong to
            // that menu until the next title. The order of the table therefore matters.
            if (entry.popup) menu = QString::fromUtf8(entry.popup);
            if (!entry.text) continue;
            const QString text = QString::fromUtf8(entry.text);
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Texts without an ampersand, or with one as the last character, have no letter to
            // compare.
            if (amp < 0 || amp + 1 >= text.size()) continue;
            // Letters are compared in lower case because the keys ignore case: "&Save" and
            // "re&set" would clash on s.
            const QString letter = text.mid(amp + 1, 1).toLower();
            QVERIFY2(!letters[menu].contains(letter), qPrintable(menu + QStringLiteral(": ") + text));
            letters[menu] << letter;
        }
    }

    // A dialog of fields keeps the size its layout gives; in one with a grid, the grid takes
    // any extra height and the hint strip keeps its one line.
    void extraHeightGoesToTheContent() {
        ScratchDirectory scratch;
        Mortgage m;
        SetNewMortgage(m);
        ComputeSchedule(m);
        MortgageDetails details(m, nullptr);
        details.show();
        QCoreApplication::processEvents();
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(details.minimumSize(), details.maximumSize());

        AmortizationTable schedule(m, nullptr);
        schedule.show();
        QCoreApplication::processEvents();
        // The label's parent is measured, since the strip around the label is what must not grow.
        QWidget* strip = FindControl(&schedule, ctl::kHintLine)->parentWidget();
        QWidget* grid = FindControl(&schedule, AmortizationTable::kGridId);
        const int stripHeight = strip->height();
        const int gridHeight = grid->height();
        // The heights were noted before this. Of the 200 added here the grid must get all and the
        // strip none; a split would fail one of the two comparisons.
        schedule.resize(schedule.width(), schedule.height() + 200);
        QCoreApplication::processEvents();
        QCOMPARE(strip->height(), stripHeight);
        QCOMPARE(grid->height(), gridHeight + 200);
    }

    void centring_data() {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1024, 768);
        // The dialog is 300 by 200, so the left edge is 100 + (600 - 300) / 2 = 250 and the top
        // 100 + (400 - 200) / 2 = 200.
        QTest::newRow("over the parent") << QRect(100, 100, 600, 400) << QPoint(250, 200);
        // Centred on the parent it would span 850 to 1150, past the width of 1024. It goes to the
        // middle of the screen instead: (1024 - 300) / 2 = 362 and (768 - 200) / 2 = 284.
        QTest::newRow("would stick out right: screen centre") << QRect(900, 100, 200, 200) << QPoint(362, 284);
        // Here only the top is out, at (100 - 200) / 2 = -50, yet both coordinates change: the
        // dialog is centred anew, not pushed back to the edge.
        QTest::newRow("would stick out above: screen centre") << QRect(0, 0, 300, 100) << QPoint(362, 284);
    }
    void centring() {
        QFETCH(QRect, parent);
        const QSize dialog(300, 200);
        QCOMPARE(CenterPosition(parent, dialog, QRect(0, 0, 1024, 768)), QM_DATA(QPoint, expected));
        // Without a parent the screen centre is used directly, whatever the row.
        QCOMPARE(CenterPosition(std::nullopt, dialog, QRect(0, 0, 1024, 768)), QPoint(362, 284));
    }
};

QTEST_MAIN(DialogConventionsTest)
#include "dialog_conventions_test.moc"
