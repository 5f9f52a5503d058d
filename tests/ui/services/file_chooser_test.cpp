// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser as the user sees it, on a 640x480 screen: the type and the date of each
// entry shown whole.
#include "ui/services/file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <fstream>

#include "ui_test_support.h"

using namespace qm;
using namespace qm::testing_support;

class FileChooserTest : public QObject {
    Q_OBJECT

  private slots:
    // An entry's type and its date with the time are wider than their headings: neither is cut,
    // and the list needs no sideways scrolling; the name gives way.
    void everyColumnIsShownWhole_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("Open") << static_cast<int>(FileDialogKind::Open);
        QTest::newRow("Save As") << static_cast<int>(FileDialogKind::SaveAs);
    }
    void everyColumnIsShownWhole() {
        QFETCH(int, kind);
        ScratchDirectory scratch;
        std::ofstream(scratch.Path("Payments 1996.MOR"), std::ios::binary) << "[MORTGAGE]\r\n";
        QStringList cut;
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* list = dialog->findChild<QTreeView*>();
            if (!list || !list->isVisible() || !list->model() || list->model()->rowCount(list->rootIndex()) == 0)
                return;
            poll.stop();
            // The chooser widens once its entries are in.
            QHeaderView* header = list->header();
            auto cutColumns = [list, header] {
                QStringList columns;
                for (int i = 0; i < header->count(); ++i)
                    if (i != header->logicalIndex(0) && !header->isSectionHidden(i) &&
                        header->sectionSize(i) < static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(i))
                        columns << QStringLiteral("%1 (%2 of %3 pixels)")
                                       .arg(list->model()->headerData(i, Qt::Horizontal).toString())
                                       .arg(header->sectionSize(i))
                                       .arg(static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(i));
                if (list->horizontalScrollBar()->maximum() > 0) columns << QStringLiteral("(scrolls sideways)");
                return columns;
            };
            static_cast<void>(QTest::qWaitFor([&] { return cutColumns().isEmpty(); }, 3000));
            cut = cutColumns();
            seen = true;
            dialog->reject();
        });
        poll.start();
        FileRequest request;
        request.kind = static_cast<FileDialogKind>(kind);
        request.caption = QStringLiteral("Open");
        request.filter = MortgageFileFilter();
        request.initialDirectory = QString::fromStdString(scratch.Dir().Dir());
        QVERIFY(!ChooseFile(nullptr, request));
        QVERIFY(seen);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QM_TEST_DATA "/screen_640x480.json");
    QApplication app(argc, argv);
    FileChooserTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "file_chooser_test.moc"
