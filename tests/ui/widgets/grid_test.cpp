// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report grid as a user drives it: Tab in and out of it, copying a block of cells.
#include "ui/widgets/grid.h"

#include <QClipboard>
#include <QDialog>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace qm;

namespace {

// A grid of 5 x 4 data cells reading "r<row>c<col>", headings "h<col>" and row headings "<row>".
GridTable Table(bool locked) {
    GridTable table;
    table.columns.push_back({"#", 3.0f, true, CellAlignment::Right});
    for (int c = 1; c <= 4; ++c) table.columns.push_back({"h" + std::to_string(c), 6.0f, locked, CellAlignment::Right});
    for (int r = 1; r <= 5; ++r) {
        std::vector<std::string> row{std::to_string(r)};
        for (int c = 1; c <= 4; ++c) row.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
        table.rows.push_back(row);
    }
    return table;
}

// A computed grid of 3 x 2 data cells, one of them beyond ASCII, as the comparison shows one.
class SmallSource : public GridSource {
  public:
    int MaxRows() const override { return 3; }
    int MaxCols() const override { return 2; }
    float ColWidth(int) const override { return 8.0f; }
    std::string CellText(int row, int col) const override {
        if (row == 0) return col == 0 ? "#" : "h" + std::to_string(col);
        if (col == 0) return std::to_string(row);
        return row == 2 && col == 2 ? "\u20ac1,234.00" : "r" + std::to_string(row) + "c" + std::to_string(col);
    }
};

// A dialog with a button before the grid and one after it.
struct GridDialog {
    explicit GridDialog(bool locked) {
        auto* layout = new QVBoxLayout(&dialog);
        before = new QPushButton(QStringLiteral("Before"), &dialog);
        grid = new TVbxSpreadSheet(&dialog);
        after = new QPushButton(QStringLiteral("After"), &dialog);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->Fill(Table(locked));
    }
    QDialog dialog;
    QPushButton* before;
    TVbxSpreadSheet* grid;
    QPushButton* after;
};

}  // namespace

class GridTest : public QObject {
    Q_OBJECT
  private slots:
    void tabLeavesALockedGrid_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("locked: Tab") << true << 0 << int(Qt::Key_Tab) << "After";
        QTest::newRow("locked: Shift+Tab") << true << int(Qt::ShiftModifier) << int(Qt::Key_Backtab) << "Before";
        QTest::newRow("editable: Tab stays") << false << 0 << int(Qt::Key_Tab) << "grid";
        QTest::newRow("editable: Ctrl+Tab") << false << int(Qt::ControlModifier) << int(Qt::Key_Tab) << "After";
        QTest::newRow("editable: Ctrl+Shift+Tab")
            << false << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Backtab) << "Before";
    }
    void tabLeavesALockedGrid() {
        QFETCH(bool, locked);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(QString, focusAfter);
        GridDialog d(locked);
        QString focused;
        QModelIndex current;
        QTimer::singleShot(0, &d.dialog, [&] {
            d.dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
            d.grid->setFocus();
            d.grid->setCurrentIndex(d.grid->model()->index(0, 0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QWidget* focus = QApplication::focusWidget();
            focused = focus == d.grid                     ? QStringLiteral("grid")
                      : qobject_cast<QPushButton*>(focus) ? qobject_cast<QPushButton*>(focus)->text()
                                                          : QStringLiteral("other");
            current = d.grid->currentIndex();
            d.dialog.accept();
        });
        QCOMPARE(d.dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(focused, focusAfter);
        if (focusAfter == QStringLiteral("grid")) QCOMPARE(current, d.grid->model()->index(0, 1));
    }

    // A column is as wide as its widest text as the font measures it (with the cells'
    // margins), whatever the characters: figures, letters a font kerns, a text beyond Latin-1.
    void columnsAreAsWideAsTheirWidestText_data() {
        QTest::addColumn<QStringList>("texts");
        QStringList money;
        for (int i = 0; i < 400; ++i)
            money << QString::fromStdString("$" + std::to_string(i * 7919 % 100000) + "," +
                                            std::to_string(100 + i * 31 % 900) + "." + std::to_string(10 + i % 90));
        QTest::newRow("amounts") << money;
        QTest::newRow("dates and counts") << QStringList{"01/11/2027", "12/31/1999", "1300", "77", "11/11/1111"};
        QTest::newRow("kerned letters") << QStringList{"AVAVAVAV", "To To Wa", "LT'AV", "VAVAVA", "1,111.11"};
        QTest::newRow("beyond Latin-1") << QStringList{"\u20ac1,234.00", "\u2212$5.00", "$1,234.00"};
    }
    void columnsAreAsWideAsTheirWidestText() {
        QFETCH(QStringList, texts);
        GridTable table;
        table.columns.push_back({"#", 1.0f, true, CellAlignment::Right});
        table.columns.push_back({"h", 1.0f, true, CellAlignment::Right});
        for (int r = 0; r < texts.size(); ++r) table.rows.push_back({std::to_string(r + 1), texts[r].toStdString()});
        TVbxSpreadSheet grid;
        grid.Fill(table);
        int widest = 0;
        for (const QString& text : texts) widest = std::max(widest, grid.fontMetrics().horizontalAdvance(text));
        QCOMPARE(grid.columnWidth(0), widest + 12);
    }

    void copyGivesTabSeparatedLines() {
        GridDialog d(true);
        d.dialog.show();
        d.grid->setFocus();
        // A 3 x 3 block: data rows 2 .. 4, columns 2 .. 4.
        const QItemSelection block(d.grid->model()->index(1, 1), d.grid->model()->index(3, 3));
        d.grid->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(d.grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("r2c2\tr2c3\tr2c4\nr3c2\tr3c3\tr3c4\nr4c2\tr4c3\tr4c4\n"));
        // The whole grid comes with its headings, so it pastes as labelled columns.
        QTest::keyClick(d.grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 7);  // the heading row, five rows, and the empty end
        QCOMPARE(lines[0], QStringLiteral("#\th1\th2\th3\th4"));
        QCOMPARE(lines[5], QStringLiteral("5\tr5c1\tr5c2\tr5c3\tr5c4"));
    }

    // A computed grid's copy is made when pasted, in the form asked: UTF-8 bytes for another
    // program, the same text for this one, as often as it is pasted.
    void copyOfAComputedGridPastesInEitherForm() {
        TVbxSpreadSheet grid;
        grid.ShowSource(std::make_shared<SmallSource>(), CellAlignment::Right);
        grid.show();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        const QString expected = QStringLiteral("#\th1\th2\n1\tr1c1\tr1c2\n2\tr2c1\t\u20ac1,234.00\n3\tr3c1\tr3c2\n");
        const QMimeData* copy = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copy != nullptr);
        QVERIFY(copy->hasText());
        for (int paste = 0; paste < 2; ++paste) {
            QCOMPARE(copy->data(QStringLiteral("text/plain")), expected.toUtf8());
            QCOMPARE(copy->text(), expected);
        }
    }
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
