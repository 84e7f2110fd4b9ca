/*
 * Keeps the grid's texts in a map by column and row, and tells the view of changes through Qt's
 * model signals. While a cell is being typed into, the model only remembers which cell and editor
 * it is. Cell, CellText and data fetch the editor's text first, whereas StoredText does not. At
 * most one cell is pending at a time.
 */
#include "StringGridModel.h"

#include "CellEditor.h"

#include <algorithm>
#include <utility>

namespace platform {

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

std::string StringGridModel::Cell(int column, int row) const {
    return std::string(CellText(column, row));
}

std::string_view StringGridModel::CellText(int column, int row) const {
    TakeEditedText();
    return StoredText(column, row);
}

// Looking up with find adds no entry for an unwritten cell. The view points into the map, so it
// ends when that text is changed or erased.
std::string_view StringGridModel::StoredText(int column, int row) const {
    const auto found = texts_.find({column, row});
    return found == texts_.end() ? std::string_view() : std::string_view(found->second);
}

void StringGridModel::SetCell(int column, int row, const std::string& text) {
    // Forgetting the pending edit keeps the editor's older text from overwriting this one at the
    // next read.
    if (editedCell_ == CellKey(column, row)) {
        editedCell_.reset();
    }
    if (text.empty()) {
        texts_.erase({column, row});
    } else {
        texts_[{column, row}] = text;
    }
    // A cell outside the counts has its text stored, but there is no index to report to the view.
    if (column >= 0 && column < colCount_ && row >= 0 && row < rowCount_) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    }
}

void StringGridModel::SetEdited(int column, int row, CellEditor& editor) {
    // Further typing in the same editor changes nothing here. Another cell or editor first stores
    // the text still pending, which would otherwise be lost.
    if (editedCell_ != CellKey(column, row) || editor_ != &editor) {
        EndEdited();
    }
    editedCell_ = CellKey(column, row);
    editor_ = &editor;
}

void StringGridModel::EndEdited() {
    const std::optional<CellKey> taken = TakeEditedText();
    // The counts may have shrunk while the editor was open; the text is kept, but the view no
    // longer has that cell.
    if (taken && taken->first < colCount_ && taken->second < rowCount_) {
        const QModelIndex cell = index(taken->second, taken->first);
        emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    }
}

std::optional<StringGridModel::CellKey> StringGridModel::TakeEditedText() const {
    // The mark is cleared at once, so later reads use the stored text until the editor reports
    // typing again. An editor already destroyed leaves the QPointer null, and the stored text
    // stays as it was.
    const std::optional<CellKey> cell = std::exchange(editedCell_, std::nullopt);
    if (!cell || editor_ == nullptr) {
        return std::nullopt;
    }
    const QByteArray utf8 = editor_->Text().toUtf8();
    if (utf8.isEmpty()) {
        texts_.erase(*cell);
    } else {
        texts_[*cell] = std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return cell;
}

void StringGridModel::SetColCount(int count) {
    count = std::max(count, 0);
    // Qt wants the first and last column inclusive, and the count changed between the begin and
    // end calls. From 5 to 8 inserts 5 to 7; from 5 to 3 removes 3 to 4. The texts are not
    // touched.
    if (count > colCount_) {
        beginInsertColumns(QModelIndex(), colCount_, count - 1);
        colCount_ = count;
        endInsertColumns();
    } else if (count < colCount_) {
        beginRemoveColumns(QModelIndex(), count, colCount_ - 1);
        colCount_ = count;
        endRemoveColumns();
    }
}

void StringGridModel::SetRowCount(int count) {
    count = std::max(count, 0);
    if (count > rowCount_) {
        beginInsertRows(QModelIndex(), rowCount_, count - 1);
        rowCount_ = count;
        endInsertRows();
    } else if (count < rowCount_) {
        beginRemoveRows(QModelIndex(), count, rowCount_ - 1);
        rowCount_ = count;
        endRemoveRows();
    }
}

// A table's cells have no children, so a valid parent has no rows.
int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return QString::fromStdString(Cell(index.column(), index.row()));
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // Going through SetCell also drops the pending edit, so EndEdited finds nothing left to store
    // when the editor is destroyed afterwards.
    SetCell(index.column(), index.row(), value.toString().toStdString());
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Whether typing edits is the view's edit triggers' business.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace platform
