// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/grid.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

namespace qm {

namespace {

// Shows a grid of text cells in a table view, filled cell by cell through properties or all at
// once from a shared GridSource; the model holds one of the two at a time. Grid row 0 and column 0
// are headings, so the view's cell (r, c) is the grid's (r + 1, c + 1). Cell properties act on the
// current Row and Col. ReDraw 0 before a long fill and ReDraw 1 after it make one model reset of
// all its changes, and only then are texts measured for the column widths. Copying turns the
// selected block into tab-separated lines.
Qt::Alignment ToAlignment(int align) {
    switch (align) {
        case 1:
            return Qt::AlignRight | Qt::AlignVCenter;
        case 2:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Paints the heading of column 0 on the view's corner button, where a spreadsheet shows it.
class CornerHeading : public QObject {
  public:
    // The button is also the parent, so the filter is deleted with the button it paints on.
    CornerHeading(QAbstractButton* button, const GridModel* model) : QObject(button), button_(button), model_(model) {
        button->installEventFilter(this);
    }

    // Returning true for a paint event keeps the button from drawing itself over the heading.
    // Other events go through, so a click on the corner still works. The text is fetched at each
    // paint, not kept.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != button_ || event->type() != QEvent::Paint) return false;
        QPainter painter(button_);
        QStyleOptionHeader option;
        option.initFrom(button_);
        option.rect = button_->rect();
        option.text = model_->TextAt(0, 0);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        button_->style()->drawControl(QStyle::CE_Header, &option, &painter, button_);
        return true;
    }

  private:
    QAbstractButton* button_;
    const GridModel* model_;
};

// The cells of rows firstRow .. lastRow and columns firstCol .. lastCol as tab-separated
// lines, as GridBlockText makes them, written straight into one buffer of the text's final
// form: `Text` is QString (UTF-16; cells are nearly always ASCII, so most are widened byte by
// byte without a converted copy) or QByteArray (UTF-8, the cells' own bytes).
template <typename Text>
Text BlockTextAs(const GridSource& grid, int firstRow, int lastRow, int firstCol, int lastCol) {
    Text text;
    std::string cell;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            // The tab goes before every cell but the first, so a line has no tab at its end.
            if (col > firstCol) text += '\t';
            cell = grid.CellText(row, col);
            // Bytes below 0x80 mean the same in UTF-8 and Latin-1, so such a cell can be widened
            // directly; a single higher byte sends the whole cell through the decoder. The cast to
            // unsigned char matters where char is signed: there a high byte is negative and would
            // pass as ASCII.
            if constexpr (std::is_same_v<Text, QByteArray>)
                text.append(cell.data(), static_cast<qsizetype>(cell.size()));
            else if (std::all_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                text += QLatin1String(cell.data(), static_cast<qsizetype>(cell.size()));
            else
                text += QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
        }
        // Added before the reserve, so that it counts in the line's length: a first line of 50
        // characters with it, over 360 rows, reserves 50 * 360 + 64 = 18,064. Longer rows only
        // cost a further allocation. The last line ends in a line feed too.
        text += '\n';
        // The first row tells how long the rest will be: one allocation for the whole text.
        if (row == firstRow) text.reserve(text.size() * (static_cast<qsizetype>(lastRow) - firstRow + 1) + 64);
    }
    return text;
}

QString BlockText(const GridSource& grid, int firstRow, int lastRow, int firstCol, int lastCol) {
    return BlockTextAs<QString>(grid, firstRow, lastRow, firstCol, lastCol);
}

// The clipboard's promise of a block of a source's cells: the text is made each time
// something pastes it, in the form asked for (another program asks for UTF-8 bytes, this one
// for a QString), and nothing of it is kept once handed over, however long the clipboard
// holds the promise. The source is shared and never changes, so the promise holds after the
// grid shows something else or closes.
class PendingBlockText : public QMimeData {
  public:
    PendingBlockText(std::shared_ptr<const GridSource> source, int firstRow, int lastRow, int firstCol, int lastCol)
        : source_(std::move(source)), firstRow_(firstRow), lastRow_(lastRow), firstCol_(firstCol), lastCol_(lastCol) {}

    // This, hasFormat and retrieveData all go by the one type of PlainText. A further form has to
    // be added to all three, or a program is offered something it then cannot fetch.
    QStringList formats() const override { return {PlainText()}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == PlainText(); }

  protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType != PlainText()) return {};
        if (type.id() == QMetaType::QByteArray)
            return BlockTextAs<QByteArray>(*source_, firstRow_, lastRow_, firstCol_, lastCol_);
        return BlockText(*source_, firstRow_, lastRow_, firstCol_, lastCol_);
    }

  private:
    static QString PlainText() { return QStringLiteral("text/plain"); }

    std::shared_ptr<const GridSource> source_;
    int firstRow_, lastRow_, firstCol_, lastCol_;
};

// The widest of the texts of a column. Shaping each of up to 1,300 numbers to measure it costs
// over a microsecond; a text whose every neighbouring pair of characters advances by exactly
// the sum of the two characters' advances (the font neither kerns nor joins them: each pair is
// measured once and checked) is as wide as the sum of its characters' advances, rounded as
// QFontMetrics rounds. Other texts, and characters beyond Latin-1, are measured whole.
class WidestText {
  public:
    // In both tables -1 stands for "not measured yet"; each entry is filled in when a text first
    // needs it.
    explicit WidestText(const QFont& font) : metrics_(font), exact_(font) { advances_.fill(-1); }

    void Add(const QString& text) {
        // An empty text has the sum 0, which is a result; no value at all means that the text must
        // be measured whole.
        const std::optional<qreal> sum = SumOfAdvances(text);
        widest_ = std::max(widest_, sum ? qRound(*sum) : exact_.horizontalAdvance(text));
    }
    int Width() const { return widest_; }

  private:
    std::optional<qreal> SumOfAdvances(const QString& text) {
        qreal sum = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // Tested before the character is used as an index: advances_ has 256 entries, and the
            // pair table counts on both characters being below 256.
            if (c >= 256) return std::nullopt;
            sum += Advance(c);
            if (i > 0 && !Additive(text[i - 1].unicode(), c)) return std::nullopt;
        }
        return sum;
    }
    qreal Advance(char16_t c) {
        qreal& advance = advances_[c];
        if (advance < 0) advance = metrics_.horizontalAdvance(QChar(c));
        return advance;
    }
    bool Additive(char16_t a, char16_t b) {
        // The order of the pair counts, since a font may kern "AV" and "VA" differently. The
        // highest index is 255 * 256 + 255 = 65,535, the table's last entry.
        signed char& known = additive_[a * 256 + b];
        if (known < 0) {
            const QChar pair[] = {QChar(a), QChar(b)};
            // The comparison is exact on purpose. A tiny difference only sends the text to the
            // slower measuring, never to a wrong sum.
            known = metrics_.horizontalAdvance(QString(pair, 2)) == Advance(a) + Advance(b) ? 1 : 0;
        }
        return known == 1;
    }

    // The fractional metrics give the advances that are added up; the whole-pixel ones measure the
    // texts that cannot be summed.
    QFontMetricsF metrics_;
    QFontMetrics exact_;
    std::array<qreal, 256> advances_;
    // Round brackets are needed for a count and a value; in braces the two numbers would be taken
    // as the elements.
    std::vector<signed char> additive_ = std::vector<signed char>(256 * 256, -1);
    int widest_ = 0;
};

}  // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {
    Resize();
}

// A table has no rows below a cell, hence 0 for a valid parent. The count leaves out the heading
// row, which the view asks for through headerData.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : maxRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : maxCols_;
}

GridModel::Cell& GridModel::At(int row, int col) {
    LeaveSource();
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Gives null outside the grid and also whenever a source is shown, since there are no cells then;
// callers ask the source first or take null as "no such cell". The limits are inclusive because
// row 0 and column 0 come on top of the size.
const GridModel::Cell* GridModel::Find(int row, int col) const {
    if (source_ || row < 0 || col < 0 || row > maxRows_ || col > maxCols_) return nullptr;
    return &cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

QString GridModel::TextAt(int row, int col) const {
    if (source_) {
        // The range is tested before the source is asked, so outside the grid the text is empty in
        // both modes.
        if (row < 0 || col < 0 || row > maxRows_ || col > maxCols_) return QString();
        return QString::fromStdString(source_->CellText(row, col));
    }
    const Cell* cell = Find(row, col);
    return cell ? cell->text : QString();
}

void GridModel::ShowSource(std::shared_ptr<const GridSource> source, int align) {
    // While redraw is off, SetRedraw has a reset open already and a second must not be nested in
    // it; the views then learn of the source when redraw comes back on.
    if (redraw_) beginResetModel();
    cells_.clear();
    source_ = std::move(source);
    sourceAlign_ = align;
    maxRows_ = source_ ? std::max(source_->MaxRows(), 0) : 0;
    maxCols_ = source_ ? std::max(source_->MaxCols(), 0) : 0;
    // Without a source the model is an empty grid of its own again, which still needs its heading
    // cell (0, 0).
    if (!source_) Resize();
    if (redraw_) endResetModel();
}

// Nothing of the source is copied into cells: the grid that follows is empty, with 0 rows and 0
// columns. Without a source this does nothing.
void GridModel::LeaveSource() {
    if (!source_) return;
    source_.reset();
    maxRows_ = 0;
    maxCols_ = 0;
    Resize();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (source_ && index.isValid()) {
        if (role == Qt::DisplayRole || role == Qt::EditRole) return TextAt(index.row() + 1, index.column() + 1);
        // A source has one alignment for all its cells; the model's own cells carry one each.
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToAlignment(sourceAlign_));
        return {};
    }
    const Cell* cell = index.isValid() ? Find(index.row() + 1, index.column() + 1) : nullptr;
    if (cell == nullptr) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell->text;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(ToAlignment(cell->align));
        default:
            return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Find gives null while a source is shown, so an edit is refused here, before At could drop
    // the source.
    const Cell* found = Find(index.row() + 1, index.column() + 1);
    if (found == nullptr || found->locked) return false;
    At(index.row() + 1, index.column() + 1).text = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (source_ && index.isValid()) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Cell* cell = index.isValid() ? Find(index.row() + 1, index.column() + 1) : nullptr;
    if (cell == nullptr) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A locked cell can still be selected, and so copied; it only loses editing.
    if (!cell->locked) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (source_) {
        if (role != Qt::DisplayRole) return {};
        return orientation == Qt::Horizontal ? TextAt(0, section + 1) : TextAt(section + 1, 0);
    }
    // The view counts sections from 0, so section 0 is the heading of grid column or row 1.
    const Cell* cell = orientation == Qt::Horizontal ? Find(0, section + 1) : Find(section + 1, 0);
    if (cell == nullptr) return {};
    if (role == Qt::DisplayRole) return cell->text;
    // Only row headings keep their cell's alignment; for column headings the view's own applies.
    if (role == Qt::TextAlignmentRole && orientation == Qt::Vertical)
        return QVariant::fromValue(ToAlignment(cell->align));
    return {};
}

// Growing keeps the cells there are, shrinking discards the rows cut off. An unchanged size
// returns early, which spares the views a reset and with it the loss of the selection. A negative
// size counts as 0.
void GridModel::SetMaxRows(int rows) {
    LeaveSource();
    rows = std::max(rows, 0);
    if (rows == maxRows_) return;
    if (redraw_) beginResetModel();
    maxRows_ = rows;
    Resize();
    if (redraw_) endResetModel();
}

void GridModel::SetMaxCols(int cols) {
    LeaveSource();
    cols = std::max(cols, 0);
    if (cols == maxCols_) return;
    if (redraw_) beginResetModel();
    maxCols_ = cols;
    Resize();
    if (redraw_) endResetModel();
}

// One more than the size each way, for the headings: a grid of 0 by 0 still has cell (0, 0), and 3
// rows have indexes 0 to 3.
void GridModel::Resize() {
    cells_.resize(static_cast<std::size_t>(maxRows_) + 1);
    for (auto& row : cells_) row.resize(static_cast<std::size_t>(maxCols_) + 1);
}

// The reset stays open for the whole fill, from switching off to switching on. The test for no
// change keeps the two calls paired, as two switches off in a row would otherwise open it twice.
void GridModel::SetRedraw(bool on) {
    if (on == redraw_) return;
    if (!on) beginResetModel();
    // Set before the reset ends, so that whatever runs on its signal already finds redraw on.
    redraw_ = on;
    if (on) endResetModel();
}

bool GridModel::AnyEditable() const {
    if (source_) return false;  // a computed grid is read only
    // Starts at 1 because headings do not count as editable. A fully locked grid is searched to
    // its last cell.
    for (int row = 1; row <= maxRows_; ++row)
        for (int col = 1; col <= maxCols_; ++col)
            if (!cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].locked) return true;
    return false;
}

void GridModel::CellChanged(int row, int col) {
    // With redraw off, the reset at the end covers the change. Cell (0, 0) matches none of the
    // cases below, since neither header of the view shows it.
    if (!redraw_) return;
    if (row == 0 && col >= 1) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row >= 1) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row >= 1 && col >= 1) {
        const QModelIndex cell = index(row - 1, col - 1);
        emit dataChanged(cell, cell);
    }
}

TVbxSpreadSheet::TVbxSpreadSheet(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setModel(model_);
    // Grids start empty and hidden; a fill shows them.
    setVisible(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    if (auto* corner = findChild<QAbstractButton*>()) new CornerHeading(corner, model_);
}

void TVbxSpreadSheet::SetProp(GridProp prop, int value, int index) {
    switch (prop) {
        case GridProp::Row:
            row_ = value;
            break;
        case GridProp::Col:
            col_ = value;
            break;
        case GridProp::MaxRows:
            model_->SetMaxRows(value);
            break;
        case GridProp::MaxCols:
            model_->SetMaxCols(value);
            // Widths may be set before their columns exist, when they are only stored; here they
            // reach the view.
            for (int c = 0; c <= value; ++c) ApplyColumnWidth(c);
            break;
        case GridProp::ReDraw:
            // Must come before the widths: ApplyColumnWidth measures the texts only when redraw is
            // on.
            model_->SetRedraw(value != 0);
            if (value != 0) {
                for (int c = 0; c <= model_->MaxCols(); ++c) ApplyColumnWidth(c);
                updateGeometry();  // the size hint follows the contents
            }
            break;
        case GridProp::Visible:
            setVisible(value != 0);
            break;
        case GridProp::ColWidth:
            SetProp(prop, static_cast<double>(value), index);
            break;
        case GridProp::Lock:
        case GridProp::CellAlign:
        case GridProp::CellType:
        case GridProp::Decimals: {
            // Cells outside the grid's size grow it, as a fill sets headings before MaxRows.
            if (row_ < 0 || col_ < 0) break;
            if (row_ > model_->MaxRows()) model_->SetMaxRows(row_);
            if (col_ > model_->MaxCols()) model_->SetMaxCols(col_);
            // Taken after the growth, which may move the cells and would leave an earlier
            // reference dangling.
            GridModel::Cell& cell = model_->At(row_, col_);
            if (prop == GridProp::Lock) cell.locked = value != 0;
            if (prop == GridProp::CellAlign) cell.align = value;
            if (prop == GridProp::CellType) cell.type = value;
            if (prop == GridProp::Decimals) cell.decimals = value;
            model_->CellChanged(row_, col_);
            break;
        }
        case GridProp::Text:
            SetProp(prop, QString::number(value), index);
            break;
    }
}

void TVbxSpreadSheet::SetProp(GridProp prop, double value, int index) {
    if (prop != GridProp::ColWidth) {
        SetProp(prop, static_cast<int>(value), index);
        return;
    }
    if (index < 0) return;
    // Columns skipped over get width 0: setting column 3 first leaves 0 to 2 at 0.
    // ApplyColumnWidth then gives them their text's width, or just the margin.
    if (static_cast<std::size_t>(index) >= widths_.size()) widths_.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    widths_[static_cast<std::size_t>(index)] = static_cast<float>(value);
    // During a fill the width is only stored; ReDraw 1 applies them all.
    if (model_->Redraw()) ApplyColumnWidth(index);
}

void TVbxSpreadSheet::SetProp(GridProp prop, const QString& value, int index) {
    if (prop != GridProp::Text) {
        SetProp(prop, value.toInt(), index);
        return;
    }
    if (row_ < 0 || col_ < 0) return;
    if (row_ > model_->MaxRows()) model_->SetMaxRows(row_);
    if (col_ > model_->MaxCols()) model_->SetMaxCols(col_);
    model_->At(row_, col_).text = value;
    model_->CellChanged(row_, col_);
}

double TVbxSpreadSheet::GetProp(GridProp prop, int index) const {
    const GridModel::Cell* cell = model_->Find(row_, col_);
    switch (prop) {
        case GridProp::Row:
            return row_;
        case GridProp::Col:
            return col_;
        case GridProp::MaxRows:
            return model_->MaxRows();
        case GridProp::MaxCols:
            return model_->MaxCols();
        case GridProp::ColWidth:
            return ColWidth(index);
        case GridProp::ReDraw:
            return model_->Redraw() ? 1 : 0;
        case GridProp::Visible:
            // Asks for the grid's own setting, not isVisible, which would say no for a shown grid
            // in a dialog that is not open yet.
            return isHidden() ? 0 : 1;
        case GridProp::Lock:
            // A source's cells have no lock of their own and read as locked, in line with flags.
            return (cell && cell->locked) || model_->Source() ? 1 : 0;
        case GridProp::CellAlign:
            return cell ? cell->align : 0;
        case GridProp::CellType:
            return cell ? cell->type : 0;
        case GridProp::Decimals:
            return cell ? cell->decimals : 0;
        case GridProp::Text:
            // A text that is not a plain number reads as 0; GetPropText returns the text itself.
            return model_->TextAt(row_, col_).toDouble();
    }
    return 0.0;
}

QString TVbxSpreadSheet::GetPropText(GridProp prop) const {
    if (prop != GridProp::Text) return QString::number(GetProp(prop));
    return model_->TextAt(row_, col_);
}

float TVbxSpreadSheet::ColWidth(int col) const {
    return col >= 0 && static_cast<std::size_t>(col) < widths_.size() ? widths_[static_cast<std::size_t>(col)] : 0.0f;
}

std::string TVbxSpreadSheet::CellText(int row, int col) const {
    // A source's bytes are passed on as they are, without a detour through QString.
    if (const GridSource* source = model_->Source()) return source->CellText(row, col);
    const GridModel::Cell* cell = model_->Find(row, col);
    return cell ? cell->text.toStdString() : std::string();
}

void TVbxSpreadSheet::ShowSource(std::shared_ptr<const GridSource> source, CellAlignment align) {
    const int cols = source ? std::max(source->MaxCols(), 0) : 0;
    widths_.assign(static_cast<std::size_t>(cols) + 1, 0.0f);
    // Copied before the model takes the source over, since the pointer is moved from on the next
    // statement.
    for (int c = 0; c <= cols; ++c) widths_[static_cast<std::size_t>(c)] = source->ColWidth(c);
    model_->ShowSource(std::move(source), static_cast<int>(align));
    // The columns share one width as a rule: set it once as the default, and only the
    // columns that differ one by one.
    ApplyColumnWidth(0);
    if (cols >= 1) {
        ApplyColumnWidth(1);
        // The view's column 0 is grid column 1, just set. With widths 5, 12, 12, 12, 8 for columns
        // 0 to 4, columns 2 and 3 take the default and only column 4 is set singly.
        horizontalHeader()->setDefaultSectionSize(columnWidth(0));
        for (int c = 2; c <= cols; ++c) {
            if (widths_[static_cast<std::size_t>(c)] != widths_[1]) ApplyColumnWidth(c);
        }
    }
    updateGeometry();
    setVisible(true);
}

bool TVbxSpreadSheet::KeepsTab() const {
    return model_->AnyEditable();
}

// The table view's version spends Tab on moving from cell to cell. With nothing to edit, QWidget's
// is called instead, so that Tab leaves the grid.
bool TVbxSpreadSheet::focusNextPrevChild(bool next) {
    if (!KeepsTab()) return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void TVbxSpreadSheet::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Ctrl+Tab leaves even an editable grid, where plain Tab moves between cells. Shift+Tab may
    // arrive as Backtab or as Tab with Shift, so both count as backwards.
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    // Caught before the base class, which would copy the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

std::optional<TVbxSpreadSheet::Block> TVbxSpreadSheet::SelectedBlock() const {
    // The selection's ranges, not its indexes: Ctrl+A on a million cells is one range.
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    std::optional<Block> bounds;
    // Several ranges become the smallest rectangle around them all, so cells between them are
    // included.
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.isEmpty()) continue;
        if (!bounds) bounds = Block{range.top(), range.bottom(), range.left(), range.right()};
        bounds->firstRow = std::min(bounds->firstRow, range.top());
        bounds->lastRow = std::max(bounds->lastRow, range.bottom());
        bounds->firstCol = std::min(bounds->firstCol, range.left());
        bounds->lastCol = std::max(bounds->lastCol, range.right());
    }
    if (!bounds) return std::nullopt;
    // View rows and columns are the grid's less one (its headings are the view's headers).
    Block block{bounds->firstRow + 1, bounds->lastRow + 1, bounds->firstCol + 1, bounds->lastCol + 1};
    // A selection across the full width brings the row headings along, one over the full height
    // the column headings. In a grid of 360 rows and 5 columns, view rows 2 to 4 selected across
    // become rows 3 to 5 and columns 0 to 5; the whole grid becomes 0 to 360 and 0 to 5.
    if (block.firstCol == 1 && block.lastCol == model_->MaxCols()) block.firstCol = 0;
    if (block.firstRow == 1 && block.lastRow == model_->MaxRows()) block.firstRow = 0;
    return block;
}

QString TVbxSpreadSheet::SelectionText() const {
    const std::optional<Block> block = SelectedBlock();
    if (!block) return QString();
    return BlockText(*this, block->firstRow, block->lastRow, block->firstCol, block->lastCol);
}

void TVbxSpreadSheet::CopySelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const std::optional<Block> block = SelectedBlock();
    // With nothing selected the clipboard keeps what it has.
    if (!block || !clipboard) return;
    // Only a source can be promised for later, as the promise shares it. The grid's own cells may
    // change after the copy, so their text is made at once. The clipboard takes ownership of the
    // promise.
    if (const std::shared_ptr<const GridSource>& source = model_->SharedSource()) {
        clipboard->setMimeData(
            new PendingBlockText(source, block->firstRow, block->lastRow, block->firstCol, block->lastCol));
        return;
    }
    clipboard->setText(BlockText(*this, block->firstRow, block->lastRow, block->firstCol, block->lastCol));
}

void TVbxSpreadSheet::ApplyColumnWidth(int col) {
    // A column whose width was never set keeps the one the view gives it.
    if (col < 0 || static_cast<std::size_t>(col) >= widths_.size()) return;
    // Widths are in characters of the grid's font (a digit's width, since the cells hold
    // numbers), with room for the cell's margins. On screen a column is never narrower than
    // its widest text, as in the printed report; the width the report reads stays as set.
    const QFontMetrics metrics = fontMetrics();
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    int text = 0;
    // Only the grid's own cells are measured; for a source the width it states decides. Row 0 is
    // left out, so a long column heading does not widen its column.
    if (model_->Redraw() && model_->Source() == nullptr && col <= model_->MaxCols()) {
        WidestText widest(font());
        for (int row = 1; row <= model_->MaxRows(); ++row)
            if (const GridModel::Cell* cell = model_->Find(row, col)) widest.Add(cell->text.trimmed());
        text = widest.Width();
    }
    // With a width of 9.5 and digits of 7 pixels, 66.5 rounds up to 67. A widest text of 50 then
    // gives 67 + 12 = 79 pixels, one of 80 gives 92.
    const int pixels = std::max(static_cast<int>(std::ceil(widths_[static_cast<std::size_t>(col)] * digit)), text) + 12;
    if (col == 0) {
        verticalHeader()->setFixedWidth(pixels);
    } else if (col <= model_->MaxCols()) {
        setColumnWidth(col - 1, pixels);
    }
}

QSize TVbxSpreadSheet::sizeHint() const {
    const QSize base = QTableView::sizeHint();
    // An empty grid has nothing to measure, so the view's usual hint stands.
    if (model_->MaxRows() <= 0 || model_->MaxCols() <= 0) return base;
    const int frame = 2 * frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int rowsShown = std::min(model_->MaxRows(), kShownRows);
    // ApplyColumnWidth fixes the header's width, which makes its maximum the real width. If that
    // was never done the maximum is QWIDGETSIZE_MAX, and the header's own hint is used instead.
    const int headerWidth = verticalHeader()->isHidden() ? 0 : verticalHeader()->maximumWidth();
    int width = frame + (headerWidth < QWIDGETSIZE_MAX ? headerWidth : verticalHeader()->sizeHint().width()) +
                horizontalHeader()->length();
    const int header = horizontalHeader()->isHidden()
                           ? 0
                           : std::max(horizontalHeader()->sizeHint().height(), horizontalHeader()->height());
    int height = frame + header + rowsShown * verticalHeader()->defaultSectionSize() + 2;
    // Added before the comparison with the screen, so that the vertical scroll bar counts in the
    // width.
    if (model_->MaxRows() > rowsShown) width += scrollBar;
    // A grid wider than the screen scrolls across instead.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 640, 480);
    // On a screen 1920 wide the grid takes at most 1856. Without a screen 640 by 480 is assumed,
    // which leaves 576.
    const int widest = screen.width() - 64;
    if (width > widest) {
        width = widest;
        // The narrowed grid gets a horizontal scroll bar, which would otherwise cover part of the
        // last row.
        height += scrollBar;
    }
    // A very narrow grid still gets half the view's usual width, and a tall one at most half the
    // screen's height.
    return {std::max(width, base.width() / 2), std::min(height, screen.height() / 2)};
}

}  // namespace qm
